#include "iso2022jp.h"

#include <cstring>

namespace {

constexpr int kEndOfText = 1;

bool Is(const std::uint8_t* bytes, const char* expected, std::size_t count) {
  return std::memcmp(bytes, expected, count) == 0;
}

}  // namespace

int JisEscapes::HandleEscape(std::uint8_t byte, StreamReader* reader) {
  if (IsShift(byte)) {
    if (byte == kShiftOut) {
      state_ |= JIS_SHIFTED_OUT;
    } else {
      state_ &= ~JIS_SHIFTED_OUT;
    }
    return 0;
  }
  std::uint8_t sequence[3];
  if (reader->Read(sequence, 2) < 2) return kEndOfText;
  if (Is(sequence, "(J", 2) || Is(sequence, "(H", 2) || Is(sequence, "(B", 2)) {
    state_ = JIS_ROMAN;
  } else if (Is(sequence, "$@", 2) || Is(sequence, "$B", 2)) {
    state_ = JIS_X0208;
  } else if (Is(sequence, "&@", 2)) {
    if (reader->Read(sequence, 3) < 3) return kEndOfText;
    if (Is(sequence, "\x1B$B", 3)) state_ = JIS_X0208;
  } else if (Is(sequence, "$(", 2)) {
    if (reader->Read(sequence, 1) < 1) return kEndOfText;
    if (sequence[0] == 'D') state_ = JIS_X0212;
  } else if (Is(sequence, "(I", 2)) {
    state_ = JIS_KATAKANA;
  }
  return 0;
}

int JisText::ReadByte(StreamReader* reader, std::uint16_t* byte, std::uint32_t* position) {
  for (;;) {
    const std::uint16_t next = reader->ReadByteAt(position);
    if (next == kReaderEnd) return kEndOfText;
    if (next == kEscape) {
      if (HandleEscape(kEscape, reader) != 0) return kEndOfText;
      continue;
    }
    if (escapes_.IsShift(next)) {
      HandleEscape(static_cast<std::uint8_t>(next), reader);
      continue;
    }
    if (escapes_.InDoubleByte() && (next == '\r' || next == '\n')) continue;
    *byte = next;
    return 0;
  }
}

int JisText::NextChar(StreamReader* reader, CharRecord* record) {
  std::uint16_t first = 0;
  if (ReadByte(reader, &first, &record->position) != 0) return kEndOfText;
  std::uint8_t bytes[2] = {static_cast<std::uint8_t>(first), 0};
  if (escapes_.InDoubleByte()) {
    const std::uint16_t second = reader->ReadByte();
    if (second == kReaderEnd) return kEndOfText;
    bytes[1] = static_cast<std::uint8_t>(second);
    ConversionCache& set = escapes_.State() == JIS_X0208 ? x0208_ : x0212_;
    record->character = set.Convert(bytes, 2);
  } else if (escapes_.InKatakana()) {
    ConversionCache& set = escapes_.ShiftedOut() ? katakanaShifted_ : katakana_;
    record->character = set.Convert(bytes, 1);
  } else {
    record->character = roman_.Convert(bytes, 1);
  }
  return 0;
}
