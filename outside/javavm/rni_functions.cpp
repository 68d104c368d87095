// The RNI operations, each over the calling thread's innermost native call.
#include <cstdarg>
#include <cstring>
#include <string>

#include "call_frame.h"
#include "call_into_java.h"
#include "eight_bit_text.h"
#include "javavm/rni.h"

using javavm::CallFrame;

namespace {

// A reference result becomes the frame's shadow object; others keep their value.
std::intptr_t ResultValue(CallFrame& frame, const javavm::MethodShape& shape, const jvalue& value) {
  switch (shape.result) {
    case javavm::ValueKind::kObject:
      return reinterpret_cast<std::intptr_t>(frame.ShadowOf(frame.Adopt(value.l)));
    case javavm::ValueKind::kBoolean:
      return value.z;
    case javavm::ValueKind::kByte:
      return value.b;
    case javavm::ValueKind::kChar:
      return value.c;
    case javavm::ValueKind::kShort:
      return value.s;
    case javavm::ValueKind::kLong:
      return static_cast<std::intptr_t>(value.j);
    case javavm::ValueKind::kVoid:
      return 0;
    default:
      return value.i;
  }
}

HString* MakeString(CallFrame& frame, const std::u16string& text) {
  jstring made = frame.env()->NewString(reinterpret_cast<const jchar*>(text.data()),
                                        static_cast<jsize>(text.size()));
  if (made == nullptr) frame.TakeException();
  return frame.ShadowOf(frame.Adopt(made));
}

}  // namespace

RNI_EXPORT HObject* RNIObjectOf(RNIReference reference) {
  CallFrame* frame = CallFrame::Current();
  return frame == nullptr ? nullptr : frame->ShadowOf(reference);
}

RNI_EXPORT std::intptr_t execute_java_dynamic_method(void*, HObject* object, const char* name,
                                                     const char* signature, ...) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || name == nullptr || signature == nullptr) return 0;
  jobject target = frame->Resolve(CallFrame::ReferenceOf(object));
  if (target == nullptr) {
    frame->DeferNew("java/lang/NullPointerException", name);
    return 0;
  }
  const std::string descriptor = javavm::CompleteDescriptor(signature);
  const javavm::MethodShape shape = javavm::ParseMethodDescriptor(descriptor);
  JNIEnv* env = frame->env();
  jclass type = env->GetObjectClass(target);
  jmethodID method = env->GetMethodID(type, name, descriptor.c_str());
  env->DeleteLocalRef(type);
  if (method == nullptr || !shape.valid) {
    env->ExceptionClear();
    frame->DeferNew("java/lang/NoSuchMethodError", name);
    return 0;
  }
  va_list arguments;
  va_start(arguments, signature);
  const std::vector<jvalue> values =
      javavm::ReadArguments(*frame, shape, arguments, javavm::ReferenceForm::kShadowPointer);
  va_end(arguments);
  return ResultValue(*frame, shape, javavm::CallJavaMethod(*frame, target, method, shape, values));
}

RNI_EXPORT HObject* execute_java_constructor(void*, const char* classPath, void*,
                                             const char* signature, ...) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || classPath == nullptr || signature == nullptr) return nullptr;
  JNIEnv* env = frame->env();
  const std::string descriptor = javavm::CompleteDescriptor(signature);
  const javavm::MethodShape shape = javavm::ParseMethodDescriptor(descriptor);
  jclass type = env->FindClass(classPath);
  if (type == nullptr) {
    frame->TakeException();
    return nullptr;
  }
  jmethodID constructor = env->GetMethodID(type, "<init>", descriptor.c_str());
  if (constructor == nullptr || !shape.valid) {
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    frame->DeferNew("java/lang/NoSuchMethodError", "<init>");
    return nullptr;
  }
  va_list arguments;
  va_start(arguments, signature);
  const std::vector<jvalue> values =
      javavm::ReadArguments(*frame, shape, arguments, javavm::ReferenceForm::kShadowPointer);
  va_end(arguments);
  jobject made = javavm::ConstructJava(*frame, type, constructor, values);
  env->DeleteLocalRef(type);
  return frame->ShadowOf(frame->Adopt(made));
}

RNI_EXPORT HArray* ArrayAlloc(int type, int count) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || count < 0) return nullptr;
  JNIEnv* env = frame->env();
  jarray made = nullptr;
  if (type == T_BYTE) made = env->NewByteArray(count);
  if (type == T_CHAR) made = env->NewCharArray(count);
  if (made == nullptr) {
    frame->TakeException();
    return nullptr;
  }
  return frame->ShadowOf(frame->Adopt(made));
}

RNI_EXPORT int javaStringLength(HString* string) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || string == nullptr) return 0;
  return static_cast<int>(frame->Characters(CallFrame::ReferenceOf(string)).size());
}

RNI_EXPORT const char16_t* javaStringStart(HString* string) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || string == nullptr) return nullptr;
  return frame->Characters(CallFrame::ReferenceOf(string)).c_str();
}

RNI_EXPORT char* javaString2CString(HString* string, char* buffer, int size) {
  CallFrame* frame = CallFrame::Current();
  if (buffer == nullptr || size <= 0) return buffer;
  buffer[0] = '\0';
  if (frame == nullptr || string == nullptr) return buffer;
  const std::string text = javavm::Utf16ToEightBit(
      frame->Characters(CallFrame::ReferenceOf(string)), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

RNI_EXPORT HString* makeJavaString(const char* text, int length) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || length < 0 || (text == nullptr && length > 0)) return nullptr;
  return MakeString(*frame, javavm::EightBitToUtf16(std::string_view(
                                text == nullptr ? "" : text, static_cast<std::size_t>(length))));
}

RNI_EXPORT HString* makeJavaStringW(const char16_t* text, int length) {
  CallFrame* frame = CallFrame::Current();
  if (frame == nullptr || length < 0 || (text == nullptr && length > 0)) return nullptr;
  return MakeString(*frame,
                    std::u16string(text == nullptr ? u"" : text, static_cast<std::size_t>(length)));
}

RNI_EXPORT void SignalError(void*, const char* classPath, const char* message) {
  CallFrame* frame = CallFrame::Current();
  if (frame != nullptr && classPath != nullptr) frame->DeferNew(classPath, message);
}

// Shadow objects never move, so a frame only has to balance its pushes and pops.
RNI_EXPORT void GCFramePush(GCFrame*, void*, unsigned) {
  if (CallFrame* frame = CallFrame::Current()) frame->PushGcFrame();
}

RNI_EXPORT void GCFramePop(GCFrame*) {
  if (CallFrame* frame = CallFrame::Current()) frame->PopGcFrame();
}

RNI_EXPORT int GCEnable() {
  if (CallFrame* frame = CallFrame::Current()) frame->EnableCollection();
  return 1;
}

RNI_EXPORT int GCDisable() {
  if (CallFrame* frame = CallFrame::Current()) frame->DisableCollection();
  return 1;
}
