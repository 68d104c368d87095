import OstrelDoc.PrintWrapper.DocPrint;
import Pellucor.Common.Language;
import Pellucor.JavaWrappers.ZX.ZXQuery;
import Pellucor.JavaWrappers.ZX.ZXResult;
import Pellucor.JavaWrappers.ZX.ZXResultList;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Date;
import java.util.List;
import tessary.javavm.BridgeLoader;

/**
 * The search, configuration and highlight bridges over the scripted outside library: each case
 * writes the script, runs one native and prints what Java got and the library calls that
 * matter. Both flavours must give the same transcript. Beside them the print bridges find a
 * docsite.dll without deleteTempFiles, and must refuse to load.
 */
public final class FailureTranscript {
  private static Path script;
  private static Path log;

  private FailureTranscript() {}

  public static void main(String[] args) throws IOException {
    Path data = Path.of(args[0]).toRealPath();
    script = data.resolve("script");
    log = data.resolve("log");
    search();
    configuration();
    highlight(data);
    ClientTranscript.line("print beside a docsite without deleteTempFiles",
        DocPrint.isAvailable());
    Files.deleteIfExists(script);
    Files.deleteIfExists(log);
    int left = 0;
    for (String family : new String[] {"search", "config", "highlight"}) {
      left = BridgeLoader.unbind(family);
    }
    ClientTranscript.line("global references after unbinding", left);
  }

  private static String hit(String location, int language) {
    return "hit\t" + location + "\tTitle\tAuthor\tSummary\tTopics\t77\t" + language
        + "\t46\t3\t9\t10\t11\t12\t5\t6\n";
  }

  private static void search() throws IOException {
    String twoHits = hit("/docs/a.htm", 18) + hit("/docs/b.htm", 16);
    run("hits with their dates and languages", twoHits, 10, 0, "calls", "");
    run("a location of 600 characters, then a short one",
        hit("/" + "x".repeat(599), 1) + hit("/docs/b.htm", 1), 10, 0, "sizes", "Hit.GetLocation");
    run("a hit without a location", hit("", 1) + hit("/docs/b.htm", 1), 10, 0, "calls", "");
    run("exactly as many hits as wanted", twoHits, 2, 0, "calls", "");
    run("more hits than wanted", twoHits + hit("/docs/c.htm", 1), 2, 0, "calls", "");
    run("the start behind the last hit", twoHits, 10, 5, "log", "HitEnum.Next");
    run("no hits wanted", twoHits, 0, 0, "log", "HitEnum.Next");
    run("no query object", "answer\tHVCreateQuery\tnull\n", 10, 0, "calls", "");
    run("no search object", "answer\tHVCreateSearch\tnull\n", 10, 0, "calls", "");
    run("no conversion map", "answer\tSearch.Execute\t0x81000006\n", 10, 0, "calls", "");
    run("no index", "answer\tSearch.Execute\t0x81000001\n", 10, 0, "calls", "");
    run("a search that fails", "answer\tSearch.Execute\t0x80004005\n", 10, 0, "calls", "");
    run("a search without hits to give", "answer\tSearch.Execute\t0\n", 10, 0, "calls", "");
    run("a title that never fits", twoHits + "answer\tHit.GetTitle\t1\t2\n", 10, 0, "calls",
        "");
    run("a score that fails", twoHits + "answer\tHit.GetScore\t0x80070057\n", 10, 0, "calls",
        "");
    run("a query text the library refuses", "answer\tQuery.AddText\t0x80004005\n", 10, 0,
        "calls", "");

    Files.writeString(script, "");
    Files.deleteIfExists(log);
    ZXQuery query = new ZXQuery(3, 1, "/docs", false, "*.htm", new String[] {"A", "B"},
        new Language[] {new Language("EN"), new Language("XX"), new Language("QQ"),
            new Language("JA")},
        new Date(99, 11, 31, 23, 58, 57), false, "solar", 7);
    query.addQuery("wind", 3);
    results("every filter", query);
    printLog("Query.");
    ZXQuery old = new ZXQuery(3, 0, "", false, "", null, null, new Date(75, 5, 1), true,
        "solar", 1);
    Files.deleteIfExists(log);
    results("a date before 1980 and empty folder and file filters", old);
    printLog("Query.SetOptions");
    for (String code : new String[] {null, ""}) {
      ZXQuery language = new ZXQuery(3, 0, null, false, null, null,
          new Language[] {new Language(code)}, null, true, "solar", 1);
      results("a language code " + (code == null ? "null" : "empty"), language);
    }
    ZXQuery noLanguage = new ZXQuery(3, 0, null, false, null, null, new Language[] {null}, null,
        true, "solar", 1);
    results("a null language", noLanguage);
    ZXQuery emptyCollection = new ZXQuery(3, 0, null, false, null, new String[] {""}, null, null,
        true, "solar", 1);
    results("an empty collection name", emptyCollection);
    ZXQuery zero = new ZXQuery(3, 0, null, false, null, null, null, null, true, "\0solar", 1);
    results("a query text that starts with a zero", zero);
  }

  private static void run(String what, String text, int maxHits, int start, String show,
      String prefix) throws IOException {
    Files.writeString(script, text);
    Files.deleteIfExists(log);
    results(what, new ZXQuery(maxHits, start, null, false, null, null, null, null, true, "solar",
        1));
    if (show.equals("calls")) return;
    printLog(prefix);
  }

  private static void results(String what, ZXQuery query) {
    ClientTranscript.Search search = new ClientTranscript.Search();
    try {
      ZXResultList results = search.query(query);
      ClientTranscript.line(what, results.size() + " hits"
          + (results.getHitsExhausted() ? ", exhausted" : ""));
      for (int i = 0; i < results.size(); ++i) {
        ZXResult hit = results.get(i);
        String location = hit.title.length() > 20 ? hit.title.length() + " characters"
                                                   : hit.title;
        System.out.println("  " + hit.index + " " + location + " " + hit.text37 + " "
            + hit.text41 + " " + hit.text39 + " " + hit.text43 + " " + hit.year + "-"
            + hit.month + "-" + hit.day + " " + hit.hour + ":" + hit.minute + ":" + hit.second
            + " [" + hit.languageCode + "] " + hit.value15 + " " + hit.value23);
      }
    } catch (Exception e) {
      ClientTranscript.line(what, e);
    }
  }

  private static void configuration() throws IOException {
    String first = "collection\tA\tD\t/root\t/ling\t1\t2\t3\t4\t5\t6\t7\t8\n";
    settings("one collection", first);
    settings("a later description that fails",
        first + "collection\tB\tE\nanswer\tCollection.GetDescription\t0x80004005\t2\n");
    settings("a later name that fails",
        first + "collection\tB\tE\ncollection\tC\tF\n"
            + "answer\tCollection.GetName\t0x80004005\t2\n");
    settings("a first name that fails",
        first + "collection\tB\tE\nanswer\tCollection.GetName\t0x80004005\t1\n");
    settings("a first name that never fits",
        first + "answer\tCollection.GetName\t1\t1\n");
    settings("an empty name", "collection\t\tD\t/root\t/ling\t0\t1\t1\t1\t1\t1\t1\t1\n"
        + "collection\tB\tE\n");
    Files.writeString(script, "collection\t" + "n".repeat(300) + "\tD\ncollection\tB\tE\n");
    Files.deleteIfExists(log);
    settings("a name of 300 bytes", null);
    printLog("Collection.GetName");
    settings("a flag that cannot be read", first + "answer\tCollection.GetHasRoots\t-1\n");
    settings("a list length that fails",
        first + "answer\tCollection.GetItemCountC\t0x80004005\n");
    settings("a root path that fails", first + "answer\tCollection.GetRootPath\t0x80004005\n");
    settings("a linguistics path that fails",
        first + "answer\tCollection.GetLinguisticsPath\t0x80004005\n");
    settings("no collection list", "answer\tHVCreateCollectionList\tnull\n");
    settings("a list that cannot open", "answer\tCollectionList.Open\t0x80070057\n");
    settings("a list that cannot prepare", "answer\tCollectionList.Prepare\t0x80004005\n");
    settings("a next that fails after the first",
        first + "collection\tB\tE\nanswer\tCollectionList.Next\t0x80004005\t2\n");
    settings("a next without a collection", first + "answer\tCollectionList.Next\t0\t1\n");
  }

  private static void settings(String what, String text) throws IOException {
    if (text != null) {
      Files.writeString(script, text);
      Files.deleteIfExists(log);
    }
    ClientTranscript.Settings settings = new ClientTranscript.Settings();
    try {
      settings.reset();
      List<String> names = new ArrayList<>();
      for (String name : settings.getCollectionNames()) {
        names.add(name.length() > 20 ? name.length() + " bytes" : name);
      }
      ClientTranscript.line(what, names + " " + settings.getCollectionDescriptions() + " "
          + settings.getClientRootPath() + " " + settings.getLinguisticsPath() + " "
          + settings.indexHasRoots() + " " + settings.getIndexLevel() + " "
          + settings.getNumItemsVq() + " " + settings.getNumItemsConfig() + " "
          + settings.getNumItemsZx() + " " + settings.getNumItemsMorph() + " "
          + settings.getNumItemsKob() + " " + settings.getNumItemsTopic());
    } catch (Throwable e) {
      ClientTranscript.line(what, e);
    }
  }

  private static void highlight(Path data) throws IOException {
    String list = "collection\tA\tD\ncopy\t" + data + "/copy.htm\n";
    mark("four terms", list, "doc.htm", "\"solar energy\" & (wind | water)");
    mark("only separators", list, "doc.htm", " ,()&|\"");
    StringBuilder thirty = new StringBuilder();
    for (int i = 1; i <= 30; ++i) thirty.append("t").append(i).append(' ');
    mark("thirty terms", list, "doc.htm", thirty.toString());
    mark("a highlight that fails", list + "answer\tSearch.Highlight\t-5\n", "doc.htm", "solar");
    mark("an empty collection list", "copy\t/x.htm\n", "doc.htm", "solar");
    mark("a list whose next fails, with an index set that takes anything",
        list + "answer\tCollectionList.Next\t0x80004005\nanswer\tIndexSet.SetCollection\t0\n",
        "doc.htm", "solar");
    mark("no index set", list + "answer\tHVCreateIndexSet\tnull\n", "doc.htm", "solar");
    mark("an index set that refuses", list + "answer\tSearch.SetIndexSet\t0x80004005\n",
        "doc.htm", "solar");

    // A copy name of 300 bytes comes back cut to 259: deleting by the whole name must not
    // remove the file that the cut name happens to name.
    Path folder = data.resolve("long");
    Files.createDirectories(folder);
    String longName = folder + "/" + "c".repeat(300 - folder.toString().length() - 1);
    String cutName = longName.substring(0, 259);
    Files.writeString(Path.of(cutName), "kept");
    Files.writeString(script, "");
    Pellucor.JavaWrappers.Highlighter.Highlighter marker =
        new Pellucor.JavaWrappers.Highlighter.Highlighter();
    marker.DeleteTempFile(longName);
    ClientTranscript.line("deleting a name of 300 bytes spares the one of 259",
        Files.exists(Path.of(cutName)));
    marker.DeleteTempFile(cutName);
    ClientTranscript.line("deleting the name of 259 bytes", Files.exists(Path.of(cutName)));
    Files.delete(folder);
  }

  private static void mark(String what, String text, String document, String terms)
      throws IOException {
    Files.writeString(script, text);
    Files.deleteIfExists(log);
    ClientTranscript.Marker marker = new ClientTranscript.Marker();
    int result = marker.HighlightUrl(document, terms);
    String copy = marker.getTempFile();
    ClientTranscript.line(what, result + " "
        + (copy == null ? "no copy" : Path.of(copy).getFileName().toString()));
    printLog("Search.Highlight");
  }

  private static void printLog(String prefix) throws IOException {
    if (!Files.exists(log)) return;
    for (String entry : Files.readAllLines(log)) {
      if (!entry.startsWith(prefix)) continue;
      System.out.println("  > " + entry.replace('\t', ' '));
    }
  }
}
