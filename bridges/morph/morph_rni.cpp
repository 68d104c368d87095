// morphrni.dll: the natives of Pellucor/JavaWrappers/Morphology/Morphology for
// the RNI flavour, reading the object's fields at their positions and calling
// addToResultsList by name.
#include <cstring>
#include <vector>

#include "javavm/rni.h"
#include "lexmod_link.h"
#include "morph_service.h"
#include "platform/module.h"

namespace {

// Field positions in a Morphology object.
constexpr int kContextPosition = 8;
constexpr int kResultsDonePosition = 12;
constexpr int kLanguagePosition = 16;
constexpr int kPathPosition = 20;
constexpr int kInputStringPosition = 24;

constexpr int kLanguageBytes = 16;     // 15 characters and a zero
constexpr int kBytesPerCharacter = 3;  // UTF-8 of one UTF-16 character at most

std::uint32_t Word(HObject* object, int position) {
  std::uint32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(object) + position, sizeof value);
  return value;
}

class RniMorphObject final : public MorphObject {
 public:
  explicit RniMorphObject(HObject* self) : self_(self) {}

  std::string Language() override { return Text(kLanguagePosition, kLanguageBytes); }

  // The whole path: a name too long for the data file fails, it is never cut short.
  std::string Path() override {
    HString* path = RNIObjectOf(Word(self_, kPathPosition));
    return Text(kPathPosition, javaStringLength(path) * kBytesPerCharacter + 1);
  }

  std::optional<std::u16string> InputWord() override {
    HString* word = RNIObjectOf(Word(self_, kInputStringPosition));
    if (word == nullptr) return std::nullopt;
    const char16_t* characters = javaStringStart(word);
    const int length = javaStringLength(word);
    if (characters == nullptr || length <= 0) return std::u16string();
    return std::u16string(characters, static_cast<std::size_t>(length));
  }

  std::int32_t Context() override {
    return static_cast<std::int32_t>(Word(self_, kContextPosition));
  }
  std::int32_t ResultsDone() override {
    return static_cast<std::int32_t>(Word(self_, kResultsDonePosition));
  }

  void AddResult(const char16_t* text, std::size_t length) override {
    HString* result = makeJavaStringW(text, static_cast<int>(length));
    execute_java_dynamic_method(nullptr, self_, "addToResultsList", "(Ljava/lang/String;)V",
                                result);
  }

 private:
  std::string Text(int position, int size) {
    HString* string = RNIObjectOf(Word(self_, position));
    if (string == nullptr) return {};
    std::vector<char> buffer(static_cast<std::size_t>(size));
    return javaString2CString(string, buffer.data(), size);
  }

  HObject* self_;
};

template <typename Native>
std::int32_t Serve(HObject* self, Native native) {
  if (self == nullptr) return 0;
  RniMorphObject object(self);
  return native(object);
}

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) return AttachLexmod() ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) DetachLexmod();
  return TRUE;
}

TESSARY_EXPORT std::int32_t Pellucor_JavaWrappers_Morphology_Morphology_nativeMorphInit(
    HObject* self) {
  return Serve(self, MorphInit);
}

TESSARY_EXPORT std::int32_t Pellucor_JavaWrappers_Morphology_Morphology_nativeGetForms(
    HObject* self) {
  return Serve(self, MorphForms);
}

TESSARY_EXPORT std::int32_t Pellucor_JavaWrappers_Morphology_Morphology_nativeGetRoots(
    HObject* self) {
  return Serve(self, MorphRoots);
}

TESSARY_EXPORT std::int32_t Pellucor_JavaWrappers_Morphology_Morphology_nativeMorphTerminate(
    HObject* self) {
  return Serve(self, MorphTerminate);
}
