import Pellucor.JavaWrappers.Gloamwit.MergedTopicList;
import Pellucor.JavaWrappers.Gloamwit.Query;
import Pellucor.JavaWrappers.Gloamwit.QueryList;
import Pellucor.JavaWrappers.Gloamwit.Subtopic;
import Pellucor.JavaWrappers.Gloamwit.Topic;
import Pellucor.JavaWrappers.Gloamwit.WrapperImp;
import java.util.ArrayList;
import java.util.List;
import tessary.javavm.BridgeLoader;

/**
 * Topic merging and query building through the topic bridge over the registered engine,
 * printed as a transcript that both flavours must give alike. The result lists force a
 * collection in every callback, so that a native holding an object across one loses it.
 */
public final class TopicTranscript {
  /** A merged-topic list that collects in every callback. */
  static final class CollectingTopics extends MergedTopicList {
    @Override
    public Topic addTopic(int index, String text, short weight, int hitCount, int subtopicCount) {
      System.gc();
      return super.addTopic(index, text, weight, hitCount, subtopicCount);
    }
  }

  /** A query list that collects in every callback. */
  static final class CollectingQueries extends QueryList {
    @Override
    public void addQuery(int index, String text, short weight) {
      System.gc();
      super.addQuery(index, text, weight);
    }
  }

  /** The wrapper with its state fields and natives in reach. */
  static final class Probe extends WrapperImp {
    Probe(int mode) {
      super((byte) mode);
    }

    String state() {
      return "client " + (nativeThreadID1 != 0 ? "held" : "none") + ", mode " + nativeThreadID2
          + ", results " + (nativeThreadID3 != 0 ? "held" : "none");
    }

    int initializeAgain(int mode) {
      return initialize((byte) mode);
    }

    void close() {
      uninitialize();
    }

    int merge(String text, int max) {
      return doTopicMerging(text, (short) max);
    }

    String mergedList(int max) {
      MergedTopicList list = new CollectingTopics();
      list.createTopicArray(max);
      buildMergedList(list, (short) max);
      return describe(list);
    }

    int build(String text, int max) {
      return doQueryBuilding(text, (short) max);
    }

    String queryList(int count) {
      QueryList list = new CollectingQueries();
      buildQueryList(list, (short) count);
      return describe(list);
    }

    void buildIntoNull() {
      buildMergedList(null, (short) 5);
      buildQueryList(null, (short) 5);
    }
  }

  private static final String TEXT =
      "The quick brown fox jumps over the lazy dog. The dog sleeps in the warm sun.";

  private TopicTranscript() {}

  public static void main(String[] args) {
    line("available", WrapperImp.isAvailable());

    Probe topics = new Probe(0);
    line("initialize 0", topics.getInitializeResult() + "; " + topics.state());
    line("merge", topics.merge(TEXT, 5) + "; " + topics.state());
    line("merged list", topics.mergedList(5) + "; " + topics.state());
    line("merge after the engine stopped", topics.merge(TEXT, 5));

    Probe merging = new Probe(1);
    line("initialize 1", merging.getInitializeResult() + "; " + merging.state());
    line("topic merging", describe(merging.topicMerging(TEXT, (short) 5)) + "; " + merging.state());

    Probe output = new Probe(3);
    line("initialize 3", output.getInitializeResult() + "; " + output.state());
    line("build", output.build(TEXT, -1) + "; " + output.state());
    line("query list", output.queryList(-1) + "; " + output.state());
    line("build a text of other characters", output.build("\u00e9t\u00e9 \u4e2d\u6587.", -1));
    line("build a null text", output.build(null, -1) + "; " + output.state());
    output.buildIntoNull();
    line("build into null lists", output.state());
    output.close();
    line("uninitialize", output.state());
    output.close();
    line("uninitialize again", output.state());
    line("build after uninitialize", output.build(TEXT, -1));
    line("query list after uninitialize", output.queryList(-1));

    Probe queries = new Probe(4);
    line("initialize 4", queries.getInitializeResult() + "; " + queries.state());
    line("query building", describe(queries.queryBuilding(TEXT, (short) -1)) + "; "
        + queries.state());
    line("query building, two", describe(queries.queryBuilding(TEXT, (short) 2)) + "; "
        + queries.state());
    line("initialize 2 on the same object", queries.initializeAgain(2) + "; " + queries.state());
    queries.close();

    for (int mode : new int[] {5, 6, 7}) {
      Probe failing = new Probe(mode);
      line("initialize " + mode, failing.getInitializeResult() + "; " + failing.state());
      line("merge without an engine", failing.merge(TEXT, 5));
    }

    // Left to the finalizer, which runs on a thread of its own.
    for (int i = 0; i < 3; ++i) new Probe(4).build(TEXT, -1);
    System.gc();
    System.runFinalization();

    line("global references after unbinding", BridgeLoader.unbind("topic"));
  }

  private static String describe(MergedTopicList list) {
    List<String> topics = new ArrayList<>();
    for (Topic topic : list.getTopicArray()) {
      if (topic == null) {
        topics.add("null");
        continue;
      }
      List<String> subtopics = new ArrayList<>();
      for (Subtopic subtopic : topic.getSubtopics())
        subtopics.add(subtopic == null ? "null" : subtopic + " " + hits(subtopic.getHits()));
      topics.add(topic.getTopic() + " " + topic.getWeight() + " " + hits(topic.getHits())
          + " " + subtopics);
    }
    return "topics " + topics;
  }

  private static String describe(QueryList list) {
    List<String> queries = new ArrayList<>();
    for (Query query : list.getQueryArray()) queries.add(String.valueOf(query));
    return "queries " + queries;
  }

  private static String hits(short[] hits) {
    return java.util.Arrays.toString(hits);
  }

  private static void line(String what, Object result) {
    System.out.println(what + ": " + result);
  }
}
