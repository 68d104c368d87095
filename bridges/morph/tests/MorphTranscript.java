import Pellucor.JavaWrappers.Morphology.Morphology;
import java.util.Vector;
import tessary.javavm.BridgeLoader;

/**
 * Roots and forms of English words through the morphology bridge, printed as a transcript that
 * both flavours must give alike. Every callback forces a collection, so that a native holding
 * an object across one loses it.
 */
public final class MorphTranscript {
  /** Collects in every callback; stops after the first result when asked to. */
  static final class Collecting extends Morphology {
    boolean stopAtFirst;

    @Override
    protected void addToResultsList(String result) {
      System.gc();
      super.addToResultsList(result);
      if (stopAtFirst) ResultsDone = 1;
    }

    int terminateDirectly() {
      return nativeMorphTerminate();
    }

    int formsDirectly(String word) {
      m_InputString = word;
      return nativeGetForms();
    }

    int context() {
      return MorphContext;
    }
  }

  private MorphTranscript() {}

  public static void main(String[] args) {
    String folder = args[0];
    if (!Morphology.isAvailable()) throw new IllegalStateException("the bridge did not bind");

    Collecting morphology = new Collecting();
    line("open EN in the data folder", morphology.Initialize("EN", folder));
    for (String word : new String[] {"walked", "walks", "cities", "zzz"}) {
      line("roots of " + word, morphology.getRoots(word));
    }
    for (String word : new String[] {"walk", "city", "zzz"}) {
      line("forms of " + word, morphology.getForms(word));
    }
    line("forms of walk, at most 2", morphology.getForms("walk", 2));
    morphology.stopAtFirst = true;
    line("forms of walk, stopped at the first", morphology.getForms("walk"));
    morphology.stopAtFirst = false;
    line("roots of a word of 63 letters", morphology.getRoots("walk" + "s".repeat(59)));
    line("roots of a word of 64 letters", morphology.getRoots("walk" + "s".repeat(60)));
    line("roots of null", morphology.getRoots(null));
    line("terminate", morphology.terminateDirectly());
    line("terminate again", morphology.terminateDirectly());

    Collecting closed = new Collecting();
    line("forms without a context", closed.formsDirectly("walk"));
    line("terminate without a context", closed.terminateDirectly());
    line("open EN in a missing folder", closed.Initialize("EN", folder + "/missing"));
    line("open a language without a file", closed.Initialize("XX", folder));
    line("open EN in a folder that ends in a separator", closed.Initialize("EN", folder + "\\"));
    closed.Terminate();
    line("open EN in the working folder", closed.Initialize("EN", ""));
    closed.Terminate();
    line("open EN--US, the American dialect", closed.Initialize("EN--US", folder));
    line("roots of colors", closed.getRoots("colors"));
    closed.Terminate();
    line("open EN in a folder name of 200 letters", closed.Initialize("EN", "d".repeat(200)));

    // Left to the finalizer, which runs on a thread of its own.
    for (int i = 0; i < 3; ++i) new Collecting().Initialize("EN", folder);
    System.gc();
    System.runFinalization();

    line("global references after unbinding", BridgeLoader.unbind("morph"));
  }

  private static void line(String what, Object result) {
    if (result instanceof Vector<?> && ((Vector<?>) result).isEmpty()) result = "(none)";
    System.out.println(what + ": " + result);
  }
}
