// highlightjri.dll: the natives of Pellucor/JavaWrappers/Highlighter/Highlighter for the JRI
// flavour. HighlightUrl binds the class; SetTempFile is called through its cached identifier.
#include <string>

#include "bridges/jri_class_binder.h"
#include "bridges/outside_library_link.h"
#include "highlight_service.h"
#include "platform/module.h"

namespace {

// Positions of the rows in kHighlighterMembers, from 0: kSetTempFile is 3, the row of SetTempFile.
// Change both lists together, or Id() is asked for another member.
enum HighlighterMember : std::size_t {
  kAvailableField,
  kTempFileField,
  kHighlightUrl,
  kSetTempFile,
  kDeleteTempFile,
  kIsAvailable,
  kConstructor,
  kClassInitializer,
};

constexpr JriMember kHighlighterMembers[] = {
    {JriMemberKind::kStaticField, "available", "Z"},
    {JriMemberKind::kField, "tempFile", "Ljava/lang/String;"},
    {JriMemberKind::kMethod, "HighlightUrl", "(Ljava/lang/String;Ljava/lang/String;)I"},
    {JriMemberKind::kMethod, "SetTempFile", "(Ljava/lang/String;)V"},
    {JriMemberKind::kMethod, "DeleteTempFile", "(Ljava/lang/String;)V"},
    {JriMemberKind::kStaticMethod, "isAvailable", "()Z"},
    {JriMemberKind::kMethod, "<init>", "()V"},
    {JriMemberKind::kStaticMethod, "<clinit>", "()V"},
};

JriClassBinder highlighterClass("Pellucor/JavaWrappers/Highlighter/Highlighter",
                                kHighlighterMembers);

// Made for one HighlightUrl call, after the class has been bound; SetTempFile depends on that for
// its identifier.
class JriHighlightObject final : public HighlightObject {
 public:
  JriHighlightObject(JRIEnv* env, JRIRef self) : env_(env), self_(self) {}

  // Reached only when the library has made the copy. The name arrives null-terminated, so -1
  // stands in for its length.
  void SetTempFile(const char* name) override {
    const JRIEnvInterface& vm = *env_->functions;
    vm.CallMethod(env_, self_, highlighterClass.Id(kSetTempFile), vm.NewStringUTF(env_, name, -1));
  }

 private:
  JRIEnv* env_;
  JRIRef self_;
};

// Copies the characters, so the service works on its own string and not on the VM's memory. A null
// reference or null characters give an empty string, and the copy stops at the first null byte.
std::string EightBit(JRIEnv* env, JRIRef string) {
  if (string == 0) return {};
  const char* text = env->functions->GetStringUTFChars(env, string);
  return text == nullptr ? std::string() : std::string(text);
}

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  return OutsideLibraryModuleEntry(reason);
}

JRI_CLASS_EXPORTS(Pellucor_JavaWrappers_Highlighter_Highlighter, highlighterClass)

TESSARY_EXPORT jint native_Pellucor_JavaWrappers_Highlighter_Highlighter_HighlightUrl(
    JRIEnv* env, JRIRef self, JRIRef document, JRIRef terms) {
  // 0 is also the service's result for a failure, so the Java caller sees one value for both.
  if (highlighterClass.Use(env) == 0) return 0;
  JriHighlightObject object(env, self);
  return HighlightDocument(object, EightBit(env, document), EightBit(env, terms));
}

// Needs neither the receiver nor a member identifier, so it works without binding the class. A
// null path becomes an empty one, which the service ignores.
TESSARY_EXPORT void native_Pellucor_JavaWrappers_Highlighter_Highlighter_DeleteTempFile(
    JRIEnv* env, JRIRef, JRIRef path) {
  DeleteHighlightedCopy(EightBit(env, path));
}

TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Highlighter_Highlighter_HighlightUrl_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  // Slot 0 holds the receiver, slot 1 the document and slot 2 the terms. All three are read before
  // the result overwrites slot 0; stack + 1 then leaves just that one int.
  stack[0] =
      static_cast<JRIStackSlot>(native_Pellucor_JavaWrappers_Highlighter_Highlighter_HighlightUrl(
          env, stack[0], stack[1], stack[2]));
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Highlighter_Highlighter_DeleteTempFile_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  // The receiver and the path are consumed, and a void method puts nothing back.
  native_Pellucor_JavaWrappers_Highlighter_Highlighter_DeleteTempFile(env, stack[0], stack[1]);
  return stack;
}
