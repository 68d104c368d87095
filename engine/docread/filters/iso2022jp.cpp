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
