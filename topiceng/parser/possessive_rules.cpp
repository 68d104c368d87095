// A word before a split "'s": the possessive ("the board's report") or the verb "is" or "has"
// ("the board's met", "it's late"). The possessive keeps the "'s" hidden and classless; the
// verb makes it visible again.
#include "class_groups.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_rules.h"
#include "parser/possessive_adverb_rules.h"
#include "parser/word_tests.h"
#include "spelling_tests.h"

namespace {

using namespace class_groups;

constexpr WordClass kPastOrThird = WC_VERB_PAST | WC_VERB_3SG;

enum class Choice { kPossessive, kVerb, kUndecided };

Token Possessive(Token b) {
  b.AddClass(WC_POSSESSIVE);
  Token tail = b.After();
  if (tail.IsHidden()) tail.Force(INSERTED);
  return b;
}

Token VerbTail(Token b) {
  b.RemoveClass(WC_POSSESSIVE);
  b.After().RemoveClass(INSERTED);
  return b;
}

Token Outcome(Token b, Choice choice) {
  return choice == Choice::kVerb ? VerbTail(b) : Possessive(b);
}

// "the board's reports": a plural noun after it; "it's" is never possessive here.
bool PluralFollows(PhraseParser& p, Token b, Token e) {
  return !p.Is(b, BW_IT) && e.CanBe(WC_NOUN_PLURAL);
}

// "in the old board's": back over the phrase before b to a preposition that governs it.
bool AfterPreposition(PhraseParser& p, Token b) {
  const int first = p.tokens.first;
  Token g = b.Before();
  while (g.Index() > first) {
    if (g.CanBe(WC_DETERMINER) || g.CanBe(WC_PRONOUN)) {
      g = g.Before();
      break;
    }
    const bool phraseWord = b.CanBe(WC_NOUN_OR_ADJECTIVE) ||
                            (b.CanBe(WC_PRONOUN) && b.Has(WC2_PRONOUN_OBJECT)) ||
                            b.CanBe(WC_ADVERB);
    if (!phraseWord) break;
    g = g.Before();
  }
  return g.Index() >= first && g.CanBe(WC_PREPOSITION) &&
         !(g.CanBe(WC_CONJUNCTION) && g.Has(WC2_SUBORDINATING)) && !g.After().Has(WC2_WH_WORD);
}

// "the board's meeting today": "'s" as "is" before an -ing form with no finite verb after it.
bool ProgressiveFollows(PhraseParser& p, Token b, Token m) {
  const Token tail = b.After();
  if (!tail.CanBe(WC_AUX) || !tail.CanBe(WC_VERB_3SG) || !m.CanBe(WC_VERB_ING) ||
      p.NextFiniteVerb(m).Index() != 0) {
    return false;
  }
  m.Narrow(WC_VERB_ING);
  return true;
}

// "the board's ready", "the board's very late": the phrase ended on an adjective head.
bool AdjectiveEndsPhrase(Token m, Token t) {
  if (!t.IsOnly(WC_ADJECTIVE) || !HeadsNounPhrase(t)) return false;
  if (m == t) return true;
  return t == Next(m) && m.CanBe(WC_ADVERB) && !m.Has(WC2_DEGREE) &&
         (!m.Lexical().Has(kAdjectiveDegree) || spelling::LastLetter(m) != 't');
}

// The head that a joined possessive word leaves to its phrase.
bool JoinedPossessiveWord(Token b) {
  return b.CanBe(WC_POSSESSIVE) && b.After().IsHidden() &&
         (b.CanBe(WC_NOUN) || (b.CanBe(WC_PRONOUN) && b.Has(WC3_NAME_LIKE))) && JoinedPart(b);
}

// "the board's met the staff": after the phrase from b, something shows that a clause goes on.
bool ClauseGoesOn(PhraseParser& p, Token v, Token t) {
  if (v.CanBe(WC_NOUN)) {
    const Token f = p.NextFiniteVerb(v);
    if (CanBeClauseVerb(p, v, f) || VerbLike(f)) return true;
  }
  const Token w = Next(t);
  if (Comma(w) && TrialClause(p, w, 1)) return true;
  if (t.CanBe(kPastOrThird) && t.Has(WC3_TRANSITIVE)) {
    const Token d = Dispatch(p, w);
    if (InNounPhrase(w) && !w.Has(WC2_PRONOUN_SUBJECT)) {
      ResetRange(p, w, d);
      return true;
    }
  }
  return false;
}

// "who's": "'s" right after the clause's verb is "is" after a wh-word.
Choice AfterVerbSeen(PhraseParser& p, Token b) {
  const bool whAfterVerb = p.verbSeen != 0 && p.verbSeen == Prev(b).Index() && b.Has(WC2_WH_WORD);
  return whAfterVerb ? Choice::kVerb : Choice::kPossessive;
}

// The phrase that would begin at b, tried to decide the reading; the reading, or the head to
// return when a joined possessive word leaves its phrase to the caller.
Choice TryPhrase(PhraseParser& p, Token b, Token e, Token& head) {
  const Token m = Next(b);
  if (ProgressiveFollows(p, b, m)) return Choice::kVerb;
  const Token t = NounPhraseRules(p, b);
  if (AdjectiveEndsPhrase(m, t)) {
    ResetRange(p, b, t);
    return Choice::kVerb;
  }
  const Token v = p.PhraseHead(t);
  if (v != b && !b.Has(WC2_WH_WORD) && (e == v || !DeterminerAgrees(p, e, v))) {
    if (JoinedPossessiveWord(b)) {
      head = v;
      return Choice::kUndecided;
    }
    ResetRange(p, b, t);
    return Choice::kPossessive;
  }
  if (Joined(b)) {
    b.RemoveClass(WC_POSSESSIVE);
    ResetRange(p, e, t);
  } else {
    ResetRange(p, b, t);
  }
  if (ClauseGoesOn(p, v, t)) return AfterVerbSeen(p, b);
  return Choice::kVerb;
}

}  // namespace

Token PossessiveRules(PhraseParser& p, Token b) {
  if (!b.After().IsHidden()) return b;
  const Token e = Next(b);
  if (PluralFollows(p, b, e) || AfterPreposition(p, b)) return Possessive(b);
  if (p.subjectHead != 0 || p.verbSeen != 0) return Outcome(b, AfterVerbSeen(p, b));
  Token head = b;
  const Choice choice = TryPhrase(p, b, e, head);
  return choice == Choice::kUndecided ? head : Outcome(b, choice);
}
