// The escape-sequence state of ISO-2022-JP text (character set 31).
//
//   ESC ( J, ESC ( H, ESC ( B   single-byte Roman          state 1
//   ESC $ @, ESC $ B            JIS X 0208, two bytes       state 2
//   ESC & @ ESC $ B             JIS X 0208 (1990)           state 2
//   ESC $ ( D                   JIS X 0212, two bytes       state 4
//   ESC ( I                     half-width katakana         state 8; SO and SI shift in and out
//
// Before any escape the state is 0 and bytes are read as single-byte text. In the two-byte
// states CR and LF between characters are skipped.
#pragma once

#include <cstdint>

#include "api/character_set.h"
#include "char_source.h"
#include "host_answer_cache.h"
#include "stream_reader.h"

enum JisState : std::uint16_t {
  JIS_NONE = 0,
  JIS_ROMAN = 1,
  JIS_X0208 = 2,
  JIS_X0212 = 4,
  JIS_KATAKANA = 8,
  JIS_SHIFTED_OUT = 0x10,  // added while SO holds in state 8
};

// The character sets that the host converts each state's bytes in.
inline constexpr CharacterSetCode kIso2022JpSet = 31;
inline constexpr CharacterSetCode kJisRomanSet = 2;
inline constexpr CharacterSetCode kJisX0208Set = 27;
inline constexpr CharacterSetCode kJisX0212Set = 28;
inline constexpr CharacterSetCode kJisKatakanaSet = 33;
inline constexpr CharacterSetCode kJisKatakanaShiftedSet = 34;

inline constexpr std::uint8_t kEscape = 0x1B;
inline constexpr std::uint8_t kShiftOut = 0x0E;
inline constexpr std::uint8_t kShiftIn = 0x0F;

class JisEscapes {
 public:
  std::uint16_t State() const { return state_; }
  bool InKatakana() const { return (state_ & ~JIS_SHIFTED_OUT) == JIS_KATAKANA; }
  bool InDoubleByte() const { return state_ == JIS_X0208 || state_ == JIS_X0212; }
  bool ShiftedOut() const { return (state_ & JIS_SHIFTED_OUT) != 0; }
  // Whether `byte` is a control that HandleEscape takes in the current state.
  bool IsShift(std::uint16_t byte) const {
    return InKatakana() && (byte == kShiftOut || byte == kShiftIn);
  }
  // Takes SO or SI in state 8, or reads and applies the rest of an escape sequence that `byte`
  // (ESC) began. 0, or 1 when the text ends inside the sequence. An unknown sequence leaves the
  // state as it was.
  int HandleEscape(std::uint8_t byte, StreamReader* reader);

 private:
  std::uint16_t state_ = JIS_NONE;
};

// ISO-2022-JP text read through its escapes: each state's bytes converted in its own set.
class JisText {
 public:
  explicit JisText(ICharacterInfo* info)
      : roman_(info, kJisRomanSet),
        x0208_(info, kJisX0208Set),
        x0212_(info, kJisX0212Set),
        katakana_(info, kJisKatakanaSet),
        katakanaShifted_(info, kJisKatakanaShiftedSet) {}

  int HandleEscape(std::uint8_t byte, StreamReader* reader) {
    return escapes_.HandleEscape(byte, reader);
  }
  // The next byte that is no part of an escape or shift, with its offset; 1 at the end.
  int ReadByte(StreamReader* reader, std::uint16_t* byte, std::uint32_t* position);
  // The next character and its offset into `record`; 1 at the end.
  int NextChar(StreamReader* reader, CharRecord* record);

 private:
  JisEscapes escapes_;
  ConversionCache roman_;
  ConversionCache x0208_;
  ConversionCache x0212_;
  ConversionCache katakana_;
  ConversionCache katakanaShifted_;
};
