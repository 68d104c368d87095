package Pellucor.JavaWrappers.Morphology;

import java.util.Vector;

/** Roots and inflected forms of words, from the morphology module through its bridge. */
public class Morphology {
  private static boolean available;

  protected String m_Language;
  protected String m_Path;
  protected String m_InputString;
  protected int m_MaxResults;
  protected Vector<String> m_Results = new Vector<>();
  protected int MorphContext;
  protected int ResultsDone;

  static {
    try {
      tessary.javavm.BridgeLoader.bind(Morphology.class, "morph");
      available = true;
    } catch (UnsatisfiedLinkError e) {
      available = false;
    }
  }

  public Morphology() {}

  public static boolean isAvailable() {
    return available;
  }

  /** Opens the data file of {@code language} in the folder {@code path}. */
  public boolean Initialize(String language, String path) {
    Terminate();
    m_Language = language;
    m_Path = path;
    MorphContext = nativeMorphInit();
    return MorphContext != 0;
  }

  public void Terminate() {
    if (MorphContext == 0) return;
    nativeMorphTerminate();
    MorphContext = 0;
  }

  public Vector<String> getForms(String word) {
    return getForms(word, 0);
  }

  /** At most {@code maxResults} forms (0: all). */
  public Vector<String> getForms(String word, int maxResults) {
    prepare(word, maxResults);
    return Forms();
  }

  public Vector<String> Forms() {
    if (nativeGetForms() == 0) m_Results.clear();
    return m_Results;
  }

  public Vector<String> getRoots(String word) {
    prepare(word, 0);
    return Roots();
  }

  public Vector<String> Roots() {
    if (nativeGetRoots() == 0) m_Results.clear();
    return m_Results;
  }

  /** One root or form from the native side; setting ResultsDone to 1 stops the delivery. */
  protected void addToResultsList(String result) {
    m_Results.addElement(result);
    if (m_MaxResults > 0 && m_Results.size() >= m_MaxResults) ResultsDone = 1;
  }

  @Override
  @SuppressWarnings("removal")
  protected void finalize() {
    Terminate();
  }

  private void prepare(String word, int maxResults) {
    m_InputString = word;
    m_MaxResults = maxResults;
    m_Results = new Vector<>();
    ResultsDone = 0;
  }

  protected native int nativeMorphInit();

  protected native int nativeGetForms();

  protected native int nativeGetRoots();

  protected native int nativeMorphTerminate();
}
