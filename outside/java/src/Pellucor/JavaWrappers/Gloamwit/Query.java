package Pellucor.JavaWrappers.Gloamwit;

/** One generated query text and its weight. */
public class Query {
  private final String text;
  private final short weight;

  public Query(String text, short weight) {
    this.text = text;
    this.weight = weight;
  }

  public String getQuery() {
    return text;
  }

  public short getWeight() {
    return weight;
  }

  @Override
  public String toString() {
    return text + " " + weight;
  }
}
