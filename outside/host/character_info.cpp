/*
 * Answers character questions from shared tables, so the object itself keeps no state. The methods
 * that return an HRESULT check their pointers and do the lookup inside GuardedCall, while the two
 * that return a plain INT go through TableOf, which turns an exception into a null table.
 */
#include "character_info.h"

#include "character_classes.h"
#include "code_page_table.h"

namespace {

// The table of a set, or null; a failure to build it (memory) counts as no table.
const CodePageTable* TableOf(CharacterSetCode set) noexcept {
  try {
    return CodePageTable::For(set);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

CharacterInfo* CharacterInfo::Create() noexcept {
  return new (std::nothrow) CharacterInfo();
}

HRESULT CharacterInfo::ConvertByte(CharacterSetCode set, BYTE byte, WORD* out) {
  return Convert(set, 1, &byte, out);
}

HRESULT CharacterInfo::Convert(CharacterSetCode set, WORD count, const BYTE* bytes, WORD* out) {
  if (out == nullptr) return E_POINTER;
  *out = kNoCharacter;
  // Null bytes are accepted when the count is 0.
  if (bytes == nullptr && count != 0) return E_POINTER;
  return GuardedCall([&] {
    const CodePageTable* table = CodePageTable::For(set);
    if (table == nullptr) return E_INVALIDARG;
    *out = table->Decode(bytes, count);
    return S_OK;
  });
}

HRESULT CharacterInfo::ToLower(WORD character, WORD* out) {
  if (out == nullptr) return E_POINTER;
  return GuardedCall([&] {
    *out = LowerCaseOf(character);
    return S_OK;
  });
}

HRESULT CharacterInfo::Classify(WORD character, DWORD* charClass) {
  if (charClass == nullptr) return E_POINTER;
  // The first lookup in a page of characters may allocate and throw. For "." the result is 0x80 |
  // 0x100 | 0x800 = 0x980.
  return GuardedCall([&] {
    *charClass = CharacterClassOf(character);
    return S_OK;
  });
}

INT CharacterInfo::TrailByteCount(CharacterSetCode set, BYTE leadByte) {
  const CodePageTable* table = TableOf(set);
  return table == nullptr ? 0 : table->TrailCount(leadByte);
}

INT CharacterInfo::CharsetKind(CharacterSetCode set) {
  const CodePageTable* table = TableOf(set);
  if (table == nullptr || table->IsSingleByte()) return CHARSET_SINGLE_BYTE;
  return kCharsetMultiByte;
}
