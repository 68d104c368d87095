// How the bridges raise Java exceptions: the exception takes effect when the
// native returns, and the native still returns its result.
//
// The search and configuration families turn a failing HRESULT into an
// exception by their tables; the other families report small codes instead.
#pragma once

#include <string>

#include "javavm/jri.h"
#include "platform/types.h"

inline constexpr char kClassNotFoundException[] = "java/lang/ClassNotFoundException";
inline constexpr char kOutOfMemoryError[] = "java/lang/OutOfMemoryError";
inline constexpr char kNullPointerException[] = "java/lang/NullPointerException";
inline constexpr char kIllegalArgumentException[] = "java/lang/IllegalArgumentException";
inline constexpr char kJavaException[] = "java/lang/Exception";

void JriRaise(JRIEnv* env, const char* classPath, const char* message);
void RniRaise(const char* classPath, const char* message);

// The exception of a failure: its class and its message, if it has one.
struct JavaFailure {
  const char* classPath;
  std::string message;
  bool hasMessage;
};

// Search family.
inline constexpr HRESULT ZX_E_INDEX_NOT_FOUND = MakeResult(0x81000001);
inline constexpr HRESULT ZX_E_CONVERT_MAP_NOT_FOUND = MakeResult(0x81000006);
JavaFailure SearchFailure(HRESULT result);
// Configuration family.
JavaFailure ConfigFailure(HRESULT result);
