/*
 * Raises a Java exception by class path through RNI's SignalError.
 */
#include "bridges/java_exception.h"
#include "javavm/rni.h"

void RniRaise(const char* classPath, const char* message) {
  SignalError(nullptr, classPath, message);
}
