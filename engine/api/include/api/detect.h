// The detect component's interface: a document's format, a Japanese text's encoding, a text's
// language, and language numbers from two-letter codes.
#pragma once

#include <cstdint>

#include "api/format_type.h"
#include "api/language_id.h"
#include "platform/stream.h"

// Which Japanese encoding a text stream is written in.
using JapaneseEncoding = std::int32_t;

inline constexpr JapaneseEncoding JENC_EUC = 10;
inline constexpr JapaneseEncoding JENC_SHIFT_JIS = 11;
inline constexpr JapaneseEncoding JENC_EUC_OR_SJIS = 12;  // valid as both so far
inline constexpr JapaneseEncoding JENC_JIS = 13;          // escape sequences
inline constexpr JapaneseEncoding JENC_ASCII = 14;        // no 8-bit byte, no escape
inline constexpr JapaneseEncoding JENC_OTHER = 15;        // a sequence none of them allows

// What DetectFormat answers for a stream that gave no bytes (with FMT_EMPTY).
inline constexpr HRESULT DETECT_S_EMPTY = 0x00040000;
// What ReadByte answers at the end of the stream.
inline constexpr HRESULT DETECT_S_END_OF_DATA = 1;

// {5B7E218E-6C2B-11D0-A7E4-0040F1C2D3E5}
inline constexpr IID IID_IDetect = {
    0x5B7E218E, 0x6C2B, 0x11D0, {0xA7, 0xE4, 0x00, 0x40, 0xF1, 0xC2, 0xD3, 0xE5}};
class IDetect : public IUnknown {
 public:
  // Identifies the language of zero-terminated 8-bit text; S_FALSE and 0 when none is.
  virtual HRESULT DetectLanguageA(const char* text, LanguageId* language) = 0;  // slot 3
  // The same over zero-terminated UTF-16 text.
  virtual HRESULT DetectLanguageW(const char16_t* text, LanguageId* language) = 0;  // slot 4
  virtual HRESULT DetectEncoding(IStream* stream, JapaneseEncoding* encoding) = 0;  // slot 5
  // Classifies a document from its first bytes.
  virtual HRESULT DetectFormat(IStream* stream, FormatType* format) = 0;  // slot 6
  // A two-letter lower-case code ("en") to its language number; 0 when none matches.
  virtual HRESULT LanguageFromCode(const char* code, LanguageId* language) = 0;  // slot 7
  // Reads on from the current position to tell EUC from Shift-JIS.
  virtual HRESULT ResolveEucOrSjis(IStream* stream, JapaneseEncoding* encoding) = 0;  // slot 8
  // One byte from the current position; DETECT_S_END_OF_DATA when there is none.
  virtual HRESULT ReadByte(IStream* stream, BYTE* byte) = 0;  // slot 9

 protected:
  ~IDetect() = default;
};
