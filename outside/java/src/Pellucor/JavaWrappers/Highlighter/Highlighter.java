package Pellucor.JavaWrappers.Highlighter;

/** Copies of documents with the search terms highlighted, through the highlight bridge. */
public class Highlighter {
  private static boolean available;

  protected String tempFile;

  static {
    try {
      tessary.javavm.BridgeLoader.bind(Highlighter.class, "highlight");
      available = true;
    } catch (UnsatisfiedLinkError e) {
      available = false;
    }
  }

  public Highlighter() {}

  public static boolean isAvailable() {
    return available;
  }

  /** The highlighted copy that the last successful HighlightUrl wrote. */
  public String getTempFile() {
    return tempFile;
  }

  /** 1 when the copy was written (its name then in getTempFile), else 0 or a negative result. */
  public native int HighlightUrl(String document, String terms);

  public native void DeleteTempFile(String path);

  protected void SetTempFile(String path) {
    tempFile = path;
  }
}
