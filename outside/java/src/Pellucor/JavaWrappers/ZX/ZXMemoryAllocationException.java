package Pellucor.JavaWrappers.ZX;

/** Raised by the search bridge when the search ran out of memory. */
public class ZXMemoryAllocationException extends Exception {
  private static final long serialVersionUID = 1L;

  public ZXMemoryAllocationException() {}

  public ZXMemoryAllocationException(String message) {
    super(message);
  }
}
