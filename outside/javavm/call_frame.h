// The state of one native call: the references the native holds, the shadow
// objects that RNI natives read, and the exception that waits for the return.
//
// Every reference a native sees is a JNI global reference kept by the frame
// and deleted when the frame ends, so that a native that makes many objects in
// a loop never fills the VM's local-reference table.
#pragma once

#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "javavm/rni.h"
#include "shadow_layouts.h"

namespace javavm {

struct Shadow;

class CallFrame {
 public:
  explicit CallFrame(JNIEnv* env);
  ~CallFrame();
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;

  // The innermost frame of the calling thread, or null outside natives.
  static CallFrame* Current();
  JNIEnv* env() const { return env_; }

  // A frame reference to the object (0 for null); Adopt also deletes the local reference.
  std::uint32_t Keep(jobject object);
  std::uint32_t Adopt(jobject local);
  // The object of a frame or global reference; null for 0 and for stale references.
  jobject Resolve(std::uint32_t reference) const;

  const std::u16string& Characters(std::uint32_t string);
  const std::string& Utf8(std::uint32_t string);
  // The shadow object of a reference (null for 0), made and read on first use.
  HObject* ShadowOf(std::uint32_t reference);
  static std::uint32_t ReferenceOf(const HObject* object);
  void* ArrayElements(std::uint32_t array);
  std::int32_t ArrayLength(std::uint32_t array);

  // Shadow fields reach Java before each call into Java and at the return, and are read
  // again after each call into Java.
  void WriteBack();
  void Reload();

  // Takes a Java exception that is pending (from a callback or a VM operation) as the one
  // to raise at the return; true when there was one.
  bool TakeException();
  void DeferThrowable(jthrowable exception);
  void DeferNew(jclass type, const char* message);
  void DeferNew(const char* classPath, const char* message);
  // Writes the shadows back and raises the deferred exception, if any.
  void Finish();

  void PushGcFrame() { ++gcFrames_; }
  void PopGcFrame() { --gcFrames_; }
  void EnableCollection() { ++collectionEnabled_; }
  void DisableCollection() { --collectionEnabled_; }

 private:
  Shadow* MakeShadow(std::uint32_t reference);
  std::size_t Classify(Shadow& shadow, jobject object);
  void LookUpFields(Shadow& shadow, jobject object);
  Shadow* FindShadow(std::uint32_t reference);
  void WriteBackShadow(Shadow& shadow);
  void WriteBackFields(Shadow& shadow, jobject object);
  void ReloadShadow(Shadow& shadow);
  void ReloadFields(Shadow& shadow, jobject object);
  std::uint32_t ReferenceField(jobject object, jfieldID id, std::uint32_t held);
  void ReportImbalance() const;

  JNIEnv* env_;
  CallFrame* outer_;
  std::size_t firstReference_;
  std::vector<std::unique_ptr<Shadow>> shadows_;
  std::unordered_map<std::uint32_t, Shadow*> shadowsByReference_;
  // The shadows whose bytes natives may change: objects with fields, and arrays.
  std::vector<Shadow*> writable_;
  jobject deferred_ = nullptr;  // a global reference to the throwable
  jclass deferredType_ = nullptr;
  std::string deferredMessage_;
  bool hasDeferredMessage_ = false;
  int gcFrames_ = 0;
  int collectionEnabled_ = 0;
};

// References made by NewGlobalRef: 32-bit handles with the high bit set.
inline constexpr std::uint32_t kGlobalReferenceBit = 0x80000000u;
std::uint32_t NewGlobalHandle(JNIEnv* env, jobject object);
void DisposeGlobalHandle(JNIEnv* env, std::uint32_t handle);
jobject GlobalHandleObject(std::uint32_t handle);
std::size_t LiveGlobalHandles();

}  // namespace javavm
