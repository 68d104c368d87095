// Prefix-header documents of file type 58: generation-5 codes, function codes, sub-documents and
// summary packet, with double-byte JIS text. A byte from 0x21 to 0x7E and the byte after it are
// one character (lead, trail):
//
//   lead 0x21       the trail byte itself, a plain code
//   lead 0x22       set 0x0B, character trail - 0x21
//   lead 0x23-0x7E  set (lead >> 1) + (lead & 1) + 0x12; character trail - 0x21 for an odd lead,
//                   trail - 0x21 + 94 for an even one
//
// so each pair of JIS rows forms one set of 188 characters, sets 0x24 to 0x51. Any other byte is
// a generation-5 code.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "api/word_records.h"
#include "kvz_v0_classes.h"
#include "kvz_v0_document.h"
#include "kvz_v0_text.h"
#include "legacy_filters.h"
#include "prefix_header.h"

namespace {

using Field = DocumentFieldId;

constexpr std::uint8_t kFirstJis = 0x21;
constexpr std::uint8_t kLastJis = 0x7E;
constexpr std::uint8_t kPlainLead = 0x21;
constexpr std::uint8_t kKanaLead = 0x22;
constexpr std::uint8_t kKanaSet = 0x0B;
constexpr std::uint8_t kFirstRowSet = 0x12;
constexpr std::uint8_t kRowLength = 94;
constexpr std::uint8_t kHyphen = '-';
// A JIS character, as this filter classes it.
constexpr ByteClass kDoubleByteCode = BYTE_FILTER_SPECIFIC;
constexpr ByteClass kScriptChecked = BYTE_DIGIT | BYTE_LETTER | BYTE_JOINER | kDoubleByteCode;
constexpr std::uint32_t kExtendedCharSize = 4;

constexpr Field kSummaryFields[] = {Field::CREATION_DATE, Field::DESCRIPTIVE_NAME, Field::SUBJECT,
                                    Field::AUTHOR,        Field::TYPIST,           Field::ABSTRACT};
// The descriptive name is read for at most this many bytes.
constexpr std::uint32_t kNameLength = 68;

// One code as read: a single byte, or a JIS pair.
struct Code {
  FilterCharCode value;  // the byte, or set and character
  ByteClass byteClass;
  std::uint8_t size;  // bytes read
};

// The pair's code; a lead of 0x21 gives the trail as a plain code of its own class.
Code JisCode(std::uint8_t lead, std::uint8_t trail) {
  if (lead == kPlainLead) return Code{trail, kKvzV0Classes[trail], 2};
  if (lead == kKanaLead) {
    return Code{MakeFilterCode(kKanaSet, static_cast<std::uint8_t>(trail - kFirstJis)),
                kDoubleByteCode, 2};
  }
  const auto set = static_cast<std::uint8_t>((lead >> 1) + (lead & 1) + kFirstRowSet);
  std::uint8_t character = static_cast<std::uint8_t>(trail - kFirstJis);
  if ((lead & 1) == 0) character = static_cast<std::uint8_t>(character + kRowLength);
  return Code{MakeFilterCode(set, character), kDoubleByteCode, 2};
}

// The next code; false at the end of the data.
bool ReadCode(FilterContext* context, Code* code) {
  const int lead = KvzReadByte(context);
  if (lead < 0) return false;
  const auto byte = static_cast<std::uint8_t>(lead);
  if (byte >= kFirstJis && byte <= kLastJis) {
    const int trail = KvzReadByte(context);
    if (trail >= 0) {
      *code = JisCode(byte, static_cast<std::uint8_t>(trail));
      return true;
    }
  }
  *code = Code{byte, kKvzV0Classes[byte], 1};
  return true;
}

bool IsWordPair(FilterCharCode value) {
  std::uint32_t character = FilterCodeCharacter(value);
  RemapLegacyCode(FilterCodeSet(value), &character);
  return IsWordCode(FilterCodeSet(value), character);
}

// The next real character over codes read as JIS text, as the generation-5 look-ahead finds
// it; the reader is left behind what was read.
bool LookAhead(FilterContext* context, ByteClass* nextClass, NextCharacter* next) {
  for (;;) {
    Code code{};
    if (!ReadCode(context, &code)) return false;
    *nextClass = code.byteClass;
    if (code.byteClass == kDoubleByteCode) {
      *next = IsWordPair(code.value) ? NextCharacter::kLetter : NextCharacter::kOther;
      return true;
    }
    if ((code.byteClass & kRealCharacterBits) != 0) {
      *next = NextCharacterOfClass(code.byteClass);
      return true;
    }
    const auto byte = static_cast<std::uint8_t>(code.value);
    if (byte == kKvzV0ExtendedChar) {
      std::uint32_t character = KvzReadByteOrFF(context);
      const std::uint8_t set = KvzReadByteOrFF(context);
      RemapLegacyCode(set, &character);
      *next = IsWordCode(set, character) ? NextCharacter::kLetter : NextCharacter::kOther;
      return true;
    }
    switch (KvzV0PassCode(context, byte, code.byteClass)) {
      case KvzPassedCode::kPassed:
        continue;
      case KvzPassedCode::kMark:
        *next = NextCharacter::kOther;
        return true;
      case KvzPassedCode::kNoCharacter:
        return false;
    }
  }
}

bool FindNextClass(FilterContext* context, ByteClass* nextClass) {
  NextCharacter next = NextCharacter::kNone;
  return LookAhead(context, nextClass, &next);
}

void ReportJisBreak(FilterContext* context, ByteClass byteClass) {
  ReportBreakLookingAhead(context, byteClass, FindNextClass);
}

constexpr KvzV0Reading kJisReading{LookAhead, ReportJisBreak};

// A word of another script ends before the code, which is read again.
bool ScriptChanged(FilterContext* context, FilterCharCode scriptCode, std::uint32_t size) {
  std::uint32_t rejected = 0;
  CheckScriptChange(context, static_cast<std::int16_t>(-static_cast<std::int32_t>(size)),
                    scriptCode, &rejected);
  if (rejected == 0) return false;
  KvzEndPendingWord(context);
  ReportJisBreak(context, BYTE_SEPARATOR);
  return true;
}

void ExtendedChar(FilterContext* context) {
  std::uint32_t character = KvzReadByteOrFF(context);
  const std::uint8_t set = KvzReadByteOrFF(context);
  KvzReadByte(context);
  // The script of the code byte itself decides.
  if (ScriptChanged(context, kKvzV0ExtendedChar, kExtendedCharSize)) return;
  RemapLegacyCode(set, &character);
  if (IsWordCode(set, character)) {
    EmitCodePair(context, set, static_cast<std::uint8_t>(character), kExtendedCharSize);
  } else {
    KvzEndPendingWord(context);
  }
}

void FixedCode(FilterContext* context, std::uint8_t code) {
  if (code == kKvzV0ExtendedChar) {
    ExtendedChar(context);
  } else {
    KvzV0SkipFixedCode(context, code);
  }
}

// A single-byte code, or the plain code of a pair, by its class. A plain pair stands for its
// character alone: only letters, digits, joiners and separators act, and a separator handles
// the code it also is.
void ActOnPlainCode(FilterContext* context, const Code& code, std::uint32_t end, bool inRange) {
  const auto byte = static_cast<std::uint8_t>(code.value);
  const ByteClass byteClass = code.byteClass;
  const std::uint32_t limit = inRange ? end : kKvzNoRangeEnd;
  const bool single = code.size == 1;
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, byte);
    if (context->word->byteLength == 1) context->word->position = KvzTell(context) - code.size;
  } else if ((byteClass & (BYTE_SEPARATOR | BYTE_ENDS_WORD)) != 0) {
    KvzEndPendingWord(context);
    ReportJisBreak(context, byteClass);
    if ((byteClass & BYTE_FIXED_CODE) != 0) FixedCode(context, byte);
    if ((byteClass & BYTE_VARIABLE_CODE) != 0) KvzV0Function(context, byte, limit, kJisReading);
  } else if (single && (byteClass & BYTE_FIXED_CODE) != 0) {
    FixedCode(context, byte);
  } else if (single && (byteClass & BYTE_VARIABLE_CODE) != 0) {
    KvzV0Function(context, byte, limit, kJisReading);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    // Digits of double-byte text are kept like any other.
    EmitDigit(context, byte);
  } else if ((byteClass & BYTE_JOINER) != 0) {
    const bool hyphen = byte >= kKvzV0FirstHyphen && byte <= kKvzV0LastHyphen;
    KvzV0Joiner(context, hyphen ? kHyphen : byte, byteClass, end, inRange, kJisReading);
  }
}

void ActOnCode(FilterContext* context, const Code& code, std::uint32_t end, bool inRange) {
  if ((code.byteClass & kScriptChecked) != 0 && ScriptChanged(context, code.value, code.size)) {
    return;
  }
  if (code.byteClass != kDoubleByteCode) return ActOnPlainCode(context, code, end, inRange);
  std::uint32_t character = FilterCodeCharacter(code.value);
  const std::uint8_t set = FilterCodeSet(code.value);
  RemapLegacyCode(set, &character);
  if (IsWordCode(set, character)) {
    EmitCodePair(context, set, static_cast<std::uint8_t>(character), code.size);
  } else {
    KvzEndPendingWord(context);
  }
}

// True at the end of the data.
bool ReadJisBody(FilterContext* context) {
  while (context->word->flags == 0 && !KvzSubDocumentsDue(context)) {
    Code code{};
    if (!ReadCode(context, &code)) {
      KvzEndPendingWord(context);
      return true;
    }
    ActOnCode(context, code, kKvzNoRangeEnd, false);
  }
  return false;
}

// True when the range has ended: at `end`, at a code 0 or at the end of the data.
bool ReadJisRange(FilterContext* context, std::uint32_t end) {
  while (context->word->flags == 0) {
    Code code{};
    if (KvzTell(context) >= end || !ReadCode(context, &code)) {
      KvzEndPendingWord(context);
      return true;
    }
    if (code.value == 0) {
      KvzEndPendingWord(context);
      ReportJisBreak(context, kKvzV0Classes[0]);
      return true;
    }
    ActOnCode(context, code, end, true);
  }
  return false;
}

// Every field goes on where the one before it stopped; the creation date is read as words.
bool NextSummaryField(FilterContext* context, KvzV0Summary* summary) {
  if (++summary->fieldIndex >= static_cast<int>(std::size(kSummaryFields))) return false;
  const Field field = kSummaryFields[summary->fieldIndex];
  context->word->fieldId = static_cast<std::uint32_t>(field);
  if (field == Field::CREATION_DATE) KvzSkipTo(context, summary->packet.start);
  summary->fieldEnd = summary->packet.end;
  if (field == Field::DESCRIPTIVE_NAME) {
    summary->fieldEnd = std::min(summary->packet.end, KvzTell(context) + kNameLength);
  }
  return true;
}

constexpr KvzV0DocumentText kText{NextSummaryField, ReadJisRange, ReadJisBody, ReportJisBreak};

void Kvz58Main(FilterContext* context) {
  KvzV0DocumentMain(context, kText);
}

}  // namespace

const FilterCallbacks kKvz58Filter = {KvzV0OpenDocument, KvzV0CloseDocument, Kvz58Main};
