package Pellucor.JavaWrappers.Config;

import java.util.Vector;

/** The settings of the search library and the collections it offers. */
public class Config {
  private static boolean m_Debugging;
  private static boolean m_LibraryLoaded;
  private static boolean m_RunningAsNetscapeApplet;

  protected String m_ClientRootPath;
  protected Vector<String> m_CollectionDescriptions = new Vector<>();
  protected Vector<String> m_CollectionNames = new Vector<>();
  protected String m_LinguisticsPath;
  protected int m_IndexLevel;
  protected int m_NumItemsVq;
  protected int m_NumItemsConfig;
  protected int m_NumItemsZx;
  protected int m_NumItemsMorph;
  protected int m_NumItemsKob;
  protected int m_NumItemsTopic;
  protected boolean m_CollectionHasRoots;
  protected boolean m_IAmInitialized;

  static {
    try {
      tessary.javavm.BridgeLoader.bind(Config.class, "config");
      m_LibraryLoaded = true;
    } catch (UnsatisfiedLinkError e) {
      m_LibraryLoaded = false;
    }
  }

  public Config() {}

  public static boolean isAvailable() {
    return m_LibraryLoaded && !m_RunningAsNetscapeApplet;
  }

  /** Reads the configuration once; failures raise their exceptions from the native. */
  public void reset() {
    m_CollectionNames = new Vector<>();
    m_CollectionDescriptions = new Vector<>();
    m_IAmInitialized = false;
    nativeGetConfig();
    m_IAmInitialized = true;
  }

  protected native void nativeGetConfig();

  protected void setConfiguration(boolean hasRoots, String clientRootPath,
      String linguisticsPath, int indexLevel, int numItemsVq, int numItemsConfig, int numItemsZx,
      int numItemsMorph, int numItemsKob, int numItemsTopic) {
    m_CollectionHasRoots = hasRoots;
    m_ClientRootPath = clientRootPath;
    m_LinguisticsPath = linguisticsPath;
    m_IndexLevel = indexLevel;
    m_NumItemsVq = numItemsVq;
    m_NumItemsConfig = numItemsConfig;
    m_NumItemsZx = numItemsZx;
    m_NumItemsMorph = numItemsMorph;
    m_NumItemsKob = numItemsKob;
    m_NumItemsTopic = numItemsTopic;
  }

  protected void addCollection(String name, String description) {
    m_CollectionNames.addElement(name);
    m_CollectionDescriptions.addElement(description);
  }

  public String getClientRootPath() {
    return m_ClientRootPath;
  }

  public Vector<String> getCollectionDescriptions() {
    return m_CollectionDescriptions;
  }

  public Vector<String> getCollectionNames() {
    return m_CollectionNames;
  }

  public int getIndexLevel() {
    return m_IndexLevel;
  }

  public String getLinguisticsPath() {
    return m_LinguisticsPath;
  }

  public int getNumItemsVq() {
    return m_NumItemsVq;
  }

  public int getNumItemsConfig() {
    return m_NumItemsConfig;
  }

  public int getNumItemsZx() {
    return m_NumItemsZx;
  }

  public int getNumItemsMorph() {
    return m_NumItemsMorph;
  }

  public int getNumItemsKob() {
    return m_NumItemsKob;
  }

  public int getNumItemsTopic() {
    return m_NumItemsTopic;
  }

  public boolean indexHasRoots() {
    return m_CollectionHasRoots;
  }

  public void showObjectState() {
    if (!m_Debugging) return;
    System.err.println("Config: " + m_CollectionNames + " root " + m_ClientRootPath);
  }
}
