// The JRI flavour of the convention probe: a bridge library whose natives use
// the shared conventions on the Java class ConventionProbe.
#include <string>

#include "bridges/java_exception.h"
#include "bridges/java_text.h"
#include "bridges/jri_class_binder.h"
#include "platform/module.h"
#include "probe_texts.h"

namespace {

// The enumerators are indexes into kProbeMembers, so both lists must change together and stay in
// the same order.
enum ProbeMember : std::size_t { kCalled, kBump, kResultsDone, kClassInitializer };
constexpr JriMember kProbeMembers[] = {
    {JriMemberKind::kMethod, "called", "(Ljava/lang/String;)V"},
    {JriMemberKind::kMethod, "bump", "()V"},
    {JriMemberKind::kField, "ResultsDone", "I"},
    {JriMemberKind::kStaticMethod, "<clinit>", "()V"},
};
JriClassBinder probeClass("ConventionProbe", kProbeMembers);

// Calls the object's "called" method with the text and returns the number of calls made. That is
// times itself, or 0 when times is zero or negative or the class cannot be bound.
jint Echo(JRIEnv* env, JRIRef self, JRIRef text, jint times) {
  // The class must be bound before probeClass.Id is read, because the IDs have no usable value
  // until then.
  if (probeClass.Use(env) == 0) return 0;
  jint calls = 0;
  for (; calls < times; ++calls)
    env->functions->CallMethod(env, self, probeClass.Id(kCalled), text);
  return calls;
}

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD, void*) {
  return TRUE;
}

JRI_CLASS_EXPORTS(ConventionProbe, probeClass)

TESSARY_EXPORT JRIRef native_ConventionProbe_widen(JRIEnv* env, JRIRef, jint which) {
  // Number 1 makes ProbeText return null, so this also takes BytesToJava through its null case,
  // which gives an empty string.
  return BytesToJava(env, ProbeText(which));
}

TESSARY_EXPORT JRIRef native_ConventionProbe_lowBytes(JRIEnv* env, JRIRef, JRIRef text) {
  // The temporary std::string lives until the end of the full expression, so the pointer from
  // c_str() stays valid throughout the call. Only low bytes survive the round trip: U+0141 comes
  // back as "A".
  return BytesToJava(env, JavaToLowBytes(env, text).c_str());
}

TESSARY_EXPORT JRIRef native_ConventionProbe_eightBit(JRIEnv* env, JRIRef, jint which) {
  const char* text = ProbeText(which);
  // The null text of number 1 is replaced by an empty one before it reaches the VM, so the caller
  // gets a string for each number.
  return env->functions->NewStringUTF(env, text == nullptr ? "" : text, -1);
}

// Raises the family's exception, then goes on using the VM before it returns.
TESSARY_EXPORT jint native_ConventionProbe_fail(JRIEnv* env, JRIRef self, jint family,
                                                jint result) {
  // Family 0 selects the search failures, and any other value the configuration failures.
  const JavaFailure failure = family == 0 ? SearchFailure(result) : ConfigFailure(result);
  // Null stands for an exception without a message, as distinct from an empty one. The message
  // pointer belongs to failure, which therefore has to outlive this call.
  JriRaise(env, failure.classPath, failure.hasMessage ? failure.message.c_str() : nullptr);
  // The result is 1 when the class could be bound and the call into Java was made, so the caller
  // can see that the native went on after raising.
  return Echo(env, self, BytesToJava(env, "after the failure"), 1);
}

TESSARY_EXPORT jint native_ConventionProbe_echo(JRIEnv* env, JRIRef self, JRIRef text, jint times) {
  return Echo(env, self, text, times);
}

TESSARY_EXPORT jint native_ConventionProbe_mark(JRIEnv* env, JRIRef self, jint value) {
  if (probeClass.Use(env) == 0) return 0;
  const JRIEnvInterface& vm = *env->functions;
  vm.SetFieldInt(env, self, probeClass.Id(kResultsDone), value);
  vm.CallMethod(env, self, probeClass.Id(kBump));
  // The field is read again after bump because the Java method may have changed it. If it now
  // holds 6, the native returns 6 and leaves 16 in the field.
  const jint after = vm.GetFieldInt(env, self, probeClass.Id(kResultsDone));
  vm.SetFieldInt(env, self, probeClass.Id(kResultsDone), after + 10);
  return after;
}

// The receiver arrives in slot 0 and the arguments from slot 1 up. The result replaces the
// receiver, and the returned pointer is the slot just above it.
TESSARY_EXPORT JRIStackSlot* Java_ConventionProbe_mark_stub(JRIStackSlot* stack, JRIEnv* env) {
  stack[0] = static_cast<JRIStackSlot>(
      native_ConventionProbe_mark(env, stack[0], static_cast<jint>(stack[1])));
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_ConventionProbe_widen_stub(JRIStackSlot* stack, JRIEnv* env) {
  stack[0] = native_ConventionProbe_widen(env, stack[0], static_cast<jint>(stack[1]));
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_ConventionProbe_lowBytes_stub(JRIStackSlot* stack, JRIEnv* env) {
  stack[0] = native_ConventionProbe_lowBytes(env, stack[0], stack[1]);
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_ConventionProbe_eightBit_stub(JRIStackSlot* stack, JRIEnv* env) {
  stack[0] = native_ConventionProbe_eightBit(env, stack[0], static_cast<jint>(stack[1]));
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_ConventionProbe_fail_stub(JRIStackSlot* stack, JRIEnv* env) {
  // All three slots are read as arguments before the result is stored, so overwriting the receiver
  // loses nothing.
  stack[0] = static_cast<JRIStackSlot>(native_ConventionProbe_fail(
      env, stack[0], static_cast<jint>(stack[1]), static_cast<jint>(stack[2])));
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_ConventionProbe_echo_stub(JRIStackSlot* stack, JRIEnv* env) {
  stack[0] = static_cast<JRIStackSlot>(
      native_ConventionProbe_echo(env, stack[0], stack[1], static_cast<jint>(stack[2])));
  // Two arguments came in, yet the return is still stack + 1: it depends on the single result slot
  // and not on how many arguments there were.
  return stack + 1;
}
