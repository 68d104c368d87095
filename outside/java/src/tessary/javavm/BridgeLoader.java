package tessary.javavm;

import java.io.File;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

/**
 * Binds the native methods of a class to one flavour of its bridge library.
 *
 * <p>The flavour is the system property {@code tessary.bridges}: {@code jri} (the default) or
 * {@code rni}. The libraries are found in the folder that {@code tessary.bin} names, or else
 * beside this class's jar.
 */
public final class BridgeLoader {
  private static boolean loaded;

  private BridgeLoader() {}

  /** Binds the natives of {@code type} to the bridge of {@code family}, such as "morph". */
  public static synchronized void bind(Class<?> type, String family) {
    loadVm();
    boolean rni = "rni".equals(flavour());
    List<String> names = new ArrayList<>();
    List<String> descriptors = new ArrayList<>();
    for (Method method : type.getDeclaredMethods()) {
      if (!Modifier.isNative(method.getModifiers())) continue;
      names.add(method.getName());
      descriptors.add(descriptorOf(method));
    }
    bindLibrary(type, family + flavour(), rni, type.getName().replace('.', '/'),
        names.toArray(new String[0]), descriptors.toArray(new String[0]));
  }

  /**
   * Releases what the bridge of {@code family} keeps bound, and answers how many global
   * references are still held afterwards.
   */
  public static synchronized int unbind(String family) {
    loadVm();
    return unbindLibrary(family + flavour());
  }

  public static String flavour() {
    return System.getProperty("tessary.bridges", "jri");
  }

  private static void loadVm() {
    if (loaded) return;
    System.load(new File(binFolder(), "javavm.dll").getAbsolutePath());
    loaded = true;
  }

  private static File binFolder() {
    String named = System.getProperty("tessary.bin");
    if (named != null) return new File(named);
    try {
      File jar = new File(BridgeLoader.class.getProtectionDomain().getCodeSource().getLocation().toURI());
      return jar.getParentFile();
    } catch (java.net.URISyntaxException e) {
      throw new IllegalStateException(e);
    }
  }

  private static String descriptorOf(Method method) {
    StringBuilder descriptor = new StringBuilder("(");
    for (Class<?> parameter : method.getParameterTypes()) descriptor.append(typeDescriptor(parameter));
    return descriptor.append(')').append(typeDescriptor(method.getReturnType())).toString();
  }

  private static String typeDescriptor(Class<?> type) {
    if (type.isArray()) return type.getName().replace('.', '/');
    if (type == void.class) return "V";
    if (type == boolean.class) return "Z";
    if (type == byte.class) return "B";
    if (type == char.class) return "C";
    if (type == short.class) return "S";
    if (type == int.class) return "I";
    if (type == long.class) return "J";
    if (type == float.class) return "F";
    if (type == double.class) return "D";
    return "L" + type.getName().replace('.', '/') + ";";
  }

  private static native void bindLibrary(Class<?> type, String library, boolean rni, String classPath,
      String[] names, String[] descriptors);

  private static native int unbindLibrary(String library);
}
