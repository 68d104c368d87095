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
 * printed as a transcript that both flavours must give alike. The result lists, topics and
 * subtopics force a collection in every callback, so that a native holding an object across one
 * loses it.
 */
public final class TopicTranscript {
  /**
   * A merged-topic list whose topics and subtopics collect in every callback; it keeps the
   * topics it made, since the list's own topics are plain ones.
   */
  static final class CollectingTopics extends MergedTopicList {
    final List<CollectingTopic> made = new ArrayList<>();

    @Override
    public Topic addTopic(int index, String text, short weight, int hitCount, int subtopicCount) {
      System.gc();
      CollectingTopic topic = new CollectingTopic();
      topic.setTopic(text, weight, hitCount, subtopicCount);
      made.add(topic);
      return topic;
    }
  }

  static final class CollectingTopic extends Topic {
    final List<CollectingSubtopic> made = new ArrayList<>();

    @Override
    public Subtopic addSubtopic(int index, String text, int hitCount) {
      System.gc();
      CollectingSubtopic subtopic = new CollectingSubtopic();
      subtopic.setSubtopic(text, hitCount);
      made.add(subtopic);
      return subtopic;
    }

    @Override
    public void setHitID(int index, short hitId) {
      System.gc();
      super.setHitID(index, hitId);
    }
  }

  static final class CollectingSubtopic extends Subtopic {
    @Override
    public void setHitID(int index, short hitId) {
      System.gc();
      super.setHitID(index, hitId);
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
      CollectingTopics list = new CollectingTopics();
      buildMergedList(list, (short) max);
      return describe(list.made);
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

  static final String TEXT =
      "The quick brown fox jumps over the lazy dog. The dog sleeps in the warm sun.";

  /**
   * Two documents of one text for mode 1, numbered 3 and 70000: a hit carries its document's
   * number, of which Java keeps the low 16 bits (4464).
   */
  static final String DOCUMENTS = "\u001d3 aThe quick brown fox jumps over the lazy dog. "
      + "\u001d70000 bThe dog sleeps in the warm sun.";

  private TopicTranscript() {}

  public static void main(String[] args) {
    line("available", WrapperImp.isAvailable());

    // Mode 0 opens the query list mode: its results hold no topics to copy.
    Probe topics = new Probe(0);
    line("initialize 0", topics.getInitializeResult() + "; " + topics.state());
    line("merge", topics.merge(TEXT, 5) + "; " + topics.state());
    line("merged list", topics.mergedList(5) + "; " + topics.state());
    topics.close();
    line("merge after the engine stopped", topics.merge(TEXT, 5) + "; " + topics.state());

    Probe merging = new Probe(1);
    line("initialize 1", merging.getInitializeResult() + "; " + merging.state());
    line("topic merging", describe(merging.topicMerging(TEXT, (short) 5)) + "; " + merging.state());
    line("merge two documents", merging.merge(DOCUMENTS, 10) + "; " + merging.state());
    line("merged list", merging.mergedList(10) + "; " + merging.state());
    line("merge two documents, at most 3", merging.merge(DOCUMENTS, 3) + "; " + merging.state());
    line("merged list of 3", merging.mergedList(3) + "; " + merging.state());
    line("merged list without a merge", merging.mergedList(3) + "; " + merging.state());
    merging.close();

    Probe indexing = new Probe(2);
    line("initialize 2", indexing.getInitializeResult() + "; " + indexing.state());
    line("merge for the index", indexing.merge(TEXT, 10) + "; " + indexing.state());
    line("merged list", indexing.mergedList(10) + "; " + indexing.state());
    indexing.close();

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
    line("build, three", queries.build(TEXT, 3) + "; " + queries.state());
    line("query list of three", queries.queryList(3) + "; " + queries.state());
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

  static String describe(MergedTopicList list) {
    List<String> topics = new ArrayList<>();
    for (Topic topic : list.getTopicArray()) {
      topics.add(topic == null ? "null" : describe(topic, List.of(topic.getSubtopics())));
    }
    return "topics " + topics;
  }

  static String describe(List<CollectingTopic> made) {
    List<String> topics = new ArrayList<>();
    for (CollectingTopic topic : made) topics.add(describe(topic, topic.made));
    return "topics " + topics;
  }

  private static String describe(Topic topic, List<? extends Subtopic> made) {
    List<String> subtopics = new ArrayList<>();
    for (Subtopic subtopic : made) {
      subtopics.add(subtopic == null
              ? "null"
              : visible(subtopic.getSubtopic()) + " " + hits(subtopic.getHits()));
    }
    return visible(topic.getTopic()) + " " + topic.getWeight() + " " + hits(topic.getHits()) + " "
        + subtopics;
  }

  static String describe(QueryList list) {
    List<String> queries = new ArrayList<>();
    for (Query query : list.getQueryArray()) {
      queries.add(query == null ? "null" : visible(query.getQuery()) + " " + query.getWeight());
    }
    return "queries " + queries;
  }

  private static String hits(short[] hits) {
    return java.util.Arrays.toString(hits);
  }

  /** The text with its control characters written as their codes, such as <1B>. */
  private static String visible(String text) {
    if (text == null) return "null";
    StringBuilder shown = new StringBuilder();
    for (char c : text.toCharArray()) {
      if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        shown.append(String.format("<%02X>", (int) c));
      } else {
        shown.append(c);
      }
    }
    return shown.toString();
  }

  private static void line(String what, Object result) {
    System.out.println(what + ": " + result);
  }
}
