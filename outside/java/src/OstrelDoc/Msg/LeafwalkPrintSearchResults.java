package OstrelDoc.Msg;

/** What printing the search results gave: the URL of the first page and the pages written. */
public class LeafwalkPrintSearchResults {
  private final String url;
  private final int pages;

  public LeafwalkPrintSearchResults(String url, int pages) {
    this.url = url;
    this.pages = pages;
  }

  public String getURL() {
    return url;
  }

  public int getPageCount() {
    return pages;
  }
}
