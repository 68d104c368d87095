// printrni.dll: the natives of OstrelDoc/PrintWrapper/DocPrint for the RNI flavour, reading the
// byte array's elements in place.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "javavm/rni.h"
#include "platform/module.h"
#include "print_service.h"

namespace {

// The UTF-8 of one UTF-16 character takes at most three bytes.
constexpr int kBytesPerCharacter = 3;

std::int32_t ArrayLength(HArray* array) {
  std::int32_t length = 0;
  std::memcpy(&length, reinterpret_cast<const unsigned char*>(array) + kRniArrayLengthPosition,
              sizeof length);
  return length;
}

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) return AttachDocsite() ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) DetachDocsite();
  return TRUE;
}

TESSARY_EXPORT std::int32_t OstrelDoc_PrintWrapper_DocPrint_nativeCreateFile(HObject*,
                                                                             std::int32_t number) {
  return CreatePrintFile(number);
}

TESSARY_EXPORT std::int32_t OstrelDoc_PrintWrapper_DocPrint_nativeWrite(HObject*, HArray* bytes,
                                                                        std::int32_t length) {
  if (bytes == nullptr) return WritePrintFile(nullptr, 0, length);
  const std::int32_t available = ArrayLength(bytes);
  return WritePrintFile(reinterpret_cast<const unsigned char*>(bytes) + kRniArrayElementsPosition,
                        static_cast<std::size_t>(available < 0 ? 0 : available), length);
}

TESSARY_EXPORT HString* OstrelDoc_PrintWrapper_DocPrint_nativeGetURL(HObject*) {
  const std::string url = TakePrintFileURL();
  return makeJavaString(url.c_str(), static_cast<int>(url.size()));
}

TESSARY_EXPORT void OstrelDoc_PrintWrapper_DocPrint_nativeDeletePrintFiles(HObject*, HString* url,
                                                                           std::int32_t number) {
  if (url == nullptr) {
    DeletePrintFiles(nullptr, number);
    return;
  }
  const int size = javaStringLength(url) * kBytesPerCharacter + 1;
  std::vector<char> text(static_cast<std::size_t>(size));
  DeletePrintFiles(javaString2CString(url, text.data(), size), number);
}
