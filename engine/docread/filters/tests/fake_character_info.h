// A small character information for the filter tests.
//
// Classes: letters 0x02, digits 0x22, ideographs and kana 0x10, blank 0x140, CR, LF, VT and
// U+2029 0x1540, TAB 0x1140, "." 0x980, "!" and "?" 0x9C0, "' , - / _ @" 0x180; anything else 0.
//
// Character sets:
//   2    Windows-1252 bytes as Latin-1 (single-byte)
//   4    Windows-1252 proper: 0x80 is the euro sign, 0x93 and 0x94 the curved quotes
//   29   Shift-JIS: lead bytes 0x81-0x9F and 0xE0-0xFC take one trail byte; 88 9F is U+4E9C,
//        82 A0 is U+3042; other pairs U+FFFD
//   27   JIS X 0208 pairs: U+4E00 + (first - 0x21) * 94 + (second - 0x21)
//   28   JIS X 0212 pairs: U+5E00 + the same
//   33   half-width katakana bytes: U+E000 + byte;  34 (shifted out): U+E100 + byte
//   30   the filters' codes: a byte is itself; the pair 01 29 is U+00E9, 2B 5E is U+4E9C, any
//        pair of set 12 is a blank, other pairs U+FFFD
#pragma once

#include <cstdint>

#include "api/host.h"
#include "api_testing/character_info_stub.h"

inline constexpr CharacterSetCode kTestLatin1 = 2;
inline constexpr CharacterSetCode kTestWindows1252 = 4;
inline constexpr CharacterSetCode kTestShiftJis = 29;
inline constexpr CharacterSetCode kTestIso2022Jp = 31;
class FakeCharacterInfo final : public CharacterInfoStub {
 public:
  ULONG references = 1;
  int convertByteCalls = 0;
  int convertCalls = 0;
  int classifyCalls = 0;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT ConvertByte(CharacterSetCode set, BYTE byte, WORD* out) override;
  HRESULT Convert(CharacterSetCode set, WORD count, const BYTE* bytes, WORD* out) override;
  HRESULT ToLower(WORD character, WORD* out) override;
  HRESULT Classify(WORD character, DWORD* charClass) override;
  INT TrailByteCount(CharacterSetCode set, BYTE leadByte) override;
  INT CharsetKind(CharacterSetCode set) override;

  static DWORD ClassOf(char16_t character);
};
