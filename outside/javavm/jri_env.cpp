#include "jri_env.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "call_frame.h"
#include "call_into_java.h"
#include "eight_bit_text.h"
#include "member_ids.h"

namespace javavm {

namespace {

constexpr char kClassInitializer[] = "<clinit>";

// A missing member is an error the caller sees when its native returns.
JRIFieldID RefuseMember(CallFrame& frame, const char* errorClass, const char* name) {
  frame.env()->ExceptionClear();
  frame.DeferNew(errorClass, name);
  return kJriUnboundId;
}

JRIRef FindClass(JRIEnv*, const char* classPath) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || classPath == nullptr) return 0;
  jclass type = frame->env()->FindClass(classPath);
  if (type == nullptr) {
    // The caller decides what a missing class means.
    frame->env()->ExceptionClear();
    return 0;
  }
  return frame->Adopt(type);
}

void ThrowNew(JRIEnv*, JRIRef type, const char* message) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr) return;
  frame->DeferNew(static_cast<jclass>(frame->Resolve(type)), message);
}

JRIGlobalRef NewGlobalRef(JRIEnv*, JRIRef object) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr) return 0;
  return NewGlobalHandle(frame->env(), frame->Resolve(object));
}

void DisposeGlobalRef(JRIEnv*, JRIGlobalRef global) {
  CallFrame* frame = CallFrame::Current();
  if (frame != nullptr) DisposeGlobalHandle(frame->env(), global);
}

JRIRef GetGlobalRef(JRIEnv*, JRIGlobalRef global) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || (global & kGlobalReferenceBit) == 0) return 0;
  return frame->Keep(GlobalHandleObject(global));
}

JRIMethodID LookUpMethod(JRIRef type, const char* name, const char* signature, bool isStatic) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || name == nullptr || signature == nullptr) return kJriUnboundId;
  Member member;
  member.isStatic = isStatic;
  member.shape = ParseMethodDescriptor(CompleteDescriptor(signature));
  // JNI hands out no identifier for a class initializer, and no native calls one.
  if (std::strcmp(name, kClassInitializer) == 0) return RegisterMember(member);
  auto clazz = static_cast<jclass>(frame->Resolve(type));
  if (clazz == nullptr) return kJriUnboundId;
  const std::string complete = CompleteDescriptor(signature);
  JNIEnv* env = frame->env();
  jmethodID id = isStatic ? env->GetStaticMethodID(clazz, name, complete.c_str())
                          : env->GetMethodID(clazz, name, complete.c_str());
  if (id == nullptr) return RefuseMember(*frame, "java/lang/NoSuchMethodError", name);
  member.id = id;
  return RegisterMember(member);
}

JRIFieldID LookUpField(JRIRef type, const char* name, const char* signature, bool isStatic) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || name == nullptr || signature == nullptr) return kJriUnboundId;
  auto clazz = static_cast<jclass>(frame->Resolve(type));
  if (clazz == nullptr) return kJriUnboundId;
  JNIEnv* env = frame->env();
  jfieldID id = isStatic ? env->GetStaticFieldID(clazz, name, signature)
                         : env->GetFieldID(clazz, name, signature);
  if (id == nullptr) return RefuseMember(*frame, "java/lang/NoSuchFieldError", name);
  Member member;
  member.isField = true;
  member.isStatic = isStatic;
  member.id = id;
  member.fieldKind = FieldKind(signature);
  return RegisterMember(member);
}

JRIMethodID GetMethodID(JRIEnv*, JRIRef type, const char* name, const char* signature) {
  return LookUpMethod(type, name, signature, false);
}

JRIMethodID GetStaticMethodID(JRIEnv*, JRIRef type, const char* name, const char* signature) {
  return LookUpMethod(type, name, signature, true);
}

JRIFieldID GetFieldID(JRIEnv*, JRIRef type, const char* name, const char* signature) {
  return LookUpField(type, name, signature, false);
}

JRIFieldID GetStaticFieldID(JRIEnv*, JRIRef type, const char* name, const char* signature) {
  return LookUpField(type, name, signature, true);
}

// The instance method behind an identifier, or nothing (and an error for the caller).
std::optional<Member> CallableMethod(CallFrame& frame, JRIRef object, JRIMethodID id) {
  std::optional<Member> member = FindMember(id);
  if (!member || member->isField || member->isStatic || member->id == nullptr ||
      frame.Resolve(object) == nullptr) {
    frame.DeferNew(object == 0 ? "java/lang/NullPointerException" : "java/lang/NoSuchMethodError",
                   nullptr);
    return std::nullopt;
  }
  return member;
}

jvalue CallWith(JRIRef object, JRIMethodID id, va_list arguments) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr) return jvalue{};
  std::optional<Member> member = CallableMethod(*frame, object, id);
  if (!member) return jvalue{};
  const std::vector<jvalue> values =
      ReadArguments(*frame, member->shape, arguments, ReferenceForm::kHandle);
  jvalue result = CallJavaMethod(*frame, frame->Resolve(object), static_cast<jmethodID>(member->id),
                                 member->shape, values);
  if (member->shape.result == ValueKind::kObject)
    result.i = static_cast<jint>(frame->Adopt(result.l));
  return result;
}

// An int-shaped result of any of the 32-bit kinds.
jint AsInt(const jvalue& value, const std::optional<Member>& member) {
  if (!member) return 0;
  switch (member->shape.result) {
    case ValueKind::kBoolean:
      return value.z;
    case ValueKind::kByte:
      return value.b;
    case ValueKind::kChar:
      return value.c;
    case ValueKind::kShort:
      return value.s;
    default:
      return value.i;
  }
}

JRIRef CallMethod(JRIEnv*, JRIRef object, JRIMethodID method, ...) {
  va_list arguments;
  va_start(arguments, method);
  const jvalue result = CallWith(object, method, arguments);
  va_end(arguments);
  const std::optional<Member> member = FindMember(method);
  return member && member->shape.result == ValueKind::kObject ? static_cast<JRIRef>(result.i) : 0;
}

jint CallMethodInt(JRIEnv*, JRIRef object, JRIMethodID method, ...) {
  va_list arguments;
  va_start(arguments, method);
  const jvalue result = CallWith(object, method, arguments);
  va_end(arguments);
  return AsInt(result, FindMember(method));
}

jbool CallMethodBoolean(JRIEnv*, JRIRef object, JRIMethodID method, ...) {
  va_list arguments;
  va_start(arguments, method);
  const jvalue result = CallWith(object, method, arguments);
  va_end(arguments);
  return AsInt(result, FindMember(method)) != 0 ? 1 : 0;
}

JRIRef NewObject(JRIEnv*, JRIRef type, JRIMethodID constructor, ...) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr) return 0;
  const std::optional<Member> member = FindMember(constructor);
  auto clazz = static_cast<jclass>(frame->Resolve(type));
  if (!member || member->isField || member->id == nullptr || clazz == nullptr) {
    frame->DeferNew("java/lang/NoSuchMethodError", "<init>");
    return 0;
  }
  va_list arguments;
  va_start(arguments, constructor);
  const std::vector<jvalue> values =
      ReadArguments(*frame, member->shape, arguments, ReferenceForm::kHandle);
  va_end(arguments);
  return frame->Adopt(ConstructJava(*frame, clazz, static_cast<jmethodID>(member->id), values));
}

// The instance field behind an identifier, or nothing (and an error for the caller).
std::optional<Member> AccessibleField(CallFrame& frame, JRIRef object, JRIFieldID id) {
  std::optional<Member> member = FindMember(id);
  if (!member || !member->isField || member->isStatic || frame.Resolve(object) == nullptr) {
    frame.DeferNew(object == 0 ? "java/lang/NullPointerException" : "java/lang/NoSuchFieldError",
                   nullptr);
    return std::nullopt;
  }
  return member;
}

JRIRef GetField(JRIEnv*, JRIRef object, JRIFieldID field) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr) return 0;
  const std::optional<Member> member = AccessibleField(*frame, object, field);
  if (!member || member->fieldKind != ValueKind::kObject) return 0;
  return frame->Adopt(
      frame->env()->GetObjectField(frame->Resolve(object), static_cast<jfieldID>(member->id)));
}

jbool GetFieldBoolean(JRIEnv*, JRIRef object, JRIFieldID field) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr) return 0;
  const std::optional<Member> member = AccessibleField(*frame, object, field);
  if (!member || member->fieldKind != ValueKind::kBoolean) return 0;
  return frame->env()->GetBooleanField(frame->Resolve(object), static_cast<jfieldID>(member->id));
}

jint GetFieldInt(JRIEnv*, JRIRef object, JRIFieldID field) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr) return 0;
  const std::optional<Member> member = AccessibleField(*frame, object, field);
  if (!member || member->fieldKind != ValueKind::kInt) return 0;
  return frame->env()->GetIntField(frame->Resolve(object), static_cast<jfieldID>(member->id));
}

void SetFieldInt(JRIEnv*, JRIRef object, JRIFieldID field, jint value) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr) return;
  const std::optional<Member> member = AccessibleField(*frame, object, field);
  if (!member || member->fieldKind != ValueKind::kInt) return;
  frame->env()->SetIntField(frame->Resolve(object), static_cast<jfieldID>(member->id), value);
}

JRIRef NewJavaString(CallFrame& frame, const std::u16string& text) {
  jstring made = frame.env()->NewString(reinterpret_cast<const jchar*>(text.data()),
                                        static_cast<jsize>(text.size()));
  if (made == nullptr) frame.TakeException();
  return frame.Adopt(made);
}

JRIRef NewString(JRIEnv*, const jchar16* characters, jint length) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || length < 0 || (characters == nullptr && length > 0)) return 0;
  return NewJavaString(*frame, std::u16string(characters, static_cast<std::size_t>(length)));
}

jint GetStringLength(JRIEnv*, JRIRef string) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || frame->ShadowOf(string) == nullptr) return 0;
  return static_cast<jint>(frame->Characters(string).size());
}

const jchar16* GetStringChars(JRIEnv*, JRIRef string) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || frame->ShadowOf(string) == nullptr) return nullptr;
  return frame->Characters(string).c_str();
}

JRIRef NewStringUTF(JRIEnv*, const char* bytes, jint length) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || bytes == nullptr) return 0;
  const std::size_t size = length < 0 ? std::strlen(bytes) : static_cast<std::size_t>(length);
  return NewJavaString(*frame, EightBitToUtf16(std::string_view(bytes, size)));
}

const char* GetStringUTFChars(JRIEnv*, JRIRef string) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || frame->ShadowOf(string) == nullptr) return nullptr;
  return frame->Utf8(string).c_str();
}

JRIRef NewScalarArray(JRIEnv*, jint length, const char* elementSignature,
                      const void* initialElements) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || length < 0 || elementSignature == nullptr) return 0;
  JNIEnv* env = frame->env();
  jarray made = nullptr;
  if (std::strcmp(elementSignature, "B") == 0) {
    jbyteArray bytes = env->NewByteArray(length);
    if (bytes != nullptr && initialElements != nullptr)
      env->SetByteArrayRegion(bytes, 0, length, static_cast<const jbyte*>(initialElements));
    made = bytes;
  } else if (std::strcmp(elementSignature, "C") == 0) {
    jcharArray characters = env->NewCharArray(length);
    if (characters != nullptr && initialElements != nullptr)
      env->SetCharArrayRegion(characters, 0, length, static_cast<const jchar*>(initialElements));
    made = characters;
  }
  if (made == nullptr) frame->TakeException();
  return frame->Adopt(made);
}

jint GetScalarArrayLength(JRIEnv*, JRIRef array) {
  CallFrame* frame = CallFrame::Current();
  return frame == nullptr ? 0 : frame->ArrayLength(array);
}

void* GetScalarArrayElements(JRIEnv*, JRIRef array) {
  CallFrame* frame = CallFrame::Current();
  return frame == nullptr ? nullptr : frame->ArrayElements(array);
}

constexpr JRIEnvInterface kFunctions = {
    FindClass,
    ThrowNew,
    NewGlobalRef,
    DisposeGlobalRef,
    GetGlobalRef,
    NewObject,
    GetMethodID,
    CallMethod,
    CallMethodInt,
    CallMethodBoolean,
    GetFieldID,
    GetField,
    GetFieldBoolean,
    GetFieldInt,
    SetFieldInt,
    GetStaticMethodID,
    GetStaticFieldID,
    NewString,
    GetStringLength,
    GetStringChars,
    NewStringUTF,
    GetStringUTFChars,
    NewScalarArray,
    GetScalarArrayLength,
    GetScalarArrayElements,
};

}  // namespace

const JRIEnvInterface* JriFunctions() {
  return &kFunctions;
}

}  // namespace javavm
