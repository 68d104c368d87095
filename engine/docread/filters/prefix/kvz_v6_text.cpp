// Generation-6 text: mapped codes classified through the generation-6 table, function codes
// read for their breaks and the index packets they refer to, deleted text skipped.
#include "kvz_v6_text.h"

#include <algorithm>
#include <cstddef>

#include "common/buffered_stream.h"
#include "kvz_passes.h"
#include "kvz_v0_text.h"
#include "prefix_header.h"

namespace {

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

// The classes of the end-of-line subcodes 0-31.
constexpr ByteClass kEndOfLineClasses[] = {
    0x81, 0x81,    0x81, 0x89, 0x10081, 0x85, 0x8D, 0x85, 0x8D, 0x9D, 0x85,
    0x85, 0x85,    0x8D, 0x85, 0x8D,    0x9D, 0x85, 0x85, 0x8D, 0x01, 0x01,
    0x09, 0x10081, 0x85, 0x8D, 0x85,    0x8D, 0x9D, 0x81, 0x85, 0x8D,
};

// Map A: the set-1 extended characters of the bytes 1 to 32.
constexpr std::uint16_t kMapALowCodes[] = {
    0x123, 0x122, 0x125, 0x124, 0x11F, 0x11E, 0x11B, 0x121, 0x11D, 0x14D, 0x14C,
    0x127, 0x126, 0x12D, 0x129, 0x128, 0x12F, 0x12B, 0x131, 0x139, 0x138, 0x151,
    0x150, 0x153, 0x152, 0x13F, 0x13E, 0x147, 0x146, 0x143, 0x149, 0x117,
};
constexpr std::uint16_t kCode127 = 0x14D;

constexpr std::uint8_t kEndOfLine = 0xD0;
constexpr std::uint8_t kReference = 0xD4;
constexpr std::uint8_t kNote = 0xD6;
constexpr std::uint8_t kNote2 = 0xD7;
constexpr std::uint8_t kFieldMark = 0xDE;
constexpr std::uint8_t kPacketList = 0xDF;
constexpr std::uint8_t kExtendedChar = 0xF0;
constexpr std::uint8_t kDeletedGroup = 0xF1;
constexpr std::uint8_t kFirstFunction = 0xD0;
constexpr std::uint8_t kLastFunction = 0xEF;
constexpr std::uint8_t kFirstFixed = 0xF0;
constexpr std::uint8_t kMapHyphen = 0x84;
constexpr std::uint8_t kHyphen = '-';
constexpr std::uint8_t kApostrophe = '\'';
// The set-4 character that stands for an apostrophe.
constexpr std::uint8_t kApostropheSet = 4;
constexpr std::uint8_t kApostropheCharacter = 28;
constexpr std::uint32_t kFunctionHead = 4;  // code, subcode, u16 total length

// Total lengths of the fixed codes 0xF0-0xFF.
constexpr std::uint8_t kFixedLengths[] = {4, 5, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 6, 6, 6, 6};

bool IsFunction(std::uint16_t code) {
  return code >= kFirstFunction && code <= kLastFunction;
}

bool IsFixed(std::uint16_t code) {
  return code >= kFirstFixed && code <= 0xFF;
}

std::uint16_t DoubleByteCode(std::uint8_t flag, std::uint8_t lead, std::uint8_t trail) {
  if (lead == 1) return trail;
  if (lead == 2) return static_cast<std::uint16_t>(trail + 0xAFF);
  auto code = static_cast<std::uint16_t>((lead << 8 | trail) - 0x301);
  if (((code >> 8) & 1) != 0) code = static_cast<std::uint16_t>(code + 0x7F);
  code = static_cast<std::uint16_t>(((code >> 8) >> 1) << 8 | (code & 0xFF));
  switch (flag) {
    case 0x80:
      return static_cast<std::uint16_t>(code + 0x2400);
    case 0x81:
      return static_cast<std::uint16_t>(code + 0x5300);
    case 0x82:
      return static_cast<std::uint16_t>(code - 0x7E00);
    case 0x83:
      return static_cast<std::uint16_t>(code - 0x5B00);
    default:
      return 0x65D;
  }
}

struct Code {
  std::uint16_t code;
  ByteClass byteClass;
  std::uint32_t length;  // bytes it took in the stream
  bool givenBack;        // of another script: a separator, to be read again
};

// Reads one code; false at the end of the data. `checkScript` gives a code of another script
// than the pending word's back to the stream as a separator.
bool KvzV6NextCode(FilterContext* context, Code* code, bool checkScript) {
  const int read = KvzReadByte(context);
  if (read < 0) return false;
  const auto byte = static_cast<std::uint8_t>(read);
  const KvzV6Text* text = KvzV6TextOf(context);
  if ((text->mapFlag & kKvzV6DoubleByte) != 0 && byte >= 1 && byte <= 127) {
    const std::uint8_t trail = KvzReadByteOrFF(context);
    *code = Code{DoubleByteCode(text->mapFlag, byte, trail), BYTE_FILTER_SPECIFIC, 2, false};
  } else {
    const std::uint16_t mapped = byte < kKvzV6MappedBytes ? text->codes[byte] : byte;
    *code = Code{mapped, KvzV6ClassOf(mapped), 1, false};
  }
  if (!checkScript) return true;
  // Only a single byte 0xF0 is the extended character; a double-byte code of that value is not.
  if (code->code == kExtendedChar && code->length == 1) {
    const std::uint32_t at = KvzTell(context);
    const std::uint8_t character = KvzReadByteOrFF(context);
    const std::uint8_t set = KvzReadByteOrFF(context);
    KvzSkipTo(context, at);
    std::uint32_t flags = 0;
    if (CheckScriptChange(context, -1, MakeFilterCode(set, character), &flags) == 0 && flags != 0) {
      *code = Code{0, BYTE_SEPARATOR, 1, true};
    }
    return true;
  }
  if ((code->byteClass & (BYTE_DIGIT | BYTE_LETTER | BYTE_JOINER | BYTE_FILTER_SPECIFIC)) != 0) {
    std::uint32_t flags = 0;
    const auto back = static_cast<std::int16_t>(-static_cast<std::int32_t>(code->length));
    if (CheckScriptChange(context, back, code->code, &flags) == 0 && flags != 0) {
      *code = Code{0, BYTE_SEPARATOR, 1, true};
    }
  }
  return true;
}

std::uint8_t High(std::uint16_t code) {
  return static_cast<std::uint8_t>(code >> 8);
}

std::uint8_t Low(std::uint16_t code) {
  return static_cast<std::uint8_t>(code);
}

// The end of a function whose head has been read: the code byte at `start`, total length T.
std::uint64_t FunctionEnd(std::uint32_t start, std::uint16_t total) {
  return static_cast<std::uint64_t>(start) + std::max<std::uint32_t>(total, kFunctionHead);
}

void SkipFunctionBody(FilterContext* context) {
  const std::uint32_t start = KvzTell(context) - 1;
  KvzReadByte(context);
  KvzSkipTo(context, FunctionEnd(start, ReadU16LE(context)));
}

void SkipFixed(FilterContext* context, std::uint16_t code) {
  const std::uint32_t length = kFixedLengths[code - kFirstFixed];
  KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + length - 1);
}

// Skips deleted text up to the end of its group.
void KvzV6SkipDeleted(FilterContext* context) {
  Code code{};
  while (KvzV6NextCode(context, &code, false)) {
    // A double-byte character is passed over whatever its value.
    if (code.length != 1) continue;
    if (code.code == kDeletedGroup) {
      const std::uint8_t group = KvzReadByteOrFF(context);
      KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + 3);
      if (group == 1) return;
    } else if (IsFixed(code.code)) {
      SkipFixed(context, code.code);
    } else if (IsFunction(code.code)) {
      SkipFunctionBody(context);
    }
  }
}

bool PacketQueued(KvzV6Text* text, std::uint32_t number) {
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << (number % 8));
  const bool queued = (text->queuedPackets[number / 8] & bit) != 0;
  text->queuedPackets[number / 8] |= bit;
  return queued;
}

// Queues the text of packet `number` once.
void QueuePacket(FilterContext* context, std::uint32_t number) {
  if (number >= kKvzV6PacketNumbers || PacketQueued(KvzV6TextOf(context), number)) return;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  if (KvzV6PacketText(context, number, &start, &end)) PushSubDocument(context, start, end, 0);
}

bool ReadEntry(FilterContext* context, std::uint32_t number, KvzV6Entry* entry) {
  return ReadKvzV6Entry(context, context->limits[kKvzIndexAreaLimit], number, entry) &&
         KvzV6EntryValid(*entry, context->limits[kKvzDocumentAreaLimit]);
}

void FollowReference(FilterContext* context, std::uint32_t number) {
  KvzV6Entry entry{};
  if (!ReadEntry(context, number, &entry) || entry.type != KVZ_V6_SUBDOCUMENT_REFERENCE ||
      (entry.flags & KVZ_V6_REFERENCE) == 0 || !KvzSeek(context, entry.dataOffset + 2)) {
    return;
  }
  QueuePacket(context, ReadU16LE(context));
}

// A footnote or endnote: the packet named behind the function's head.
void QueueNote(FilterContext* context) {
  KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + 2);
  const std::uint16_t number = ReadU16LE(context);
  KvzV6Entry entry{};
  if (ReadEntry(context, number, &entry) && entry.type == KVZ_V6_SUBDOCUMENT_TEXT) {
    QueuePacket(context, number);
  }
}

void EndOfLine(FilterContext* context, std::uint8_t subcode) {
  if (subcode >= std::size(kEndOfLineClasses)) return;
  const ByteClass byteClass = kEndOfLineClasses[subcode];
  if ((byteClass & BYTE_SEPARATOR) != 0) {
    KvzEndPendingWord(context);
    KvzV6ReportBreak(context, byteClass);
    return;
  }
  // Soft line ends: the word goes on across them.
  FilterWord* word = context->word;
  KvzV6ReportBreak(context, byteClass);
  if (word->byteLength > 0) {
    word->flags = 0;
    word->reportedBreaks = 0;
  }
}

void PacketList(FilterContext* context) {
  KvzReadByte(context);
  const std::uint16_t total = ReadU16LE(context);
  if (total <= kFunctionHead || total >= KvzStreamSize(context)) {
    KvzSkipTo(context, KvzStreamSize(context));
    return;
  }
  const std::uint64_t end = static_cast<std::uint64_t>(KvzTell(context)) + total - kFunctionHead;
  KvzReadByte(context);
  const std::uint16_t count = ReadU16LE(context);
  KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + 2);
  constexpr int kTaken = 3;
  std::uint16_t numbers[kTaken] = {};
  const int taken = std::min<int>(kTaken, count > 0 ? count - 1 : 0);
  for (int i = 0; i < taken; ++i) numbers[i] = ReadU16LE(context);
  for (int i = 0; i < taken; ++i) {
    KvzV6Entry entry{};
    if (ReadEntry(context, numbers[i], &entry) && entry.type == KVZ_V6_SUBDOCUMENT_TEXT) {
      QueuePacket(context, numbers[i]);
    }
  }
  KvzSkipTo(context, end);
}

struct Next {
  bool found;
  std::uint16_t code;
  ByteClass byteClass;
  std::uint8_t subcode;  // of an end-of-line code
};

std::uint16_t WideSubstitute(std::uint16_t unit, bool* skip) {
  *skip = false;
  if (unit == 0xF909 || (unit >= 0xFC39 && unit <= 0xFC52)) return 135;
  if (unit == 0xF90A) return 204;
  if (unit == 0xF90C) return 199;
  if (unit == 0xF90D) return 207;
  if (unit >= 0xE000) *skip = true;
  return unit;
}

bool WideAtEnd(FilterContext* context) {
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
  if ((context->filterFlags & KVZ_WIDE_TEXT) != 0) return WideLookAhead(context);
  Code code{};
  while (KvzV6NextCode(context, &code, true)) {
    if ((code.byteClass & kRealCharacterBits) != 0 || code.code == kExtendedChar) {
      return Next{true, code.code, code.byteClass, 0};
    }
    if (code.code == kDeletedGroup) {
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
    const bool softLine = lineOrField && subcode >= 20 && subcode <= 22;
    const bool wordEnd = code.code == kReference && (subcode == 51 || subcode == 70);
    if ((lineOrField && !softLine) || wordEnd) {
      KvzSkipTo(context, KvzTell(context) - 1);
      return Next{true, code.code, code.byteClass, subcode};
    }
    KvzSkipTo(context, FunctionEnd(start, ReadU16LE(context)));
  }
  return Next{false, 0, 0, 0};
}

// The next real code as a character for the joiner rule.
NextCharacter NextForJoiner(FilterContext* context, const Next& next) {
  if (!next.found) return NextCharacter::kNone;
  if (next.code > 0xFF) {
    return IsWordCode(High(next.code), Low(next.code)) ? NextCharacter::kLetter
                                                       : NextCharacter::kOther;
  }
  if (next.code == kExtendedChar && (next.byteClass & BYTE_FILTER_SPECIFIC) == 0 &&
      (context->filterFlags & KVZ_WIDE_TEXT) == 0) {
    const std::uint8_t character = KvzReadByteOrFF(context);
    const std::uint8_t set = KvzReadByteOrFF(context);
    if (set == 0) return NextCharacterOfClass(kClasses[character]);
    return IsWordCode(set, character) ? NextCharacter::kLetter : NextCharacter::kOther;
  }
  return NextCharacterOfClass(next.byteClass);
}

void KvzV6Joiner(FilterContext* context, std::uint8_t joiner, ByteClass byteClass) {
  if (joiner == kMapHyphen) joiner = kHyphen;
  if (context->word->byteLength == 0) return;
  const std::uint32_t behind = KvzTell(context);
  const Next next = KvzV6LookAhead(context);
  const NextCharacter character = NextForJoiner(context, next);
  KvzSkipTo(context, behind);
  // A joiner with nothing behind it ends the word; the body's end comes with the next read, so
  // sub-documents queued before it are still read.
  ApplyJoinerRule(context, joiner, byteClass, character, KvzV6ReportBreak);
}

bool FindNextClass(FilterContext* context, ByteClass* nextClass) {
  const Next next = KvzV6LookAhead(context);
  if (!next.found) return false;
  *nextClass = next.code == kEndOfLine && next.subcode < std::size(kEndOfLineClasses)
                   ? kEndOfLineClasses[next.subcode]
                   : next.byteClass;
  return true;
}

// Acts on one mapped code, or one unit of 16-bit text, by its class.
void ActOnCode(FilterContext* context, const Code& code) {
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

KvzV6Text* KvzV6TextOf(const FilterContext* context) {
  return PrivateState<KvzV6Text>(context);
}

ByteClass KvzV6ClassOf(std::uint16_t code) {
  return code > 0xFF ? BYTE_FILTER_SPECIFIC : kClasses[code];
}

void KvzV6LoadMapA(KvzV6Text* text) {
  text->mapFlag = 0;
  text->width = 1;
  text->builtInMap = true;
  for (int byte = 0; byte < kKvzV6MappedBytes; ++byte) {
    text->codes[byte] = static_cast<std::uint16_t>(byte);
  }
  for (std::size_t i = 0; i < std::size(kMapALowCodes); ++i) text->codes[i + 1] = kMapALowCodes[i];
  text->codes[127] = kCode127;
}

void KvzV6LoadMapB(KvzV6Text* text) {
  KvzV6LoadMapA(text);
  for (int byte = 0; byte < 127; ++byte) text->codes[byte] = static_cast<std::uint16_t>(byte);
  text->codes[15] = 14;
}

bool KvzV6LoadMap(KvzV6Text* text, const std::uint8_t* data, std::uint32_t size) {
  constexpr std::uint32_t kHead = 7;
  if (size < kHead) return false;
  const std::uint32_t mapped = static_cast<std::uint32_t>(data[0] | data[1] << 8);
  const std::uint32_t table = static_cast<std::uint32_t>(data[5] | data[6] << 8);
  if (mapped < kKvzV6MappedBytes || table == 0) return false;
  if (std::uint64_t{table} + std::uint64_t{2} * (kKvzV6MappedBytes - 1) > size) return false;
  text->mapFlag = data[2];
  text->width = (data[2] & kKvzV6DoubleByte) != 0 ? 2 : 1;
  text->builtInMap = false;
  text->codes[0] = 0;
  for (int byte = 1; byte < kKvzV6MappedBytes; ++byte) {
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
    if ((code.byteClass & BYTE_JOINER) != 0 && KvzTell(context) >= end) {
      KvzEndPendingWord(context);
      continue;
    }
    ActOnCode(context, code);
  }
  return false;
}

bool KvzV6ReadBody(FilterContext* context) {
  while (context->word->flags == 0 && !KvzSubDocumentsDue(context)) {
    Code code{};
    if (!KvzV6NextCode(context, &code, true)) {
      KvzEndPendingWord(context);
      return true;
    }
    if (code.code == 0 && !code.givenBack) {
      KvzEndPendingWord(context);
      continue;
    }
    ActOnCode(context, code);
  }
  return false;
}

bool KvzV6ReadWideRange(FilterContext* context, std::uint32_t end) {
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
    if (skip) continue;
    if (unit == 0x041C) unit = kApostrophe;
    if (unit == 0) {
      KvzEndPendingWord(context);
      ended = true;
      break;
    }
    ActOnCode(context, Code{unit, KvzV6ClassOf(unit), 2, false});
  }
  context->filterFlags &= ~KVZ_WIDE_TEXT;
  return ended;
}

void KvzV6FixedCode(FilterContext* context, std::uint8_t code) {
  if (code == kExtendedChar) {
    const std::uint8_t character = KvzReadByteOrFF(context);
    const std::uint8_t set = KvzReadByteOrFF(context);
    KvzReadByte(context);
    KvzV6ExtendedChar(context, set, character, 4);
  } else if (code == kDeletedGroup) {
    const std::uint8_t group = KvzReadByteOrFF(context);
    KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + 3);
    if (group == 0) KvzV6SkipDeleted(context);
  } else if (IsFixed(code)) {
    SkipFixed(context, code);
  }
}

void KvzV6ExtendedChar(FilterContext* context, std::uint8_t set, std::uint8_t character,
                       std::uint32_t back) {
  if (set == 0) {
    const ByteClass byteClass = kClasses[character];
    if ((byteClass & BYTE_LETTER) != 0) {
      EmitByte(context, character);
    } else if ((byteClass & BYTE_SEPARATOR) != 0) {
      KvzEndPendingWord(context);
      KvzV6ReportBreak(context, byteClass);
      KvzV6CodeAfterSeparator(context, character);
    } else if ((byteClass & BYTE_JOINER) != 0) {
      KvzV6Joiner(context, character, byteClass);
    } else if ((byteClass & BYTE_DIGIT) != 0) {
      EmitDigit(context, character);
    }
    return;
  }
  if (IsWordCode(set, character)) {
    EmitCodePair(context, set, character, back);
  } else if (set == kApostropheSet && character == kApostropheCharacter) {
    KvzV6Joiner(context, kApostrophe, BYTE_JOINER);
  } else {
    KvzEndPendingWord(context);
  }
}

void KvzV6Function(FilterContext* context, std::uint8_t code) {
  const std::uint32_t start = KvzTell(context) - 1;
  const std::uint8_t subcode = KvzReadByteOrFF(context);
  if (code == kPacketList) {
    KvzSkipTo(context, start + 1);
    PacketList(context);
    return;
  }
  const std::uint16_t total = ReadU16LE(context);
  // The notes and references find their end this way; a length that holds nothing ends the
  // stream.
  const std::uint64_t end = total >= 5 ? FunctionEnd(start, total) : KvzStreamSize(context);
  switch (code) {
    case kEndOfLine:
      KvzSkipTo(context, FunctionEnd(start, total));
      EndOfLine(context, subcode);
      return;
    case kReference:
      if (subcode == 29) {
        KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + 2);
        FollowReference(context, ReadU16LE(context));
      } else if (subcode == 51 || subcode == 70) {
        KvzEndPendingWord(context);
      }
      KvzSkipTo(context, end);
      return;
    case kNote:
    case kNote2:
      if (code == kNote || subcode == 0 || subcode == 2) QueueNote(context);
      KvzSkipTo(context, end);
      return;
    case kFieldMark:
      KvzSkipTo(context, FunctionEnd(start, total));
      if (subcode == 10 || subcode == 13) {
        KvzEndPendingWord(context);
        KvzV6ReportBreak(context, subcode == 10 ? BYTE_FIELD_END : BYTE_SECTION_END);
      }
      return;
    default:
      KvzSkipTo(context, FunctionEnd(start, total));
      return;
  }
}

void KvzV6CodeAfterSeparator(FilterContext* context, std::uint16_t code) {
  if (IsFixed(code)) {
    KvzV6FixedCode(context, static_cast<std::uint8_t>(code));
  } else if (IsFunction(code)) {
    KvzV6Function(context, static_cast<std::uint8_t>(code));
  }
}

void KvzV6ReportBreak(FilterContext* context, ByteClass byteClass) {
  ReportBreakLookingAhead(context, byteClass, FindNextClass);
}

bool KvzV6PacketText(FilterContext* context, std::uint32_t number, std::uint32_t* start,
                     std::uint32_t* end) {
  KvzV6Entry entry{};
  if (!ReadEntry(context, number, &entry) || (entry.flags & KVZ_V6_HAS_TEXT) == 0 ||
      !KvzSeek(context, entry.dataOffset + 2)) {
    return false;
  }
  const std::uint64_t textStart = static_cast<std::uint64_t>(entry.dataOffset) + ReadU32LE(context);
  const std::uint64_t textEnd = static_cast<std::uint64_t>(entry.dataOffset) + entry.dataSize;
  if (textStart >= textEnd || textEnd > KvzStreamSize(context)) return false;
  *start = static_cast<std::uint32_t>(textStart);
  *end = static_cast<std::uint32_t>(textEnd);
  return true;
}
