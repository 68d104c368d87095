// printjri.dll: the natives of OstrelDoc/PrintWrapper/DocPrint for the JRI flavour.
// nativeGetURL binds java/lang/String, whose constructor from bytes makes the URL.
#include <string>
#include <vector>

#include "bridges/jri_class_binder.h"
#include "platform/module.h"
#include "platform/text.h"
#include "print_service.h"

namespace {

enum DocPrintMember : std::size_t {
  kRunningAsNetscapeAppletField,
  kDebugField,
  kLibraryLoadedField,
  kConstructor,
  kSendData,
  kWriteBaseURL,
  kGetPrintResultMsg,
  kDeletePrintFilesMethod,
  kIsAvailable,
  kNativeCreateFile,
  kNativeWrite,
  kNativeGetURL,
  kNativeDeletePrintFiles,
  kDocPrintClassInitializer,
};

constexpr JriMember kDocPrintMembers[] = {
    {JriMemberKind::kStaticField, "bRunningAsNetscapeApplet", "Z"},
    {JriMemberKind::kStaticField, "DEBUG", "Z"},
    {JriMemberKind::kStaticField, "gbLibraryLoaded", "Z"},
    {JriMemberKind::kMethod, "<init>", "()V"},
    {JriMemberKind::kMethod, "sendData", "(LPellucor/JavaWrappers/ZX/ZXResultList;I)V"},
    {JriMemberKind::kMethod, "writeBaseURL", "(Ljava/lang/String;)V"},
    {JriMemberKind::kMethod, "getPrintResultMsg", "()LOstrelDoc/Msg/LeafwalkPrintSearchResults;"},
    {JriMemberKind::kMethod, "deletePrintFiles", "(Ljava/lang/String;I)V"},
    {JriMemberKind::kStaticMethod, "isAvailable", "()Z"},
    {JriMemberKind::kMethod, "nativeCreateFile", "(I)I"},
    {JriMemberKind::kMethod, "nativeWrite", "([BI)I"},
    {JriMemberKind::kMethod, "nativeGetURL", "()Ljava/lang/String;"},
    {JriMemberKind::kMethod, "nativeDeletePrintFiles", "(Ljava/lang/String;I)V"},
    {JriMemberKind::kStaticMethod, "<clinit>", "()V"},
};

enum StringMember : std::size_t {
  kEmptyStringConstructor,
  kCharsConstructor,
  kBytesConstructor,
  kAsciiConstructor,
  kAsciiRangeConstructor,
  kLength,
  kCharAt,
  kGetBytes,
  kToString,
  kStringClassInitializer,
};

constexpr JriMember kStringMembers[] = {
    {JriMemberKind::kMethod, "<init>", "()V"},
    {JriMemberKind::kMethod, "<init>", "([C)V"},
    {JriMemberKind::kMethod, "<init>", "([B)V"},
    {JriMemberKind::kMethod, "<init>", "([BI)V"},
    {JriMemberKind::kMethod, "<init>", "([BIII)V"},
    {JriMemberKind::kMethod, "length", "()I"},
    {JriMemberKind::kMethod, "charAt", "(I)C"},
    {JriMemberKind::kMethod, "getBytes", "()[B"},
    {JriMemberKind::kMethod, "toString", "()Ljava/lang/String;"},
    {JriMemberKind::kStaticMethod, "<clinit>", "()V"},
};

JriClassBinder docPrintClass("OstrelDoc/PrintWrapper/DocPrint", kDocPrintMembers);
JriClassBinder stringClass("java/lang/String", kStringMembers);

// Every character of the text is one byte, widened with a high byte of 0.
constexpr jint kHighByte = 0;

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) return AttachDocsite() ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) DetachDocsite();
  return TRUE;
}

JRI_CLASS_EXPORTS(OstrelDoc_PrintWrapper_DocPrint, docPrintClass)

JRI_CLASS_EXPORTS(java_lang_String, stringClass)

TESSARY_EXPORT jint native_OstrelDoc_PrintWrapper_DocPrint_nativeCreateFile(JRIEnv*, JRIRef,
                                                                            jint number) {
  return CreatePrintFile(number);
}

TESSARY_EXPORT jint native_OstrelDoc_PrintWrapper_DocPrint_nativeWrite(JRIEnv* env, JRIRef,
                                                                       JRIRef bytes, jint length) {
  const JRIEnvInterface& vm = *env->functions;
  const auto* elements =
      bytes == 0 ? nullptr
                 : static_cast<const unsigned char*>(vm.GetScalarArrayElements(env, bytes));
  const jint available = elements == nullptr ? 0 : vm.GetScalarArrayLength(env, bytes);
  return WritePrintFile(elements, static_cast<std::size_t>(available < 0 ? 0 : available), length);
}

TESSARY_EXPORT JRIRef native_OstrelDoc_PrintWrapper_DocPrint_nativeGetURL(JRIEnv* env, JRIRef) {
  const JRIEnvInterface& vm = *env->functions;
  const JRIRef type = stringClass.Use(env);
  const std::string url = TakePrintFileURL();
  if (type == 0) return 0;
  const JRIRef bytes = vm.NewScalarArray(env, static_cast<jint>(url.size()), "B", url.data());
  if (bytes == 0) return 0;
  return vm.NewObject(env, type, stringClass.Id(kAsciiConstructor), bytes, kHighByte);
}

// The URL goes to docsite in the ANSI code page, whole.
TESSARY_EXPORT void native_OstrelDoc_PrintWrapper_DocPrint_nativeDeletePrintFiles(JRIEnv* env,
                                                                                  JRIRef,
                                                                                  JRIRef url,
                                                                                  jint number) {
  if (url == 0) {
    DeletePrintFiles(nullptr, number);
    return;
  }
  const JRIEnvInterface& vm = *env->functions;
  const jint length = vm.GetStringLength(env, url);
  const jchar16* characters = vm.GetStringChars(env, url);
  std::vector<char> text(1, '\0');
  if (characters != nullptr && length > 0) {
    const int size =
        WideCharToMultiByte(CP_ACP, 0, characters, length, nullptr, 0, nullptr, nullptr);
    text.assign(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, characters, length, text.data(), size, nullptr, nullptr);
  }
  DeletePrintFiles(text.data(), number);
}

TESSARY_EXPORT JRIStackSlot* Java_OstrelDoc_PrintWrapper_DocPrint_nativeCreateFile_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  stack[0] = static_cast<JRIStackSlot>(native_OstrelDoc_PrintWrapper_DocPrint_nativeCreateFile(
      env, stack[0], static_cast<jint>(stack[1])));
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_OstrelDoc_PrintWrapper_DocPrint_nativeWrite_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  stack[0] = static_cast<JRIStackSlot>(native_OstrelDoc_PrintWrapper_DocPrint_nativeWrite(
      env, stack[0], stack[1], static_cast<jint>(stack[2])));
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_OstrelDoc_PrintWrapper_DocPrint_nativeGetURL_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  stack[0] = native_OstrelDoc_PrintWrapper_DocPrint_nativeGetURL(env, stack[0]);
  return stack + 1;
}

TESSARY_EXPORT JRIStackSlot* Java_OstrelDoc_PrintWrapper_DocPrint_nativeDeletePrintFiles_stub(
    JRIStackSlot* stack, JRIEnv* env) {
  native_OstrelDoc_PrintWrapper_DocPrint_nativeDeletePrintFiles(env, stack[0], stack[1],
                                                                static_cast<jint>(stack[2]));
  return stack;
}
