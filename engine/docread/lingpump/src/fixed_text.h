// Fixed text buffers inside the linguistic word stream: nothing is allocated per word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "api/word_records.h"

// Text that stops growing at a limit of its own. It stays zero-terminated, and characters that
// would not leave room for the terminator are dropped, whatever the caller's limit.
template <typename Unit, std::size_t kCapacity>
class FixedText {
 public:
  void Clear() {
    length_ = 0;
    full_ = false;
    units_[0] = 0;
  }
  void Append(Unit unit) {
    if (Length() + 1 >= kCapacity) return;
    units_[length_++] = unit;
    units_[length_] = 0;
  }
  void MarkFull() { full_ = true; }

  bool Full() const { return full_; }
  bool Empty() const { return length_ == 0; }
  std::size_t Length() const { return static_cast<std::size_t>(length_); }
  Unit At(std::size_t index) const { return units_[index]; }
  const Unit* Text() const { return units_.data(); }
  // Where a caller that counts the text itself keeps the length (the topic engine writes the
  // consumed offset there).
  std::int32_t* LengthCell() { return &length_; }

 private:
  std::array<Unit, kCapacity> units_{};
  std::int32_t length_ = 0;
  bool full_ = false;
};

// The author, title, summary and topics texts: 255 characters at most, and the terminator.
using PropertyText = FixedText<char16_t, 258>;

// Only the first six trailing characters follow a word into a text; more stand as one blank.
inline constexpr int kTrailingKept = 6;

// Appends the word's characters, then its trailing characters as above.
template <typename Text>
void AppendWordAndTrailing(Text& text, const TokenBuffer& token) {
  for (int index = 0; index < token.length && index < kTokenMaxLength; ++index) {
    text.Append(token.text[index]);
  }
  const int trailing = token.trailingCount < kTokenTrailingCapacity ? token.trailingCount : 0;
  for (int index = 0; index < trailing && index < kTrailingKept; ++index) {
    text.Append(token.trailing[index]);
  }
  if (trailing > kTrailingKept) text.Append(u' ');
}
