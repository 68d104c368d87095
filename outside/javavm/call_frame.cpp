#include "call_frame.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "eight_bit_text.h"

namespace javavm {

enum class ShadowKind { kPlain, kString, kByteArray, kCharArray, kFields };

struct Shadow {
  std::uint32_t reference = 0;
  ShadowKind kind = ShadowKind::kPlain;
  const ShadowLayout* layout = nullptr;
  std::vector<jfieldID> fieldIds;     // one per layout field, null when the class lacks it
  std::vector<std::uint32_t> words;   // the object's bytes as natives read them
  std::vector<std::uint32_t> loaded;  // the words as last read from or written to Java
  std::u16string characters;          // a string's text
  std::string utf8;
  bool utf8Made = false;

  HObject* object() { return reinterpret_cast<HObject*>(words.data()); }
  std::uint32_t length() const { return words[kRniArrayLengthPosition / sizeof(std::uint32_t)]; }
  unsigned char* elements() {
    return reinterpret_cast<unsigned char*>(words.data()) + kRniArrayElementsPosition;
  }
};

namespace {

constexpr int kWordBytes = 4;
constexpr int kHeaderBytes = 8;  // header word and the length word of arrays
// The width of an element of a Java byte array and of a char array.
constexpr std::size_t kByteElementBytes = 1;
constexpr std::size_t kCharElementBytes = 2;

thread_local CallFrame* innermost = nullptr;
thread_local std::vector<jobject> frameReferences;

struct GlobalHandles {
  std::mutex lock;
  std::vector<jobject> slots;
  std::vector<std::size_t> free;
  std::size_t live = 0;
};

GlobalHandles& Globals() {
  static auto* handles = new GlobalHandles();
  return *handles;
}

// The binary name of the object's class or of one of its superclasses, in the
// "a/b/C" form; each is offered to `match` until it answers true.
template <typename Match>
bool AnyClassName(JNIEnv* env, jobject object, Match match) {
  jclass type = env->GetObjectClass(object);
  jclass classClass = env->FindClass("java/lang/Class");
  jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
  env->DeleteLocalRef(classClass);
  bool found = false;
  while (type != nullptr && !found) {
    auto name = static_cast<jstring>(env->CallObjectMethod(type, getName));
    if (env->ExceptionCheck() || name == nullptr) {
      env->ExceptionClear();
      break;
    }
    const char* chars = env->GetStringUTFChars(name, nullptr);
    std::string path(chars == nullptr ? "" : chars);
    if (chars != nullptr) env->ReleaseStringUTFChars(name, chars);
    env->DeleteLocalRef(name);
    for (char& c : path) {
      if (c == '.') c = '/';
    }
    found = match(path);
    jclass super = env->GetSuperclass(type);
    env->DeleteLocalRef(type);
    type = super;
  }
  if (type != nullptr) env->DeleteLocalRef(type);
  return found;
}

// Fields are ints, booleans or references.
char FieldKindOf(const char* descriptor) {
  return descriptor[0] == 'I' || descriptor[0] == 'Z' ? descriptor[0] : 'L';
}

std::size_t WordsFor(std::size_t bytes) {
  return (bytes + kWordBytes - 1) / kWordBytes;
}

}  // namespace

CallFrame::CallFrame(JNIEnv* env)
    : env_(env), outer_(innermost), firstReference_(frameReferences.size()) {
  innermost = this;
}

CallFrame::~CallFrame() {
  writable_.clear();
  shadowsByReference_.clear();
  shadows_.clear();
  for (std::size_t i = firstReference_; i < frameReferences.size(); ++i) {
    if (frameReferences[i] != nullptr) env_->DeleteGlobalRef(frameReferences[i]);
  }
  frameReferences.resize(firstReference_);
  if (deferred_ != nullptr) env_->DeleteGlobalRef(deferred_);
  if (deferredType_ != nullptr) env_->DeleteGlobalRef(deferredType_);
  innermost = outer_;
}

CallFrame* CallFrame::Current() {
  return innermost;
}

std::uint32_t CallFrame::Keep(jobject object) {
  if (object == nullptr) return 0;
  frameReferences.push_back(env_->NewGlobalRef(object));
  return static_cast<std::uint32_t>(frameReferences.size());
}

std::uint32_t CallFrame::Adopt(jobject local) {
  const std::uint32_t reference = Keep(local);
  if (local != nullptr) env_->DeleteLocalRef(local);
  return reference;
}

jobject CallFrame::Resolve(std::uint32_t reference) const {
  if (reference == 0) return nullptr;
  if ((reference & kGlobalReferenceBit) != 0) return GlobalHandleObject(reference);
  const std::size_t index = reference - 1;
  return index < frameReferences.size() ? frameReferences[index] : nullptr;
}

Shadow* CallFrame::FindShadow(std::uint32_t reference) {
  auto found = shadowsByReference_.find(reference);
  return found == shadowsByReference_.end() ? nullptr : found->second;
}

// What natives see of an object: its kind, and the bytes its shadow needs.
std::size_t CallFrame::Classify(Shadow& shadow, jobject object) {
  std::size_t bytes = kHeaderBytes;
  AnyClassName(env_, object, [&](const std::string& path) {
    if (path == "java/lang/String") {
      shadow.kind = ShadowKind::kString;
      return true;
    }
    if (path == "[B" || path == "[C") {
      shadow.kind = path == "[B" ? ShadowKind::kByteArray : ShadowKind::kCharArray;
      const auto length =
          static_cast<std::size_t>(env_->GetArrayLength(static_cast<jarray>(object)));
      bytes = kHeaderBytes + length * (path == "[B" ? kByteElementBytes : kCharElementBytes);
      return true;
    }
    for (const ShadowLayout& layout : ShadowLayouts()) {
      if (path != layout.classPath) continue;
      shadow.kind = ShadowKind::kFields;
      shadow.layout = &layout;
      bytes = static_cast<std::size_t>(layout.size);
      return true;
    }
    return false;
  });
  return bytes;
}

void CallFrame::LookUpFields(Shadow& shadow, jobject object) {
  jclass type = env_->GetObjectClass(object);
  for (const ShadowField& field : shadow.layout->fields) {
    jfieldID id = env_->GetFieldID(type, field.name, field.descriptor);
    if (id == nullptr) env_->ExceptionClear();
    shadow.fieldIds.push_back(id);
  }
  env_->DeleteLocalRef(type);
}

Shadow* CallFrame::MakeShadow(std::uint32_t reference) {
  jobject object = Resolve(reference);
  auto shadow = std::make_unique<Shadow>();
  shadow->reference = reference;
  shadow->words.assign(WordsFor(Classify(*shadow, object)), 0);
  shadow->words[0] = reference;
  if (shadow->kind == ShadowKind::kString) {
    const jsize length = env_->GetStringLength(static_cast<jstring>(object));
    shadow->characters.resize(static_cast<std::size_t>(length));
    env_->GetStringRegion(static_cast<jstring>(object), 0, length,
                          reinterpret_cast<jchar*>(shadow->characters.data()));
    shadow->words[1] = static_cast<std::uint32_t>(length);
  } else if (shadow->kind == ShadowKind::kByteArray || shadow->kind == ShadowKind::kCharArray) {
    shadow->words[1] =
        static_cast<std::uint32_t>(env_->GetArrayLength(static_cast<jarray>(object)));
  } else if (shadow->kind == ShadowKind::kFields) {
    LookUpFields(*shadow, object);
  }
  Shadow* made = shadow.get();
  shadows_.push_back(std::move(shadow));
  shadowsByReference_[reference] = made;
  if (made->kind != ShadowKind::kString && made->kind != ShadowKind::kPlain) {
    writable_.push_back(made);
    ReloadShadow(*made);
  }
  return made;
}

HObject* CallFrame::ShadowOf(std::uint32_t reference) {
  if (reference == 0 || Resolve(reference) == nullptr) return nullptr;
  Shadow* shadow = FindShadow(reference);
  if (shadow == nullptr) shadow = MakeShadow(reference);
  return shadow->object();
}

std::uint32_t CallFrame::ReferenceOf(const HObject* object) {
  if (object == nullptr) return 0;
  std::uint32_t header = 0;
  std::memcpy(&header, object, sizeof header);
  return header;
}

const std::u16string& CallFrame::Characters(std::uint32_t string) {
  ShadowOf(string);
  return FindShadow(string)->characters;
}

const std::string& CallFrame::Utf8(std::uint32_t string) {
  ShadowOf(string);
  Shadow* shadow = FindShadow(string);
  if (!shadow->utf8Made) {
    shadow->utf8 = Utf16ToEightBit(shadow->characters, std::string::npos);
    shadow->utf8Made = true;
  }
  return shadow->utf8;
}

void* CallFrame::ArrayElements(std::uint32_t array) {
  if (ShadowOf(array) == nullptr) return nullptr;
  return FindShadow(array)->elements();
}

std::int32_t CallFrame::ArrayLength(std::uint32_t array) {
  if (ShadowOf(array) == nullptr) return 0;
  return static_cast<std::int32_t>(FindShadow(array)->length());
}

void CallFrame::WriteBack() {
  for (Shadow* shadow : writable_) WriteBackShadow(*shadow);
}

void CallFrame::Reload() {
  for (Shadow* shadow : writable_) ReloadShadow(*shadow);
}

void CallFrame::WriteBackShadow(Shadow& shadow) {
  if (shadow.words == shadow.loaded) return;
  jobject object = Resolve(shadow.reference);
  if (shadow.kind == ShadowKind::kFields) {
    WriteBackFields(shadow, object);
  } else if (shadow.kind == ShadowKind::kByteArray) {
    env_->SetByteArrayRegion(static_cast<jbyteArray>(object), 0,
                             static_cast<jsize>(shadow.length()),
                             reinterpret_cast<const jbyte*>(shadow.elements()));
  } else if (shadow.kind == ShadowKind::kCharArray) {
    env_->SetCharArrayRegion(static_cast<jcharArray>(object), 0,
                             static_cast<jsize>(shadow.length()),
                             reinterpret_cast<const jchar*>(shadow.elements()));
  }
  shadow.loaded = shadow.words;
}

// Only the fields the native changed are written, so that what Java changed
// meanwhile in the others stays.
void CallFrame::WriteBackFields(Shadow& shadow, jobject object) {
  const auto& fields = shadow.layout->fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto word = static_cast<std::size_t>(fields[i].position / kWordBytes);
    jfieldID id = shadow.fieldIds[i];
    if (id == nullptr || shadow.words[word] == shadow.loaded[word]) continue;
    const std::uint32_t value = shadow.words[word];
    switch (FieldKindOf(fields[i].descriptor)) {
      case 'I':
        env_->SetIntField(object, id, static_cast<jint>(value));
        break;
      case 'Z':
        env_->SetBooleanField(object, id, value != 0);
        break;
      default:
        env_->SetObjectField(object, id, Resolve(value));
        break;
    }
  }
}

void CallFrame::ReloadShadow(Shadow& shadow) {
  jobject object = Resolve(shadow.reference);
  if (shadow.kind == ShadowKind::kFields) {
    ReloadFields(shadow, object);
  } else if (shadow.kind == ShadowKind::kByteArray) {
    env_->GetByteArrayRegion(static_cast<jbyteArray>(object), 0,
                             static_cast<jsize>(shadow.length()),
                             reinterpret_cast<jbyte*>(shadow.elements()));
  } else if (shadow.kind == ShadowKind::kCharArray) {
    env_->GetCharArrayRegion(static_cast<jcharArray>(object), 0,
                             static_cast<jsize>(shadow.length()),
                             reinterpret_cast<jchar*>(shadow.elements()));
  }
  shadow.loaded = shadow.words;
}

void CallFrame::ReloadFields(Shadow& shadow, jobject object) {
  const auto& fields = shadow.layout->fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    jfieldID id = shadow.fieldIds[i];
    if (id == nullptr) continue;
    std::uint32_t& word = shadow.words[static_cast<std::size_t>(fields[i].position / kWordBytes)];
    switch (FieldKindOf(fields[i].descriptor)) {
      case 'I':
        word = static_cast<std::uint32_t>(env_->GetIntField(object, id));
        break;
      case 'Z':
        word = env_->GetBooleanField(object, id) ? 1 : 0;
        break;
      default:
        word = ReferenceField(object, id, word);
        break;
    }
  }
}

// A field that still names the same object keeps its reference.
std::uint32_t CallFrame::ReferenceField(jobject object, jfieldID id, std::uint32_t held) {
  jobject value = env_->GetObjectField(object, id);
  if (value != nullptr && env_->IsSameObject(value, Resolve(held))) {
    env_->DeleteLocalRef(value);
    return held;
  }
  return Adopt(value);
}

bool CallFrame::TakeException() {
  if (!env_->ExceptionCheck()) return false;
  jthrowable exception = env_->ExceptionOccurred();
  env_->ExceptionClear();
  DeferThrowable(exception);
  env_->DeleteLocalRef(exception);
  return true;
}

// The first failure is the one raised: later ones usually follow from it.
void CallFrame::DeferThrowable(jthrowable exception) {
  if (deferred_ != nullptr || deferredType_ != nullptr) return;
  deferred_ = env_->NewGlobalRef(exception);
}

void CallFrame::DeferNew(jclass type, const char* message) {
  if (deferred_ != nullptr || deferredType_ != nullptr || type == nullptr) return;
  deferredType_ = static_cast<jclass>(env_->NewGlobalRef(type));
  hasDeferredMessage_ = message != nullptr;
  deferredMessage_ = message != nullptr ? message : "";
}

void CallFrame::DeferNew(const char* classPath, const char* message) {
  jclass type = env_->FindClass(classPath);
  if (type == nullptr) {
    TakeException();
    return;
  }
  DeferNew(type, message);
  env_->DeleteLocalRef(type);
}

void CallFrame::ReportImbalance() const {
  if (gcFrames_ != 0)
    std::fprintf(stderr, "WARNING: a native returned with %d GC frames open\n", gcFrames_);
  if (collectionEnabled_ != 0)
    std::fprintf(stderr, "WARNING: a native returned with collection enabled\n");
}

void CallFrame::Finish() {
  WriteBack();
  TakeException();
  ReportImbalance();
  if (deferred_ != nullptr) {
    env_->Throw(static_cast<jthrowable>(deferred_));
  } else if (deferredType_ != nullptr) {
    const std::u16string text = EightBitToUtf16(deferredMessage_);
    if (!hasDeferredMessage_) {
      env_->ThrowNew(deferredType_, nullptr);
    } else if (IsWellFormedUtf8(deferredMessage_)) {
      env_->ThrowNew(deferredType_, deferredMessage_.c_str());
    } else {
      // ThrowNew takes modified UTF-8 only; other bytes go through a String.
      jmethodID constructor = env_->GetMethodID(deferredType_, "<init>", "(Ljava/lang/String;)V");
      jstring message = env_->NewString(reinterpret_cast<const jchar*>(text.data()),
                                        static_cast<jsize>(text.size()));
      auto exception =
          static_cast<jthrowable>(env_->NewObject(deferredType_, constructor, message));
      if (exception != nullptr) env_->Throw(exception);
    }
  }
}

std::uint32_t NewGlobalHandle(JNIEnv* env, jobject object) {
  if (object == nullptr) return 0;
  GlobalHandles& handles = Globals();
  std::lock_guard guard(handles.lock);
  jobject global = env->NewGlobalRef(object);
  std::size_t index = 0;
  if (!handles.free.empty()) {
    index = handles.free.back();
    handles.free.pop_back();
    handles.slots[index] = global;
  } else {
    index = handles.slots.size();
    handles.slots.push_back(global);
  }
  ++handles.live;
  return kGlobalReferenceBit | static_cast<std::uint32_t>(index + 1);
}

void DisposeGlobalHandle(JNIEnv* env, std::uint32_t handle) {
  if ((handle & kGlobalReferenceBit) == 0) return;
  GlobalHandles& handles = Globals();
  std::lock_guard guard(handles.lock);
  const std::size_t index = (handle & ~kGlobalReferenceBit) - 1;
  if (index >= handles.slots.size() || handles.slots[index] == nullptr) return;
  env->DeleteGlobalRef(handles.slots[index]);
  handles.slots[index] = nullptr;
  handles.free.push_back(index);
  --handles.live;
}

jobject GlobalHandleObject(std::uint32_t handle) {
  GlobalHandles& handles = Globals();
  std::lock_guard guard(handles.lock);
  const std::size_t index = (handle & ~kGlobalReferenceBit) - 1;
  return index < handles.slots.size() ? handles.slots[index] : nullptr;
}

std::size_t LiveGlobalHandles() {
  GlobalHandles& handles = Globals();
  std::lock_guard guard(handles.lock);
  return handles.live;
}

}  // namespace javavm
