package Pellucor.JavaWrappers.ZX;

/** Raised by the search bridge when the index was not found. */
public class ZXIndexNotFoundException extends Exception {
  private static final long serialVersionUID = 1L;

  public ZXIndexNotFoundException() {}

  public ZXIndexNotFoundException(String message) {
    super(message);
  }
}
