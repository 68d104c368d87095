// What the derivation requests and their rule engines keep in an instance between calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "derivation_rules.h"
#include "lexicon.h"
#include "readings.h"

// A candidate word: 63 letters and a terminator.
inline constexpr std::size_t kDerivedWordBytes = 64;

// The strings and action that make a rule's candidate: rules with equal keys build the same
// candidate from the same word, so they share one lookup.
struct CandidateKey {
  DerivationRelation relation = DerivationRelation::kSuffix;
  std::vector<std::uint8_t> prefix, derivedTail, baseTail;
  std::int8_t action = 0;
  bool operator==(const CandidateKey&) const = default;
};

// Where a rule engine stands: stage, rule, the item scan of the current candidate.
struct DerivationEngineState {
  std::uint8_t stage = kRelationCount + 1;  // the relation; past the last: exhausted
  bool stageEntered = false;
  std::size_t rule = 0;  // the next rule of the stage's table
  // The last candidate found in the lexicon, with the readings the lookup gave.
  std::optional<CandidateKey> lastFound;
  std::vector<LexiconItem> items;
  // The item scan: the next item, and the side record the items must have (none: the
  // participle test).
  bool scanning = false;
  std::size_t scanItem = 0;
  std::optional<std::uint16_t> scanSide;
  bool conversionLooked = false;
  bool participleNext = false;
  // The reverse engine's walk through a group of rules that share letters.
  bool inGroup = false;
  std::size_t matched = 0;

  std::uint8_t candidate[kDerivedWordBytes] = {};
  // The word of the last lookup that found it: a later rule may build another candidate
  // before one with the same strings reuses those items.
  std::uint8_t found[kDerivedWordBytes] = {};
  TagRecord result{};
};

// The derivation requests: stage 0 start, 1 rules, 2 derivation links, 3 the list.
enum class DerivationStage : std::uint8_t { kStart = 0, kRules = 1, kLinks = 2, kList = 3 };

struct DerivationState {
  TagRecord forwardRecord{};  // requests 41 and 42
  TagRecord reverseRecord{};  // requests 43 and 44
  std::uint16_t baseSelector = 0;
  std::uint16_t derivedSelector = 0;
  std::uint16_t relationSelector = 0;
  bool forwardNext = false;
  bool reverseNext = false;
  DerivationStage stage = DerivationStage::kStart;
  std::uint8_t word[kDerivedWordBytes] = {};
  std::size_t length = 0;
  DerivationEngineState engine;
};
