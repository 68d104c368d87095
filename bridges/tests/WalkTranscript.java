import OstrelDoc.PrintWrapper.DocPrint;
import Pellucor.JavaWrappers.Gloamwit.WrapperImp;
import Pellucor.JavaWrappers.Highlighter.Highlighter;
import Pellucor.JavaWrappers.Morphology.Morphology;
import Pellucor.JavaWrappers.ZX.ZX;
import Pellucor.JavaWrappers.ZX.ZXQuery;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import tessary.javavm.BridgeLoader;

/**
 * One client's walk through all six bridges in one VM, as an application uses them: it
 * searches a real index, reads the configuration, gets roots and forms, merges topics, builds
 * queries, writes and deletes a print page and highlights a document, and meets the failures
 * that raise Java exceptions on the way. Every callback forces a collection. The data folder
 * holds the index (search/), the registered topic engine (topic/) and the morphology data
 * (morph/).
 */
public final class WalkTranscript {
  private WalkTranscript() {}

  public static void main(String[] args) throws IOException {
    Path root = Path.of(args[0]).toRealPath();
    ClientTranscript.data = root.resolve("search").toString();
    search();
    ClientTranscript.configuration();
    morphology(root.resolve("morph").toString());
    topics();
    print(Path.of(ClientTranscript.data, "temp"));
    highlight();
    int left = 0;
    String[] families = {"search", "config", "morph", "topic", "print", "highlight"};
    for (String family : families) {
      left = BridgeLoader.unbind(family);
    }
    line("global references after unbinding", left);
  }

  private static void search() {
    line("search available", ZX.isAvailable());
    ClientTranscript.show("harbour, sorted", ClientTranscript.query(10, 0, "harbour"));
    ClientTranscript.show("fish, at most 1", ClientTranscript.query(1, 0, "fish"));
    ClientTranscript.show("an empty query text", ClientTranscript.query(10, 0, ""));
    ClientTranscript.show("a query that lacks an operand",
        ClientTranscript.query(10, 0, "fish AND"));
    ZXQuery missing = ClientTranscript.query(10, 0, "apple");
    missing.setCollectionFilter(new String[] {"nowhere"});
    ClientTranscript.show("apple in a collection that does not exist", missing);
    try {
      line("a null query", new ClientTranscript.Search().queryDirectly(null));
    } catch (Exception e) {
      line("a null query", e);
    }
  }

  private static void morphology(String folder) {
    line("morphology available", Morphology.isAvailable());
    MorphTranscript.Collecting morphology = new MorphTranscript.Collecting();
    line("open EN", morphology.Initialize("EN", folder));
    line("roots of walked", morphology.getRoots("walked"));
    line("roots of cities", morphology.getRoots("cities"));
    line("forms of city", morphology.getForms("city"));
    line("forms of walk, at most 2", morphology.getForms("walk", 2));
    morphology.Terminate();
    line("forms after closing", morphology.getForms("walk"));
  }

  private static void topics() {
    line("topics available", WrapperImp.isAvailable());
    TopicTranscript.Probe merging = new TopicTranscript.Probe(1);
    line("open the topic merging", merging.getInitializeResult());
    line("merge two documents", merging.merge(TopicTranscript.DOCUMENTS, 10));
    line("merged topics", merging.mergedList(10));
    merging.close();
    TopicTranscript.Probe queries = new TopicTranscript.Probe(4);
    line("open the query building", queries.getInitializeResult());
    line("build queries", queries.build(TopicTranscript.TEXT, 3));
    line("the best queries", queries.queryList(3));
    queries.close();
    line("build after closing", queries.build(TopicTranscript.TEXT, 3));
  }

  private static void print(Path temp) throws IOException {
    line("print available", DocPrint.isAvailable());
    ClientTranscript.Printer printer = new ClientTranscript.Printer();
    byte[] page = "<html>results</html>\n".getBytes(StandardCharsets.UTF_8);
    line("create page 4", printer.create(4));
    line("write the page", printer.write(page, page.length));
    String url = printer.url();
    line("URL of page 4", ClientTranscript.relative(url));
    line("page 4 holds", Files.readString(temp.resolve("P0004.HTM")).trim());
    line("write after the URL", printer.write(page, page.length));
    printer.deletePrintFiles(url, 0);
    line("after deleting page 4 by its URL", Files.exists(temp.resolve("P0004.HTM")));
  }

  private static void highlight() throws IOException {
    line("highlighter available", Highlighter.isAvailable());
    ClientTranscript.Marker marker = new ClientTranscript.Marker();
    String document = ClientTranscript.data + "/docs/harbour.txt";
    line("highlight fishing boats", marker.HighlightUrl(document, "\"fishing boats\""));
    String copy = marker.getTempFile();
    String text = Files.readString(Path.of(copy));
    line("the copy lies in the temporary folder",
        ClientTranscript.relative(copy).startsWith("DATA/temp/"));
    line("marked words", text.split("<mark>", -1).length - 1);
    marker.DeleteTempFile(copy);
    line("after deleting the copy", Files.exists(Path.of(copy)));
    int missing = marker.HighlightUrl(ClientTranscript.data + "/docs/none.txt", "fish");
    line("highlight a missing document", missing < 0 ? "the library's failure" : missing);
  }

  private static void line(String what, Object result) {
    ClientTranscript.line(what, result);
  }
}
