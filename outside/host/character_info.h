// The host's character information: code-page conversion, case folding and character classes,
// answered from tables that are built from ICU once (see code_page_table.h and
// character_classes.h).
#pragma once

#include "api/host.h"
#include "host_object.h"

// ICharacterInfo::CharsetKind of a set whose characters may take more than one byte.
inline constexpr INT kCharsetMultiByte = 2;
class CharacterInfo final : public HostObject<CharacterInfo, ICharacterInfo> {
 public:
  // A new object with one reference, or null when memory runs out.
  static CharacterInfo* Create() noexcept;

  HRESULT ReservedSlot3() override { return E_NOTIMPL; }
  // U+FFFD for a byte without a character; E_INVALIDARG for a set the host does not serve.
  HRESULT ConvertByte(CharacterSetCode set, BYTE byte, WORD* out) override;
  HRESULT ReservedSlot5() override { return E_NOTIMPL; }
  HRESULT Convert(CharacterSetCode set, WORD count, const BYTE* bytes, WORD* out) override;
  HRESULT ReservedSlot7() override { return E_NOTIMPL; }
  HRESULT ReservedSlot8() override { return E_NOTIMPL; }
  HRESULT ReservedSlot9() override { return E_NOTIMPL; }
  HRESULT ReservedSlot10() override { return E_NOTIMPL; }
  HRESULT ToLower(WORD character, WORD* out) override;
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }
  HRESULT ReservedSlot13() override { return E_NOTIMPL; }
  HRESULT ReservedSlot14() override { return E_NOTIMPL; }
  HRESULT Classify(WORD character, DWORD* charClass) override;
  // 0 for a byte that is no lead byte, and for any byte of a set the host does not serve.
  INT TrailByteCount(CharacterSetCode set, BYTE leadByte) override;
  // CHARSET_SINGLE_BYTE or kCharsetMultiByte; a set the host does not serve counts as single.
  INT CharsetKind(CharacterSetCode set) override;

 private:
  friend class HostObject<CharacterInfo, ICharacterInfo>;
  CharacterInfo() = default;
  ~CharacterInfo() = default;
};
