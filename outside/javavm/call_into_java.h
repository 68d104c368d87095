// Calls from a native into Java: arguments read from a C variable argument
// list by the method's descriptor, the shadows written back before the call
// and read again after it, and a Java exception kept for the native's return.
#pragma once

#include <jni.h>

#include <cstdarg>
#include <vector>

#include "call_frame.h"
#include "signature.h"

namespace javavm {

// How references travel in the argument list.
enum class ReferenceForm { kHandle, kShadowPointer };

std::vector<jvalue> ReadArguments(CallFrame& frame, const MethodShape& shape, va_list arguments,
                                  ReferenceForm form);
// Calls an instance method; a reference result is a local reference the caller adopts.
jvalue CallJavaMethod(CallFrame& frame, jobject object, jmethodID method, const MethodShape& shape,
                      const std::vector<jvalue>& arguments);
jobject ConstructJava(CallFrame& frame, jclass type, jmethodID constructor,
                      const std::vector<jvalue>& arguments);

}  // namespace javavm
