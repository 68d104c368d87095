package Pellucor.JavaWrappers.Gloamwit;

/** Topic merging and query building through the topic bridge. */
public class WrapperImp {
  private static int counter;
  private static boolean available;
  private static boolean DEBUG;

  protected int ID;
  protected String[] language = new String[0];
  protected byte mode;
  protected short numOfResults;
  protected String query;
  protected KeytopicList keytopicList = new KeytopicList();
  protected QueryList queryList = new QueryList();
  protected int nativeThreadID1;
  protected int nativeThreadID2;
  protected int nativeThreadID3;
  protected int nativeThreadID4;

  static {
    try {
      tessary.javavm.BridgeLoader.bind(WrapperImp.class, "topic");
      available = true;
    } catch (UnsatisfiedLinkError e) {
      available = false;
    }
  }

  /** Starts the engine in {@code mode}; nativeThreadID4 keeps the result of initialize. */
  public WrapperImp(byte mode) {
    synchronized (WrapperImp.class) {
      ID = ++counter;
    }
    this.mode = mode;
    nativeThreadID4 = available ? initialize(mode) : -1;
    if (DEBUG) System.err.println("WrapperImp " + ID + ": initialize " + nativeThreadID4);
  }

  public int getInitializeResult() {
    return nativeThreadID4;
  }

  public static boolean isAvailable() {
    return available;
  }

  /** The merged topics of a text, at most {@code max}. */
  public MergedTopicList topicMerging(String text, short max) {
    query = text;
    MergedTopicList list = new MergedTopicList();
    numOfResults = (short) doTopicMerging(text, max);
    list.createTopicArray(numOfResults);
    if (numOfResults > 0) buildMergedList(list, numOfResults);
    keytopicList.setTopics(list);
    return list;
  }

  /** The queries built from a text: {@code count} of them, or all for -1. */
  public QueryList queryBuilding(String text, short count) {
    query = text;
    queryList = new QueryList();
    numOfResults = (short) doQueryBuilding(text, count);
    queryList.createQueryArray(count < 0 ? numOfResults : Math.min(count, numOfResults));
    if (numOfResults > 0) buildQueryList(queryList, count);
    return queryList;
  }

  @Override
  @SuppressWarnings("removal")
  protected void finalize() {
    if (available) uninitialize();
  }

  protected native int initialize(byte mode);

  protected native void uninitialize();

  protected native int doTopicMerging(String text, short max);

  protected native void buildMergedList(MergedTopicList list, short max);

  protected native int doQueryBuilding(String text, short max);

  protected native void buildQueryList(QueryList list, short count);
}
