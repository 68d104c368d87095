package Pellucor.JavaWrappers.ZX;

import java.util.Vector;

/** The hits of one query, and whether the index holds no further hit. */
public class ZXResultList {
  private final Vector<ZXResult> results = new Vector<>();
  private boolean hitsExhausted;

  public void add(ZXResult result) {
    results.addElement(result);
  }

  public void setHitsExhausted() {
    hitsExhausted = true;
  }

  public boolean getHitsExhausted() {
    return hitsExhausted;
  }

  public int size() {
    return results.size();
  }

  public ZXResult get(int index) {
    return results.elementAt(index);
  }

  public ZXResult[] toArray() {
    return results.toArray(new ZXResult[0]);
  }
}
