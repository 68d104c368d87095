package Pellucor.JavaWrappers.Gloamwit;

/** The topics of a topic merging, filled by the topic bridge. */
public class MergedTopicList {
  private Topic[] topics = new Topic[0];

  public void createTopicArray(int count) {
    topics = new Topic[Math.max(count, 0)];
  }

  public Topic addTopic(int index, String text, short weight, int hitCount, int subtopicCount) {
    Topic topic = new Topic();
    topic.setTopic(text, weight, hitCount, subtopicCount);
    if (index >= 0 && index < topics.length) topics[index] = topic;
    return topic;
  }

  public Subtopic addSubtopic(int topicIndex, int index, String text, int hitCount) {
    if (topicIndex < 0 || topicIndex >= topics.length || topics[topicIndex] == null) return null;
    return topics[topicIndex].addSubtopic(index, text, hitCount);
  }

  public Topic[] getTopicArray() {
    return topics.clone();
  }
}
