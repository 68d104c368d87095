// morphjri.dll: the natives of Pellucor/JavaWrappers/Morphology/Morphology for
// the JRI flavour. nativeMorphInit binds the class; the other natives use the
// identifiers bound there.
#include <cstring>

#include "bridges/jri_class_binder.h"
#include "lexmod_link.h"
#include "morph_service.h"
#include "platform/module.h"

namespace {

constexpr char kString[] = "Ljava/lang/String;";
constexpr char kVector[] = "Ljava/util/Vector;";

// Positions of the rows in kMorphologyMembers, from 0: kAddToResultsList is 16, the row of
// addToResultsList. The order must match row for row. kGetForms and kGetFormsAtMost both stand for
// a getForms; only the descriptors of rows 13 and 14 tell the two overloads apart.
enum MorphologyMember : std::size_t {
  kAvailable,
  kLanguageField,
  kPathField,
  kInputStringField,
  kMaxResultsField,
  kResultsField,
  kContextField,
  kResultsDoneField,
  kIsAvailable,
  kConstructor,
  kFinalize,
  kInitialize,
  kTerminate,
  kGetForms,
  kGetFormsAtMost,
  kForms,
  kAddToResultsList,
  kGetRoots,
  kRoots,
  kNativeMorphInit,
  kNativeGetForms,
  kNativeGetRoots,
  kNativeMorphTerminate,
  kClassInitializer,
};

constexpr JriMember kMorphologyMembers[] = {
    {JriMemberKind::kStaticField, "available", "Z"},
    {JriMemberKind::kField, "m_Language", kString},
    {JriMemberKind::kField, "m_Path", kString},
    {JriMemberKind::kField, "m_InputString", kString},
    {JriMemberKind::kField, "m_MaxResults", "I"},
    {JriMemberKind::kField, "m_Results", kVector},
    {JriMemberKind::kField, "MorphContext", "I"},
    {JriMemberKind::kField, "ResultsDone", "I"},
    {JriMemberKind::kStaticMethod, "isAvailable", "()Z"},
    {JriMemberKind::kMethod, "<init>", "()V"},
    {JriMemberKind::kMethod, "finalize", "()V"},
    {JriMemberKind::kMethod, "Initialize", "(Ljava/lang/String;Ljava/lang/String;)Z"},
    {JriMemberKind::kMethod, "Terminate", "()V"},
    {JriMemberKind::kMethod, "getForms", "(Ljava/lang/String;)Ljava/util/Vector;"},
    {JriMemberKind::kMethod, "getForms", "(Ljava/lang/String;I)Ljava/util/Vector;"},
    {JriMemberKind::kMethod, "Forms", "()Ljava/util/Vector;"},
    {JriMemberKind::kMethod, "addToResultsList", "(Ljava/lang/String;)V"},
    {JriMemberKind::kMethod, "getRoots", "(Ljava/lang/String;)Ljava/util/Vector;"},
    {JriMemberKind::kMethod, "Roots", "()Ljava/util/Vector;"},
    {JriMemberKind::kMethod, "nativeMorphInit", "()I"},
    {JriMemberKind::kMethod, "nativeGetForms", "()I"},
    {JriMemberKind::kMethod, "nativeGetRoots", "()I"},
    {JriMemberKind::kMethod, "nativeMorphTerminate", "()I"},
    {JriMemberKind::kStaticMethod, "<clinit>", "()V"},
};

// One binding for the whole library. The object below takes its field and method identifiers from
// it, so no such object may be used before the class is bound.
JriClassBinder morphologyClass("Pellucor/JavaWrappers/Morphology/Morphology", kMorphologyMembers);

// Lets the service read the Java object's fields and add results to it. Nothing is cached: each
// getter reads the field anew, so a change made on the Java side between two calls is seen.
class JriMorphObject final : public MorphObject {
 public:
  JriMorphObject(JRIEnv* env, JRIRef self) : env_(env), vm_(*env->functions), self_(self) {}

  std::string Language() override { return Text(kLanguageField); }
  std::string Path() override { return Text(kPathField); }

  // Keeps a null word apart from an empty one: null gives nullopt, "" gives an empty string. The
  // word stays in UTF-16 and is copied by its length, so a zero character inside it does not cut
  // it short.
  std::optional<std::u16string> InputWord() override {
    const JRIRef word = vm_.GetField(env_, self_, morphologyClass.Id(kInputStringField));
    if (word == 0) return std::nullopt;
    const jint length = vm_.GetStringLength(env_, word);
    const jchar16* characters = vm_.GetStringChars(env_, word);
    // The length is tested before the cast, because a negative value would turn into a huge
    // size_t.
    if (characters == nullptr || length <= 0) return std::u16string();
    return std::u16string(characters, static_cast<std::size_t>(length));
  }

  std::int32_t Context() override {
    return vm_.GetFieldInt(env_, self_, morphologyClass.Id(kContextField));
  }
  std::int32_t ResultsDone() override {
    return vm_.GetFieldInt(env_, self_, morphologyClass.Id(kResultsDoneField));
  }

  // The length is passed on explicitly, so the text needs no terminator. The Java string is made
  // first and then handed to addToResultsList.
  void AddResult(const char16_t* text, std::size_t length) override {
    const JRIRef result = vm_.NewString(env_, text, static_cast<jint>(length));
    vm_.CallMethod(env_, self_, morphologyClass.Id(kAddToResultsList), result);
  }

 private:
  // Reads a string field as 8-bit text. A null field and an empty one both come back as an empty
  // string, so the service cannot tell them apart. The characters are copied out of the VM's
  // memory.
  std::string Text(MorphologyMember field) {
    const JRIRef string = vm_.GetField(env_, self_, morphologyClass.Id(field));
    if (string == 0) return {};
    const char* text = vm_.GetStringUTFChars(env_, string);
    return text == nullptr ? std::string() : std::string(text);
  }

  JRIEnv* env_;
  const JRIEnvInterface& vm_;
  JRIRef self_;
};

// The common path of the four natives: it checks the binding, wraps the receiver for the length of
// the call and returns the service function's result unchanged.
template <typename Native>
jint WhenBound(JRIEnv* env, JRIRef self, Native native) {
  // Without bound identifiers no field could be read. If nativeGetForms is called while the class
  // is unbound, it returns 0 and MorphForms does not run.
  if (!morphologyClass.bound()) return 0;
  JriMorphObject object(env, self);
  return native(object);
}

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  // When attach returns FALSE to LoadLibrary, Windows calls this entry again with the detach
  // reason. DetachLexmod then finds a null module and frees nothing.
  if (reason == DLL_PROCESS_ATTACH) return AttachLexmod() ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) DetachLexmod();
  return TRUE;
}

JRI_CLASS_EXPORTS(Pellucor_JavaWrappers_Morphology_Morphology, morphologyClass)

TESSARY_EXPORT jint
native_Pellucor_JavaWrappers_Morphology_Morphology_nativeMorphInit(JRIEnv* env, JRIRef self) {
  // The only native here that binds the class. It must do so before WhenBound, which merely tests
  // the binding.
  if (morphologyClass.Use(env) == 0) return 0;
  return WhenBound(env, self, MorphInit);
}

// Does not bind the class itself, so it depends on an earlier successful nativeMorphInit.
TESSARY_EXPORT jint native_Pellucor_JavaWrappers_Morphology_Morphology_nativeGetForms(JRIEnv* env,
                                                                                      JRIRef self) {
  return WhenBound(env, self, MorphForms);
}

TESSARY_EXPORT jint native_Pellucor_JavaWrappers_Morphology_Morphology_nativeGetRoots(JRIEnv* env,
                                                                                      JRIRef self) {
  return WhenBound(env, self, MorphRoots);
}

// Leaves the class bound, so a later native still gets past the check in WhenBound and reaches the
// service.
TESSARY_EXPORT jint
native_Pellucor_JavaWrappers_Morphology_Morphology_nativeMorphTerminate(JRIEnv* env, JRIRef self) {
  return WhenBound(env, self, MorphTerminate);
}

// The stubs: the operand stack holds the receiver; the int result replaces it.
TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Morphology_Morphology_nativeMorphInit_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  // The receiver is read from stack[0] before the result is stored over it.
  stack[0] = static_cast<JRIStackSlot>(
      native_Pellucor_JavaWrappers_Morphology_Morphology_nativeMorphInit(env, stack[0]));
  // One slot is taken and one int given back; stack + 1 points just past that int.
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Morphology_Morphology_nativeGetForms_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  stack[0] = static_cast<JRIStackSlot>(
      native_Pellucor_JavaWrappers_Morphology_Morphology_nativeGetForms(env, stack[0]));
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Morphology_Morphology_nativeGetRoots_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  stack[0] = static_cast<JRIStackSlot>(
      native_Pellucor_JavaWrappers_Morphology_Morphology_nativeGetRoots(env, stack[0]));
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot*
Java_Pellucor_JavaWrappers_Morphology_Morphology_nativeMorphTerminate_stub(JRIStackSlot* stack,
                                                                           JRIEnv* env) {
  // Terminate returns an int like the other three, so its stub also ends at stack + 1 and not at
  // stack.
  stack[0] = static_cast<JRIStackSlot>(
      native_Pellucor_JavaWrappers_Morphology_Morphology_nativeMorphTerminate(env, stack[0]));
  return stack + 1;
}
