/*
 * Translates between class names and the bits of a four-word tag set, in both directions, from a
 * single table. A lookup by name scans the table and may yield several bits within one word. A
 * lookup by bit uses a list of 128 names, derived from the same table on first use and kept from
 * then on. A change to the table therefore reaches both directions together.
 */
#include "class_names.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lexicon {

namespace {

// Each row's bits belong to the one word it names, so a class that spans two words cannot be a
// single row. The bits must not be zero, because BitNames counts their trailing zeros. A name
// should stand here once: the lookup by name returns the first match. Rows that share a single bit
// are all found by name, but the last of them gives the bit its tag name. The grouping by word is
// for the reader; no code depends on it.
constexpr ClassName kNames[] = {
    // wordClass
    {"verb_entry", kClassWord, WC_VERB_ENTRY.Bits()},
    {"verb_base", kClassWord, WC_VERB_BASE.Bits()},
    {"verb_3sg", kClassWord, WC_VERB_3SG.Bits()},
    {"verb_ing", kClassWord, WC_VERB_ING.Bits()},
    {"verb_past", kClassWord, WC_VERB_PAST.Bits()},
    {"verb_participle", kClassWord, WC_VERB_PARTICIPLE.Bits()},
    {"modal", kClassWord, WC_MODAL.Bits()},
    {"degree", kClassWord, bits::kDegree},
    {"numeral", kClassWord, WC_NUMERAL.Bits()},
    {"noun_entry", kClassWord, WC_NOUN_ENTRY.Bits()},
    {"noun_plural", kClassWord, WC_NOUN_PLURAL.Bits()},
    {"noun_singular", kClassWord, WC_NOUN_SINGULAR.Bits()},
    {"adjective", kClassWord, WC_ADJECTIVE.Bits()},
    {"adverb", kClassWord, WC_ADVERB.Bits()},
    {"count", kClassWord, WC_NOUN_COUNT.Bits()},
    {"mass", kClassWord, WC_NOUN_MASS.Bits()},
    {"aux", kClassWord, WC_AUX.Bits()},
    {"two_word_end", kClassWord, WC_INFINITIVE_TO.Bits()},
    {"conjunction", kClassWord, WC_CONJUNCTION.Bits()},
    {"interjection", kClassWord, WC_PHRASE_BREAK.Bits()},
    {"possessive", kClassWord, WC_POSSESSIVE.Bits()},
    {"pronoun", kClassWord, WC_PRONOUN.Bits()},
    {"determiner", kClassWord, WC_DETERMINER.Bits()},
    {"preposition", kClassWord, WC_PREPOSITION.Bits()},
    {"prefix", kClassWord, WC_PREFIX.Bits()},
    {"has_period", kClassWord, HAS_PERIOD.Bits()},
    // wordClass3
    {"intransitive", kClassWord3, WC3_INTRANSITIVE.Bits()},
    {"transitive", kClassWord3, WC3_TRANSITIVE.Bits()},
    {"linking", kClassWord3, WC3_LINKING.Bits()},
    {"ditransitive", kClassWord3, WC3_DITRANSITIVE.Bits()},
    {"phrasal", kClassWord3, WC3_PHRASAL.Bits()},
    {"bare_infinitive", kClassWord3, WC3_BARE_INFINITIVE.Bits()},
    {"intransitive_2", kClassWord3, WC3_INTRANSITIVE_USE.Bits()},
    {"negated", kClassWord3, WC3_NEGATED.Bits()},
    {"be_verb", kClassWord3, WC3_BE.Bits()},
    {"that_clause", kClassWord3, WC3_THAT_COMPLEMENT.Bits()},
    {"wh_clause", kClassWord3, WC3_WH_COMPLEMENT.Bits()},
    {"to_infinitive", kClassWord3, WC3_TO_COMPLEMENT.Bits()},
    {"gerund", kClassWord3, WC3_GERUND_COMPLEMENT.Bits()},
    {"object_adjective", kClassWord3, WC3_OBJECT_ADJECTIVE.Bits()},
    {"linking_2", kClassWord3, WC3_LINKING_USE.Bits()},
    {"do_verb", kClassWord3, WC3_DO.Bits()},
    {"have_verb", kClassWord3, WC3_HAVE.Bits()},
    {"object_to", kClassWord3, WC3_OBJECT_TO.Bits()},
    {"object_bare_verb", kClassWord3, WC3_OBJECT_BARE.Bits()},
    {"object_ing", kClassWord3, WC3_OBJECT_ING.Bits()},
    {"object_participle", kClassWord3, WC3_OBJECT_PARTICIPLE.Bits()},
    {"object_that", kClassWord3, WC3_OBJECT_THAT.Bits()},
    {"verb_preferred", kClassWord3, WC3_VERB_PREFERRED.Bits()},
    {"subjunctive", kClassWord3, WC3_SUBJUNCTIVE.Bits()},
    // wordClass2
    {"particle", kClassWord2, WC2_PARTICLE.Bits()},
    {"strong_preference", kClassWord2, WC2_STRONG_PREFERENCE.Bits()},
    {"time_word", kClassWord2, WC2_TIME_WORD.Bits()},
    {"takes_clause", kClassWord2, WC2_TAKES_CLAUSE.Bits()},
    {"attributive", kClassWord2, WC2_ATTRIBUTIVE.Bits()},
    {"predicative", kClassWord2, WC2_PREDICATIVE.Bits()},
    {"postposed", kClassWord2, WC2_POSTPOSED.Bits()},
    {"noun_or_adjective_preferred", kClassWord2, WC2_NOUN_OR_ADJECTIVE_PREFERRED.Bits()},
    {"subordinating", kClassWord2, WC2_SUBORDINATING.Bits()},
    {"coordinating", kClassWord2, WC2_COORDINATING.Bits()},
    {"degree_word", kClassWord2, WC2_DEGREE.Bits()},
    {"pron_subject", kClassWord2, WC2_PRONOUN_SUBJECT.Bits()},
    {"pron_object", kClassWord2, WC2_PRONOUN_OBJECT.Bits()},
    {"pron_reflexive", kClassWord2, WC2_PRONOUN_REFLEXIVE.Bits()},
    {"pron_plural", kClassWord2, WC2_PRONOUN_PLURAL.Bits()},
    {"pron_singular", kClassWord2, WC2_PRONOUN_SINGULAR.Bits()},
    {"pron_relative", kClassWord2, WC2_PRONOUN_RELATIVE.Bits()},
    {"det_singular", kClassWord2, WC2_DETERMINER_SINGULAR.Bits()},
    {"det_plural", kClassWord2, WC2_DETERMINER_PLURAL.Bits()},
    {"det_mass", kClassWord2, WC2_DETERMINER_MASS.Bits()},
    {"det_count", kClassWord2, WC2_DETERMINER_COUNT.Bits()},
    {"det_pre", kClassWord2, WC2_PREDETERMINER.Bits()},
    {"det_central", kClassWord2, WC2_CENTRAL_DETERMINER.Bits()},
    {"det_post", kClassWord2, WC2_POSTDETERMINER.Bits()},
    {"quantifier", kClassWord2, WC2_QUANTIFIER.Bits()},
    {"wh_word", kClassWord2, WC2_WH_WORD.Bits()},
    {"name", kClassWord2, WC2_NAME.Bits()},
    // mark word
    {"particle_intransitive", kMarkWord, bits::kParticleIntransitive},
    {"particle_transitive", kMarkWord, bits::kParticleTransitive},
    {"particle_double", kMarkWord, bits::kParticleDouble},
    {"particle_ing", kMarkWord, bits::kParticleIng},
    {"particle_that", kMarkWord, bits::kParticleThat},
    {"second_dialect", kMarkWord, bits::kSecondDialectMark},
    {"first_dialect", kMarkWord, bits::kFirstDialectMark},
};

// One name per single bit: a name of several bits ("takes_clause") names none of them.
std::vector<std::string> BitNames() {
  // Four words of 32 bits give positions 0 to 127.
  std::vector<std::string> names(128);
  // A bit that no row names alone keeps this numbered form, such as "bit31", so each position has
  // a name that is not empty.
  for (unsigned bit = 0; bit < 128; ++bit) names[bit] = "bit" + std::to_string(bit);
  for (const ClassName& name : kNames) {
    // Clearing the lowest set bit leaves zero only when there was just one: 0x4 & 0x3 is 0, while
    // 0x6 & 0x5 is 0x4 and the row is skipped.
    if ((name.bits & (name.bits - 1)) != 0) continue;
    // The position inside the word plus 32 for each word before it: "degree" is 0x80 in word 0 and
    // gives bit 7, while "first_dialect" is 0x200 in word 3 and gives 9 + 96 = 105.
    const unsigned bit = static_cast<unsigned>(__builtin_ctz(name.bits)) + 32u * name.word;
    names[bit] = std::string(name.name);
  }
  return names;
}

}  // namespace

// Compares whole names with case, one row after another. The result is a copy of the row, but its
// name still views the table's string literal, so it stays valid after the call.
std::optional<ClassName> FindClassName(std::string_view name) {
  const auto found = std::find_if(std::begin(kNames), std::end(kNames),
                                  [&](const ClassName& c) { return c.name == name; });
  if (found == std::end(kNames)) return std::nullopt;
  return *found;
}

std::string_view TagNameOfBit(unsigned bit) {
  // Built once, on the first call, and C++ guards that step against concurrent callers. The
  // returned view points into these strings, so they must outlive the call; a local list would
  // leave it dangling.
  static const std::vector<std::string> names = BitNames();
  // The checked access throws std::out_of_range for a bit of 128 or more.
  return names.at(bit);
}

}  // namespace lexicon
