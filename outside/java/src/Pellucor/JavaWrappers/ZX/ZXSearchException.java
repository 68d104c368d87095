package Pellucor.JavaWrappers.ZX;

/** Raised by the search bridge when the search failed. */
public class ZXSearchException extends Exception {
  private static final long serialVersionUID = 1L;

  public ZXSearchException() {}

  public ZXSearchException(String message) {
    super(message);
  }
}
