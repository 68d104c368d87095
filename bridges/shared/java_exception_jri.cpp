#include "bridges/java_exception.h"

namespace {

constexpr char kNoClassDefFoundError[] = "java/lang/NoClassDefFoundError";

}  // namespace

// An exception class the VM lacks is reported as such, not dropped.
void JriRaise(JRIEnv* env, const char* classPath, const char* message) {
  const JRIEnvInterface& vm = *env->functions;
  const JRIRef type = vm.FindClass(env, classPath);
  if (type == 0) {
    vm.ThrowNew(env, vm.FindClass(env, kNoClassDefFoundError), classPath);
    return;
  }
  vm.ThrowNew(env, type, message);
}
