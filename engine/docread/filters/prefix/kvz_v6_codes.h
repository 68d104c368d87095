// The codes of generation-6 text, shared by the reader of the text and the reader of its
// function codes, fixed codes and packets.
#pragma once

#include <cstdint>

#include "callback_classes.h"
#include "kvz_v6_text.h"

namespace kvz_v6 {

// The classes of the end-of-line subcodes 0-31.
constexpr ByteClass kEndOfLineClasses[] = {
    0x81, 0x81,    0x81, 0x89, 0x10081, 0x85, 0x8D, 0x85, 0x8D, 0x9D, 0x85,
    0x85, 0x85,    0x8D, 0x85, 0x8D,    0x9D, 0x85, 0x85, 0x8D, 0x01, 0x01,
    0x09, 0x10081, 0x85, 0x8D, 0x85,    0x8D, 0x9D, 0x81, 0x85, 0x8D,
};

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

// Subcodes of the variable functions.
constexpr std::uint8_t kSoftLineFirst = 20;  // 0xD0 and 0xDE 20-22 keep the word whole
constexpr std::uint8_t kSoftLineLast = 22;
constexpr std::uint8_t kFollowReference = 29;   // 0xD4: a reference to another packet
constexpr std::uint8_t kReferenceWordEnd = 51;  // 0xD4 51 and 70 end the word
constexpr std::uint8_t kReferenceWordEndToo = 70;
constexpr std::uint8_t kFieldEndSubcode = 10;  // 0xDE
constexpr std::uint8_t kSectionEndSubcode = 13;
// The 0xD7 subcodes that name a note as 0xD6 does.
constexpr std::uint8_t kNote2NoteSubcode = 0;
constexpr std::uint8_t kNote2NoteSubcodeToo = 2;

// An 0xF1 code: the group byte, then three bytes; group byte 0 starts deleted text, 1 ends it.
constexpr std::uint32_t kDeletedGroupTail = 3;
constexpr std::uint8_t kDeletedGroupStart = 0;
constexpr std::uint8_t kDeletedGroupEnd = 1;
// The bytes an 0xF0 extended character takes: F0 | character | character set | F0.
constexpr std::uint32_t kExtendedCharLength = 4;
// A u16 or u32 behind a packet's 2-byte head: the referenced packet, or the text's offset.
constexpr std::uint32_t kPacketValueAt = 2;
// The two bytes a function holds before its packet number (or, in a packet list, before the
// numbers).
constexpr std::uint32_t kNoteNumberSkip = 2;

inline bool IsSoftLine(std::uint8_t subcode) {
  return subcode >= kSoftLineFirst && subcode <= kSoftLineLast;
}
inline bool EndsWordAtReference(std::uint8_t subcode) {
  return subcode == kReferenceWordEnd || subcode == kReferenceWordEndToo;
}

inline bool IsFunction(std::uint16_t code) {
  return code >= kFirstFunction && code <= kLastFunction;
}

inline bool IsFixed(std::uint16_t code) {
  return code >= kFirstFixed && code <= 0xFF;
}

struct Code {
  std::uint16_t code;
  ByteClass byteClass;
  std::uint32_t length;  // bytes it took in the stream
  bool givenBack;        // of another script: a separator, to be read again
};

inline std::uint8_t High(std::uint16_t code) {
  return static_cast<std::uint8_t>(code >> 8);
}

inline std::uint8_t Low(std::uint16_t code) {
  return static_cast<std::uint8_t>(code);
}

// Reads one code; false at the end of the data. `checkScript` gives a code of another script
// than the pending word's back to the stream as a separator.
bool KvzV6NextCode(FilterContext* context, Code* code, bool checkScript);

// The end of a function whose head has been read: the code byte at `start`, total length T.
std::uint64_t FunctionEnd(std::uint32_t start, std::uint16_t total);
void SkipFixed(FilterContext* context, std::uint16_t code);

// A joiner: whether it joins the pending word to the next real code or ends it.
void KvzV6Joiner(FilterContext* context, std::uint8_t joiner, ByteClass byteClass);

}  // namespace kvz_v6
