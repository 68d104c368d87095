// highlightrni.dll: the natives of Pellucor/JavaWrappers/Highlighter/Highlighter for the RNI
// flavour, calling SetTempFile by name.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bridges/outside_library_link.h"
#include "highlight_service.h"
#include "javavm/rni.h"
#include "platform/module.h"

namespace {

// The UTF-8 of one UTF-16 character takes at most three bytes.
constexpr int kBytesPerCharacter = 3;

class RniHighlightObject final : public HighlightObject {
 public:
  explicit RniHighlightObject(HObject* self) : self_(self) {}

  void SetTempFile(const char* name) override {
    execute_java_dynamic_method(nullptr, self_, "SetTempFile", "(Ljava/lang/String;)V",
                                makeJavaString(name, static_cast<int>(std::strlen(name))));
  }

 private:
  HObject* self_;
};

// The whole text: the service decides what is too long.
std::string EightBit(HString* string) {
  if (string == nullptr) return {};
  const int size = javaStringLength(string) * kBytesPerCharacter + 1;
  std::vector<char> text(static_cast<std::size_t>(size));
  return javaString2CString(string, text.data(), size);
}

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  return OutsideLibraryModuleEntry(reason);
}

TESSARY_EXPORT std::int32_t Pellucor_JavaWrappers_Highlighter_Highlighter_HighlightUrl(
    HObject* self, HString* document, HString* terms) {
  if (self == nullptr) return 0;
  RniHighlightObject object(self);
  return HighlightDocument(object, EightBit(document), EightBit(terms));
}

TESSARY_EXPORT void Pellucor_JavaWrappers_Highlighter_Highlighter_DeleteTempFile(HObject*,
                                                                                 HString* path) {
  DeleteHighlightedCopy(EightBit(path));
}
