// Binding the morphology module: lexmod is loaded by name and asked for its morphology object,
// which opens the English data file lying beside the module. Each new word of the batch then
// gets up to three roots and a phonetic key as further words, counted in the word's units.
#include <algorithm>

#include "batch_state.h"
#include "platform/module.h"

namespace {

// Root flags as they are kept in an entry's word flags.
struct RootFlagRule {
  std::uint8_t rootFlags;
  ULONG wordFlags;
};
constexpr RootFlagRule kRootFlagRules[] = {
    {ZXMOR_ROOT_FLAG_01 | ZXMOR_ROOT_FLAG_08, 0x10},
    {ZXMOR_ROOT_FLAG_02, 0x20},
    {ZXMOR_ROOT_FLAG_04, 0x40},
    {ZXMOR_ROOT_FLAG_10, 0x200},
    {ZXMOR_ROOT_FLAG_20, 0x100},
};
constexpr ULONG kRootCountMask = 0xFF;

ULONG WordFlagsOfRoot(std::uint8_t rootFlags) {
  ULONG flags = 0;
  for (const RootFlagRule& rule : kRootFlagRules) {
    if ((rootFlags & rule.rootFlags) != 0) flags |= rule.wordFlags;
  }
  return flags;
}

struct ModuleRelease {
  void operator()(ModuleRecord* module) const { FreeLibrary(module); }
};
using ModuleHold = std::unique_ptr<ModuleRecord, ModuleRelease>;

}  // namespace

std::string MorphologyDirectory(const std::string& modulePath) {
  const std::size_t slash = modulePath.find_last_of("/\\");
  if (slash == std::string::npos) return {};
  return modulePath.substr(0, slash) + '\\';
}

ComPtr<IZXMor> LoadMorphology() {
  ModuleHold module(LoadLibraryA(kMorphologyModuleName));
  if (!module) return {};
  auto create =
      reinterpret_cast<CreateZXMorFunction>(GetProcAddress(module.get(), kCreateZXMorExport));
  if (create == nullptr) return {};
  ComPtr<IZXMor> morphology = ComPtr<IZXMor>::Attach(create());
  if (!morphology) return {};
  const std::string directory = MorphologyDirectory(ModulePath(module.get()));
  if (directory.empty() || morphology->Open(directory.c_str(), ZXMOR_LANGUAGE_ENGLISH) == 0) {
    return {};
  }
  // The object's code lives in the module, which therefore stays loaded for the process.
  static_cast<void>(module.release());
  return morphology;
}

HRESULT AddRootForms(Batch* batch, DictionaryEntry* entry) {
  entry->roots.fill(nullptr);
  std::array<ZXMorRoot, kMaxRoots> roots{};
  const std::int32_t answer = batch->settings.morphology->GetRoots(
      entry->characters, static_cast<std::int32_t>(entry->length * 2), roots.data(),
      static_cast<std::int32_t>(kMaxRoots));
  const ULONG count = std::min<ULONG>(static_cast<ULONG>(answer) & kRootCountMask, kMaxRoots);
  ICharacterInfo* characters = batch->settings.characterInfo;
  // The entry's own characters may be the token's; the roots are copied apart.
  const ULONG field = entry->field;
  const ULONG id = entry->id;
  const ULONG flags = entry->flags | WORD_ROOT;
  for (ULONG k = 0; k < count; ++k) {
    const ZXMorRoot& root = roots[k];
    std::array<char16_t, kZXMorRootTextCapacity> text{};
    const ULONG length =
        std::min<ULONG>(root.byteLength / 2, static_cast<ULONG>(kZXMorRootTextCapacity - 1));
    for (ULONG c = 0; c < length; ++c) {
      WORD lower = root.text[c];
      if (characters != nullptr) characters->ToLower(root.text[c], &lower);
      text[c] = lower;
    }
    const BatchWord word{.text = text.data(),
                         .length = length,
                         .field = field,
                         .flags = flags | WordFlagsOfRoot(root.flags),
                         .position = 0,
                         .wordNumber = id};
    DictionaryEntry* added = nullptr;
    if (FAILED(BatchAddToken(batch, word, &added))) break;
    entry->roots[k] = added != nullptr && added->Derived() ? added : nullptr;
  }
  return S_OK;
}

HRESULT AddPhoneticKey(Batch* batch, DictionaryEntry* entry) {
  entry->phonetic = nullptr;
  std::array<char16_t, kZXMorPhoneticKeyCapacity + 1> key{};
  const std::int32_t length =
      batch->settings.morphology->PhoneticKey(entry->characters, key.data());
  if (length <= 0) return S_OK;
  const BatchWord word{
      .text = key.data(),
      .length = std::min<ULONG>(static_cast<ULONG>(length), kZXMorPhoneticKeyCapacity - 1),
      .field = entry->field,
      .flags = WORD_PHONETIC_KEY,
      .position = 0,
      .wordNumber = entry->id};
  DictionaryEntry* added = nullptr;
  if (SUCCEEDED(BatchAddToken(batch, word, &added)) && added != nullptr && added->Derived()) {
    entry->phonetic = added;
  }
  return S_OK;
}
