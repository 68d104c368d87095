import Pellucor.JavaWrappers.Morphology.Morphology;
import java.util.ArrayList;
import java.util.List;
import tessary.javavm.BridgeLoader;

/**
 * Drives the shared binding conventions through both flavours: string conversions, 8-bit text
 * that is not UTF-8, exceptions raised by a native that goes on working, and callbacks that
 * force a collection. It extends Morphology so that RNI natives see a class with fields at
 * fixed positions.
 */
public final class ConventionProbe extends Morphology {
  static {
    BridgeLoader.bind(ConventionProbe.class, "probe");
  }

  private final List<String> seen = new ArrayList<>();

  void called(String text) {
    System.gc();
    seen.add(text);
  }

  void bump() {
    System.gc();
    seen.add("saw " + ResultsDone);
    ResultsDone += 1;
  }

  native String widen(int which);

  native String lowBytes(String text);

  native String eightBit(int which);

  native int fail(int family, int result);

  native int echo(String text, int times);

  /** Sets ResultsDone, calls bump, reads ResultsDone back and leaves it 10 higher. */
  native int mark(int value);

  public static void main(String[] args) {
    ConventionProbe probe = new ConventionProbe();
    for (int which = 0; which < 4; ++which) {
      line("widened text " + which, probe.widen(which));
      line("8-bit text " + which, probe.eightBit(which));
    }
    line("low bytes", probe.lowBytes("a\u0141z"));
    line("low bytes of null", probe.lowBytes(null));
    line("echoes", probe.echo("hello", 3) + " " + probe.seen);
    probe.seen.clear();
    int marked = probe.mark(5);
    line("mark", marked + " " + probe.seen + " " + probe.ResultsDone);
    probe.seen.clear();
    int[][] failures = {
      {0, 0x8007000E}, {0, 0x80070057}, {0, 0x81000001}, {0, 0x81000006}, {0, 0x80004005},
      {1, 0x80004003}, {1, 0x8007000E}, {1, 0x80070057}, {1, 0x8000FFFF},
    };
    for (int[] failure : failures) {
      String what = (failure[0] == 0 ? "search" : "config") + " failure "
          + Integer.toHexString(failure[1]).toUpperCase();
      try {
        probe.fail(failure[0], failure[1]);
        line(what, "no exception");
      } catch (Throwable thrown) {
        line(what, thrown.getClass().getName() + " " + thrown.getMessage() + " " + probe.seen);
      }
      probe.seen.clear();
    }
    line("global references after unbinding", BridgeLoader.unbind("probe"));
  }

  private static void line(String what, Object result) {
    System.out.println(what + ": " + result);
  }
}
