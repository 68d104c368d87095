// Generation-6 function codes, fixed codes and packets: the breaks they make, the index packets
// they queue as sub-documents, and deleted text skipped.
#include <algorithm>
#include <cstddef>

#include "common/buffered_stream.h"
#include "kvz_passes.h"
#include "kvz_v0_text.h"
#include "kvz_v6_codes.h"
#include "kvz_v6_text.h"
#include "prefix_header.h"

namespace kvz_v6 {
namespace {

// Total lengths of the fixed codes 0xF0-0xFF.
constexpr std::uint8_t kFixedLengths[] = {4, 5, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 6, 6, 6, 6};

}  // namespace

// Start is the offset of the code byte, so a total of 20 at 100 gives 120. A total smaller than
// the function's own head is raised to the head, so a damaged length still moves the reader
// forward. The sum is 64-bit because start plus total could wrap in 32 bits; KvzSkipTo clamps it
// afterwards.
std::uint64_t FunctionEnd(std::uint32_t start, std::uint16_t total) {
  return static_cast<std::uint64_t>(start) + std::max<std::uint32_t>(total, kFunctionHead);
}

// The reader must already be behind the code byte, hence the minus one: 0xF0 has length 4, so 3
// more bytes are passed. Callers test IsFixed first, since any other code would index outside the
// table.
void SkipFixed(FilterContext* context, std::uint16_t code) {
  const std::uint32_t length = kFixedLengths[code - kFirstFixed];
  KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + length - 1);
}

namespace {

// Entered behind the code byte, so the function starts one byte back. The subcode is read and
// dropped to reach the length.
void SkipFunctionBody(FilterContext* context) {
  const std::uint32_t start = KvzTell(context) - 1;
  KvzReadByte(context);
  KvzSkipTo(context, FunctionEnd(start, ReadU16LE(context)));
}

// Skips deleted text up to the end of its group.
void KvzV6SkipDeleted(FilterContext* context) {
  Code code{};
  // The script check is off because deleted characters must not be compared with the pending word
  // or split it. Functions in here are skipped by length, so they make no breaks and queue no
  // packets. Running out of data also ends the skip.
  while (KvzV6NextCode(context, &code, false)) {
    // A double-byte character is passed over whatever its value.
    if (code.length != 1) continue;
    // Groups are not counted: a second start group inside is passed over, and the first end group
    // finishes the skip.
    if (code.code == kDeletedGroup) {
      const std::uint8_t group = KvzReadByteOrFF(context);
      KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + kDeletedGroupTail);
      if (group == kDeletedGroupEnd) return;
    } else if (IsFixed(code.code)) {
      SkipFixed(context, code.code);
    } else if (IsFunction(code.code)) {
      SkipFunctionBody(context);
    }
  }
}

// Tests and sets the packet's bit in one step. Packet 10 is bit 2 of byte 1. The number must be
// below kKvzV6PacketNumbers, which QueuePacket checks before the call.
bool PacketQueued(KvzV6Text* text, std::uint32_t number) {
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << (number % 8));
  const bool queued = (text->queuedPackets[number / 8] & bit) != 0;
  text->queuedPackets[number / 8] |= bit;
  return queued;
}

// Queues the text of packet `number` once.
void QueuePacket(FilterContext* context, std::uint32_t number) {
  // The bit is set before the packet is looked at, so a packet without usable text is not tried
  // again either. The lookup moves the stream, so callers must reposition the reader afterwards.
  if (number >= kKvzV6PacketNumbers || PacketQueued(KvzV6TextOf(context), number)) return;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  if (KvzV6PacketText(context, number, &start, &end)) PushSubDocument(context, start, end, 0);
}

// Entry numbers come straight from the text, so the entry is checked against the document area
// before its offset is used. The stream is left somewhere in the index.
bool ReadEntry(FilterContext* context, std::uint32_t number, KvzV6Entry* entry) {
  return ReadKvzV6Entry(context, context->limits[kKvzIndexAreaLimit], number, entry) &&
         KvzV6EntryValid(*entry, context->limits[kKvzDocumentAreaLimit]);
}

void FollowReference(FilterContext* context, std::uint32_t number) {
  // The entry must have both the reference type and the reference flag. Its data then holds the
  // number of the packet that has the text, and that one is queued instead of the entry itself.
  KvzV6Entry entry{};
  if (!ReadEntry(context, number, &entry) || entry.type != KVZ_V6_SUBDOCUMENT_REFERENCE ||
      (entry.flags & KVZ_V6_REFERENCE) == 0 ||
      !KvzSeek(context, entry.dataOffset + kPacketValueAt)) {
    return;
  }
  QueuePacket(context, ReadU16LE(context));
}

// A footnote or endnote: the packet named behind the function's head.
void QueueNote(FilterContext* context) {
  KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + kNoteNumberSkip);
  const std::uint16_t number = ReadU16LE(context);
  KvzV6Entry entry{};
  // Unlike FollowReference, this queues the named packet itself, and does so when its type is
  // sub-document text.
  if (ReadEntry(context, number, &entry) && entry.type == KVZ_V6_SUBDOCUMENT_TEXT) {
    QueuePacket(context, number);
  }
}

void EndOfLine(FilterContext* context, std::uint8_t subcode) {
  // Subcodes beyond the class table make no break and leave the pending word alone.
  if (subcode >= std::size(kEndOfLineClasses)) return;
  const ByteClass byteClass = kEndOfLineClasses[subcode];
  // The word is closed before the break is reported, so that the break comes behind it.
  if ((byteClass & BYTE_SEPARATOR) != 0) {
    KvzEndPendingWord(context);
    KvzV6ReportBreak(context, byteClass);
    return;
  }
  // Soft line ends: the word goes on across them.
  FilterWord* word = context->word;
  KvzV6ReportBreak(context, byteClass);
  // The read loops stop as soon as the word's flags are set. Clearing them, with the reported
  // breaks, lets a word that already has bytes continue on the next line. With no pending word the
  // flags stay, and the break is delivered by itself.
  if (word->byteLength > 0) {
    word->flags = 0;
    word->reportedBreaks = 0;
  }
}

void PacketList(FilterContext* context) {
  KvzReadByte(context);
  const std::uint16_t total = ReadU16LE(context);
  // A list with no body, or one as long as the stream, cannot be stepped over, so reading moves to
  // the end of the data.
  if (total <= kFunctionHead || total >= KvzStreamSize(context)) {
    KvzSkipTo(context, KvzStreamSize(context));
    return;
  }
  // The head has been read by now, so adding the total less the head gives the function's end.
  const std::uint64_t end = static_cast<std::uint64_t>(KvzTell(context)) + total - kFunctionHead;
  KvzReadByte(context);
  const std::uint16_t count = ReadU16LE(context);
  KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + kNoteNumberSkip);
  constexpr int kTaken = 3;
  std::uint16_t numbers[kTaken] = {};
  // The count is one more than the numbers taken, up to three: a count of 1 gives none, 3 gives
  // two and 9 gives three.
  const int taken = std::min<int>(kTaken, count > 0 ? count - 1 : 0);
  // The numbers are all read before the first lookup, because ReadEntry moves the stream into the
  // index.
  for (int i = 0; i < taken; ++i) numbers[i] = ReadU16LE(context);
  for (int i = 0; i < taken; ++i) {
    KvzV6Entry entry{};
    if (ReadEntry(context, numbers[i], &entry) && entry.type == KVZ_V6_SUBDOCUMENT_TEXT) {
      QueuePacket(context, numbers[i]);
    }
  }
  KvzSkipTo(context, end);
}

}  // namespace
}  // namespace kvz_v6

using namespace kvz_v6;

void KvzV6FixedCode(FilterContext* context, std::uint8_t code) {
  if (code == kExtendedChar) {
    const std::uint8_t character = KvzReadByteOrFF(context);
    const std::uint8_t set = KvzReadByteOrFF(context);
    // The closing byte is consumed but not compared with the opening code.
    KvzReadByte(context);
    KvzV6ExtendedChar(context, set, character, kExtendedCharLength);
  } else if (code == kDeletedGroup) {
    const std::uint8_t group = KvzReadByteOrFF(context);
    KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + kDeletedGroupTail);
    // An end group met without its start is simply stepped over.
    if (group == kDeletedGroupStart) KvzV6SkipDeleted(context);
  } else if (IsFixed(code)) {
    SkipFixed(context, code);
  }
}

void KvzV6ExtendedChar(FilterContext* context, std::uint8_t set, std::uint8_t character,
                       std::uint32_t back) {
  // Set 0 holds the ordinary one-byte codes, so the character goes through the same class table as
  // plain text. Classes not listed here have no effect, and the pending word stays open.
  if (set == 0) {
    const ByteClass byteClass = KvzV6ClassOf(character);
    if ((byteClass & BYTE_LETTER) != 0) {
      EmitByte(context, character);
    } else if ((byteClass & BYTE_SEPARATOR) != 0) {
      KvzEndPendingWord(context);
      KvzV6ReportBreak(context, byteClass);
      // A character in a separator class may also be a function or fixed code, whose data must
      // then be consumed too.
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
    // Any other character outside the word sets ends the word without reporting a break.
    KvzEndPendingWord(context);
  }
}

void KvzV6Function(FilterContext* context, std::uint8_t code) {
  const std::uint32_t start = KvzTell(context) - 1;
  const std::uint8_t subcode = KvzReadByteOrFF(context);
  if (code == kPacketList) {
    // PacketList reads the subcode itself, so the reader goes back to just behind the code byte.
    KvzSkipTo(context, start + 1);
    PacketList(context);
    return;
  }
  const std::uint16_t total = ReadU16LE(context);
  // The notes and references find their end this way; a length that holds nothing ends the
  // stream.
  const std::uint64_t end =
      total > kFunctionHead ? FunctionEnd(start, total) : KvzStreamSize(context);
  switch (code) {
    case kEndOfLine:
      // The function is passed before the break is reported, because the report looks ahead from
      // the reader's position and must see the text behind the function.
      KvzSkipTo(context, FunctionEnd(start, total));
      EndOfLine(context, subcode);
      return;
    case kReference:
      if (subcode == kFollowReference) {
        KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + kNoteNumberSkip);
        FollowReference(context, ReadU16LE(context));
      } else if (EndsWordAtReference(subcode)) {
        KvzEndPendingWord(context);
      }
      // Following the reference moved the stream to the index and the packet data; this brings the
      // reader back to the text.
      KvzSkipTo(context, end);
      return;
    case kNote:
    case kNote2:
      if (code == kNote || subcode == kNote2NoteSubcode || subcode == kNote2NoteSubcodeToo) {
        QueueNote(context);
      }
      KvzSkipTo(context, end);
      return;
    case kFieldMark:
      KvzSkipTo(context, FunctionEnd(start, total));
      if (subcode == kFieldEndSubcode || subcode == kSectionEndSubcode) {
        KvzEndPendingWord(context);
        KvzV6ReportBreak(context, subcode == kFieldEndSubcode ? BYTE_FIELD_END : BYTE_SECTION_END);
      }
      return;
    default:
      KvzSkipTo(context, FunctionEnd(start, total));
      return;
  }
}

bool KvzV6PacketText(FilterContext* context, std::uint32_t number, std::uint32_t* start,
                     std::uint32_t* end) {
  KvzV6Entry entry{};
  // The entry's data holds, at kPacketValueAt, the text's offset relative to the data itself. Data
  // at 1000 with size 50 and value 6 gives the range 1006 to 1050.
  if (!ReadEntry(context, number, &entry) || (entry.flags & KVZ_V6_HAS_TEXT) == 0 ||
      !KvzSeek(context, entry.dataOffset + kPacketValueAt)) {
    return false;
  }
  const std::uint64_t textStart = static_cast<std::uint64_t>(entry.dataOffset) + ReadU32LE(context);
  const std::uint64_t textEnd = static_cast<std::uint64_t>(entry.dataOffset) + entry.dataSize;
  // Empty ranges are refused, as are those that reach past the stream. The second test also makes
  // the narrowing to 32 bits lossless. The outputs are left untouched on failure, and the stream
  // position has changed either way.
  if (textStart >= textEnd || textEnd > KvzStreamSize(context)) return false;
  *start = static_cast<std::uint32_t>(textStart);
  *end = static_cast<std::uint32_t>(textEnd);
  return true;
}
