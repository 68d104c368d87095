// The rule engines of derivation: from a base word to the words derived from it, and from a
// derived word back to its bases. Each builds candidate words by the rules of the data file,
// looks them up in the lexicon, and hands out one accepted reading of a candidate per call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "derivation_state.h"
#include "instance_state.h"

// The word a derivation starts from, with its reading.
struct DerivationWord {
  const std::uint8_t* letters = nullptr;
  std::size_t length = 0;
  TagRecord reading{};
};

enum class DerivationDirection { kForward, kReverse };

// LXM_ST_OK with a result (the candidate and its six words in the engine state),
// LXM_ST_NO_MORE when the rules are exhausted, or the status of a failed read. A first call
// (next = false) starts over; later calls go on behind the last result.
std::uint16_t DeriveByRules(InstanceState& state, const DerivationWord& word, bool next);
std::uint16_t DeriveByRulesReverse(InstanceState& state, const DerivationWord& word, bool next);

// The tests the engines put a reading to.
bool RecordSelectorTest(const MorTables& tables, std::uint16_t record, std::uint16_t selector);
bool FeatureRunContains(const MorTables& tables, std::uint16_t feature, std::uint16_t record);
// The side test of a rule: the side's record under the side's selector.
bool SideTest(const MorTables& tables, std::uint16_t feature, std::uint16_t sideRecord,
              std::uint16_t selector);
// The last test of a lexicon reading that an engine found, for the stage it runs.
bool DerivedCandidateCheck(const InstanceState& state, DerivationDirection direction,
                           DerivationRelation stage, const LexiconItem& item);
// Whether the reading of `feature` with ending value `value` has tag mask `mask`.
bool HasMask(const MorTables& tables, std::uint16_t feature, std::uint16_t value, std::size_t mask);

// Leading letters that two runs of `count` letters share.
std::size_t HeadMatch(const std::uint8_t* a, const std::uint8_t* b, std::size_t count);

// Item scan over the readings of the engine's candidate: true with the next accepted one in
// the engine's result, false at the end of the scan.
bool ScanCandidateItems(InstanceState& state, DerivationDirection direction);

// A candidate being built: 63 letters at most; a longer one is refused.
class CandidateText {
 public:
  bool Append(const std::uint8_t* letters, std::size_t count);
  bool Append(const EndingString& text) { return Append(text.letters, text.length); }
  std::uint8_t* data() { return bytes_; }
  std::size_t size() const { return length_; }
  bool failed() const { return failed_; }
  // Copies the candidate, terminated, into the engine's buffer; false when it was refused.
  bool Finish(std::uint8_t* candidate) const;

 private:
  std::uint8_t bytes_[kDerivedWordBytes] = {};
  std::size_t length_ = 0;
  bool failed_ = false;
};

// The key of the candidate that a rule builds.
CandidateKey CandidateKeyOf(const MorTables& tables, DerivationRelation relation,
                            const DerivationRule& rule);

// Looks the engine's candidate up: LXM_ST_OK found (the readings kept in the engine),
// LXM_ST_NO_MORE not found, or the status of a failed read.
std::uint16_t LookUpCandidate(InstanceState& state, const CandidateKey& key);
