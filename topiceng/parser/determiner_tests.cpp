// The two tests of a noun phrase's determiners: whether they may follow one another ("all the
// other", not "the all"), and whether the first of them fits the number and kind of the head
// noun ("a report", "much water", not "a reports").
#include "parser/disambiguation.h"
#include "parser/word_tests.h"
#include "spelling_tests.h"

namespace {

// A determiner of the given kind.
bool DeterminerOf(Token t, WordClass2 kind) {
  return t.CanBe(WC_DETERMINER) && t.Has(kind);
}

// "all", "both", "half": a predeterminer that is neither central nor post.
bool PlainPredeterminer(Token t) {
  return DeterminerOf(t, WC2_PREDETERMINER) && !t.Has(WC2_CENTRAL_DETERMINER | WC2_POSTDETERMINER);
}

// Both tokens carry their bit of the pair.
bool Pair(Token a, WordClass2 first, Token d, WordClass2 second) {
  return a.Has(first) && d.Has(second);
}

// "all the", "the other", "the few other": a determiner's position allows the next one.
bool PositionsFollow(Token a, Token d) {
  return Pair(a, WC2_PREDETERMINER, d, WC2_CENTRAL_DETERMINER) ||
         Pair(a, WC2_CENTRAL_DETERMINER, d, WC2_POSTDETERMINER) ||
         Pair(a, WC2_POSTDETERMINER, d, WC2_POSTDETERMINER);
}

bool NumbersAgree(Token a, Token d) {
  return Pair(a, WC2_DETERMINER_COUNT, d, WC2_DETERMINER_COUNT) ||
         Pair(a, WC2_DETERMINER_MASS, d, WC2_DETERMINER_MASS);
}

bool KindsAgree(PhraseParser& p, Token a, Token d) {
  if (p.Is(a, BW_A) && p.Is(d, BW_FEW)) return true;
  return (Pair(a, WC2_DETERMINER_SINGULAR, d, WC2_DETERMINER_SINGULAR) && d.CanBe(WC_DETERMINER)) ||
         Pair(a, WC2_DETERMINER_PLURAL, d, WC2_DETERMINER_PLURAL);
}

bool MayFollow(PhraseParser& p, Token a, Token d) {
  return a.CanBe(WC_DETERMINER) && PositionsFollow(a, d) && NumbersAgree(a, d) &&
         KindsAgree(p, a, d);
}

// ---- The head test -------------------------------------------------------------------------

// "it", "all those": a pronoun head agrees with itself, and "all" with "these", "those".
bool PronounHeadAgrees(PhraseParser& p, Token a, Token m) {
  if (a == m) return true;
  return p.Is(a, BW_ALL) && spelling::LetterAt(m, 0) == 't' && m.Lexical().Has(WC_DETERMINER) &&
         m.Has(WC2_CENTRAL_DETERMINER) && !m.Lexical().Has(WC_NUMERAL);
}

// "the board's [report]": the last possessive word before the head is the noun that counts.
Token LastPossessive(Token a, Token m) {
  Token head = m;
  for (Token x = a; x.Exists() && x < m; x = Next(x)) {
    if (x.CanBe(WC_POSSESSIVE)) head = x;
  }
  return head;
}

// "all the", "both these": a central determiner after the first word is the one that agrees.
bool CentralFollows(Token a, Token h) {
  const bool beforeCentral = !DeterminerOf(a, WC2_CENTRAL_DETERMINER) && PhraseParser::InRange(h) &&
                             DeterminerOf(h, WC2_CENTRAL_DETERMINER);
  const bool predeterminer = DeterminerOf(a, WC2_PREDETERMINER) &&
                             DeterminerOf(h, WC2_CENTRAL_DETERMINER) && !h.Has(WC2_POSTDETERMINER);
  return beforeCentral || predeterminer;
}

// "the few", "the three": "few" or a numeral after a determiner that is neither mass nor
// plural agrees in its place.
bool CountWordFollows(PhraseParser& p, Token a, Token h) {
  return p.Is(h, BW_FEW) || (h.Lexical().Has(WC_NUMERAL) &&
                             !DeterminerOf(a, WC2_DETERMINER_MASS | WC2_DETERMINER_PLURAL));
}

// "one of", "the one": a ditransitive clause verb without an object yet takes "one" as its
// first object, so the phrase does not agree.
bool OneAgrees(PhraseParser& p) {
  const Token verb = p.At(p.clauseVerb);
  return p.clauseVerb == 0 || p.object1 != 0 || !verb.Has(WC3_DITRANSITIVE);
}

// Phrases that do not begin with a central determiner: bare plurals and mass nouns, a pending
// coordination, time words, coordinated heads.
bool AgreesWithoutCentral(PhraseParser& p, Token a, Token m) {
  if ((!a.CanBe(WC_DETERMINER) && m.CanBe(WC_NOUN_PLURAL)) ||
      (m.CanBe(WC_NOUN_SINGULAR) && m.Lexical().Has(WC_NOUN_MASS))) {
    return true;
  }
  if (p.pendingAnd != 0 && m.CanBe(WC_NOUN_SINGULAR) && !p.At(p.coordEnd).CanBe(WC_NOUN_PLURAL)) {
    return true;
  }
  const Token after = Next(m);
  return (a.Has(WC2_TIME_WORD) && m.Has(WC2_TIME_WORD)) ||
         (a < m && Prev(m).CanBe(WC_CONJUNCTION)) ||
         (InNounPhrase(after) && after.IsOnly(WC_CONJUNCTION));
}

// "these reports", "many reports"; "another" only before a plural determiner.
bool PluralHeadAgrees(PhraseParser& p, Token a, Token m) {
  if (a.Has(WC2_DETERMINER_SINGULAR) && m.CanBe(WC_NOUN_SINGULAR)) return true;
  if (a.Has(WC2_DETERMINER_PLURAL) && m.CanBe(WC_NOUN) && m.Lexical().Has(WC_NOUN_COUNT)) {
    return !p.Is(a, BW_ANOTHER) || DeterminerOf(Next(a), WC2_DETERMINER_PLURAL);
  }
  return false;
}

// "much water", "a report".
bool SingularHeadAgrees(Token a, Token m) {
  const bool mass = a.Has(WC2_DETERMINER_MASS) && m.CanBe(WC_NOUN) && m.Lexical().Has(WC_NOUN_MASS);
  const bool count = a->wordClass2.HasAll(WC2_DETERMINER_SINGULAR | WC2_DETERMINER_COUNT) &&
                     m.CanBe(WC_NOUN) && m.Lexical().Has(WC_NOUN_COUNT);
  return mass || count;
}

}  // namespace

bool DeterminerChain(PhraseParser& p, Token a) {
  const Token b = Next(a);
  if (PlainPredeterminer(a) && !b.IsOnly(WC_DETERMINER)) return false;
  if (a->chosenClass.Has(WC_JOINED_END) || !b.CanBe(WC_DETERMINER)) return true;
  Token before = a;
  for (Token d = b; d.CanBe(WC_DETERMINER); d = Next(d)) {
    if (!d.IsOnly(WC_DETERMINER)) return true;
    if (!MayFollow(p, before, d)) return false;
    before = d;
  }
  return true;
}

bool DeterminerAgrees(PhraseParser& p, Token determiner, Token head) {
  Token a = determiner;
  Token m = head;
  if (m.CanBe(WC_PRONOUN) && PronounHeadAgrees(p, a, m)) return true;
  if (!m.CanBe(WC_NOUN)) return false;
  m = LastPossessive(a, m);
  Token h = Next(a);
  if (CentralFollows(a, h)) {
    a = Next(a);
    h = Next(a);
  }
  if (CountWordFollows(p, a, h)) {
    a = Next(a);
    h = Next(a);
  }
  if ((p.Is(a, BW_ONE) || (a.Index() + 1 < m.Index() && p.Is(h, BW_ONE))) && OneAgrees(p)) {
    return true;
  }
  if (!DeterminerOf(a, WC2_CENTRAL_DETERMINER) && AgreesWithoutCentral(p, a, m)) return true;
  if (!a.CanBe(WC_DETERMINER)) return false;
  if (m.CanBe(WC_NOUN_PLURAL)) return PluralHeadAgrees(p, a, m);
  return SingularHeadAgrees(a, m);
}
