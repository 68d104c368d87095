package Pellucor.JavaWrappers.Gloamwit;

/** A merged topic: its text, weight, the offsets of its hits and its subtopics. */
public class Topic {
  private String topic;
  private short weight;
  private short[] hits = new short[0];
  private Subtopic[] subtopics = new Subtopic[0];

  public void setTopic(String text, short weight, int hitCount, int subtopicCount) {
    this.topic = text;
    this.weight = weight;
    hits = new short[Math.max(hitCount, 0)];
    subtopics = new Subtopic[Math.max(subtopicCount, 0)];
  }

  public void setHitID(int index, short hitId) {
    if (index >= 0 && index < hits.length) hits[index] = hitId;
  }

  public Subtopic addSubtopic(int index, String text, int hitCount) {
    Subtopic subtopic = new Subtopic();
    subtopic.setSubtopic(text, hitCount);
    if (index >= 0 && index < subtopics.length) subtopics[index] = subtopic;
    return subtopic;
  }

  public String getTopic() {
    return topic;
  }

  public short getWeight() {
    return weight;
  }

  public short[] getHits() {
    return hits.clone();
  }

  public Subtopic[] getSubtopics() {
    return subtopics.clone();
  }

  public int getHitCount() {
    return hits.length;
  }

  public int getSubtopicCount() {
    return subtopics.length;
  }
}
