// Prefix-header documents of file type 44: single-byte text with codes close to generation 5,
// but with tables of their own and big-endian lengths in the variable-length functions:
//
//   code | subcode | u16 length L (big-endian) | L bytes, the last four a trailer
//
// Fixed-length codes 0xC0-0xCF have lengths of their own; 0xC0 is the extended character
//   C0 | X | character set | character | closing byte
// standing for the apostrophe when X is 0xD5. Footnotes, boxes and the like are queued as
// sub-documents and read after the body; one kind of them is run-coded:
//
//   run length | run bytes | 3 bytes | space or not | run length | run bytes | ...
#include <algorithm>
#include <cstdint>

#include "api/word_records.h"
#include "filter_results.h"
#include "kvz_passes.h"
#include "kvz_v0_text.h"
#include "legacy_filters.h"
#include "prefix_header.h"

namespace {

constexpr ByteClassRun kRuns[] = {
    {0, 4, 0x80},       {5, 5, 0xC0},       {6, 9, 0x80},       {10, 10, 0x10081},
    {11, 11, 0x89},     {12, 12, 0x9D},     {13, 13, 0x81},     {14, 17, 0x80},
    {18, 18, 0xA0},     {19, 32, 0x80},     {33, 33, 0x82},     {34, 38, 0x80},
    {39, 39, 0x400},    {40, 41, 0x80},     {42, 42, 0x4080},   {43, 43, 0x80},
    {44, 45, 0x400},    {46, 46, 0x402},    {47, 47, 0x400},    {48, 57, 0x100},
    {58, 58, 0x480},    {59, 62, 0x80},     {63, 63, 0x4002},   {64, 64, 0x80},
    {65, 90, 0x200},    {91, 94, 0x80},     {95, 95, 0x400},    {96, 96, 0x80},
    {97, 122, 0x200},   {123, 127, 0x80},   {128, 128, 0x881},  {129, 129, 0x889},
    {130, 133, 0x880},  {134, 149, 0x800},  {150, 150, 0x400},  {151, 159, 0x800},
    {160, 160, 0x880},  {161, 192, 0x800},  {193, 194, 0x880},  {195, 197, 0x800},
    {198, 198, 0x880},  {199, 207, 0x800},  {208, 212, 0x1000}, {213, 214, 0x3000},
    {215, 217, 0x1000}, {218, 219, 0x3000}, {220, 220, 0x1085}, {221, 223, 0x1000},
    {224, 224, 0x3000}, {225, 255, 0x1000},
};
constexpr ByteClassTable kClasses = BuildByteClassTable(kRuns);

// Total lengths of the fixed-length codes 0xC0-0xCF, the code byte included.
constexpr std::uint8_t kFixedLengths[16] = {5, 8, 7, 4, 4, 7, 10, 7, 4, 5, 6, 6, 7, 9, 7, 4};
constexpr std::uint8_t kFirstFixed = 0xC0;
constexpr std::uint8_t kLastFixed = 0xCF;
constexpr std::uint8_t kExtendedChar = 0xC0;
constexpr std::uint8_t kApostropheMark = 0xD5;
constexpr std::uint8_t kDashByte = 150;
constexpr std::uint8_t kHyphen = '-';
constexpr std::uint8_t kApostrophe = '\'';

// Functions.
constexpr std::uint8_t kBoxText = 0xD5;
constexpr std::uint8_t kFootnote = 0xD6;
constexpr std::uint8_t kFrame = 0xDA;
constexpr std::uint8_t kSeparatorCode = 0xDC;
constexpr std::uint8_t kFieldMark = 0xDE;
constexpr std::uint8_t kRunCodedText = 0xE0;
constexpr std::uint32_t kFunctionTail = 3;  // the length field and the byte behind the data
constexpr std::uint8_t kFieldEndMark = 5;
constexpr std::uint8_t kSectionEndMark = 18;

constexpr ByteClass kFieldEndClass = BYTE_FIELD_END;
constexpr ByteClass kSectionEndClass = BYTE_SECTION_END;
constexpr ByteClass kLineBreakClass = 0x81;
constexpr ByteClass kSoftBreakClass = 0x89;

// Behind a run, more than this many bytes before the range's end mean another run follows.
constexpr std::uint32_t kRunTrailer = 5;
constexpr std::uint32_t kRunGap = 3;
constexpr std::uint8_t kSpace = ' ';
constexpr std::uint8_t kLastRunTextByte = 127;

struct Kvz44State {
  KvzSubDocumentPass subDocuments;
  // Run mode, for the range being read.
  bool runMode;
  std::int32_t runCount;
  std::int32_t runLeft;
  bool pendingSpace;
  // Which queued ranges are run-coded, by queue entry.
  std::uint8_t runCoded[(kSubDocumentCapacity + 7) / 8];
};

Kvz44State* StateOf(FilterContext* context) {
  return PrivateState<Kvz44State>(context);
}

std::uint16_t ReadU16BE(FilterContext* context) {
  const std::uint16_t high = KvzReadByteOrFF(context);
  const std::uint16_t low = KvzReadByteOrFF(context);
  return static_cast<std::uint16_t>(high << 8 | low);
}

std::uint16_t U16BEAt(FilterContext* context, std::uint64_t offset) {
  KvzSkipTo(context, offset);
  return ReadU16BE(context);
}

std::uint32_t FixedLength(std::uint8_t code) {
  if (code >= kFirstFixed && code <= kLastFixed) return kFixedLengths[code - kFirstFixed];
  return 1;
}

void SkipFixedCode(FilterContext* context, std::uint8_t code) {
  const std::uint32_t length = FixedLength(code);
  if (length > 1) KvzSkipTo(context, std::uint64_t{KvzTell(context)} + length - 1);
}

bool IsRunCoded(const Kvz44State* state, std::int32_t entry) {
  if (entry < 0 || entry >= kSubDocumentCapacity) return false;
  return (state->runCoded[entry / 8] & (0x80 >> (entry % 8))) != 0;
}

void MarkRunCoded(Kvz44State* state, std::int32_t entry, bool runCoded) {
  const auto bit = static_cast<std::uint8_t>(0x80 >> (entry % 8));
  if (runCoded) {
    state->runCoded[entry / 8] |= bit;
  } else {
    state->runCoded[entry / 8] &= static_cast<std::uint8_t>(~bit);
  }
}

// Queues [start, end) clamped to `limit`; an empty range is dropped.
void QueueRange(FilterContext* context, std::uint64_t start, std::uint64_t end, std::uint64_t limit,
                bool runCoded = false) {
  end = std::min(end, limit);
  if (start >= end) return;
  if (PushSubDocument(context, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end),
                      0) == 0) {
    return;
  }
  MarkRunCoded(StateOf(context), context->queueWrite, runCoded);
}

// The next real character; the reader is left behind what was read.
bool LookAhead(FilterContext* context, ByteClass* nextClass, NextCharacter* next) {
  for (;;) {
    const int read = KvzReadByte(context);
    if (read < 0) return false;
    const auto byte = static_cast<std::uint8_t>(read);
    const ByteClass byteClass = kClasses[byte];
    *nextClass = byteClass;
    if ((byteClass & kRealCharacterBits) != 0) {
      *next = NextCharacterOfClass(byteClass);
      return true;
    }
    if (byte == kExtendedChar) {
      const std::uint8_t mark = KvzReadByteOrFF(context);
      const std::uint8_t set = KvzReadByteOrFF(context);
      std::uint32_t character = KvzReadByteOrFF(context);
      if (mark == kApostropheMark) {
        *nextClass = BYTE_JOINER;
        *next = NextCharacter::kOther;
        return true;
      }
      RemapLegacyCode(set, &character);
      *next = IsWordCode(set, character) ? NextCharacter::kLetter : NextCharacter::kOther;
      return true;
    }
    if ((byteClass & BYTE_FIXED_CODE) != 0) {
      SkipFixedCode(context, byte);
      continue;
    }
    const std::uint32_t subcodeAt = KvzTell(context);
    const std::uint8_t subcode = KvzReadByteOrFF(context);
    const std::uint16_t length = ReadU16BE(context);
    if (byte == kFieldMark && subcode == 0) {
      const std::uint8_t mark = KvzReadByteOrFF(context);
      if (mark == kFieldEndMark || mark == kSectionEndMark) {
        KvzSkipTo(context, subcodeAt);
        *next = NextCharacter::kOther;
        return true;
      }
      KvzSkipTo(context, KvzTell(context) - 1);
    }
    if (length == 0) return false;
    KvzSkipTo(context, std::uint64_t{KvzTell(context)} + length);
  }
}

bool FindNextClass(FilterContext* context, ByteClass* nextClass) {
  NextCharacter next = NextCharacter::kNone;
  return LookAhead(context, nextClass, &next);
}

void Report44Break(FilterContext* context, ByteClass byteClass) {
  ReportBreakLookingAhead(context, byteClass, FindNextClass);
}

constexpr KvzV0Reading k44Reading{LookAhead, Report44Break};

// The joiner `joiner`; in a range the look-ahead must stay below `end`. In run mode the bytes
// behind a run are no text, so a joiner that ends a run ends the word.
void Joiner(FilterContext* context, std::uint8_t joiner, ByteClass byteClass, std::uint32_t end,
            bool inRange) {
  // A joiner behind an ended word stands at the start of the next.
  const FilterWord* word = context->word;
  if ((word->flags & FILTER_WORD_COMPLETE) != 0) return Report44Break(context, byteClass);
  const Kvz44State* state = StateOf(context);
  if (inRange && state->runMode && word->byteLength > 0 &&
      (state->pendingSpace || state->runLeft == 0)) {
    EndWord(context);
    return;
  }
  KvzV0Joiner(context, joiner, byteClass, end, inRange, k44Reading);
}

void ExtendedChar(FilterContext* context, std::uint32_t end, bool inRange) {
  const std::uint8_t mark = KvzReadByteOrFF(context);
  const std::uint8_t set = KvzReadByteOrFF(context);
  std::uint32_t character = KvzReadByteOrFF(context);
  KvzReadByte(context);
  if (mark == kApostropheMark) return Joiner(context, kApostrophe, BYTE_JOINER, end, inRange);
  RemapLegacyCode(set, &character);
  if (IsWordCode(set, character)) {
    EmitCodePair(context, set, static_cast<std::uint8_t>(character), FixedLength(kExtendedChar));
  } else {
    KvzEndPendingWord(context);
  }
}

void FixedCode(FilterContext* context, std::uint8_t code, std::uint32_t end, bool inRange) {
  if (code == kExtendedChar) {
    ExtendedChar(context, end, inRange);
  } else {
    SkipFixedCode(context, code);
  }
}

void QueueFunctionRanges(FilterContext* context, std::uint8_t code, std::uint8_t subcode,
                         std::uint64_t p, std::uint64_t length, std::uint64_t limit) {
  const std::uint64_t last = p + length - 1;
  switch (code) {
    case kBoxText:
      QueueRange(context, p + 26, last, limit);
      break;
    case kFootnote: {
      const std::uint64_t entries = U16BEAt(context, p + 28);
      const std::uint64_t others = U16BEAt(context, p + 30 + 4 * entries);
      QueueRange(context, p + 32 + 4 * entries + 6 * others, last, limit);
      break;
    }
    case kFrame:
      if (subcode <= 4) {
        KvzSkipTo(context, p + 80);
        const std::uint64_t marks = KvzReadByteOrFF(context);
        std::uint64_t at = p + 81 + 8 * marks;
        for (int part = 0; part < 2 && at < limit; ++part) {
          const std::uint64_t size = U16BEAt(context, at);
          at += 2;
          if (size != 0) QueueRange(context, at, at + size, limit);
          at += size;
        }
      }
      break;
    case kRunCodedText:
      if (subcode == 0) {
        const std::uint64_t entries = U16BEAt(context, p + 3);
        QueueRange(context, p + 13 + 10 * entries, last, limit, true);
      }
      break;
    default:
      break;
  }
}

void SeparatorCode(FilterContext* context, std::uint8_t subcode, std::uint32_t end, bool inRange) {
  switch (subcode) {
    case 12:
      return Joiner(context, kHyphen, 0x401, end, inRange);
    case 13:
      return Joiner(context, kHyphen, 0x409, end, inRange);
    case 0:
    case 2:
    case 6:
    case 8:
    case 10:
    case 14:
    case 16:
    case 24:
    case 26:
      KvzEndPendingWord(context);
      return Report44Break(context, kLineBreakClass);
    case 4:
    case 5:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 28:
    case 30:
      return KvzEndPendingWord(context);
    default:
      KvzEndPendingWord(context);
      if (subcode < 32) Report44Break(context, kSoftBreakClass);
      return;
  }
}

void FieldMark(FilterContext* context, std::uint8_t subcode, std::uint8_t mark) {
  if (subcode != 0 || (mark != kFieldEndMark && mark != kSectionEndMark)) return;
  KvzEndPendingWord(context);
  Report44Break(context, mark == kFieldEndMark ? kFieldEndClass : kSectionEndClass);
}

// The function whose code byte was just read; `limit` bounds the ranges it queues.
void Function(FilterContext* context, std::uint8_t code, std::uint32_t end, bool inRange) {
  const std::uint64_t p = KvzTell(context);
  const std::uint8_t subcode = KvzReadByteOrFF(context);
  const std::uint16_t length = ReadU16BE(context);
  const std::uint8_t firstData = KvzReadByteOrFF(context);
  const std::uint64_t behind = p + length + kFunctionTail;
  const std::uint64_t limit = std::min<std::uint64_t>(behind, inRange ? end : kKvzNoRangeEnd);
  QueueFunctionRanges(context, code, subcode, p, length, limit);
  if (code == kFootnote && length <= 4) {
    KvzSkipTo(context, p + kFunctionTail);
  } else {
    KvzSkipTo(context, behind);
  }
  if (code == kSeparatorCode) SeparatorCode(context, subcode, end, inRange);
  if (code == kFieldMark) FieldMark(context, subcode, firstData);
}

void ActOnByte(FilterContext* context, std::uint8_t byte, std::uint32_t end, bool inRange) {
  const ByteClass byteClass = kClasses[byte];
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, byte);
  } else if ((byteClass & (BYTE_SEPARATOR | BYTE_ENDS_WORD)) != 0) {
    KvzEndPendingWord(context);
    Report44Break(context, byteClass);
    if ((byteClass & BYTE_FIXED_CODE) != 0) FixedCode(context, byte, end, inRange);
    if ((byteClass & BYTE_VARIABLE_CODE) != 0) Function(context, byte, end, inRange);
  } else if ((byteClass & BYTE_FIXED_CODE) != 0) {
    FixedCode(context, byte, end, inRange);
  } else if ((byteClass & BYTE_VARIABLE_CODE) != 0) {
    Function(context, byte, end, inRange);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    EmitDigit(context, byte);
  } else if ((byteClass & BYTE_JOINER) != 0) {
    Joiner(context, byte == kDashByte ? kHyphen : byte, byteClass, end, inRange);
  }
}

// True at the end of the data.
bool ReadBody(FilterContext* context) {
  return KvzReadBodyBytes(context, ActOnByte);
}

// Behind a run: the next run's length, or false when the text ends.
bool StartNextRun(FilterContext* context, std::uint32_t end) {
  Kvz44State* state = StateOf(context);
  if (end <= KvzTell(context) || end - KvzTell(context) <= kRunTrailer) return false;
  KvzSkipTo(context, std::uint64_t{KvzTell(context)} + kRunGap);
  state->pendingSpace = KvzReadByteOrFF(context) == kSpace;
  const int length = KvzReadByte(context);
  if (length < 1) return false;
  state->runLeft = length;
  ++state->runCount;
  return true;
}

// Run mode, before the next byte: the next run behind the one just read, and the space before
// it. False when the text ends.
bool PrepareRunByte(FilterContext* context, std::uint32_t end) {
  Kvz44State* state = StateOf(context);
  if (state->runLeft == 0 && !StartNextRun(context, end)) return false;
  if (state->pendingSpace) {
    state->pendingSpace = false;
    KvzEndPendingWord(context);
  }
  return true;
}

// Text up to `end`, run-coded or plain; true when the range has ended.
bool ReadRange(FilterContext* context, std::uint32_t end) {
  Kvz44State* state = StateOf(context);
  while (context->word->flags == 0) {
    if (state->runMode) {
      if (!PrepareRunByte(context, end)) break;
      // The space before the run ended a word.
      if (context->word->flags != 0) return false;
    }
    if (KvzTell(context) >= end) break;
    const int byte = KvzReadByte(context);
    if (byte < 0) break;
    if (state->runMode) {
      --state->runLeft;
      // Run-coded text holds only 7-bit characters.
      if (byte > kLastRunTextByte) continue;
    }
    ActOnByte(context, static_cast<std::uint8_t>(byte), end, true);
  }
  if (context->word->flags != 0) return false;
  KvzEndPendingWord(context);
  return true;
}

// A range just opened: a run-coded one starts with its first run length (the end of the data
// there ends the sub-document pass); a length below 1 ends the range at once.
bool OpenRange(FilterContext* context, std::uint32_t* end) {
  Kvz44State* state = StateOf(context);
  state->runMode = IsRunCoded(state, context->queueRead);
  state->pendingSpace = false;
  state->runLeft = 0;
  if (!state->runMode) return true;
  const int length = KvzReadByte(context);
  if (length < 0) return false;
  state->runCount = 1;
  state->runLeft = length;
  if (length < 1) *end = KvzTell(context);
  return true;
}

int Kvz44Open(FilterContext* context) {
  ResetFilterState(context);
  if ((context->unitFlags & UNIT_BODY) != 0) context->filterFlags |= KVZ_PASS_BODY;
  KvzPrefixHeader header{};
  if (!ReadKvzPrefixHeader(context, &header)) return FILTER_UNREADABLE_HEADER;
  if (KvzStreamSize(context) < header.documentArea) return FILTER_UNREADABLE;
  if (!KvzSeek(context, header.documentArea)) return FILTER_UNREADABLE_HEADER;
  auto* state = static_cast<Kvz44State*>(AllocatePrivateState(context, sizeof(Kvz44State)));
  if (state == nullptr) return FILTER_UNREADABLE;
  return FILTER_OPENED;
}

void Kvz44Close(FilterContext* context) {
  FreePrivateState(context);
}

void Kvz44Main(FilterContext* context) {
  FilterWord* word = context->word;
  KvzClearWord(word);
  while (word->flags == 0) {
    if (KvzNoPassLeft(context)) return;
    if ((context->filterFlags & KVZ_PASS_SUBDOCUMENTS) != 0) {
      KvzReadSubDocuments(context, &StateOf(context)->subDocuments, ReadRange, Report44Break,
                          OpenRange);
    } else if (ReadBody(context)) {
      KvzEndBodyPass(context);
    }
  }
}

}  // namespace

const FilterCallbacks kKvz44Filter = {Kvz44Open, Kvz44Close, Kvz44Main};
