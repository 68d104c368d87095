package Pellucor.JavaWrappers.Gloamwit;

/** The queries of a query building, filled by the topic bridge. */
public class QueryList {
  private Query[] queries = new Query[0];

  public void createQueryArray(int count) {
    queries = new Query[Math.max(count, 0)];
  }

  public void addQuery(int index, String text, short weight) {
    if (index >= queries.length) {
      Query[] grown = new Query[index + 1];
      System.arraycopy(queries, 0, grown, 0, queries.length);
      queries = grown;
    }
    if (index >= 0) queries[index] = new Query(text, weight);
  }

  public Query[] getQueryArray() {
    return queries.clone();
  }
}
