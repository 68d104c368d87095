// Whether the prepositional phrase of a may hang from the head b before it ("the meeting with
// the board" keeps "with the board" apart; "the capital of France" attaches it).
#include "term_check_words.h"
#include "terms/term_checks.h"

using namespace term_checks;

namespace {

// Prepositions whose phrase never hangs from the head before them.
inline constexpr const char* kFreePrepositions[] = {"like", "during", "until", "since",
                                                    "with", "into",   "to",    "as"};
// Prepositions that do not hang from a number or a time.
inline constexpr const char* kPlacePrepositions[] = {"from", "for", "on", "in", "at", "by"};
// Prepositions that do not hang from a name-like head before an -ing verb.
inline constexpr const char* kIngPrepositions[] = {"in", "for", "from", "on"};

// A name head that is not a capitalised noun candidate on its own.
bool NameHead(Token b) {
  return IsName(b) && (!b.Has(WF_NOUN_CANDIDATE) || b.Has(WF_UNKNOWN_CAPITALISED));
}

bool NumberOrTime(Token c) {
  return c.Lexical().Has(WC_NUMERAL) || c.Has(WC3_PLURAL_DETERMINER) || c.Has(WC2_TIME_WORD);
}

// "the report of the committee, which...": a relative pronoun opens a clause after the phrase.
bool ClauseOpensAfter(TermLinker& linker, Token c) {
  Token x = linker.NextTerm(c);
  if (IsComma(x)) x = linker.NextTerm(x);
  return x.CanBe(WC_PRONOUN) && x.Has(WC2_PRONOUN_RELATIVE) && x.Has(PB_CLAUSE_OPEN);
}

}  // namespace

bool PrepositionStaysApart(TermLinker& linker, Token a, Token b) {
  if (a->phraseHead == b.Index() || b.Has(AF_KEEPS_PHRASE) || Is(a, "de")) return false;
  if (IsOneOf(a, kFreePrepositions)) return true;
  if (NameHead(b) && !Is(a, "of")) return true;
  const Token c = linker.NounPhraseHead(a);
  if (c.Index() > 0 && NumberOrTime(c) && IsOneOf(a, kPlacePrepositions)) return true;
  if (b->clauseId < a->clauseId) return true;
  if (c.Index() > 0 && ClauseOpensAfter(linker, c)) return true;
  if (b.Has(WC3_NAME_LIKE)) {
    if (Is(a, "about")) return true;
    if (linker.NextTerm(a).Lexical().Has(WC_VERB_ING) && IsOneOf(a, kIngPrepositions)) return true;
  }
  return false;
}
