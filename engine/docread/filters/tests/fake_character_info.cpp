/*
 * Answers a filter's questions about characters from a few fixed ranges and pairs, which lets a
 * test work out each expected code and class by hand. Conversion comes either one byte at a time
 * or as one or two bytes with a count, and the results can be passed on to classification. The
 * three counters let tests see how often the object under test asked instead of keeping an earlier
 * answer. Apart from the counters and the reference count there is no state, so an answer depends
 * on its arguments alone.
 */
#include "fake_character_info.h"

#include <string_view>

namespace {

constexpr DWORD kLetter = 0x02;
constexpr DWORD kDigit = 0x22;
constexpr DWORD kIdeograph = 0x10;
constexpr DWORD kBlankClass = 0x140;
constexpr DWORD kLineEnd = 0x1540;
constexpr DWORD kTabClass = 0x1140;
constexpr DWORD kFullStop = 0x980;
constexpr DWORD kExclamation = 0x9C0;
constexpr DWORD kInnerPunctuation = 0x180;

constexpr char16_t kReplacement = u'\uFFFD';

// The Latin-1 range leaves out 0xD7 and 0xF7, the multiplication and division signs, which sit
// among the letters.
bool IsLatinLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

bool IsShiftJisLead(BYTE byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

WORD ShiftJisPair(BYTE lead, BYTE trail) {
  if (lead == 0x88 && trail == 0x9F) return 0x4E9C;
  if (lead == 0x82 && trail == 0xA0) return 0x3042;
  return kReplacement;
}

WORD FilterCodePair(BYTE high, BYTE low) {
  if (high == 0x01 && low == 0x29) return 0x00E9;
  if (high == 0x2B && low == 0x5E) return 0x4E9C;
  if (high == 12) return u' ';
  return kReplacement;
}

WORD Windows1252(BYTE byte) {
  switch (byte) {
    case 0x80:
      return 0x20AC;
    case 0x93:
      return 0x201C;
    case 0x94:
      return 0x201D;
    default:
      return byte;
  }
}

// Rows hold 94 cells and both bytes count from 0x21, so 30 21 lies 15 * 94 = 1410 above the base.
WORD JisPair(WORD base, const BYTE* bytes) {
  return static_cast<WORD>(base + (bytes[0] - 0x21) * 94 + (bytes[1] - 0x21));
}

}  // namespace

DWORD FakeCharacterInfo::ClassOf(char16_t c) {
  if (IsLatinLetter(c)) return kLetter;
  if (c >= u'0' && c <= u'9') return kDigit;
  // The second range covers what Convert makes from sets 33 and 34: 0xE000 or 0xE100 plus a byte,
  // at most 0xE1FF.
  if ((c >= 0x3040 && c <= 0x9FFF) || (c >= 0xE000 && c <= 0xE1FF)) return kIdeograph;
  if (c == u' ') return kBlankClass;
  if (c == u'\r' || c == u'\n' || c == u'\v' || c == 0x2029) return kLineEnd;
  if (c == u'\t') return kTabClass;
  if (c == u'.') return kFullStop;
  if (c == u'!' || c == u'?') return kExclamation;
  if (std::u16string_view(u"',-/_@").find(c) != std::u16string_view::npos) {
    return kInnerPunctuation;
  }
  return 0;
}

HRESULT FakeCharacterInfo::ConvertByte(CharacterSetCode set, BYTE byte, WORD* out) {
  ++convertByteCalls;
  *out = set == kTestWindows1252 ? Windows1252(byte) : byte;
  return S_OK;
}

HRESULT FakeCharacterInfo::Convert(CharacterSetCode set, WORD count, const BYTE* bytes, WORD* out) {
  ++convertCalls;
  if (count == 1) {
    switch (set) {
      case 33:
        *out = static_cast<WORD>(0xE000 + bytes[0]);
        return S_OK;
      case 34:
        *out = static_cast<WORD>(0xE100 + bytes[0]);
        return S_OK;
      default:
        *out = bytes[0];
        return S_OK;
    }
  }
  // Counts other than one and two fail, yet a replacement character is still written, so the
  // caller's word holds a defined value.
  if (count != 2) {
    *out = kReplacement;
    return E_INVALIDARG;
  }
  switch (set) {
    case kTestShiftJis:
      *out = ShiftJisPair(bytes[0], bytes[1]);
      return S_OK;
    case 27:
      *out = JisPair(0x4E00, bytes);
      return S_OK;
    case 28:
      *out = JisPair(0x5E00, bytes);
      return S_OK;
    case 30:
      *out = FilterCodePair(bytes[0], bytes[1]);
      return S_OK;
    default:
      *out = kReplacement;
      return S_OK;
  }
}

HRESULT FakeCharacterInfo::ToLower(WORD character, WORD* out) {
  *out = character >= u'A' && character <= u'Z' ? static_cast<WORD>(character + 32) : character;
  return S_OK;
}

HRESULT FakeCharacterInfo::Classify(WORD character, DWORD* charClass) {
  ++classifyCalls;
  *charClass = ClassOf(character);
  return S_OK;
}

INT FakeCharacterInfo::TrailByteCount(CharacterSetCode set, BYTE leadByte) {
  return set == kTestShiftJis && IsShiftJisLead(leadByte) ? 1 : 0;
}

INT FakeCharacterInfo::CharsetKind(CharacterSetCode set) {
  return set == kTestShiftJis ? 2 : CHARSET_SINGLE_BYTE;
}
