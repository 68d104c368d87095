// A word that can be a verb and something else: "the report [states] that", "the [will] of
// the board", "a [closed] door". The rules settle whether it is a verb here: they drop its
// verb readings, keep only them, or settle it on one other reading. The first rule whose
// condition holds acts; where the decision rests on whether the words after it are its object,
// the object trial decides.
#include "parser/candidate_rules.h"
#include "parser/clause_rules.h"
#include "spelling_tests.h"
#include "verb_candidate_terms.h"

namespace verb_candidate {

bool AdjectiveBeforeNoun(const Candidate& c) {
  const Token q = c.prev2;
  return c.a.CanBe(WC_ADJECTIVE) && PlainAdverb(c.prev) && c.next.CanBe(WC_NOUN) &&
         HeadsNounPhrase(q) && !q.CanBe(WC_NOUN) &&
         !(q.CanBe(WC_PRONOUN) && q.Has(WC2_PRONOUN_SUBJECT));
}

namespace {

// A word that is only a verb needs no rule.
Step AlreadyVerb(Candidate& c) {
  return c.a.IsOnly(WC_VERB) ? Step::kDone : Step::kGoOn;
}

// "how [fast]", "how [clean]": after "how" the word modifies.
Step AfterHow(Candidate& c) {
  const bool applies = c.prev.Has(WC2_WH_WORD) && c.a.CanBe(WC_VERB_BASE) &&
                       c.p.Is(c.prev, BW_HOW) && c.a.CanBe(kModifier);
  return applies ? Drop(c) : Step::kGoOn;
}

// "the [will] states", "[can] of paint": a modal or auxiliary that is a noun here.
bool ModalReadsAsNoun(const Candidate& c) {
  const PhraseParser& p = c.p;
  Token a = c.a;
  const Token n = c.next;
  const bool verbFollows = n.CanBe(kThirdOrModal) || (NameNoun(a) && !n.Has(WC2_PRONOUN_SUBJECT));
  const bool nounSlot = (p.subjectHead == 0 && MassNoun(a)) ||
                        (p.verbSeen != 0 && p.relativeClause == 0 && c.ObjectsOutstanding());
  const bool determinerFollows = n.CanBe(WC_DETERMINER) && !n.CanBe(WC_NOUN);
  return verbFollows && nounSlot && !determinerFollows && !NameNoun(n);
}

// "it [can] wait" against "a [can] of paint".
Step ModalOrAuxiliary(Candidate& c) {
  if (!c.a.CanBe(kModalOrAux)) return Step::kGoOn;
  return ModalReadsAsNoun(c) ? Settle(c, WC_NOUN) : Keep(c);
}

// "is [closed]", "was [broken]": after an auxiliary a participle that can be an adjective
// reads as one.
Step ParticipleAfterAuxiliary(Candidate& c) {
  const bool applies =
      c.a.CanBe(WC_VERB_PARTICIPLE) && c.a.CanBe(WC_NOUN_OR_ADJECTIVE) && c.prev.CanBe(WC_AUX);
  return applies ? Drop(c) : Step::kGoOn;
}

// "found the report [written] in haste": a participle after the object, before a
// preposition.
Step ParticipleAfterObject(Candidate& c) {
  const bool applies = c.a.CanBe(WC_VERB_PARTICIPLE) && c.p.clauseVerb != 0 && c.p.object1 != 0 &&
                       c.next.CanBe(WC_PREPOSITION);
  return applies ? Confirm(c) : Step::kGoOn;
}

// "will [answer] the letter": a base form in the group of a verb that takes a bare
// infinitive.
Step BareInfinitiveInGroup(Candidate& c) {
  const bool applies = c.ClauseVerb().Has(WC3_BARE_INFINITIVE) && c.a.CanBe(WC_VERB_BASE) &&
                       !c.a.CanBe(WC_ADVERB) && InVerbGroup(c.prev);
  return applies ? Confirm(c) : Step::kGoOn;
}

// "[Running] is fun": an -ing form before a finite verb, with no subject yet, is the subject.
Step GerundBeforeVerb(Candidate& c) {
  const Token n = c.next;
  if (!c.a.CanBe(WC_VERB_ING) || c.p.subjectHead != 0 || !n.CanBe(WC_FINITE) ||
      n.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED)) {
    return Step::kGoOn;
  }
  const bool verbOnly = !n.CanBe(WC_VERB_BASE) || n.IsOnly(kVerbOnlyForms) || n.CanBe(kModalOrAux);
  return verbOnly ? Drop(c) : Step::kGoOn;
}

// "began the [building] of": an -ing form right after the clause verb, which takes no gerund,
// is a noun; before an adjective alone it is left to the next rules.
Step IngAfterClauseVerb(Candidate& c) {
  const Token verb = c.ClauseVerb();
  const bool applies = c.a.CanBe(WC_VERB_ING) && c.p.clauseVerb != 0 &&
                       c.p.PrevBracketed(c.a) == verb && !verb.Has(WC3_GERUND_COMPLEMENT);
  if (!applies || c.next.IsOnly(WC_ADJECTIVE)) return Step::kGoOn;
  return Drop(c);
}

// "these recently [developed] methods": before a noun, after a plain adverb that follows a
// head which is no noun, the word is an adjective.
bool AttachedModifierBeforeNoun(const Candidate& c) {
  return c.p.attaching != 0 && c.a.CanBe(WC_ADJECTIVE) && PlainAdverb(c.prev) &&
         c.next.CanBe(WC_NOUN);
}

// "is [running]", "these newly [emerging] markets": an -ing form is the -ing verb or an
// adjective.
Step IngForm(Candidate& c) {
  if (!c.a.CanBe(WC_VERB_ING) || AttachedModifierBeforeNoun(c)) return Step::kGoOn;
  return AdjectiveBeforeNoun(c) ? Settle(c, WC_ADJECTIVE) : Settle(c, WC_VERB_ING);
}

// "these recently [published] reports".
Step ParticipleBeforeNoun(Candidate& c) {
  const bool applies = c.p.pendingWord == 0 && c.a.CanBe(WC_VERB_PARTICIPLE) &&
                       c.p.attaching == 0 && AdjectiveBeforeNoun(c);
  return applies ? Settle(c, WC_ADJECTIVE) : Step::kGoOn;
}

// "Has the [board] ...": after an inverted "have" or "be" that waits for its participle, a
// word that is no participle is no verb. A blank record standing in for the waiting word
// decides nothing.
Step WaitingForParticiple(Candidate& c) {
  const Token w = c.PendingWord();
  if (c.p.pendingWord == 0 || !w.Has(kHaveOrBe) || c.a.CanBe(WC_VERB_PARTICIPLE)) {
    return Step::kGoOn;
  }
  const bool blankStandIn = w.CanBe(WC_VERB) && !w.IsHidden() && EmptyText(w);
  return blankStandIn ? Step::kGoOn : Drop(c);
}

// "the chairman, [members] and staff": between commas after a noun phrase, a noun.
Step ListedAfterNounPhrase(Candidate& c) {
  const bool applies = Comma(c.prev) && InNounPhrase(c.prev2) && CommaOrPeriod(c.next);
  return applies ? Drop(c) : Step::kGoOn;
}

// "was read, [discussed], and accepted": between commas after a verb group, a verb.
Step ListedAfterVerbGroup(Candidate& c) {
  const bool applies = Comma(c.prev) && InVerbGroup(c.prev2) && CommaOrPeriod(c.next);
  return applies ? Confirm(c) : Step::kGoOn;
}

// The word agrees with a subject before a "both" or "either": "the members both [report]
// who ...".
bool VerbAfterSubjectAndAdverb(Candidate& c) {
  return InNounPhrase(c.prev2) && AdverbConjunctionDeterminer(c.prev) &&
         AgreesWithSubject(c.p, c.p.PhraseHead(c.prev2), c.a);
}

// "[Reports] which arrive late are": before a relative pronoun whose clause has its verb, with
// no subject yet, a noun.
Step BeforeRelativePronoun(Candidate& c) {
  PhraseParser& p = c.p;
  const Token n = c.next;
  const Token nn = c.next2;
  if (!PhraseParser::InRange(n) || !RelativePronoun(n) || p.subjectHead != 0) return Step::kGoOn;
  // "[say] that ...": a verb that takes a that-clause keeps its chance.
  if (p.Is(n, BW_THAT) && c.a.CanBe(WC_VERB) && c.a.Has(WC3_THAT_COMPLEMENT)) return Step::kGoOn;
  const bool verbInClause = MassNoun(c.a) || nn.IsOnly(kVerbOnlyForms) || nn.CanBe(kModalOrAux) ||
                            nn.Has(WC3_VERB_PREFERRED);
  if (!verbInClause || VerbAfterSubjectAndAdverb(c)) return Step::kGoOn;
  return Drop(c);
}

// The participle is a noun-phrase modifier or stands after its noun: no object then.
bool ObjectStillOpen(const Candidate& c) {
  return c.p.clauseVerb != 0 && c.ObjectsOutstanding() && !c.next.CanBe(WC_PREPOSITION) &&
         c.next.CanBe(WC_NOUN_OR_ADJECTIVE);
}

// Back from the word before over adverbs, to the first word that is no adverb.
Token BackOverAdverbs(PhraseParser& p, Token q) {
  while (q > p.First()) {
    q = Prev(q);
    if (!q.CanBe(WC_ADVERB)) break;
  }
  return q;
}

// "the report [written] by the board", "the figures recently [released]": a participle after a
// noun phrase.
Step ParticipleAfterNounPhrase(Candidate& c) {
  Token a = c.a;
  if (!a.CanBe(WC_VERB_PARTICIPLE) || (a.CanBe(WC_ADJECTIVE) && a.Has(WC2_POSTPOSED)) ||
      ObjectStillOpen(c)) {
    return Step::kGoOn;
  }
  c.prev2 = c.prev;
  if (c.next.CanBe(WC_VERB_ING) && c.prev.CanBe(WC_ADVERB)) {
    c.prev2 = BackOverAdverbs(c.p, c.prev2);
  }
  return InNounPhrase(c.prev2) ? Confirm(c) : Step::kGoOn;
}

// The clause verb's group began with a participle of its own: "[closed] ...".
bool ParticipleStartedGroup(const Candidate& c) {
  const Token verb = c.ClauseVerb();
  return c.p.clauseVerb == c.p.verbSeen && StartsVerbGroup(verb) &&
         verb.Lexical().Has(WC_VERB_PARTICIPLE);
}

// A passive clause verb expects no object: "was [given] ...", "[closed] by".
bool PassiveClauseVerb(const Candidate& c) {
  const Token verb = c.ClauseVerb();
  if (!verb.CanBe(WC_VERB_PARTICIPLE)) return false;
  const Token aux = c.p.GroupAuxiliary(verb);
  return StartsVerbGroup(verb) || (aux.CanBe(WC_VERB) && aux.Has(WC3_BE));
}

// "approved the [plan]": the clause verb still waits for its object, which begins here.
Step ObjectOfClauseVerb(Candidate& c) {
  const bool applies = c.p.clauseVerb != 0 && c.p.relativeNoLink == 0 && c.p.object1 == 0 &&
                       !ParticipleStartedGroup(c);
  if (!applies || PassiveClauseVerb(c)) return Step::kGoOn;
  return Drop(c);
}

// "[still] runs": an adverb before a finite verb, unless the lexicon prefers its verb
// reading and the next word's is not preferred too.
Step AdverbBeforeFiniteVerb(Candidate& c) {
  const bool applies = c.a.CanBe(WC_ADVERB) &&
                       (!c.a.Has(WC3_VERB_PREFERRED) || c.next.Has(WC3_VERB_PREFERRED)) &&
                       c.next.CanBe(WC_FINITE);
  return applies ? Drop(c) : Step::kGoOn;
}

// "why [...]", "where [...]": after a wh-adverb, no verb opens.
Step AfterWhAdverb(Candidate& c) {
  return c.prev.IsOnly(WC_ADVERB) && c.prev.Has(WC2_WH_WORD) ? Drop(c) : Step::kGoOn;
}

// "the board whose [report] ...": after a wh-word in a relative clause, a preferred noun.
Step AfterRelativeWhWord(Candidate& c) {
  const Token b = c.prev;
  const bool applies = c.p.relativeClause != 0 && !c.prev2.CanBe(WC_PREPOSITION) &&
                       b.Has(WC2_WH_WORD) && !b.Has(WC2_PRONOUN_SUBJECT) && b.CanBe(WC_PRONOUN) &&
                       c.a.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED);
  return applies ? Drop(c) : Step::kGoOn;
}

// "the board that [meets] ...": the relative clause waits for its verb.
Step RelativeClauseVerb(Candidate& c) {
  const bool applies = c.p.relativeClause != 0 && c.p.relativeNoLink == 0 && c.p.subjectHead == 0 &&
                       c.a.CanBe(WC_FINITE);
  return applies ? Confirm(c) : Step::kGoOn;
}

// A trial parse does not weigh noun against verb again.
Step InsideTrial(Candidate& c) {
  return c.p.trialActive != 0 ? Step::kSkipNounOrVerb : Step::kGoOn;
}

// "[Report] the figures", "sings, [dances]": a clause that may begin with this word, or a
// verb that continues the series of the enclosing clause's verb.
bool MayOpenClause(const Candidate& c) {
  const PhraseParser& p = c.p;
  if (p.clauseVerb == 0 && p.subjectHead == 0 && c.a.CanBe(WC_VERB_BASE)) return true;
  if (!c.prev.IsOnly(WC_CONJUNCTION) && !Comma(c.prev)) return false;
  const std::int16_t earlierVerb = EnclosingClause(p).verbSeen;
  if (earlierVerb == 0) return false;
  const WordClass earlierForms = c.p.At(earlierVerb)->chosenClass & WC_FINITE;
  return c.a->chosenClass.Has(earlierForms);
}

// The noun-or-verb rules apply to a finite form that can be a noun or an adjective, where a
// clause could open.
Step NotNounOrVerb(Candidate& c) {
  const bool nounOrVerb =
      c.a.CanBe(WC_FINITE) && c.a.CanBe(WC_NOUN_OR_ADJECTIVE) && MayOpenClause(c);
  return nounOrVerb ? Step::kGoOn : Step::kSkipNounOrVerb;
}

constexpr Rule kEarlyRules[] = {
    AlreadyVerb,
    AfterHow,
    ModalOrAuxiliary,
    ParticipleAfterAuxiliary,
    ParticipleAfterObject,
    BareInfinitiveInGroup,
    GerundBeforeVerb,
    IngAfterClauseVerb,
    IngForm,
    ParticipleBeforeNoun,
    WaitingForParticiple,
    ListedAfterNounPhrase,
    ListedAfterVerbGroup,
    BeforeRelativePronoun,
    ParticipleAfterNounPhrase,
    ObjectOfClauseVerb,
    AdverbBeforeFiniteVerb,
    AfterWhAdverb,
    AfterRelativeWhWord,
    RelativeClauseVerb,
    InsideTrial,
    NotNounOrVerb,
};

}  // namespace

}  // namespace verb_candidate

Token VerbCandidateRules(PhraseParser& p, Token a, int mode) {
  using namespace verb_candidate;
  const Token next = Next(a);
  const Token prev = Prev(a);
  Candidate c{p, a, next, Next(next), prev, Prev(prev), mode};
  Step s = FirstThatActs(c, kEarlyRules);
  if (s == Step::kGoOn) s = NounOrVerbRules(c);
  if (s != Step::kDone) LateRules(c);
  return a;
}
