package Pellucor.JavaWrappers.Gloamwit;

/** A subtopic of a merged topic, with the offsets of its hits. */
public class Subtopic {
  private String subtopic;
  private short[] hits = new short[0];

  public void setSubtopic(String text, int hitCount) {
    subtopic = text;
    hits = new short[Math.max(hitCount, 0)];
  }

  public void setHitID(int index, short hitId) {
    if (index >= 0 && index < hits.length) hits[index] = hitId;
  }

  public short[] getHits() {
    return hits.clone();
  }

  public int getHitCount() {
    return hits.length;
  }

  public String getSubtopic() {
    return subtopic;
  }

  @Override
  public String toString() {
    return subtopic;
  }
}
