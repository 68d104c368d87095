// What the speller's searches answer for one step: a result written into the caller's buffer,
// a result waiting in the pending result with the bytes it needs, no further result, or a
// failure with its status. Byte counts and statuses never share a word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "form_synthesis.h"
#include "instance_state.h"

struct Suggestion {
  enum class Kind { kNone, kWritten, kWaiting, kExhausted, kFailed };
  Kind kind = Kind::kNone;
  std::uint32_t needed = 0;
  std::uint16_t status = LXM_ST_OK;

  static Suggestion None() { return {}; }
  static Suggestion Exhausted() { return {Kind::kExhausted}; }
  static Suggestion Failed(std::uint16_t status) { return {Kind::kFailed, 0, status}; }
  static Suggestion Of(const WriteAnswer& written);
  bool Ends() const { return kind != Kind::kNone; }
};

// The caller's output buffer of the current request.
struct OutputBuffer {
  char16_t* text;
  std::size_t size;  // bytes
};

// The readers and writers of an instance that the searches share.
class Speller {
 public:
  explicit Speller(InstanceState& state);

  InstanceState& state() { return state_; }
  const MorTables& tables() const { return state_.tables; }
  LexiconContext& lexicon() { return lexicon_; }
  LookupState& lookup() { return state_.speller.lookup; }
  bool IsLanguage(char first, char second) const;

  // The reading that ReadingsOf names as current.
  const LexiconItem& CurrentReading();
  // True when a reading may be offered: of the instance's dialect and not excluded.
  bool Offerable(const LexiconItem& item) const;

  // The candidate's first reading, when it may be offered: LXM_ST_OK with `item` set,
  // LXM_ST_NO_MORE when not, or the status of a failed read.
  std::uint16_t Accept(const std::uint8_t* candidate, bool lexiconOnly, LexiconItem& item);

  // Starts walking the forms of the lookup's scan word (a lexicon word and its reading).
  void WalkFormsOf();
  // The next form of the scan word: true with the form, false when its forms have run out,
  // which ends the walk.
  bool NextScanForm(SynthesizedForm& form);

  // Writes an internal word with the capitals of a reading, or with given case masks.
  Suggestion WriteWithItem(const std::uint8_t* word, const LexiconItem& item, OutputBuffer out);
  Suggestion WriteWithMasks(const std::uint8_t* word, CaseMasks masks, OutputBuffer out);

 private:
  InstanceState& state_;
  LexiconContext lexicon_;
};

// The letters of an internal word.
std::size_t LetterCount(const std::uint8_t* word);
