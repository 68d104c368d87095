// The RNI flavour of the convention probe.
#include <cstring>
#include <string>

#include "bridges/java_exception.h"
#include "bridges/java_text.h"
#include "javavm/rni.h"
#include "platform/module.h"
#include "probe_texts.h"

namespace {

// ResultsDone in the Morphology part of the probe object.
constexpr int kResultsDonePosition = 12;

// The position is a byte offset from the start of the object. Copying with memcpy avoids reading
// the bytes through an int pointer, which would bring in alignment and aliasing rules.
std::int32_t Field(HObject* object, int position) {
  std::int32_t value = 0;
  std::memcpy(&value, reinterpret_cast<unsigned char*>(object) + position, sizeof value);
  return value;
}

void SetField(HObject* object, int position, std::int32_t value) {
  std::memcpy(reinterpret_cast<unsigned char*>(object) + position, &value, sizeof value);
}

// Calls the object's "called" method times times and returns that number, or 0 for a zero or
// negative count. The text is used again in each round, and a collection during a Java call may
// move it, so the frame is given the address of the local variable for the collector to update.
std::int32_t Echo(HObject* self, HString* text, std::int32_t times) {
  GCFrame frame;
  // The frame guards one reference: the size of one object pointer.
  GCFramePush(&frame, &text, sizeof(void*));
  std::int32_t calls = 0;
  for (; calls < times; ++calls)
    execute_java_dynamic_method(nullptr, self, "called", "(Ljava/lang/String;)V", text);
  // The frame is a local object that the VM links to, so it must be popped before the function
  // returns. A return added inside the loop would need its own pop.
  GCFramePop(&frame);
  return calls;
}

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD, void*) {
  return TRUE;
}

TESSARY_EXPORT HString* ConventionProbe_widen(HObject*, std::int32_t which) {
  // Number 1 gives a null pointer, so that call tests how the conversion treats null.
  return BytesToJava(ProbeText(which));
}

TESSARY_EXPORT HString* ConventionProbe_lowBytes(HObject*, HString* text) {
  return BytesToJava(JavaToLowBytes(text).c_str());
}

TESSARY_EXPORT HString* ConventionProbe_eightBit(HObject*, std::int32_t which) {
  // The null check is needed because building a std::string from a null pointer is undefined.
  const std::string text = ProbeText(which) == nullptr ? "" : ProbeText(which);
  // The length counts bytes, not characters: the UTF-8 text of number 3 is passed with 5, although
  // it shows four letters.
  return makeJavaString(text.c_str(), static_cast<int>(text.size()));
}

TESSARY_EXPORT std::int32_t ConventionProbe_fail(HObject* self, std::int32_t family,
                                                 std::int32_t result) {
  const JavaFailure failure = family == 0 ? SearchFailure(result) : ConfigFailure(result);
  // A failure without a message is raised with null instead of an empty text.
  RniRaise(failure.classPath, failure.hasMessage ? failure.message.c_str() : nullptr);
  return Echo(self, BytesToJava("after the failure"), 1);
}

TESSARY_EXPORT std::int32_t ConventionProbe_echo(HObject* self, HString* text, std::int32_t times) {
  return Echo(self, text, times);
}

TESSARY_EXPORT std::int32_t ConventionProbe_mark(HObject* self, std::int32_t value) {
  SetField(self, kResultsDonePosition, value);
  GCEnable();
  GCDisable();
  execute_java_dynamic_method(nullptr, self, "bump", "()V");
  const std::int32_t after = Field(self, kResultsDonePosition);
  // The return value is what was read, not what is stored: a reading of 6 returns 6 and leaves 16
  // in the field.
  SetField(self, kResultsDonePosition, after + 10);
  return after;
}
