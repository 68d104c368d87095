// The loader that the Java class tessary.javavm.BridgeLoader calls: it opens
// one flavour of a bridge library (running its DllMain) and registers every
// native method of a class with an entry that calls the bridge.
//
// The VM calls each entry with the JNI calling convention: the environment, the
// receiver, then the arguments. On x86-64 every argument the bridges take (ints,
// shorts, bytes, booleans and references) travels in a 64-bit integer register
// with its low bits meaningful, so one entry shape taking pointer-sized words
// serves every signature; each entry reads only the words its method has.
#include <jni.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "call_frame.h"
#include "javavm/jri.h"
#include "javavm/rni.h"
#include "jri_env.h"
#include "platform/module.h"
#include "signature.h"

namespace javavm {

namespace {

// The VM does not tell an entry which method it stands for, so each method needs a function of its
// own, made at compile time. This is the limit for all classes and libraries together.
constexpr std::size_t kEntryCount = 96;
// With the environment and the receiver this makes six words, as many as the System V x86-64
// convention passes in integer registers.
constexpr std::size_t kMostArguments = 4;
// An RNI native takes fewer arguments after its receiver than a JRI one.
constexpr std::size_t kMostRniArguments = 3;
using Words = std::array<std::uintptr_t, kMostArguments>;

// What an entry needs for its call: the flavour picks CallJri or CallRni, and the shape says how
// to read each word and the result.
struct NativeTarget {
  bool rni = false;
  FARPROC function = nullptr;
  MethodShape shape;
};

// The lock guards everything here: entries read targets on any thread while another may be binding
// a class.
struct Registry {
  std::mutex lock;
  std::array<NativeTarget, kEntryCount> targets;
  // Slots below this number are taken. It only grows, since unbinding gives no slot back.
  std::size_t used = 0;
  struct Library {
    HMODULE module = nullptr;
    bool rni = false;
    std::vector<std::string> classPaths;
  };
  std::map<std::string, Library> libraries;
};

Registry& Natives() {
  // Never destroyed, so an entry called while the process exits still finds its target.
  static auto* registry = new Registry();
  return *registry;
}

// What a 32-bit slot or RNI int argument holds for each kind of argument word.
std::int32_t IntArgument(ValueKind kind, std::uintptr_t word) {
  // Only the low bits of a word count, so each kind is cut to its width and then widened: 0xFF as
  // a byte gives -1, 0xFFFF gives 65535 as a char but -1 as a short.
  switch (kind) {
    case ValueKind::kBoolean:
      return static_cast<std::uint8_t>(word) != 0 ? 1 : 0;
    case ValueKind::kByte:
      return static_cast<std::int8_t>(word);
    case ValueKind::kChar:
      return static_cast<std::uint16_t>(word);
    case ValueKind::kShort:
      return static_cast<std::int16_t>(word);
    default:
      return static_cast<std::int32_t>(word);
  }
}

// The reverse of IntArgument for a native's result. A boolean is tested in full before it is
// narrowed: 256 gives 1, though its low byte is 0.
std::uintptr_t IntResult(ValueKind kind, std::int32_t value) {
  switch (kind) {
    case ValueKind::kBoolean:
      return value != 0 ? 1 : 0;
    case ValueKind::kByte:
      return static_cast<std::uint8_t>(value);
    case ValueKind::kChar:
    case ValueKind::kShort:
      return static_cast<std::uint16_t>(value);
    default:
      return static_cast<std::uint32_t>(value);
  }
}

std::uintptr_t CallJri(CallFrame& frame, const NativeTarget& target, jobject self,
                       const Words& words) {
  std::array<JRIStackSlot, kMostArguments + 1> stack{};
  stack[0] = frame.Keep(self);
  for (std::size_t i = 0; i < target.shape.arguments.size(); ++i) {
    const ValueKind kind = target.shape.arguments[i];
    stack[i + 1] = kind == ValueKind::kObject
                       ? frame.Keep(reinterpret_cast<jobject>(words[i]))
                       : static_cast<JRIStackSlot>(IntArgument(kind, words[i]));
  }
  JRIEnv env{JriFunctions()};
  auto stub = reinterpret_cast<JRIStackSlot* (*)(JRIStackSlot*, JRIEnv*)>(target.function);
  // The stub leaves its result in slot 0, over the receiver.
  stub(stack.data(), &env);
  if (target.shape.result == ValueKind::kVoid) return 0;
  if (target.shape.result == ValueKind::kObject)
    return reinterpret_cast<std::uintptr_t>(frame.env()->NewLocalRef(frame.Resolve(stack[0])));
  return IntResult(target.shape.result, static_cast<std::int32_t>(stack[0]));
}

// One RNI argument: a shadow object or a 32-bit value.
struct RniArgument {
  bool isObject;
  HObject* object;
  std::int32_t value;
};

// Casts the function to the exact type that the argument types spell out, so these must be the
// ones the bridge was built with: shadow pointers and 32-bit integers.
template <typename Result, typename... Arguments>
Result CallAs(FARPROC function, HObject* self, Arguments... arguments) {
  return reinterpret_cast<Result (*)(HObject*, Arguments...)>(function)(self, arguments...);
}

// Turns a list known only at run time into typed arguments, moving one from rest to taken at each
// step. An object and an int end in CallAs with HObject* and std::int32_t. The constexpr test
// stops the compiler from instantiating longer lists.
template <typename Result, typename... Arguments>
Result CallRniWith(FARPROC function, HObject* self, const std::vector<RniArgument>& rest,
                   std::size_t next, Arguments... taken) {
  if (next == rest.size()) return CallAs<Result>(function, self, taken...);
  if constexpr (sizeof...(Arguments) < kMostRniArguments) {
    const RniArgument& argument = rest[next];
    if (argument.isObject)
      return CallRniWith<Result>(function, self, rest, next + 1, taken..., argument.object);
    return CallRniWith<Result>(function, self, rest, next + 1, taken..., argument.value);
  }
  // Reached only with more arguments than kMostRniArguments, which BindClass refuses.
  return Result();
}

// Calls an RNI native, which takes ordinary C arguments: shadow objects for references, 32-bit
// values for the rest.
std::uintptr_t CallRni(CallFrame& frame, const NativeTarget& target, jobject self,
                       const Words& words) {
  HObject* receiver = frame.ShadowOf(frame.Keep(self));
  std::vector<RniArgument> arguments;
  for (std::size_t i = 0; i < target.shape.arguments.size(); ++i) {
    const ValueKind kind = target.shape.arguments[i];
    if (kind == ValueKind::kObject) {
      arguments.push_back(
          {true, frame.ShadowOf(frame.Keep(reinterpret_cast<jobject>(words[i]))), 0});
    } else {
      arguments.push_back({false, nullptr, IntArgument(kind, words[i])});
    }
  }
  switch (target.shape.result) {
    case ValueKind::kVoid:
      CallRniWith<void>(target.function, receiver, arguments, 0);
      return 0;
    case ValueKind::kObject: {
      HObject* result = CallRniWith<HObject*>(target.function, receiver, arguments, 0);
      jobject object = frame.Resolve(CallFrame::ReferenceOf(result));
      // The VM gets a new local reference of its own, not the one the frame resolved.
      return reinterpret_cast<std::uintptr_t>(frame.env()->NewLocalRef(object));
    }
    default:
      return IntResult(target.shape.result,
                       CallRniWith<std::int32_t>(target.function, receiver, arguments, 0));
  }
}

std::uintptr_t Dispatch(std::size_t entry, JNIEnv* env, jobject self, const Words& words) {
  NativeTarget target;
  {
    Registry& registry = Natives();
    // The target is copied and the lock let go before the call: a bridge that calls back into Java
    // may enter another native on this thread, and std::mutex cannot be locked twice.
    std::lock_guard guard(registry.lock);
    target = registry.targets[entry];
  }
  // A C++ exception must not unwind through the VM's frames, so running out of memory becomes a
  // Java error here.
  try {
    CallFrame frame(env);
    const std::uintptr_t result =
        target.rni ? CallRni(frame, target, self, words) : CallJri(frame, target, self, words);
    frame.Finish();
    return result;
  } catch (const std::bad_alloc&) {
    // JNI does not allow FindClass while an exception is pending.
    env->ExceptionClear();
    jclass type = env->FindClass("java/lang/OutOfMemoryError");
    if (type != nullptr) env->ThrowNew(type, nullptr);
    return 0;
  }
}

// The entry number is fixed in the function itself. Words beyond the method's own arguments hold
// whatever was in the registers and are not read.
template <std::size_t Entry>
std::uintptr_t NativeEntry(JNIEnv* env, jobject self, std::uintptr_t a0, std::uintptr_t a1,
                           std::uintptr_t a2, std::uintptr_t a3) {
  return Dispatch(Entry, env, self, Words{a0, a1, a2, a3});
}

// Place i holds NativeEntry<i>, so one number picks both the function and its target.
template <std::size_t... Entries>
constexpr std::array<void*, sizeof...(Entries)> MakeEntries(std::index_sequence<Entries...>) {
  return {reinterpret_cast<void*>(&NativeEntry<Entries>)...};
}

const std::array<void*, kEntryCount>& Entries() {
  static const auto entries = MakeEntries(std::make_index_sequence<kEntryCount>());
  return entries;
}

// Copies a Java string; null, or characters the VM cannot provide, give an empty one.
std::string JavaText(JNIEnv* env, jstring text) {
  if (text == nullptr) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  std::string copy(chars == nullptr ? "" : chars);
  if (chars != nullptr) env->ReleaseStringUTFChars(text, chars);
  return copy;
}

std::string Mangled(std::string classPath) {
  for (char& c : classPath) {
    if (c == '/') c = '_';
  }
  return classPath;
}

// Only leaves the exception pending; the caller still has to return.
void Refuse(JNIEnv* env, const std::string& message) {
  jclass type = env->FindClass("java/lang/UnsatisfiedLinkError");
  if (type != nullptr) env->ThrowNew(type, message.c_str());
}

// A library that does not export the version function counts as incompatible.
bool IsCompatibleRniLibrary(HMODULE module) {
  auto version =
      reinterpret_cast<std::uint32_t (*)()>(GetProcAddress(module, "RNIGetCompatibleVersion"));
  return version != nullptr && version() == kRniCompatibleVersion;
}

// The entry that a bridge exports for one native method of the class.
std::string ExportName(bool rni, const std::string& classPath, const std::string& method) {
  // For class a/B and method run this is a_B_run, and for JRI Java_a_B_run_stub.
  if (rni) return Mangled(classPath) + "_" + method;
  return "Java_" + Mangled(classPath) + "_" + method + "_stub";
}

// The classes a native takes as arguments ("Lpath;" before the closing parenthesis): a bridge
// may bind them beside the class itself, as the search bridge binds its query's class.
std::vector<std::string> ArgumentClassPaths(const std::string& descriptor) {
  std::vector<std::string> classPaths;
  const std::size_t end = descriptor.find(')');
  for (std::size_t at = descriptor.find('L'); at < end; at = descriptor.find('L', at)) {
    const std::size_t semicolon = descriptor.find(';', at);
    if (semicolon == std::string::npos || semicolon > end) break;
    // Arrays are left out: "(ILa/B;[Lc/D;)V" gives a/B alone.
    if (descriptor[at - 1] != '[')
      classPaths.push_back(descriptor.substr(at + 1, semicolon - at - 1));
    // Going on from the semicolon keeps an L inside a class path, as in java/util/List, from being
    // taken for a new argument.
    at = semicolon;
  }
  return classPaths;
}

void BindClass(JNIEnv* env, jclass type, const std::string& library, bool rni,
               const std::string& classPath, jobjectArray names, jobjectArray descriptors) {
  Registry& registry = Natives();
  std::lock_guard guard(registry.lock);
  Registry::Library& bound = registry.libraries[library];
  // A library is loaded for the first class that names it and shared by later ones. It stays
  // loaded, since the targets hold addresses inside it.
  if (bound.module == nullptr) {
    bound.module = LoadLibraryA(library.c_str());
    bound.rni = rni;
    if (bound.module == nullptr) {
      registry.libraries.erase(library);
      return Refuse(
          env, "cannot load " + library + ".dll (error " + std::to_string(GetLastError()) + ")");
    }
    if (rni && !IsCompatibleRniLibrary(bound.module))
      return Refuse(env, library + ".dll is not an RNI library of version 0x20000");
  }
  const jsize count = env->GetArrayLength(names);
  std::vector<std::string> nameTexts;
  std::vector<std::string> descriptorTexts;
  for (jsize i = 0; i < count; ++i) {
    auto name = static_cast<jstring>(env->GetObjectArrayElement(names, i));
    auto descriptor = static_cast<jstring>(env->GetObjectArrayElement(descriptors, i));
    nameTexts.push_back(JavaText(env, name));
    descriptorTexts.push_back(JavaText(env, descriptor));
    // Released in each round so that a long list does not fill the local reference table.
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(descriptor);
  }
  // The entries below point into the two text vectors, which must not grow from here on: growth
  // can move the characters of short strings.
  std::vector<JNINativeMethod> methods;
  for (std::size_t i = 0; i < nameTexts.size(); ++i) {
    NativeTarget target;
    target.rni = rni;
    target.shape = ParseMethodDescriptor(descriptorTexts[i]);
    target.function =
        GetProcAddress(bound.module, ExportName(rni, classPath, nameTexts[i]).c_str());
    if (target.function == nullptr)
      return Refuse(env, library + ".dll has no entry for " + classPath + "." + nameTexts[i]);
    if (!target.shape.valid ||
        target.shape.arguments.size() > (rni ? kMostRniArguments : kMostArguments))
      return Refuse(env, "unsupported native signature " + descriptorTexts[i]);
    if (registry.used == kEntryCount) return Refuse(env, "too many native methods");
    const std::size_t entry = registry.used++;
    // The target is in place before RegisterNatives, after which the VM may call the entry at
    // once.
    registry.targets[entry] = target;
    methods.push_back({nameTexts[i].data(), descriptorTexts[i].data(), Entries()[entry]});
  }
  // On failure the VM has already left its own exception pending.
  if (env->RegisterNatives(type, methods.data(), static_cast<jint>(methods.size())) != JNI_OK)
    return;
  bound.classPaths.push_back(classPath);
  for (const std::string& descriptor : descriptorTexts) {
    for (std::string& argumentClass : ArgumentClassPaths(descriptor))
      bound.classPaths.push_back(std::move(argumentClass));
  }
}

// Releases what the JRI binders of a library hold: every class it bound with the
// classes its natives take, and java/lang/String, which some bridges bind beside
// their own class.
void UnbindJri(JNIEnv* env, const Registry::Library& bound) {
  std::vector<std::string> classPaths = bound.classPaths;
  classPaths.emplace_back("java/lang/String");
  CallFrame frame(env);
  JRIEnv jri{JriFunctions()};
  for (const std::string& classPath : classPaths) {
    // The name for a/B is unuse_a_B. A class without such an export is passed over, since not
    // every argument class has a binder.
    auto unuse = reinterpret_cast<void (*)(JRIEnv*)>(
        GetProcAddress(bound.module, ("unuse_" + Mangled(classPath)).c_str()));
    if (unuse != nullptr) unuse(&jri);
  }
  frame.Finish();
}

}  // namespace

}  // namespace javavm

// static native void bindLibrary(Class<?> type, String library, boolean rni, String classPath,
//                         String[] names, String[] descriptors)
extern "C" __attribute__((visibility("default"))) void Java_tessary_javavm_BridgeLoader_bindLibrary(
    JNIEnv* env, jclass, jclass type, jstring library, jboolean rni, jstring classPath,
    jobjectArray names, jobjectArray descriptors) {
  try {
    javavm::BindClass(env, type, javavm::JavaText(env, library), rni != JNI_FALSE,
                      javavm::JavaText(env, classPath), names, descriptors);
  } catch (const std::bad_alloc&) {
    javavm::Refuse(env, "out of memory");
  }
}

// static native int unbindLibrary(String library): the global references still held afterwards.
extern "C" __attribute__((visibility("default"))) jint
Java_tessary_javavm_BridgeLoader_unbindLibrary(JNIEnv* env, jclass, jstring library) {
  try {
    javavm::Registry& registry = javavm::Natives();
    javavm::Registry::Library bound;
    {
      std::lock_guard guard(registry.lock);
      auto found = registry.libraries.find(javavm::JavaText(env, library));
      // Copied so that the bridge's code runs without the lock. The entry stays in the map; an
      // unknown name leaves the module null and skips the unbinding.
      if (found != registry.libraries.end()) bound = found->second;
    }
    if (bound.module != nullptr && !bound.rni) javavm::UnbindJri(env, bound);
    // Counts the handles of all libraries, not just of the one named.
    return static_cast<jint>(javavm::LiveGlobalHandles());
  } catch (const std::bad_alloc&) {
    // Tells running out of memory apart from a count.
    return -1;
  }
}
