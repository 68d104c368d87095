package OstrelDoc.PrintWrapper;

import OstrelDoc.Msg.LeafwalkPrintSearchResults;
import Pellucor.JavaWrappers.ZX.ZXResultList;
import java.nio.charset.StandardCharsets;

/** Writes search results as print pages in the document root, through the print bridge. */
public class DocPrint {
  private static boolean bRunningAsNetscapeApplet;
  private static boolean DEBUG;
  private static boolean gbLibraryLoaded;

  private String firstUrl = "";
  private int pages;

  static {
    try {
      tessary.javavm.BridgeLoader.bind(DocPrint.class, "print");
      gbLibraryLoaded = true;
    } catch (UnsatisfiedLinkError e) {
      gbLibraryLoaded = false;
    }
  }

  public DocPrint() {}

  public static boolean isAvailable() {
    return gbLibraryLoaded && !bRunningAsNetscapeApplet;
  }

  /** Writes one print page numbered {@code page} with the titles of the results. */
  public void sendData(ZXResultList results, int page) {
    if (nativeCreateFile(page) != 0) return;
    StringBuilder html = new StringBuilder("<html><body><ol>\n");
    for (int i = 0; i < results.size(); ++i) {
      html.append("<li>").append(results.get(i).title).append("</li>\n");
    }
    byte[] bytes = html.append("</ol></body></html>\n").toString().getBytes(StandardCharsets.UTF_8);
    int written = nativeWrite(bytes, bytes.length);
    String url = nativeGetURL();
    if (DEBUG) System.err.println("DocPrint: page " + page + " " + written + " " + url);
    if (pages++ == 0) firstUrl = url;
  }

  public void writeBaseURL(String url) {
    byte[] bytes = ("<base href=\"" + url + "\">\n").getBytes(StandardCharsets.UTF_8);
    nativeWrite(bytes, bytes.length);
  }

  public LeafwalkPrintSearchResults getPrintResultMsg() {
    return new LeafwalkPrintSearchResults(firstUrl, pages);
  }

  /** Deletes the page of {@code url}, or with a null url every page of number {@code page}. */
  public void deletePrintFiles(String url, int page) {
    nativeDeletePrintFiles(url, page);
  }

  protected native int nativeCreateFile(int page);

  protected native int nativeWrite(byte[] bytes, int length);

  protected native String nativeGetURL();

  protected native void nativeDeletePrintFiles(String url, int page);
}
