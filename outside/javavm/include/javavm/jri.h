// The runtime interface that JRI-flavour bridges are written against.
//
// A JRI native receives an environment whose function table gives every VM
// operation. Objects cross it as 32-bit references (0 is null), so that a
// stub can keep them in 32-bit operand-stack slots; member identifiers are
// 32-bit numbers as well. A reference that a native receives or makes lives
// until the native returns; one from NewGlobalRef until DisposeGlobalRef.
#pragma once

#include <cstdint>

using JRIRef = std::uint32_t;
using JRIGlobalRef = std::uint32_t;
using JRIFieldID = std::int32_t;
using JRIMethodID = std::int32_t;
using jint = std::int32_t;
using jbool = std::uint8_t;
using jchar16 = char16_t;

// The identifier of a member that is not bound.
inline constexpr std::int32_t kJriUnboundId = -1;

struct JRIEnvInterface;
struct JRIEnv {
  const JRIEnvInterface* functions;
};

// Each stub's operand stack: the receiver, then the arguments, one slot each.
using JRIStackSlot = std::uint32_t;

struct JRIEnvInterface {
  JRIRef (*FindClass)(JRIEnv* env, const char* classPath);
  void (*ThrowNew)(JRIEnv* env, JRIRef clazz, const char* message);
  JRIGlobalRef (*NewGlobalRef)(JRIEnv* env, JRIRef object);
  void (*DisposeGlobalRef)(JRIEnv* env, JRIGlobalRef global);
  JRIRef (*GetGlobalRef)(JRIEnv* env, JRIGlobalRef global);
  // Arguments follow the constructor's signature: 32-bit values, references as JRIRef.
  JRIRef (*NewObject)(JRIEnv* env, JRIRef clazz, JRIMethodID constructor, ...);
  JRIMethodID (*GetMethodID)(JRIEnv* env, JRIRef clazz, const char* name, const char* signature);
  JRIRef (*CallMethod)(JRIEnv* env, JRIRef object, JRIMethodID method, ...);
  jint (*CallMethodInt)(JRIEnv* env, JRIRef object, JRIMethodID method, ...);
  jbool (*CallMethodBoolean)(JRIEnv* env, JRIRef object, JRIMethodID method, ...);
  JRIFieldID (*GetFieldID)(JRIEnv* env, JRIRef clazz, const char* name, const char* signature);
  JRIRef (*GetField)(JRIEnv* env, JRIRef object, JRIFieldID field);
  jbool (*GetFieldBoolean)(JRIEnv* env, JRIRef object, JRIFieldID field);
  jint (*GetFieldInt)(JRIEnv* env, JRIRef object, JRIFieldID field);
  void (*SetFieldInt)(JRIEnv* env, JRIRef object, JRIFieldID field, jint value);
  JRIMethodID (*GetStaticMethodID)(JRIEnv* env, JRIRef clazz, const char* name,
                                   const char* signature);
  JRIFieldID (*GetStaticFieldID)(JRIEnv* env, JRIRef clazz, const char* name,
                                 const char* signature);
  JRIRef (*NewString)(JRIEnv* env, const jchar16* characters, jint length);
  jint (*GetStringLength)(JRIEnv* env, JRIRef string);
  // UTF-16, not terminated; valid until the native returns.
  const jchar16* (*GetStringChars)(JRIEnv* env, JRIRef string);
  // 8-bit text: UTF-8 when it is valid UTF-8, else each byte is one character.
  JRIRef (*NewStringUTF)(JRIEnv* env, const char* bytes, jint length);
  // UTF-8, terminated; valid until the native returns.
  const char* (*GetStringUTFChars)(JRIEnv* env, JRIRef string);
  // elementSignature "B" or "C"; initialElements (bytes of the elements) may be null.
  JRIRef (*NewScalarArray)(JRIEnv* env, jint length, const char* elementSignature,
                           const void* initialElements);
  jint (*GetScalarArrayLength)(JRIEnv* env, JRIRef array);
  // The elements in place; what the native writes there reaches Java when it returns.
  void* (*GetScalarArrayElements)(JRIEnv* env, JRIRef array);
};
