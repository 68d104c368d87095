// configjri.dll: nativeGetConfig of Pellucor/JavaWrappers/Config/Config for the JRI flavour.
#include "bridges/java_exception.h"
#include "bridges/jri_class_binder.h"
#include "bridges/outside_library_link.h"
#include "config_service.h"
#include "platform/module.h"

namespace {

constexpr char kString[] = "Ljava/lang/String;";
constexpr char kVector[] = "Ljava/util/Vector;";

// Each enumerator is the position of its row in kConfigMembers, counted from 0: kSetConfiguration
// is 33, and row 33 there is setConfiguration. The two lists must keep the same order and length.
// A member put into one of them alone shifts every later position, and Id() would be asked for the
// wrong member.
enum ConfigMember : std::size_t {
  kDebuggingField,
  kLibraryLoadedField,
  kRunningAsNetscapeAppletField,
  kClientRootPathField,
  kCollectionDescriptionsField,
  kCollectionNamesField,
  kLinguisticsPathField,
  kIndexLevelField,
  kNumItemsVqField,
  kNumItemsConfigField,
  kNumItemsZxField,
  kNumItemsMorphField,
  kNumItemsKobField,
  kNumItemsTopicField,
  kCollectionHasRootsField,
  kIAmInitializedField,
  kConstructor,
  kIsAvailable,
  kAddCollection,
  kGetClientRootPath,
  kGetCollectionDescriptions,
  kGetCollectionNames,
  kGetIndexLevel,
  kGetLinguisticsPath,
  kGetNumItemsVq,
  kGetNumItemsConfig,
  kGetNumItemsZx,
  kGetNumItemsMorph,
  kGetNumItemsKob,
  kGetNumItemsTopic,
  kIndexHasRoots,
  kNativeGetConfig,
  kReset,
  kSetConfiguration,
  kShowObjectState,
  kClassInitializer,
};

constexpr JriMember kConfigMembers[] = {
    {JriMemberKind::kStaticField, "m_Debugging", "Z"},
    {JriMemberKind::kStaticField, "m_LibraryLoaded", "Z"},
    {JriMemberKind::kStaticField, "m_RunningAsNetscapeApplet", "Z"},
    {JriMemberKind::kField, "m_ClientRootPath", kString},
    {JriMemberKind::kField, "m_CollectionDescriptions", kVector},
    {JriMemberKind::kField, "m_CollectionNames", kVector},
    {JriMemberKind::kField, "m_LinguisticsPath", kString},
    {JriMemberKind::kField, "m_IndexLevel", "I"},
    {JriMemberKind::kField, "m_NumItemsVq", "I"},
    {JriMemberKind::kField, "m_NumItemsConfig", "I"},
    {JriMemberKind::kField, "m_NumItemsZx", "I"},
    {JriMemberKind::kField, "m_NumItemsMorph", "I"},
    {JriMemberKind::kField, "m_NumItemsKob", "I"},
    {JriMemberKind::kField, "m_NumItemsTopic", "I"},
    {JriMemberKind::kField, "m_CollectionHasRoots", "Z"},
    {JriMemberKind::kField, "m_IAmInitialized", "Z"},
    {JriMemberKind::kMethod, "<init>", "()V"},
    {JriMemberKind::kStaticMethod, "isAvailable", "()Z"},
    {JriMemberKind::kMethod, "addCollection", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {JriMemberKind::kMethod, "getClientRootPath", "()Ljava/lang/String;"},
    {JriMemberKind::kMethod, "getCollectionDescriptions", "()Ljava/util/Vector;"},
    {JriMemberKind::kMethod, "getCollectionNames", "()Ljava/util/Vector;"},
    {JriMemberKind::kMethod, "getIndexLevel", "()I"},
    {JriMemberKind::kMethod, "getLinguisticsPath", "()Ljava/lang/String;"},
    {JriMemberKind::kMethod, "getNumItemsVq", "()I"},
    {JriMemberKind::kMethod, "getNumItemsConfig", "()I"},
    {JriMemberKind::kMethod, "getNumItemsZx", "()I"},
    {JriMemberKind::kMethod, "getNumItemsMorph", "()I"},
    {JriMemberKind::kMethod, "getNumItemsKob", "()I"},
    {JriMemberKind::kMethod, "getNumItemsTopic", "()I"},
    {JriMemberKind::kMethod, "indexHasRoots", "()Z"},
    {JriMemberKind::kMethod, "nativeGetConfig", "()V"},
    {JriMemberKind::kMethod, "reset", "()V"},
    {JriMemberKind::kMethod, "setConfiguration", "(ZLjava/lang/String;Ljava/lang/String;IIIIIII)V"},
    {JriMemberKind::kMethod, "showObjectState", "()V"},
    {JriMemberKind::kStaticMethod, "<clinit>", "()V"},
};

// Shared by every call into this library; the native below has it bound through Use() before any
// Id() is asked for.
JriClassBinder configClass("Pellucor/JavaWrappers/Config/Config", kConfigMembers);

class JriConfigObject final : public ConfigObject {
 public:
  // Dereferences env for its function table, so env must not be null. Neither env nor self is
  // owned; the object lives on the native's stack and ends before that call returns.
  JriConfigObject(JRIEnv* env, JRIRef self) : env_(env), vm_(*env->functions), self_(self) {}

  // The arguments must follow the descriptor in row kSetConfiguration: flag, root path,
  // linguistics path, then the seven ints. values[0] is the index level and values[1] to values[6]
  // are the six item counts, in the order in which the service reads them.
  void SetConfiguration(const CollectionSettingsTexts& s) override {
    vm_.CallMethod(env_, self_, configClass.Id(kSetConfiguration), s.flag, Text(s.rootPath),
                   Text(s.linguisticsPath), s.values[0], s.values[1], s.values[2], s.values[3],
                   s.values[4], s.values[5], s.values[6]);
  }

  // The walk makes this call only after SetConfiguration has gone through for the first
  // collection, and skips collections with an empty name.
  void AddCollection(const char* name, const char* description) override {
    vm_.CallMethod(env_, self_, configClass.Id(kAddCollection), Text(name), Text(description));
  }

 private:
  // No length is measured: -1 goes in its place, so the text must end in a null byte, as the
  // walk's buffers do.
  JRIRef Text(const char* text) { return vm_.NewStringUTF(env_, text, -1); }

  JRIEnv* env_;
  const JRIEnvInterface& vm_;
  JRIRef self_;
};

}  // namespace

// On process attach the loader takes FALSE as a refusal, and the library is not loaded.
extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  return OutsideLibraryModuleEntry(reason);
}

JRI_CLASS_EXPORTS(Pellucor_JavaWrappers_Config_Config, configClass)

TESSARY_EXPORT void native_Pellucor_JavaWrappers_Config_Config_nativeGetConfig(JRIEnv* env,
                                                                               JRIRef self) {
  // Binding comes first because both callbacks need member identifiers. When it fails, the method
  // returns without raising anything itself.
  if (configClass.Use(env) == 0) return;
  // A null receiver keeps this value and so takes the same path to an exception as a failed walk.
  HRESULT result = E_INVALIDARG;
  if (self != 0) {
    JriConfigObject object(env, self);
    result = ReadConfiguration(object);
  }
  // Only negative results raise. A success code such as S_FALSE (1) ends the call quietly, while
  // E_OUTOFMEMORY (0x8007000E) raises. Collections added before a failure stay in the Java object.
  if (FAILED(result)) {
    // Held in a local so that the message's characters outlive the call that raises the exception.
    const JavaFailure failure = ConfigFailure(result);
    JriRaise(env, failure.classPath, failure.hasMessage ? failure.message.c_str() : nullptr);
  }
}

// The stub of a void native: the operand stack comes back as it was.
TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_Config_Config_nativeGetConfig_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  // The receiver in stack[0] is the only slot taken. A void method leaves no result, hence stack
  // and not stack + 1.
  native_Pellucor_JavaWrappers_Config_Config_nativeGetConfig(env, stack[0]);
  return stack;
}
