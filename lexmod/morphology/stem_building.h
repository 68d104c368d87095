// What the stem builders of the ending analysis share: the action codes, the word being built
// and what one ending entry works with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ending_stems.h"
#include "text_conversion.h"

namespace stem_building {

// Action codes of the ending entries.
inline constexpr std::int8_t kActionPlain = 0;
inline constexpr std::int8_t kActionUmlaut = -1;
inline constexpr std::int8_t kActionParticiple = -2;
inline constexpr std::int8_t kActionParticiple3 = -3;
inline constexpr std::int8_t kActionJointS = -4;
inline constexpr std::int8_t kActionJointX = -5;
inline constexpr std::int8_t kActionParticipleAccent = -6;
inline constexpr std::int8_t kActionParticiple3Accent = -7;
inline constexpr std::int8_t kActionParticipleDoubled = -8;
inline constexpr std::int8_t kActionDoubleVowel = -9;
inline constexpr std::int8_t kActionUndoubleVowel = -10;
inline constexpr std::int8_t kActionHarmonyLast = -11;
inline constexpr std::int8_t kActionHarmonyLoop = -12;
inline constexpr std::int8_t kActionUnaccentSecond = -13;
inline constexpr std::int8_t kActionAccentLast = -14;
inline constexpr std::int8_t kActionHarmonyFirst = -15;
inline constexpr std::int8_t kActionHarmonyEnd = -16;
inline constexpr std::int8_t kActionZuInfix2 = -17;
inline constexpr std::int8_t kActionZuInfix1 = -18;
inline constexpr std::int8_t kActionLastC2 = -20;

using namespace letter_at;  // the vowel and accent series positions

// A letter of the alphabet, or kNoLetter where the alphabet lacks it: that never matches.
inline bool Is(std::uint8_t letter, std::uint8_t code) {
  return code != kNoLetter && letter == code;
}

// A word being built, never longer than 63 letters.
class Letters {
 public:
  bool Append(const std::uint8_t* letters, std::size_t count) {
    if (length_ + count > kStemBytes - 1) {
      overflow_ = true;
      return false;
    }
    std::memcpy(bytes_.data() + length_, letters, count);
    length_ += count;
    return true;
  }
  bool Push(std::uint8_t letter) { return Append(&letter, 1); }
  bool Insert(std::size_t at, std::uint8_t letter) {
    if (length_ + 1 > kStemBytes - 1) {
      overflow_ = true;
      return false;
    }
    std::memmove(bytes_.data() + at + 1, bytes_.data() + at, length_ - at);
    bytes_[at] = letter;
    ++length_;
    return true;
  }
  void Erase(std::size_t at) {
    std::memmove(bytes_.data() + at, bytes_.data() + at + 1, length_ - at - 1);
    --length_;
  }
  std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
  std::size_t size() const { return length_; }
  // Writes the stem; false for an empty or overlong one.
  bool Finish(std::uint8_t* stem) const {
    if (overflow_ || length_ == 0) return false;
    std::memcpy(stem, bytes_.data(), length_);
    stem[length_] = 0;
    return true;
  }

 private:
  std::array<std::uint8_t, kStemBytes> bytes_{};
  std::size_t length_ = 0;
  bool overflow_ = false;
};

// What one entry works with.
struct Work {
  const MorTables& tables;
  const LanguageLetters& l;
  const EndingEntry& entry;
  StemWord word;
  EndingString ending;
  EndingString base;
  std::size_t core;  // word length without the ending
};

inline Letters Core(const Work& w) {
  Letters letters;
  letters.Append(w.word.letters, w.core);
  return letters;
}

inline bool Finish(const Work& w, Letters& letters, std::uint8_t* stem) {
  letters.Append(w.base.letters, w.base.length);
  return letters.Finish(stem);
}

// The first letter of the scan from `from` leftwards that is a or e or o or u: when the
// letter before it is the same, one of the two goes.
bool RemoveDoubledVowel(const Work& w, Letters& letters, std::size_t from);

// The participle stems of the entry, stage by stage from the cursor: direct, behind the prefix,
// and with the prefix as an infix.
bool ParticipleStems(const Work& w, StemCursor& cursor, std::uint8_t* stem);

// The stems with the zu infix removed, scanning from the cursor.
bool ZuInfixStems(const Work& w, StemCursor& cursor, std::uint8_t* stem);

}  // namespace stem_building
