package Pellucor.JavaWrappers.ZX;

/** Full-text search through the search bridge. */
public class ZX {
  private static boolean m_Debug;
  private static boolean m_LibraryLoaded;
  private static boolean m_RunningAsNetscapeApplet;

  protected ZXResultList m_ResultList;
  protected ZXResult[] m_ResultArray;

  static {
    try {
      tessary.javavm.BridgeLoader.bind(ZX.class, "search");
      m_LibraryLoaded = true;
    } catch (UnsatisfiedLinkError e) {
      m_LibraryLoaded = false;
    }
  }

  public ZX() {}

  public static boolean isAvailable() {
    return m_LibraryLoaded && !m_RunningAsNetscapeApplet;
  }

  /** Runs the query; failures of the search raise their exceptions from the native. */
  public ZXResultList query(ZXQuery query) {
    m_ResultList = new ZXResultList();
    int result = nativeQuery(query);
    m_ResultArray = m_ResultList.toArray();
    if (m_Debug) System.err.println("ZX.query: " + result + ", " + m_ResultArray.length + " hits");
    return m_ResultList;
  }

  protected native int nativeQuery(ZXQuery query);

  protected void addHitToResults(int index, String title, String text37, String text41, int year,
      int month, int day, int hour, int minute, int second, String languageCode, String text39,
      String text43, int value15, int value23) {
    m_ResultList.add(new ZXResult(index, title, text37, text41, year, month, day, hour, minute,
        second, languageCode, text39, text43, value15, value23));
  }

  protected void setHitsExhausted() {
    m_ResultList.setHitsExhausted();
  }
}
