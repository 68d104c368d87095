import OstrelDoc.PrintWrapper.DocPrint;
import Pellucor.Common.Language;
import Pellucor.JavaWrappers.Config.Config;
import Pellucor.JavaWrappers.Highlighter.Highlighter;
import Pellucor.JavaWrappers.ZX.ZX;
import Pellucor.JavaWrappers.ZX.ZXQuery;
import Pellucor.JavaWrappers.ZX.ZXResult;
import Pellucor.JavaWrappers.ZX.ZXResultList;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Date;
import tessary.javavm.BridgeLoader;

/**
 * The search, configuration, print and highlight bridges over the outside search library and
 * an index of the data folder's documents, printed as a transcript that both flavours must give
 * alike. Every callback forces a collection, so that a native holding an object across one
 * loses it.
 */
public final class ClientTranscript {
  static String data;

  static final class Search extends ZX {
    @Override
    protected void addHitToResults(int index, String location, String title, String author,
        int year, int month, int day, int hour, int minute, int second, String languageCode,
        String summary, String topics, int score, int number) {
      System.gc();
      super.addHitToResults(index, location, title, author, year, month, day, hour, minute,
          second, languageCode, summary, topics, score, number);
    }

    @Override
    protected void setHitsExhausted() {
      System.gc();
      super.setHitsExhausted();
    }

    int queryDirectly(ZXQuery query) {
      return nativeQuery(query);
    }
  }

  static final class Settings extends Config {
    @Override
    protected void setConfiguration(boolean hasRoots, String clientRootPath,
        String linguisticsPath, int indexLevel, int numItemsVq, int numItemsConfig,
        int numItemsZx, int numItemsMorph, int numItemsKob, int numItemsTopic) {
      System.gc();
      super.setConfiguration(hasRoots, clientRootPath, linguisticsPath, indexLevel, numItemsVq,
          numItemsConfig, numItemsZx, numItemsMorph, numItemsKob, numItemsTopic);
    }

    @Override
    protected void addCollection(String name, String description) {
      System.gc();
      super.addCollection(name, description);
    }
  }

  static final class Printer extends DocPrint {
    int create(int page) {
      return nativeCreateFile(page);
    }

    int write(byte[] bytes, int length) {
      return nativeWrite(bytes, length);
    }

    String url() {
      return nativeGetURL();
    }
  }

  static final class Marker extends Highlighter {
    @Override
    protected void SetTempFile(String path) {
      System.gc();
      super.SetTempFile(path);
    }
  }

  private ClientTranscript() {}

  public static void main(String[] args) throws IOException {
    data = Path.of(args[0]).toRealPath().toString();
    search();
    configuration();
    print();
    highlight();
    int left = 0;
    for (String family : new String[] {"search", "config", "print", "highlight"}) {
      left = BridgeLoader.unbind(family);
    }
    line("global references after unbinding", left);
  }

  private static void search() {
    line("search available", ZX.isAvailable());
    show("harbour, sorted", query(10, 0, "harbour"));
    show("fish, at most 1", query(1, 0, "fish"));
    show("fish, at most 2", query(2, 0, "fish"));
    show("fish from the fifth hit", query(10, 5, "fish"));
    show("fish, no hits wanted", query(0, 0, "fish"));
    show("apple", query(10, 0, "apple"));
    ZXQuery english = query(10, 0, "fish OR apple");
    english.setLanguageFilter(new Language[] {new Language("EN"), new Language("XX"),
        new Language("QQ")});
    show("fish or apple in EN, XX and an unknown code", english);
    ZXQuery french = query(10, 0, "fish OR apple");
    french.setLanguageFilter(new Language[] {new Language("FR")});
    show("fish or apple in FR", french);
    ZXQuery since = query(10, 0, "fish OR apple");
    since.setDateFilter(new Date(Date.UTC(100, 0, 1, 0, 0, 0)));
    show("fish or apple since 2000", since);
    ZXQuery later = query(10, 0, "fish OR apple");
    later.setDateFilter(new Date(Date.UTC(110, 0, 1, 0, 0, 0)));
    show("fish or apple since 2010", later);
    ZXQuery notes = query(10, 0, "fish OR apple");
    notes.setDirectoryFilter(data + "/docs/notes");
    show("fish or apple in the notes folder", notes);
    ZXQuery masked = query(10, 0, "fish OR apple");
    masked.setFileFilter("m*.txt");
    show("fish or apple in files m*.txt", masked);
    ZXQuery collection = query(10, 0, "apple");
    collection.setCollectionFilter(new String[] {"library"});
    show("apple in the collection library", collection);
    ZXQuery missing = query(10, 0, "apple");
    missing.setCollectionFilter(new String[] {"nowhere"});
    show("apple in a collection that does not exist", missing);
    show("an empty query text", query(10, 0, ""));
    ZXQuery none = new ZXQuery();
    none.setResultNumHits(10);
    show("no query text", none);
    Search search = new Search();
    try {
      line("a null query", search.queryDirectly(null));
    } catch (Exception e) {
      line("a null query", e);
    }
  }

  static ZXQuery query(int maxHits, int start, String text) {
    return new ZXQuery(maxHits, start, null, true, null, null, null, null, true, text, 1);
  }

  static void show(String what, ZXQuery query) {
    Search search = new Search();
    ZXResultList results;
    try {
      results = search.query(query);
    } catch (Exception e) {
      line(what, e);
      return;
    }
    line(what, results.size() + " hits" + (results.getHitsExhausted() ? ", exhausted" : ""));
    for (int i = 0; i < results.size(); ++i) {
      ZXResult hit = results.get(i);
      System.out.println("  " + hit.index + " " + relative(hit.title) + " " + hit.text37 + " ["
          + hit.text41 + "|" + hit.text39 + "|" + hit.text43 + "] " + hit.year + "-" + hit.month
          + "-" + hit.day + " " + hit.hour + ":" + hit.minute + ":" + hit.second + " "
          + hit.languageCode + " collection size " + hit.value23 + " scored "
          + (hit.value15 > 0));
    }
  }

  static void configuration() {
    line("configuration available", Config.isAvailable());
    Settings settings = new Settings();
    try {
      settings.reset();
    } catch (Exception e) {
      line("configuration", e);
      return;
    }
    line("collections", settings.getCollectionNames());
    line("descriptions", relative(settings.getCollectionDescriptions().toString()));
    line("client root path", relative(settings.getClientRootPath()));
    line("linguistics path ends in a separator", settings.getLinguisticsPath().endsWith("/"));
    line("index level", settings.getIndexLevel());
    line("list lengths", settings.getNumItemsVq() + " " + settings.getNumItemsConfig() + " "
        + settings.getNumItemsZx() + " " + settings.getNumItemsMorph() + " "
        + settings.getNumItemsKob() + " " + settings.getNumItemsTopic());
    line("has roots", settings.indexHasRoots());
  }

  private static void print() throws IOException {
    line("print available", DocPrint.isAvailable());
    Path temp = Path.of(data, "temp");
    Printer printer = new Printer();
    byte[] page = "<html>page</html>\n".getBytes(StandardCharsets.UTF_8);
    line("write before any page", printer.write(page, page.length));
    line("create page 12", printer.create(12));
    line("write the page", printer.write(page, page.length));
    line("write a negative length", printer.write(page, -1));
    line("write past the array", printer.write(page, page.length + 1));
    line("write null", printer.write(null, 1));
    line("write nothing", printer.write(page, 0));
    String url = printer.url();
    line("URL of page 12", relative(url));
    line("write after the URL", printer.write(page, page.length));
    line("page 12 holds", Files.readString(temp.resolve("P0012.HTM")).trim());
    line("create page 12 again", printer.create(12));
    line("create page 123412 before closing 12", printer.create(123412));
    line("write page 123412", printer.write(page, 4));
    line("URL of page 123412", relative(printer.url()));
    line("page 12 was emptied", Files.size(temp.resolve("P0012.HTM")));
    line("page 123412 holds", Files.readString(temp.resolve("P123412.HTM")));
    printer.deletePrintFiles(null, 12);
    line("after deleting the pages of number 12",
        exists(temp, "P0012.HTM") + " " + exists(temp, "P123412.HTM"));
    printer.deletePrintFiles(url, 0);
    line("after deleting page 12 by its URL", exists(temp, "P0012.HTM"));
    printer.deletePrintFiles(url.replace("P0012.HTM", "../elsewhere/keep.txt"), 0);
    Files.writeString(Path.of(data, "elsewhere", "keep.txt"), "kept");
    printer.deletePrintFiles(url.replace("P0012.HTM", "../elsewhere/keep.txt"), 0);
    line("a URL that steps out of the root deletes nothing",
        exists(Path.of(data, "elsewhere"), "keep.txt"));
    Path target = Path.of(data, "elsewhere", "target.txt");
    Files.writeString(target, "untouched");
    Files.createSymbolicLink(temp.resolve("P0077.HTM"), target);
    line("create page 77 over a symbolic link", printer.create(77));
    line("write with no page", printer.write(page, page.length));
    line("the link's target holds", Files.readString(target));
    Files.delete(temp.resolve("P0077.HTM"));
  }

  private static void highlight() throws IOException {
    line("highlighter available", Highlighter.isAvailable());
    Marker marker = new Marker();
    String document = data + "/docs/harbour.txt";
    line("highlight fishing boats, bread and water",
        marker.HighlightUrl(document, "\"fishing boats\" & (bread | water)"));
    String copy = marker.getTempFile();
    String text = Files.readString(Path.of(copy));
    line("the copy lies in the temporary folder", relative(copy).startsWith("DATA/temp/"));
    line("marked words", text.split("<mark>", -1).length - 1);
    line("the copy marks Fishing", text.contains("<mark>Fishing</mark>"));
    marker.DeleteTempFile(copy);
    line("after deleting the copy", Files.exists(Path.of(copy)));
    marker.DeleteTempFile(data + "/temp/missing.htm");
    line("deleting a missing copy", "done");
    int missing = marker.HighlightUrl(data + "/docs/none.txt", "fish");
    line("highlight a missing document", missing < 0 ? "the library's failure" : missing);
    line("highlight a document name of 300 letters",
        marker.HighlightUrl(data + "/" + "d".repeat(300), "fish"));
  }

  private static String exists(Path folder, String name) {
    return name + (Files.exists(folder.resolve(name)) ? " kept" : " gone");
  }

  static String relative(String text) {
    return text == null ? null : text.replace(data, "DATA");
  }

  static void line(String what, Object result) {
    if (result instanceof Throwable) {
      Throwable e = (Throwable) result;
      result = e.getClass().getName() + (e.getMessage() == null ? "" : ": " + e.getMessage());
    }
    System.out.println(what + ": " + result);
  }
}
