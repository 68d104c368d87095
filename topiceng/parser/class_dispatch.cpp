// The class dispatcher: the unit that begins at a token goes to the rule that fits its
// candidate classes. A token with one class opens its phrase or is attached at once; an
// ambiguous token goes through the rules for ambiguous words, pass after pass, until its
// classes stop changing.
#include "class_groups.h"
#include "parser/ambiguous_word_rules.h"
#include "parser/candidate_rules.h"
#include "parser/clause_attachment_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_rules.h"
#include "parser/possessive_adverb_rules.h"
#include "parser/verb_group_rule.h"
#include "parser/word_tests.h"
#include "spelling_tests.h"

namespace {

using namespace class_groups;

constexpr WordClass2 kNounPreferred = WC2_NOUN_OR_ADJECTIVE_PREFERRED;

// A pass that changes nothing ends the loop from this pass on.
constexpr int kFirstSettledPass = 3;
// The classes only lose bits between passes, so a loop that has not settled after every class
// bit could have gone is a loop of rules that give bits back; it ends there.
constexpr int kPassLimit = kFirstSettledPass + 32;

// No rule result: the dispatcher goes on with its next row.
constexpr int kNoResult = -1;

// "in spite", "as well": the two-word trial of the first pass. kNoResult when the pass goes
// on (with `a` moved to the second word when the pair became one unit), else the result.
int FirstPassPair(PhraseParser& p, Token& a) {
  const Token n = Next(a);
  if (!a.Lexical().Has(kPairWord) || !(n.Lexical().Has(kPairWord) || n.CanBe(WC_POSSESSIVE))) {
    return kNoResult;
  }
  const Token r = TryTwoWordUnit(p, a, WC_MASK);
  if (r == a) return kNoResult;
  if (r.Index() == a.Index() + 1 && !InNounPhrase(r)) {
    a = r;
    return kNoResult;
  }
  if (r.CanBe(WC_NOUN) && Joined(r)) ExtendPreviousPhrase(p, r, r);
  return r.Index();
}

// "the report": a determiner opens a noun phrase; when none was found, the article rule.
Token DeterminerUnit(PhraseParser& p, Token a) {
  const Token e = NounPhraseRules(p, a);
  return e > a ? e : ArticleRule(p, a);
}

// "the board's": a possessive word whose hidden "'s" has no class left.
bool BarePossessive(Token a) {
  return a.CanBe(WC_POSSESSIVE) && a.After().IsOnly(INSERTED);
}

// The rows for a token with one class; kNoResult when none fits.
int SingleClassRow(PhraseParser& p, Token a, WordClass c) {
  if (a.IsOnly(WC_DETERMINER) || BarePossessive(a)) return DeterminerUnit(p, a).Index();
  if (a.IsOnly(kPronounOrNoun) || a.IsOnly(WC_NOUN_OR_ADJECTIVE)) {
    return NounPhraseRules(p, a).Index();
  }
  if (a.IsOnly(WC_INFINITIVE_TO)) return InfinitiveRule(p, a).Index();
  if (a.IsOnly(WC_PREPOSITION)) return PrepositionRule(p, a).Index();
  if (a.IsOnly(WC_VERB)) return VerbGroupRule(p, a).Index();
  if (a.IsOnly(WC_ADVERB)) return AdverbRule(p, a).Index();
  if (a.IsOnly(WC_CONJUNCTION) || a.IsOnly(WC_PHRASE_BREAK) || c == PUNCT) return a.Index();
  return kNoResult;
}

// A rule for ambiguous words counts only when it handled the unit.
int Handled(Token a, Token result) {
  return result == a ? kNoResult : result.Index();
}

// The rows for an ambiguous token, each on the classes the one before it left.
int AmbiguousRows(PhraseParser& p, Token a, int k) {
  int r = kNoResult;
  if (a.CanBe(WC_CONJUNCTION) && (r = Handled(a, ConjunctionRules(p, a, k))) != kNoResult) return r;
  if (a.CanBe(WC_PREPOSITION) && (r = Handled(a, PrepositionRules(p, a, k))) != kNoResult) return r;
  if (a.CanBe(WC_DETERMINER) && (r = Handled(a, DeterminerRules(p, a, k))) != kNoResult) return r;
  if (a.CanBe(WC_VERB) && (r = Handled(a, VerbCandidateRules(p, a, k))) != kNoResult) return r;
  if (a.CanBe(WC_POSSESSIVE) && (r = Handled(a, PossessiveRules(p, a))) != kNoResult) return r;
  if (a.CanBe(kNominal) && (r = Handled(a, NominalRules(p, a, k))) != kNoResult) return r;
  if (a.CanBe(WC_ADVERB) && (r = Handled(a, AdverbRules(p, a, k))) != kNoResult) return r;
  return kNoResult;
}

// Reads as a noun, with the noun preference: "[A] is the first letter".
void ReadAsNoun(Token t) {
  t.Add(kNounPreferred);
  t.Modify([](TokenRecord& r) {
    r.wordClass.Add(kNounKinds);
    r.chosenClass = WC_NOUN;
  });
}

bool CapitalLetterA(Token a) {
  return spelling::Spelled(a, "a") && a->caseClass != CASE_LOWER;
}

}  // namespace

Token Dispatch(PhraseParser& p, Token a) {
  WordClass prev{};
  for (int k = 1; k <= kPassLimit; ++k) {
    const WordClass c = a->chosenClass;
    if (c == prev && k >= kFirstSettledPass) return a;
    prev = c;
    if (k == 1) {
      const int pair = FirstPassPair(p, a);
      if (pair != kNoResult) return p.At(pair);
    }
    int r = SingleClassRow(p, a, c);
    if (r == kNoResult) r = AmbiguousRows(p, a, k);
    if (r != kNoResult) return p.At(r);
  }
  return a;
}

Token ArticleRule(PhraseParser& p, Token a) {
  if (CapitalLetterA(a)) {
    // "[A] and B", "vitamin [A]": the letter, not the article.
    a.RemoveClass(WC_DETERMINER);
    a.Add(WC2_NAME);
    ReadAsNoun(a);
    return NounPhraseRules(p, a);
  }
  Token b = Next(a);
  if (b.CanBe(WC_VERB) && !b.CanBe(WC_VERB_ING)) {
    // "the [run]", "a [walk]": the word after the article is its noun.
    a.Remove(PB_NP_HEAD);
    b.RemoveClass(WC_VERB);
    ReadAsNoun(b);
    return NounPhraseRules(p, a);
  }
  return a;
}
