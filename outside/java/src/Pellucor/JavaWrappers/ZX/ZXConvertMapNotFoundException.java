package Pellucor.JavaWrappers.ZX;

/** Raised by the search bridge when a conversion map was not found. */
public class ZXConvertMapNotFoundException extends Exception {
  private static final long serialVersionUID = 1L;

  public ZXConvertMapNotFoundException() {}

  public ZXConvertMapNotFoundException(String message) {
    super(message);
  }
}
