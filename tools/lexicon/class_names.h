// The class bits that a lexicon reading carries, by the names the hand-written sources use.
//
// A reading's tag set is four 32-bit words that the topic engine reads as its own class words:
// word 0 is `wordClass`, word 1 `wordClass3`, word 2 `wordClass2` and word 3 holds the dialect
// and verb-particle marks. Tag bit n of the morphology source is bit n % 32 of word n / 32.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "topiceng_api/word_class.h"
#include "topiceng_api/word_class2.h"
#include "topiceng_api/word_class3.h"

namespace lexicon {

using TagWords = std::array<std::uint32_t, 4>;

enum TagWord : std::uint8_t { kClassWord = 0, kClassWord3 = 1, kClassWord2 = 2, kMarkWord = 3 };

struct ClassName {
  std::string_view name;
  TagWord word;
  std::uint32_t bits;
};

// The bits of a name, or nothing when the name is unknown.
std::optional<ClassName> FindClassName(std::string_view name);

// The morphology source's tag name of bit `bit` (0-127) of a tag set.
std::string_view TagNameOfBit(unsigned bit);

// Bits that the converter sets itself. The class words' bits are the topic engine's own; the
// degree bit and the marks of the fourth word are the lexicon's.
namespace bits {
// wordClass
constexpr std::uint32_t kVerbEntry = WC_VERB_ENTRY.Bits();
constexpr std::uint32_t kVerbBase = WC_VERB_BASE.Bits();
constexpr std::uint32_t kVerb3sg = WC_VERB_3SG.Bits();
constexpr std::uint32_t kVerbIng = WC_VERB_ING.Bits();
constexpr std::uint32_t kVerbPast = WC_VERB_PAST.Bits();
constexpr std::uint32_t kVerbParticiple = WC_VERB_PARTICIPLE.Bits();
constexpr std::uint32_t kDegree = 0x80;  // a comparative or superlative adjective or adverb
constexpr std::uint32_t kNounEntry = WC_NOUN_ENTRY.Bits();
constexpr std::uint32_t kNounPlural = WC_NOUN_PLURAL.Bits();
constexpr std::uint32_t kNounSingular = WC_NOUN_SINGULAR.Bits();
constexpr std::uint32_t kAdjective = WC_ADJECTIVE.Bits();
constexpr std::uint32_t kAdverb = WC_ADVERB.Bits();
constexpr std::uint32_t kCount = WC_NOUN_COUNT.Bits();
constexpr std::uint32_t kMass = WC_NOUN_MASS.Bits();
// The second word of a two-word entry: the parser then looks the pair up.
constexpr std::uint32_t kTwoWordEnd = WC_INFINITIVE_TO.Bits();
constexpr std::uint32_t kHasPeriod = HAS_PERIOD.Bits();
// wordClass3
constexpr std::uint32_t kIntransitive = WC3_INTRANSITIVE.Bits();
constexpr std::uint32_t kTransitive = WC3_TRANSITIVE.Bits();
constexpr std::uint32_t kLinking = WC3_LINKING.Bits();
constexpr std::uint32_t kDitransitive = WC3_DITRANSITIVE.Bits();
constexpr std::uint32_t kPhrasal = WC3_PHRASAL.Bits();
constexpr std::uint32_t kBareInfinitive = WC3_BARE_INFINITIVE.Bits();
constexpr std::uint32_t kThatClause = WC3_THAT_COMPLEMENT.Bits();
constexpr std::uint32_t kWhClause = WC3_WH_COMPLEMENT.Bits();
constexpr std::uint32_t kToInfinitive = WC3_TO_COMPLEMENT.Bits();
constexpr std::uint32_t kGerund = WC3_GERUND_COMPLEMENT.Bits();
constexpr std::uint32_t kObjectAdjective = WC3_OBJECT_ADJECTIVE.Bits();
constexpr std::uint32_t kObjectTo = WC3_OBJECT_TO.Bits();
constexpr std::uint32_t kObjectBareVerb = WC3_OBJECT_BARE.Bits();
constexpr std::uint32_t kObjectIng = WC3_OBJECT_ING.Bits();
constexpr std::uint32_t kVerbPreferred = WC3_VERB_PREFERRED.Bits();
constexpr std::uint32_t kUnknownFrames = WC3_UNKNOWN_FRAMES.Bits();
// wordClass2
constexpr std::uint32_t kAttributive = WC2_ATTRIBUTIVE.Bits();
constexpr std::uint32_t kPredicative = WC2_PREDICATIVE.Bits();
constexpr std::uint32_t kNounOrAdjectivePreferred = WC2_NOUN_OR_ADJECTIVE_PREFERRED.Bits();
// The fourth word: the dialect of a reading, and what a phrasal entry takes (the parser's
// particle flags).
constexpr std::uint32_t kSecondDialectMark = 0x100;
constexpr std::uint32_t kFirstDialectMark = 0x200;
constexpr std::uint32_t kParticleIntransitive = 0x1;
constexpr std::uint32_t kParticleTransitive = 0x2;
// Two objects, one of them before the particle: "gave him back the money". The parser then
// takes a noun phrase after the particle as the second object.
constexpr std::uint32_t kParticleDouble = 0x10;
constexpr std::uint32_t kParticleIng = 0x20;
constexpr std::uint32_t kParticleThat = 0x40;
// The two-word lookup passes over a first reading with any of these.
constexpr std::uint32_t kParticleFlags = 0x7F;
}  // namespace bits

}  // namespace lexicon
