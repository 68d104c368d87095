// What the decomposition rules of every language share: the readings of a rebuilt word, the
// tag tests on them, and the hand-out of a result.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decompose.h"
#include "ending_analysis.h"
#include "tags.h"

// A reading of the word last looked up: a lexicon item, or an ending-analysis candidate
// with its stem.
struct DecomposedReading {
  LexiconItem item;
  std::uint16_t value = kResultDirect;  // the candidate's ending value, -1 for an item
  const std::uint8_t* text = nullptr;   // the looked-up word or the stem
  bool candidate = false;
};

// The word to look up: letters and their count (the buffer has room for a terminator).
struct LookupWord {
  std::uint8_t* letters;
  std::size_t length;
};

// The first (next = false) or next reading of `word`, terminated at its length. LXM_ST_OK
// with a reading, LXM_ST_NO_MORE when there is none, or the status of a failed read.
std::uint16_t NextReading(InstanceState& state, LookupWord word, bool next,
                          DecomposedReading& reading);

// True when a tag set of the reading passes `test`.
template <typename Test>
bool AnySet(const MorTables& tables, const DecomposedReading& reading, Test test) {
  TagCursor cursor;
  LxmTagSet set;
  for (bool next = false;
       TagSetOf(tables, cursor, reading.item.featureIndex, reading.value, set, next) == 0;
       next = true) {
    if (test(set)) return true;
  }
  return false;
}

// What a hand-out writes into the caller's TagRecord besides the reading's own words.
struct HandOutWords {
  bool pseudo = false;
  std::uint16_t classWord = 0;
  bool prefix = false;
  std::uint16_t prefixWord = 0;
  bool value = false;
  std::uint16_t resultValue = 0;
  bool emptyText = false;
};

// The common result step: the reading's record (with `words` applied) to the caller, and its
// text through the output step with ROOTS_OPT_TEXT.
std::uint16_t HandOutReading(InstanceState& state, const RootsCall& call,
                             const DecomposedReading& reading, const HandOutWords& words);
// A result with an empty text and the given record.
std::uint16_t HandOutEmpty(InstanceState& state, const RootsCall& call, const TagRecord& record);

bool IsLetter(std::uint8_t letter, std::uint8_t code);
bool EndsWith(const std::uint8_t* word, std::size_t length, const std::uint8_t* tail,
              std::size_t tailLength);

std::uint16_t DecomposeGerman(InstanceState& state, const RootsCall& call);
std::uint16_t DecomposeDutch(InstanceState& state, const RootsCall& call);
std::uint16_t DecomposeFrench(InstanceState& state, const RootsCall& call);
std::uint16_t DecomposeRussian(InstanceState& state, const RootsCall& call);
std::uint16_t DecomposeSpanish(InstanceState& state, const RootsCall& call);
std::uint16_t DecomposeItalian(InstanceState& state, const RootsCall& call);
