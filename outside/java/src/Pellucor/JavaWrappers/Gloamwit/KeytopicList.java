package Pellucor.JavaWrappers.Gloamwit;

/** The key topics that a topic merging found last, as merged topics. */
public class KeytopicList {
  private MergedTopicList topics = new MergedTopicList();

  public void setTopics(MergedTopicList topics) {
    this.topics = topics;
  }

  public MergedTopicList getTopics() {
    return topics;
  }
}
