// Generation-5 text: bytes classified through kKvzV0Classes, function codes skipped or read for
// their breaks and sub-documents.
#include "kvz_v0_text.h"

#include <algorithm>

#include "common/buffered_stream.h"
#include "kvz_passes.h"
#include "kvz_v0_classes.h"
#include "prefix_header.h"

namespace {

constexpr std::uint8_t kHyphen = '-';
constexpr std::uint8_t kSoftBreak = 0xD4;
constexpr std::uint8_t kFieldMark = 0xDE;
constexpr std::uint8_t kFieldEndSubcode = 0x31;
constexpr std::uint8_t kSectionEndSubcode = 0x34;
constexpr ByteClass kFieldEndClass = BYTE_FIELD_END;
constexpr ByteClass kSectionEndClass = BYTE_SECTION_END;
// The length field and the trailer around a variable function's data.
constexpr std::uint32_t kFunctionTail = 3;

bool IsHyphenCode(std::uint8_t byte) {
  return byte >= kKvzV0FirstHyphen && byte <= kKvzV0LastHyphen;
}

// Reads the extended character's character, set and closing byte.
void KvzV0ExtendedChar(FilterContext* context) {
  // The character comes before its set in the stream, but RemapLegacyCode needs both, so both are
  // read first. The closing byte must be consumed too, or it would be taken as the start of
  // another extended character.
  std::uint32_t character = KvzReadByteOrFF(context);
  const std::uint8_t set = KvzReadByteOrFF(context);
  KvzReadByte(context);
  RemapLegacyCode(set, &character);
  if (IsWordCode(set, character)) {
    EmitCodePair(context, set, static_cast<std::uint8_t>(character), 4);
  } else {
    KvzEndPendingWord(context);
  }
}

void FixedCode(FilterContext* context, std::uint8_t code) {
  if (code == kKvzV0ExtendedChar) {
    KvzV0ExtendedChar(context);
  } else {
    KvzV0SkipFixedCode(context, code);
  }
}

// After a separator: the code behind the byte is still to be handled.
void CodeAfterSeparator(FilterContext* context, std::uint8_t byte, ByteClass byteClass,
                        std::uint32_t limit) {
  // A byte's class can hold a break and a code at once. Without this step the code's remaining
  // bytes would be read as text after the break.
  if ((byteClass & BYTE_FIXED_CODE) != 0) {
    FixedCode(context, byte);
  } else if ((byteClass & BYTE_VARIABLE_CODE) != 0) {
    KvzV0Function(context, byte, limit, kKvzV0Reading);
  }
}

// Queues [start, end) clamped to `limit`; an empty range is dropped.
void QueueRange(FilterContext* context, std::uint64_t start, std::uint64_t end,
                std::uint64_t limit) {
  // Offsets are 64-bit so that sums with lengths from the file cannot wrap. The limit comes from a
  // 32-bit bound, so the clamped values fit the casts below.
  end = std::min(end, limit);
  if (start >= end) return;
  PushSubDocument(context, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end), 0);
}

std::uint16_t U16At(FilterContext* context, std::uint64_t offset) {
  // Moves the reader and does not put it back; KvzV0Function seeks to its final position after the
  // ranges are queued.
  KvzSkipTo(context, offset);
  return ReadU16LE(context);
}

std::uint8_t ByteAt(FilterContext* context, std::uint64_t offset) {
  KvzSkipTo(context, offset);
  return KvzReadByteOrFF(context);
}

// The sub-document ranges of the functions that hold them. P is the offset behind the code
// byte; the function ends at P + L + 3.
void QueueFunctionRanges(FilterContext* context, std::uint8_t code, std::uint8_t subcode,
                         std::uint64_t p, std::uint64_t length, std::uint64_t limit) {
  // With P = 100 and L = 10 the function ends at 113, and its four trailer bytes start at 109 = P
  // + L - 1. A length of 0 puts this before P, so the ranges that end here come out empty and are
  // dropped.
  const std::uint64_t last = p + length - 1;  // the function's data ends before its trailer
  switch (code) {
    case 0xD5:
      QueueRange(context, p + 21, last, limit);
      break;
    case 0xD6:
      if (subcode != 0) {
        QueueRange(context, p + 10, last, limit);
      } else {
        // The byte at P + 6 moves the start by two bytes for each unit: a value of 3 gives P + 24.
        QueueRange(context, p + 18 + 2 * static_cast<std::uint64_t>(ByteAt(context, p + 6)), last,
                   limit);
      }
      break;
    case 0xD9:
      if (subcode == 2) QueueRange(context, p + 6, last, limit);
      break;
    case 0xDA:
      if (subcode <= 4) {
        // Splits the data into two neighbouring ranges. With L = 500 and a stored size of 30 they
        // are [P + 120, P + 150) and [P + 150, P + 499). An oversized value, say 300 with L = 200,
        // is cut to 200: the first range then stops at P + 199, and the second starts beyond its
        // end and is dropped.
        const std::uint64_t caption = std::min<std::uint64_t>(U16At(context, p + 118), length);
        QueueRange(context, p + 120, p + 120 + caption, std::min(last, limit));
        QueueRange(context, p + 120 + caption, last, limit);
      }
      break;
    case 0xDF:
      if (subcode == 0) {
        const std::uint16_t size = U16At(context, p + 9);
        // This range ends by its own stored size and not at the trailer, so the limit alone keeps
        // it inside the function.
        if (size != 0) QueueRange(context, p + 11, p + 11 + size, limit);
      }
      break;
    default:
      break;
  }
}

bool HoldsSubDocuments(std::uint8_t code) {
  return code == 0xD5 || code == 0xD6 || code == 0xD9 || code == 0xDA || code == 0xDF;
}

// The soft break: a word goes on across it when a letter, digit or joiner follows.
void SoftBreak(FilterContext* context, std::uint8_t subcode, const KvzV0Reading& reading) {
  // Other subcodes leave the pending word untouched and report nothing.
  if (subcode > 1) return;
  const ByteClass byteClass = subcode == 1 ? BYTE_LINE_END : BYTE_UNTESTED_8;
  if (context->word->byteLength > 0) {
    const std::uint32_t position = KvzTell(context);
    ByteClass nextClass = 0;
    NextCharacter next = NextCharacter::kNone;
    const bool found = reading.lookAhead(context, &nextClass, &next);
    // The look-ahead leaves the reader behind whatever it read, so the position is restored before
    // either outcome; otherwise the characters it saw would be lost from the text.
    KvzSkipTo(context, position);
    const bool continues = next == NextCharacter::kLetter || next == NextCharacter::kDigit ||
                           (nextClass & BYTE_JOINER) != 0;
    // `found` has to be tested as well, because the look-ahead stores the class of each code it
    // passes and may leave one behind even when it finds no character.
    if (found && continues) return;
    EndWord(context);
  }
  reading.report(context, byteClass);
}

void FieldMark(FilterContext* context, std::uint8_t subcode, const KvzV0Reading& reading) {
  // Other subcodes are no marks: they neither end the word nor report a break. KvzV0Function has
  // already moved past the whole function, so a look-ahead from the report starts at the text
  // behind it.
  if (subcode != kFieldEndSubcode && subcode != kSectionEndSubcode) return;
  KvzEndPendingWord(context);
  reading.report(context, subcode == kFieldEndSubcode ? kFieldEndClass : kSectionEndClass);
}

// Acts on one byte of text by its class.
void ActOnByte(FilterContext* context, std::uint8_t byte, std::uint32_t end, bool inRange) {
  const ByteClass byteClass = kKvzV0Classes[byte];
  const std::uint32_t limit = inRange ? end : kKvzNoRangeEnd;
  // Class bits can be combined, so the order of the tests decides. A separator that is also a code
  // must reach its own branch before the plain code branches, or its break would go unreported. A
  // byte with none of the tested bits is dropped.
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, byte);
  } else if ((byteClass & (BYTE_SEPARATOR | BYTE_ENDS_WORD)) != 0) {
    KvzEndPendingWord(context);
    KvzV0ReportBreak(context, byteClass);
    CodeAfterSeparator(context, byte, byteClass, limit);
  } else if ((byteClass & BYTE_FIXED_CODE) != 0) {
    FixedCode(context, byte);
  } else if ((byteClass & BYTE_VARIABLE_CODE) != 0) {
    KvzV0Function(context, byte, limit, kKvzV0Reading);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    EmitDigit(context, byte);
  } else if ((byteClass & BYTE_JOINER) != 0) {
    KvzV0Joiner(context, IsHyphenCode(byte) ? kHyphen : byte, byteClass, end, inRange,
                kKvzV0Reading);
  }
}

// Fits the look-ahead to the callback that ReportBreakLookingAhead takes, which wants the class
// alone.
bool FindNextClass(FilterContext* context, ByteClass* nextClass) {
  NextCharacter next = NextCharacter::kNone;
  return KvzV0LookAhead(context, nextClass, &next);
}

}  // namespace

const KvzV0Reading kKvzV0Reading{KvzV0LookAhead, KvzV0ReportBreak};

bool KvzV0ReadBody(FilterContext* context) {
  // The body is read with no range end and `inRange` false, so a 0 byte is handled by its class
  // here, while in KvzV0ReadRange it ends the range.
  return KvzReadBodyBytes(context, ActOnByte);
}

bool KvzV0ReadRange(FilterContext* context, std::uint32_t end) {
  while (context->word->flags == 0) {
    // Tested as "at or past" because a function code is skipped by its stored length, which can
    // carry the reader beyond `end`.
    if (KvzTell(context) >= end) {
      KvzEndPendingWord(context);
      return true;
    }
    const int byte = KvzReadByte(context);
    if (byte < 0) {
      KvzEndPendingWord(context);
      return true;
    }
    // A 0 byte finishes the range even when bytes remain before `end`; these are not read. Its
    // break is reported after the pending word has been ended.
    if (byte == 0) {
      KvzEndPendingWord(context);
      KvzV0ReportBreak(context, kKvzV0Classes[0]);
      return true;
    }
    ActOnByte(context, static_cast<std::uint8_t>(byte), end, true);
  }
  return false;
}

void KvzV0Function(FilterContext* context, std::uint8_t code, std::uint32_t limit,
                   const KvzV0Reading& reading) {
  const std::uint64_t p = KvzTell(context);
  const std::uint8_t subcode = KvzReadByteOrFF(context);
  const std::uint16_t length = ReadU16LE(context);
  // P is the subcode's offset; one subcode byte and two length bytes come before the L bytes,
  // hence the 3. With P = 100 and L = 10, reading resumes at 113.
  const std::uint64_t behind = p + length + kFunctionTail;
  if (code == kSoftBreak) {
    KvzSkipTo(context, behind);
    SoftBreak(context, subcode, reading);
  } else if (HoldsSubDocuments(code)) {
    // The ranges are queued before the final skip, since finding them may move the reader within
    // the function.
    QueueFunctionRanges(context, code, subcode, p, length, std::min<std::uint64_t>(behind, limit));
    const bool shortFootnote = code == 0xD6 && subcode == 0 && length < 5;
    // For code 0xD6 with subcode 0 and a length below 5, the reader stops right behind the length
    // field, so the bytes there are read as text. With P = 100 and L = 4 it goes on at 103, not at
    // 107.
    KvzSkipTo(context, shortFootnote ? p + kFunctionTail : behind);
  } else if (code == kFieldMark) {
    KvzSkipTo(context, behind);
    FieldMark(context, subcode, reading);
  } else {
    KvzSkipTo(context, behind);
  }
}

void KvzV0SkipFixedCode(FilterContext* context, std::uint8_t code) {
  const std::uint32_t length = KvzV0CodeLength(code);
  // The length counts the code byte, which is already consumed: a length of 4 skips 3 more bytes.
  // Lengths of 0 and 1 must not get here, as 0 would step back onto the code byte and read it
  // again.
  if (length > 1) KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + length - 1);
}

void KvzV0Joiner(FilterContext* context, std::uint8_t joiner, ByteClass byteClass,
                 std::uint32_t end, bool inRange, const KvzV0Reading& reading) {
  if (context->word->byteLength == 0) {
    reading.report(context, byteClass);
    return;
  }
  const std::uint32_t behind = KvzTell(context);
  ByteClass nextClass = 0;
  NextCharacter next = NextCharacter::kNone;
  const bool found = reading.lookAhead(context, &nextClass, &next);
  // Has to be worked out before the reader goes back. With `end` 200, a character at 199 leaves
  // the reader at 200 and counts as inside; one at 200 leaves it at 201 and counts as past the
  // end.
  const bool passedEnd = inRange && KvzTell(context) > end;
  KvzSkipTo(context, behind);
  if (inRange && (!found || passedEnd)) {
    EndWord(context);
    return;
  }
  // Outside a range, finding nothing is no special case: the joiner rule is given kNone and
  // decides.
  ApplyJoinerRule(context, joiner, byteClass, found ? next : NextCharacter::kNone, reading.report);
}

// Does not restore the position, so callers that go on reading must save it first. KvzV0Joiner
// also uses the position left behind to see whether the character lay beyond its range.
bool KvzV0LookAhead(FilterContext* context, ByteClass* nextClass, NextCharacter* next) {
  for (;;) {
    const int read = KvzReadByte(context);
    if (read < 0) return false;
    const auto byte = static_cast<std::uint8_t>(read);
    const ByteClass byteClass = kKvzV0Classes[byte];
    *nextClass = byteClass;
    if ((byteClass & kRealCharacterBits) != 0) {
      *next = NextCharacterOfClass(byteClass);
      return true;
    }
    // Comes before KvzV0PassCode, which would skip this code as a fixed-length one and miss its
    // character. The same remapping and word test as in KvzV0ExtendedChar keep the look-ahead in
    // step with what reading will emit. The closing byte is left unread.
    if (byte == kKvzV0ExtendedChar) {
      std::uint32_t character = KvzReadByteOrFF(context);
      const std::uint8_t set = KvzReadByteOrFF(context);
      RemapLegacyCode(set, &character);
      *next = IsWordCode(set, character) ? NextCharacter::kLetter : NextCharacter::kOther;
      return true;
    }
    switch (KvzV0PassCode(context, byte, byteClass)) {
      case KvzPassedCode::kPassed:
        continue;
      case KvzPassedCode::kMark:
        *next = NextCharacter::kOther;
        return true;
      case KvzPassedCode::kNoCharacter:
        // Callers treat this like the end of the data: a soft break ends the pending word, and a
        // joiner in a range ends it without a break.
        return false;
    }
  }
}

KvzPassedCode KvzV0PassCode(FilterContext* context, std::uint8_t code, ByteClass codeClass) {
  if ((codeClass & BYTE_FIXED_CODE) != 0) {
    KvzV0SkipFixedCode(context, code);
    return KvzPassedCode::kPassed;
  }
  const std::uint8_t subcode = KvzReadByteOrFF(context);
  if (code == kFieldMark && (subcode == kFieldEndSubcode || subcode == kSectionEndSubcode)) {
    // Only the subcode has been read at this point, so one byte back puts the reader on it again.
    KvzSkipTo(context, KvzTell(context) - 1);
    return KvzPassedCode::kMark;
  }
  const std::uint16_t length = ReadU16LE(context);
  // A length of 0 stops the look-ahead here, whereas KvzV0Function accepts it and moves just past
  // the length field.
  if (length == 0) return KvzPassedCode::kNoCharacter;
  // The subcode and length are already consumed, so adding the length alone reaches the same end
  // as P + L + 3 in KvzV0Function.
  KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + length);
  return KvzPassedCode::kPassed;
}

void KvzV0ReportBreak(FilterContext* context, ByteClass byteClass) {
  ReportBreakLookingAhead(context, byteClass, FindNextClass);
}
