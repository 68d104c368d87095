// The state that roots, analysis, tags and decomposition keep in an instance between
// requests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lexicon.h"
#include "readings.h"
#include "tags.h"
#include "text_conversion.h"

struct InstanceState;

// Where the ending analysis stands in the ending table for the word it works on.
struct EndingAnalysisState {
  std::uint8_t word[kSpanBufferBytes] = {};
  std::size_t length = 0;
  std::uint16_t entry = 0;        // the current EndingEntry
  std::uint16_t matchedTail = 0;  // letters of the word's tail matched so far
  std::uint16_t sharedTail = 0;   // of the current entry
  std::int16_t stage = 0;         // a scan position or a loop counter of the stage
  std::uint8_t resume = 0;        // the stage a next call re-enters (0: the entry loop)
  bool collect = false;           // also append every stem's items to list 2
  bool ended = true;              // no further candidate
  std::uint16_t endingValue = 0;
  std::uint8_t stem[kResultTextBytes] = {};
  // The stem whose items the lexicon's list holds, and the entry that looked it up.
  std::uint8_t lastStem[kResultTextBytes] = {};
  std::int32_t lastLookupEntry = -1;
};

// The readings of an instance's ending analysis, for the lexicon's readers.
class InstanceEndings final : public EndingCandidates {
 public:
  explicit InstanceEndings(InstanceState& state) : state_(state) {}
  std::uint16_t First(const std::uint8_t* word, std::size_t length) override;
  std::uint16_t Next() override;
  const LexiconItem& Candidate() const override;

 private:
  InstanceState& state_;
};

enum class RootsStage : std::uint8_t { kDirect = 0, kEndings = 3 };

struct RootsState {
  std::uint8_t options = 0;
  RootsStage stage = RootsStage::kDirect;
  std::size_t readIndex = 0;
  bool otherDialectSeen = false;
  bool unconvertible = false;  // the word has a letter the alphabet lacks
  ResultList found;            // list 1: the results of a roots or analysis request
  ResultList collected;        // list 2: every stem of a collecting ending analysis
};

// Word decomposition: compounds, variants, suffixes and clitics.
inline constexpr std::size_t kMaxCompoundParts = 8;
inline constexpr std::size_t kVariantBytes = 128;

struct DecompositionState {
  std::uint16_t active = 0;  // also the rule of the current result (Spanish, Italian)
  bool verification = false;
  std::uint16_t verificationOptions = 0;
  std::uint16_t code = 0;  // the part count (German); the code word (Spanish, Italian)
  std::uint8_t partLengths[kMaxCompoundParts] = {};
  std::uint16_t jointState = 0;
  std::uint16_t finalJointState = 0;
  bool hyphen = false;
  std::uint16_t partCheckState = 0;
  std::uint8_t variant[kVariantBytes] = {};
  std::size_t variantPosition = 0;
  std::size_t variantLength = 0;
  std::uint16_t lookupLength = 0;
  std::uint8_t lookup[kVariantBytes] = {};  // the word being looked up, terminated
  std::size_t finalPart = 0;                // where the final part of a stored compound starts
  bool compound = false;                    // the first call handed out a compound's final part
  std::size_t finalPrefix = 0;  // letters of un, ex or ur that the final part's readings skip
};

// What requests 26 and 27 enumerate.
struct EntryTagsState {
  TagCursor cursor;
  std::uint16_t feature = 0;
  std::uint16_t value = 0;
  std::uint16_t classWord = 0;
};

struct AnalysisState {
  explicit AnalysisState(InstanceState& state) : endings(state) {}
  EndingAnalysisState ending;
  InstanceEndings endings;
  RootsState roots;
  DecompositionState decomposition;
  EntryTagsState entryTags;
};
