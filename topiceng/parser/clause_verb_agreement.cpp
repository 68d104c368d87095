// Whether a subject and a verb agree ("I am", "they were", not "I is"), and whether a token can
// be the verb of the clause whose subject is given.
#include "parser/clause_rules.h"
#include "parser/word_tests.h"

namespace {

// The analyzer's dialect word of the dialect in which a collective noun takes a plural verb.
constexpr std::uint16_t kCollectivePluralDialect = 0x2;
// A collective noun: "the committee [are]".
constexpr WordClass3 kCollectiveNoun{0x800};

constexpr WordClass kPastOrModal = WC_VERB_PAST | WC_MODAL;
constexpr WordClass kModalOrAux = WC_MODAL | WC_AUX;

bool SingularSubject(Token s) {
  return s.Index() == 0 || s.CanBe(WC_NOUN_SINGULAR) ||
         (s.CanBe(WC_PRONOUN) && s->wordClass2.HasAll(WC2_PRONOUN_SUBJECT | WC2_PRONOUN_SINGULAR));
}

bool PluralSubject(Token s) {
  return s.CanBe(WC_NOUN_PLURAL) ||
         (s.CanBe(WC_PRONOUN) && s->wordClass2.HasAll(WC2_PRONOUN_SUBJECT | WC2_PRONOUN_PLURAL)) ||
         s.Has(PB_COORDINATED);
}

// "I am", "I were", "am I", "are I" after it, and a third-person form that only the scanner
// made up.
bool FirstPersonAgrees(PhraseParser& p, Token s, Token v) {
  if (!p.Is(s, BW_I) || !v->wordClass3.Has(WC3_BE)) return false;
  if (p.Is(v, BW_WERE) || p.Is(v, BW_AM)) return true;
  if (p.Is(v, BW_ARE) && v < s) return true;
  // A token without text fails the test, as every text test.
  const bool madeUpVerb =
      v.CanBe(WC_VERB) && !v.IsHidden() && v->text != nullptr && v->text[0] == '\0';
  return !p.Is(v, BW_IS) && v.CanBe(WC_VERB_3SG) && !madeUpVerb;
}

// What the pending modal or auxiliary asks of the verb form after it: "can [go]", "is
// [going]", "has [gone]".
bool FitsPendingWord(Token pending, Token v) {
  const WordClass3 frames = pending->wordClass3;
  if ((pending.CanBe(WC_MODAL) || frames.Has(WC3_DO)) && v.CanBe(WC_VERB_BASE)) return true;
  if (frames.Has(WC3_BE) && v.CanBe(WC_VERB_ING | WC_VERB_PARTICIPLE)) return true;
  return frames.Has(WC3_HAVE) && v.CanBe(WC_VERB_PARTICIPLE);
}

// "the fact [that]": a noun head before "that" that is no verb taking a that-clause.
bool NounBeforeThat(PhraseParser& p, Token v) {
  const Token after = Next(v);
  return PhraseParser::InRange(after) && p.Is(after, BW_THAT) && HeadsVerbGroup(v) &&
         v.Lexical().Has(WC_NOUN) && (!v.CanBe(WC_VERB) || !v->wordClass3.Has(WC3_THAT_COMPLEMENT));
}

}  // namespace

bool AgreesWithSubject(PhraseParser& p, Token s, Token v) {
  if (v.CanBe(kPastOrModal)) return true;
  if ((p.analyzer.dialect & kCollectivePluralDialect) && s->wordClass3.Has(kCollectiveNoun)) {
    return true;
  }
  if (v.CanBe(WC_VERB_3SG) && SingularSubject(s) && !s.Has(PB_COORDINATED)) return true;
  if (v.CanBe(WC_VERB_BASE)) {
    if (PluralSubject(s)) return true;
    // The base form as a subjunctive after an enclosing verb that asks for one.
    if (p.At(EnclosingClause(p).verbSeen)->wordClass3.Has(WC3_SUBJUNCTIVE)) return true;
  }
  return FirstPersonAgrees(p, s, v);
}

bool CanBeClauseVerb(PhraseParser& p, Token s, Token v) {
  if (s.Index() <= 0 || v.Index() <= 0) return false;
  const Token pending = p.At(p.pendingWord);
  if (p.pendingWord != 0 && FitsPendingWord(pending, v)) return true;
  if (!AgreesWithSubject(p, s, v)) return false;
  if (NounBeforeThat(p, v)) return false;
  if (v.CanBe(kModalOrAux) || v->wordClass3.Has(WC3_OBJECT_BARE) || p.pendingWord != 0 ||
      (v.CanBe(WC_VERB) && v->wordClass3.Has(WC3_THAT_COMPLEMENT))) {
    return true;
  }
  // A later finite verb that agrees with the same subject is the clause verb instead.
  const Token n = p.NextFiniteVerb(v);
  return !(VerbLike(n) && AgreesWithSubject(p, s, n));
}
