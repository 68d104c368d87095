// Character information for single-byte ASCII text: bytes are their own characters, letters
// are words, digits are digits, blanks and control characters separate words, and everything
// else is punctuation.
#pragma once

#include "api/host.h"
#include "api_testing/character_info_stub.h"
// Release only counts and never deletes, so an instance can be a plain member of a test fixture,
// and the count can still be read after its users have let go.
class PlainCharacterInfo final : public CharacterInfoStub {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  ULONG Release() override { return static_cast<ULONG>(--references); }
  HRESULT ConvertByte(CharacterSetCode, BYTE byte, WORD* out) override {
    *out = byte;
    return S_OK;
  }
  // Takes the first byte alone, matching the trail byte count of 0 below.
  HRESULT Convert(CharacterSetCode, WORD, const BYTE* bytes, WORD* out) override {
    *out = bytes[0];
    return S_OK;
  }
  HRESULT ToLower(WORD character, WORD* out) override {
    *out = character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
    return S_OK;
  }
  // The tests run in order, and the first match wins. 'b' is a letter, '7' a digit and a space
  // (0x20) a separator, while '-' matches none and becomes a break. Characters above 'z', such as
  // 0xE9, are breaks too.
  HRESULT Classify(WORD character, DWORD* charClass) override {
    const bool letter =
        (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    const bool digit = character >= '0' && character <= '9';
    const bool blank = character <= ' ';
    *charClass = letter  ? kLetterClass
                 : digit ? CHARCLASS_DIGIT
                 : blank ? kSeparatorClass
                         : CHARCLASS_BREAK;
    return S_OK;
  }
  INT TrailByteCount(CharacterSetCode, BYTE) override { return 0; }
  INT CharsetKind(CharacterSetCode) override { return CHARSET_SINGLE_BYTE; }

  static constexpr DWORD kLetterClass = 0x02;
  static constexpr DWORD kSeparatorClass = 0x40;
  int references = 1;
};
