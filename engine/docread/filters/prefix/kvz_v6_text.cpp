// Generation-6 text: mapped codes classified through the generation-6 table, function codes
// read for their breaks and the index packets they refer to, deleted text skipped.
#include "kvz_v6_text.h"

#include <algorithm>
#include <cstddef>

#include "common/buffered_stream.h"
#include "kvz_passes.h"
#include "kvz_v0_text.h"
#include "kvz_v6_codes.h"
#include "prefix_header.h"

namespace kvz_v6 {
namespace {

// The runs are inclusive and cover 0 to 255 without a gap or overlap; keep it so when splitting
// one. A class is a set of bits, so a code can belong to several: 46 has 0x402, which combines the
// 0x400 of the comma with the 0x2 also found in 33. Code 224 has the 0x80 bit of the space
// although it lies in the function range, which is why the order of tests in ActOnCode matters.
constexpr ByteClassRun kRuns[] = {
    {0, 32, 0x80},      {33, 33, 0x82},     {34, 38, 0x80},     {39, 39, 0x400},
    {40, 41, 0x80},     {42, 42, 0x4000},   {43, 43, 0x80},     {44, 45, 0x400},
    {46, 46, 0x402},    {47, 47, 0x400},    {48, 57, 0x100},    {58, 62, 0x80},
    {63, 63, 0x4002},   {64, 64, 0x80},     {65, 90, 0x200},    {91, 94, 0x80},
    {95, 95, 0x400},    {96, 96, 0x80},     {97, 122, 0x200},   {123, 129, 0x80},
    {130, 130, 0x800},  {131, 131, 0x801},  {132, 132, 0x400},  {133, 133, 0x801},
    {134, 134, 0x800},  {135, 135, 0x880},  {136, 179, 0x800},  {180, 181, 0x889},
    {182, 182, 0x881},  {183, 183, 0x889},  {184, 185, 0x881},  {186, 186, 0x808},
    {187, 188, 0x800},  {189, 189, 0x88D},  {190, 191, 0x885},  {192, 193, 0x88D},
    {194, 194, 0x885},  {195, 195, 0x88D},  {196, 198, 0x885},  {199, 200, 0x88D},
    {201, 201, 0x885},  {202, 202, 0x88D},  {203, 203, 0x885},  {204, 204, 0x10881},
    {205, 205, 0x889},  {206, 207, 0x881},  {208, 208, 0x1000}, {209, 212, 0x3000},
    {213, 213, 0x1000}, {214, 215, 0x3000}, {216, 221, 0x1000}, {222, 223, 0x3000},
    {224, 224, 0x1080}, {225, 239, 0x1000}, {240, 255, 0x800},
};

constexpr ByteClassTable kClasses = BuildByteClassTable(kRuns);

// Map A: the set-1 extended characters of the bytes 1 to 32.
constexpr std::uint16_t kMapALowCodes[] = {
    0x123, 0x122, 0x125, 0x124, 0x11F, 0x11E, 0x11B, 0x121, 0x11D, 0x14D, 0x14C,
    0x127, 0x126, 0x12D, 0x129, 0x128, 0x12F, 0x12B, 0x131, 0x139, 0x138, 0x151,
    0x150, 0x153, 0x152, 0x13F, 0x13E, 0x147, 0x146, 0x143, 0x149, 0x117,
};
constexpr std::uint16_t kCode127 = 0x14D;

// Map B: every byte below the last is itself, but for one; the last keeps map A's code.
constexpr int kLastMappedByte = kKvzV6MappedBytes - 1;
// Under map B bytes 14 and 15 both read as code 14.
constexpr int kMapBMovedByte = 15;
constexpr std::uint16_t kMapBMovedCode = 14;

// A 16-bit unit of wide text read as an apostrophe.
constexpr std::uint16_t kWideApostrophe = 0x041C;

std::uint16_t DoubleByteCode(std::uint8_t flag, std::uint8_t lead, std::uint8_t trail) {
  // Lead 1 gives the trail byte itself, a code of set 0. Lead 2 starts a row at 0xB00: trail 1
  // gives 0xB00.
  if (lead == 1) return trail;
  if (lead == 2) return static_cast<std::uint16_t>(trail + 0xAFF);
  // From lead 3 on, two lead bytes share one row of the result. Lead 3, trail 1 becomes 0. Lead 4,
  // trail 1 becomes 0x100; its odd high byte adds 0x7F, and halving the high byte leaves 0x7F,
  // directly behind the last trail of lead 3. Lead 5 begins the next row.
  auto code = static_cast<std::uint16_t>((lead << 8 | trail) - 0x301);
  if (((code >> 8) & 1) != 0) code = static_cast<std::uint16_t>(code + 0x7F);
  code = static_cast<std::uint16_t>(((code >> 8) >> 1) << 8 | (code & 0xFF));
  switch (flag) {
    case 0x80:
      return static_cast<std::uint16_t>(code + 0x2400);
    case 0x81:
      return static_cast<std::uint16_t>(code + 0x5300);
    case 0x82:
      // The subtraction wraps in 16 bits on purpose of the cast: code 0 becomes 0x8200 here and
      // 0xA500 in the next case.
      return static_cast<std::uint16_t>(code - 0x7E00);
    case 0x83:
      return static_cast<std::uint16_t>(code - 0x5B00);
    default:
      return 0x65D;
  }
}

}  // namespace

// Reads one code; false at the end of the data. `checkScript` gives a code of another script
// than the pending word's back to the stream as a separator.
bool KvzV6NextCode(FilterContext* context, Code* code, bool checkScript) {
  const int read = KvzReadByte(context);
  if (read < 0) return false;
  const auto byte = static_cast<std::uint8_t>(read);
  const KvzV6Text* text = KvzV6TextOf(context);
  // Byte 0 and the bytes from 128 up stay single even in a double-byte edition, so function and
  // fixed codes are still recognised.
  if ((text->mapFlag & kKvzV6DoubleByte) != 0 && byte >= 1 && byte <= 127) {
    const std::uint8_t trail = KvzReadByteOrFF(context);
    *code = Code{DoubleByteCode(text->mapFlag, byte, trail), BYTE_FILTER_SPECIFIC, 2, false};
  } else {
    // The map covers the lower half; upper bytes are codes already.
    const std::uint16_t mapped = byte < kKvzV6MappedBytes ? text->codes[byte] : byte;
    *code = Code{mapped, KvzV6ClassOf(mapped), 1, false};
  }
  if (!checkScript) return true;
  // Only a single byte 0xF0 is the extended character; a double-byte code of that value is not.
  if (code->code == kExtendedChar && code->length == 1) {
    const std::uint32_t at = KvzTell(context);
    const std::uint8_t character = KvzReadByteOrFF(context);
    const std::uint8_t set = KvzReadByteOrFF(context);
    // The character and set are only peeked at. KvzV6FixedCode reads them again, so the position
    // must be restored before the check.
    KvzSkipTo(context, at);
    std::uint32_t flags = 0;
    // The replacement code is 0 with givenBack set, which keeps the read loops from taking it for
    // the zero that ends text.
    if (CheckScriptChange(context, -1, MakeFilterCode(set, character), &flags) == 0 && flags != 0) {
      *code = Code{0, BYTE_SEPARATOR, 1, true};
    }
    return true;
  }
  // Codes that cannot belong to a word need no script check.
  if ((code->byteClass & (BYTE_DIGIT | BYTE_LETTER | BYTE_JOINER | BYTE_FILTER_SPECIFIC)) != 0) {
    std::uint32_t flags = 0;
    // The length is made signed before it is negated; a double-byte code gives -2, so both its
    // bytes go back.
    const auto back = static_cast<std::int16_t>(-static_cast<std::int32_t>(code->length));
    if (CheckScriptChange(context, back, code->code, &flags) == 0 && flags != 0) {
      *code = Code{0, BYTE_SEPARATOR, 1, true};
    }
  }
  return true;
}

namespace {

// A code found by looking ahead. With found false the data ended, and the other members mean
// nothing.
struct Next {
  bool found;
  std::uint16_t code;
  ByteClass byteClass;
  std::uint8_t subcode;  // of an end-of-line code
};

std::uint16_t WideSubstitute(std::uint16_t unit, bool* skip) {
  *skip = false;
  // The substitutes lie above 0xE000, so they must be tested before the general skip. 0xFC40
  // becomes 135, 0xE100 is skipped, and 0x41 is returned as it is.
  if (unit == 0xF909 || (unit >= 0xFC39 && unit <= 0xFC52)) return 135;
  if (unit == 0xF90A) return 204;
  if (unit == 0xF90C) return 199;
  if (unit == 0xF90D) return 207;
  if (unit >= 0xE000) *skip = true;
  return unit;
}

bool WideAtEnd(FilterContext* context) {
  // Fewer than two bytes left counts as the end, so an odd last byte is never read as half a unit:
  // in 10 bytes, position 8 still holds a unit and 9 does not.
  return KvzTell(context) + 1 >= KvzStreamSize(context);
}

Next WideLookAhead(FilterContext* context) {
  while (!WideAtEnd(context)) {
    bool skip = false;
    const std::uint16_t unit = WideSubstitute(ReadU16LE(context), &skip);
    if (!skip) return Next{true, unit, KvzV6ClassOf(unit), 0};
  }
  return Next{false, 0, 0, 0};
}

// The next real code. A code of another script than the pending word's comes back as the
// separator that the reader would make of it, so a joiner before it ends the word.
Next KvzV6LookAhead(FilterContext* context) {
  // The reader is left behind the code that was found, so a caller that wants to go on from its
  // old position must save and restore it, as KvzV6Joiner does.
  if ((context->filterFlags & KVZ_WIDE_TEXT) != 0) return WideLookAhead(context);
  Code code{};
  while (KvzV6NextCode(context, &code, true)) {
    if ((code.byteClass & kRealCharacterBits) != 0 || code.code == kExtendedChar) {
      return Next{true, code.code, code.byteClass, 0};
    }
    if (code.code == kDeletedGroup) {
      // This jumps over the whole deleted stretch, so text on both sides of it counts as adjacent.
      KvzV6FixedCode(context, kDeletedGroup);
      continue;
    }
    if (IsFixed(code.code)) {
      SkipFixed(context, code.code);
      continue;
    }
    if (!IsFunction(code.code)) continue;
    const std::uint32_t start = KvzTell(context) - 1;
    const std::uint8_t subcode = KvzReadByteOrFF(context);
    const bool lineOrField = code.code == kEndOfLine || code.code == kFieldMark;
    const bool softLine = lineOrField && IsSoftLine(subcode);
    const bool wordEnd = code.code == kReference && EndsWordAtReference(subcode);
    if ((lineOrField && !softLine) || wordEnd) {
      // Goes back over the subcode, so the reader stands directly behind the code byte, as it does
      // for the other codes returned.
      KvzSkipTo(context, KvzTell(context) - 1);
      return Next{true, code.code, code.byteClass, subcode};
    }
    // Soft line ends and the remaining functions are passed by length without being acted on.
    // Looking ahead therefore queues no packets; the reader does that when it reaches them.
    KvzSkipTo(context, FunctionEnd(start, ReadU16LE(context)));
  }
  return Next{false, 0, 0, 0};
}

// The next real code as a character for the joiner rule.
NextCharacter NextForJoiner(FilterContext* context, const Next& next) {
  if (!next.found) return NextCharacter::kNone;
  // Codes above 0xFF carry the set in the high byte and the character in the low byte.
  if (next.code > 0xFF) {
    return IsWordCode(High(next.code), Low(next.code)) ? NextCharacter::kLetter
                                                       : NextCharacter::kOther;
  }
  // A one-byte extended character still has its character and set bytes in front of the reader. A
  // double-byte code or a wide unit of the same value has nothing behind it, so it must not read
  // on.
  if (next.code == kExtendedChar && (next.byteClass & BYTE_FILTER_SPECIFIC) == 0 &&
      (context->filterFlags & KVZ_WIDE_TEXT) == 0) {
    const std::uint8_t character = KvzReadByteOrFF(context);
    const std::uint8_t set = KvzReadByteOrFF(context);
    if (set == 0) return NextCharacterOfClass(kClasses[character]);
    return IsWordCode(set, character) ? NextCharacter::kLetter : NextCharacter::kOther;
  }
  return NextCharacterOfClass(next.byteClass);
}

}  // namespace

void KvzV6Joiner(FilterContext* context, std::uint8_t joiner, ByteClass byteClass) {
  if (joiner == kMapHyphen) joiner = kHyphen;
  // A joiner counts only inside a word; with no pending word it is dropped.
  if (context->word->byteLength == 0) return;
  const std::uint32_t behind = KvzTell(context);
  const Next next = KvzV6LookAhead(context);
  const NextCharacter character = NextForJoiner(context, next);
  // Both calls above may have moved the stream, so the position is restored before the rule is
  // applied; otherwise the text looked at would be lost.
  KvzSkipTo(context, behind);
  // A joiner with nothing behind it ends the word; the body's end comes with the next read, so
  // sub-documents queued before it are still read.
  ApplyJoinerRule(context, joiner, byteClass, character, KvzV6ReportBreak);
}

namespace {

bool FindNextClass(FilterContext* context, ByteClass* nextClass) {
  // The look-ahead used by KvzV6ReportBreak. An end-of-line code gets the class of its subcode,
  // because the function code's own class does not tell which kind of line end it is.
  const Next next = KvzV6LookAhead(context);
  if (!next.found) return false;
  *nextClass = next.code == kEndOfLine && next.subcode < std::size(kEndOfLineClasses)
                   ? kEndOfLineClasses[next.subcode]
                   : next.byteClass;
  return true;
}

// Acts on one mapped code, or one unit of 16-bit text, by its class.
void ActOnCode(FilterContext* context, const Code& code) {
  // The order of these tests matters, since a code may be in several classes. Separators come
  // before fixed and function codes, so that 224 first ends the word and then has its data
  // consumed. Filter-specific codes also come before them, so a double-byte code with the value
  // 0xF0 is handled as a character and not as the start of a fixed code.
  const ByteClass byteClass = code.byteClass;
  const auto byte = static_cast<std::uint8_t>(code.code);
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, byte);
  } else if ((byteClass & (BYTE_SEPARATOR | BYTE_ENDS_WORD)) != 0) {
    KvzEndPendingWord(context);
    KvzV6ReportBreak(context, byteClass);
    KvzV6CodeAfterSeparator(context, code.code);
  } else if ((byteClass & BYTE_FILTER_SPECIFIC) != 0) {
    KvzV6ExtendedChar(context, High(code.code), Low(code.code), code.length);
  } else if (IsFixed(code.code)) {
    KvzV6FixedCode(context, byte);
  } else if (IsFunction(code.code)) {
    KvzV6Function(context, byte);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    EmitDigit(context, byte);
  } else if ((byteClass & BYTE_JOINER) != 0) {
    KvzV6Joiner(context, byte, byteClass);
  }
}

}  // namespace
}  // namespace kvz_v6

using namespace kvz_v6;

KvzV6Text* KvzV6TextOf(const FilterContext* context) {
  return PrivateState<KvzV6Text>(context);
}

ByteClass KvzV6ClassOf(std::uint16_t code) {
  // The table has 256 entries, so larger codes must be answered before it is indexed.
  return code > 0xFF ? BYTE_FILTER_SPECIFIC : kClasses[code];
}

void KvzV6LoadMapA(KvzV6Text* text) {
  text->mapFlag = 0;
  text->width = 1;
  text->builtInMap = true;
  for (int byte = 0; byte < kKvzV6MappedBytes; ++byte) {
    text->codes[byte] = static_cast<std::uint16_t>(byte);
  }
  // Byte 0 keeps its own value, hence the shift by one: byte 1 becomes 0x123 and byte 32 becomes
  // 0x117. The record of queued packets is not touched by loading a map.
  for (std::size_t i = 0; i < std::size(kMapALowCodes); ++i) text->codes[i + 1] = kMapALowCodes[i];
  text->codes[kLastMappedByte] = kCode127;
}

void KvzV6LoadMapB(KvzV6Text* text) {
  // Map A supplies the flag, the width and the code of byte 127; the loop then puts bytes 0 to 126
  // back to themselves.
  KvzV6LoadMapA(text);
  for (int byte = 0; byte < kLastMappedByte; ++byte) {
    text->codes[byte] = static_cast<std::uint16_t>(byte);
  }
  text->codes[kMapBMovedByte] = kMapBMovedCode;
}

bool KvzV6LoadMap(KvzV6Text* text, const std::uint8_t* data, std::uint32_t size) {
  constexpr std::uint32_t kHead = 7;
  if (size < kHead) return false;
  const std::uint32_t mapped = static_cast<std::uint32_t>(data[0] | data[1] << 8);
  const std::uint32_t table = static_cast<std::uint32_t>(data[5] | data[6] << 8);
  if (mapped < kKvzV6MappedBytes || table == 0) return false;
  // There are 127 two-byte entries, because byte 0 has none. A table at offset 7 thus needs 7 +
  // 254 = 261 bytes. The tests come before the first write, so a refused map leaves the installed
  // one intact.
  if (std::uint64_t{table} + std::uint64_t{2} * (kKvzV6MappedBytes - 1) > size) return false;
  text->mapFlag = data[2];
  text->width = (data[2] & kKvzV6DoubleByte) != 0 ? 2 : 1;
  text->builtInMap = false;
  text->codes[0] = 0;
  for (int byte = 1; byte < kKvzV6MappedBytes; ++byte) {
    // Byte 1 has the first entry, so byte n is found 2 * (n - 1) bytes into the table.
    const std::uint8_t* at = data + table + std::ptrdiff_t{2} * (byte - 1);
    text->codes[byte] = static_cast<std::uint16_t>(at[0] | at[1] << 8);
  }
  return true;
}

bool KvzV6ReadRange(FilterContext* context, std::uint32_t end) {
  if (end > KvzStreamSize(context)) {
    KvzEndPendingWord(context);
    return true;
  }
  // Set flags mean a word or break is ready to be delivered. The function then returns false, and
  // a later call with the same end goes on from the stream position.
  while (context->word->flags == 0) {
    if (KvzTell(context) >= end) {
      KvzEndPendingWord(context);
      return true;
    }
    Code code{};
    if (!KvzV6NextCode(context, &code, true) || (code.code == 0 && !code.givenBack)) {
      KvzEndPendingWord(context);
      return true;
    }
    // A joiner that is the last code of the range must not look ahead, since it would judge the
    // word by bytes that do not belong to the range.
    if ((code.byteClass & BYTE_JOINER) != 0 && KvzTell(context) >= end) {
      KvzEndPendingWord(context);
      continue;
    }
    ActOnCode(context, code);
  }
  return false;
}

bool KvzV6ReadBody(FilterContext* context) {
  // The queue is checked between codes, so sub-documents can be read before the body continues.
  // False means there is more to read.
  while (context->word->flags == 0 && !KvzSubDocumentsDue(context)) {
    Code code{};
    if (!KvzV6NextCode(context, &code, true)) {
      KvzEndPendingWord(context);
      return true;
    }
    // In a body a zero code ends the word and reading goes on, while in KvzV6ReadRange it ends the
    // text.
    if (code.code == 0 && !code.givenBack) {
      KvzEndPendingWord(context);
      continue;
    }
    ActOnCode(context, code);
  }
  return false;
}

bool KvzV6ReadWideRange(FilterContext* context, std::uint32_t end) {
  // KvzV6LookAhead and NextForJoiner read 16-bit units while this flag is set. The loop leaves by
  // break and not by return, so the flag is always cleared before the function ends.
  context->filterFlags |= KVZ_WIDE_TEXT;
  bool ended = false;
  while (context->word->flags == 0 && !ended) {
    if (KvzTell(context) >= end || WideAtEnd(context)) {
      KvzEndPendingWord(context);
      ended = true;
      break;
    }
    bool skip = false;
    std::uint16_t unit = WideSubstitute(ReadU16LE(context), &skip);
    // A skipped unit leaves the pending word open, so the word continues across it.
    if (skip) continue;
    if (unit == kWideApostrophe) unit = kApostrophe;
    if (unit == 0) {
      KvzEndPendingWord(context);
      ended = true;
      break;
    }
    // Units above 0xFF are filter-specific and reach KvzV6ExtendedChar with the high byte as the
    // set: 0x0123 is set 1, character 0x23.
    ActOnCode(context, Code{unit, KvzV6ClassOf(unit), 2, false});
  }
  context->filterFlags &= ~KVZ_WIDE_TEXT;
  return ended;
}

void KvzV6CodeAfterSeparator(FilterContext* context, std::uint16_t code) {
  // Without this the data bytes of a function or fixed code in a separator class would be read as
  // text. Other codes have nothing behind them.
  if (IsFixed(code)) {
    KvzV6FixedCode(context, static_cast<std::uint8_t>(code));
  } else if (IsFunction(code)) {
    KvzV6Function(context, static_cast<std::uint8_t>(code));
  }
}

void KvzV6ReportBreak(FilterContext* context, ByteClass byteClass) {
  ReportBreakLookingAhead(context, byteClass, FindNextClass);
}
