// A reading of a word as the word lookup weighs it: the four words of the tag set that the
// morphology data gives for one analysis, read as the engine's class words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/word_cache.h"
#include "topiceng_api/flag_word.h"
#include "topiceng_api/word_class.h"
#include "topiceng_api/word_class2.h"
#include "topiceng_api/word_class3.h"

// The fourth tag word: the advice bits a reading passes on, and the dialect marks.
struct LexiconAdviceTag {};
using LexiconAdvice = FlagWord<LexiconAdviceTag>;

inline constexpr LexiconAdvice LA_DIALECT_2{0x100};
inline constexpr LexiconAdvice LA_DIALECT_1{0x200};
inline constexpr LexiconAdvice LA_DIALECTS{0x300};
inline constexpr LexiconAdvice LA_PASSED_ON{0xB0000080};  // becomes the token's adviceFlags
inline constexpr LexiconAdvice LA_TWO_WORD_KIND{0x7F};    // a reading of a joined entry

struct Reading {
  WordClass w0;   // becomes wordClass
  WordClass3 w1;  // becomes wordClass3
  WordClass2 w2;  // becomes wordClass2
  LexiconAdvice w3;
};

// w2 of a reading whose case code is not 0: a capitalised form of the lexicon.
inline constexpr WordClass2 WC2_CAPITALISED_FORM{0x80000000};
// Where an adjective may stand when its reading does not say.
inline constexpr WordClass2 WC2_ADJECTIVE_DEFAULT = WC2_ATTRIBUTIVE | WC2_PREDICATIVE;
// The flags of a lower-case reading that a merged or joined reading does not take over.
inline constexpr WordClass kLowerCaseFlags{0x38000000};

// The readings of one word that the choice by capitalisation kept.
inline constexpr std::size_t kCandidateLimit = 7;
struct ReadingChoice {
  std::array<Reading, kCandidateLimit> candidates{};
  std::array<std::uint16_t, kCandidateLimit> caseCodes{};  // of each candidate's record
  int count = 0;
  int chosen = -1;
};

// The ending of a word token that the lookup strips for English.
inline constexpr int ENDING_NONE = 0;
inline constexpr int ENDING_POSSESSIVE = 1;         // "'s" or "s'"
inline constexpr int ENDING_POSSESSIVE_PERIOD = 2;  // the same after a period
inline constexpr int ENDING_PERIOD = 3;
// The text that is sent for a word with that ending: a final period, or "'s" or "'" (and the
// period before it), removed.
std::string WithoutEnding(const char* text, int endingType);

// Compound and service lookups read at most this many readings into a fixed array.
inline constexpr std::size_t kCompoundRecords = 7;

// Whether the engine made the record for a word the morphology data does not know: it names no
// reading of the data, so no tag set is asked for it.
inline bool IsEngineMade(const AnalysisRecord& record) {
  return record.tag.resultValue == kResultCompound || record.tag.resultValue == kResultUnknown;
}

// Keeps the class bits that belong to the class groups present in w0.
void NormalizeClasses(Reading& reading);
// Adds the noun and adjective sub-classes that follow from the others.
void DeriveClasses(Reading& reading);
// Whether a token of case class d may take a reading of case code r.
bool CaseAgrees(std::uint8_t d, std::uint8_t r);
// The lemma of an unknown word: a plural ending removed where it plainly is one.
void TrimPlural(char* text);

enum class CandidateKind { kAbbreviation, kLowerCase };
// The index of the candidate of that kind, or -1.
int PickCandidate(const ReadingChoice& choice, CandidateKind kind, bool last);
