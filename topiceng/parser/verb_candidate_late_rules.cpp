// The rules for a verb-capable word that the clause around it decides: whether the clause
// already has its verb, its subject or its object. The last of them run only from the second
// pass of the dispatcher on, once the words after the word have had their own first pass.
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "verb_candidate_terms.h"

namespace verb_candidate {

namespace {

// "[report] them".
Step ObjectPronounAfter(Candidate& c) {
  return ObjectPronoun(c.next) ? Confirm(c) : Step::kGoOn;
}

// The clause verb was read as a past tense that could have been a participle: "the board met".
bool SettledPastClauseVerb(const Candidate& c) {
  const Token seen = c.VerbSeen();
  return !seen.CanBe(WC_VERB_PARTICIPLE) && seen.Lexical().Has(WC_VERB_PARTICIPLE);
}

// "the board met and [agreed]": a second finite verb that fits the subject of a clause whose
// verb has no object yet.
Step SecondVerbOfSubject(Candidate& c) {
  PhraseParser& p = c.p;
  Token a = c.a;
  const bool applies = p.verbSeen != 0 && a.CanBe(WC_FINITE) && !a.CanBe(WC_VERB_PARTICIPLE) &&
                       SettledPastClauseVerb(c) && c.prev != c.VerbSeen() &&
                       p.clauseVerb == p.verbSeen && p.object1 == 0 && p.subjectHead != 0 &&
                       CanBeClauseVerb(p, c.Subject(), a) &&
                       !a.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED);
  if (!applies) return Step::kGoOn;
  return !TakesObject(a) || StartsNounPhrase(c.next) ? Confirm(c) : Step::kGoOn;
}

// The clause verb lets a bare infinitive follow its object ("let the board [decide]"), or is
// a subjunctive before a preferred verb.
bool BareInfinitiveAfterObject(const Candidate& c) {
  const Token verb = c.ClauseVerb();
  return verb.Has(WC3_OBJECT_BARE) || (verb.Has(WC3_SUBJUNCTIVE) && c.a.Has(WC3_VERB_PREFERRED));
}

// "approved the [plan]", "and the [cost]": the clause has its verb (or one before "and"); a
// base form is its object unless the clause verb lets a bare infinitive follow.
Step BaseFormAfterClauseVerb(Candidate& c) {
  PhraseParser& p = c.p;
  const Token verb = c.ClauseVerb();
  const bool verbBeforeConjunction = verb > p.First() && Prev(verb).CanBe(WC_CONJUNCTION);
  const bool applies = p.relativeClause == 0 && c.a.CanBe(WC_VERB_BASE) &&
                       !c.a.CanBe(WC_VERB_PARTICIPLE) && (p.verbSeen != 0 || verbBeforeConjunction);
  if (!applies) return Step::kGoOn;
  return p.object1 == 0 || !BareInfinitiveAfterObject(c) ? Drop(c) : Step::kGoOn;
}

// "the [report] will": before a word that can only be a verb, in a main clause, a noun.
Step BeforeVerbOnlyWord(Candidate& c) {
  PhraseParser& p = c.p;
  const bool applies = p.relativeClause == 0 && p.complementClause == 0 && p.subClause == 0 &&
                       !c.a.CanBe(kModalOrAux) && !c.a.Has(WC3_BARE_INFINITIVE) && VerbLike(c.next);
  return applies ? Drop(c) : Step::kGoOn;
}

// "the [rise] in prices was": a verb that needs an object, before a preposition, is a noun
// when the clause has its verb or another finite verb follows.
Step TransitiveBeforePreposition(Candidate& c) {
  PhraseParser& p = c.p;
  const Token n = c.next;
  const bool applies = p.relativeClause == 0 && TakesObject(c.a) && !c.a.Has(WC3_PHRASAL) &&
                       PhraseParser::InRange(n) && n.CanBe(WC_PREPOSITION) && !n.CanBe(WC_ADVERB);
  if (!applies) return Step::kGoOn;
  const bool verbElsewhere = p.verbSeen != 0 || NextWithClass(p, c.a, WC_FINITE).Index() != 0;
  return verbElsewhere ? Drop(c) : Step::kGoOn;
}

// "the price [increases] reported": a finite form that does not fit the subject, with more
// finite verbs in the sentence.
Step MisfitsSubject(Candidate& c) {
  PhraseParser& p = c.p;
  Token a = c.a;
  const Token subject = c.Subject();
  const bool applies = p.verbSeen == 0 && a.CanBe(WC_FINITE) && p.subjectHead != 0 &&
                       !CanBeClauseVerb(p, subject, a) && p.finiteVerbCount > 1;
  if (!applies) return Step::kGoOn;
  const bool pluralOrTimeSubject = subject.CanBe(WC_NOUN_PLURAL) || subject.Has(WC2_TIME_WORD);
  if (pluralOrTimeSubject && CanBeClauseVerb(p, a, p.NextFiniteVerb(a))) return Drop(c);
  if (a.CanBe(WC_ADJECTIVE) && HeadsNounPhrase(c.prev)) return Drop(c);
  if (a.CanBe(WC_ADVERB)) return Drop(c);
  return Confirm(c);
}

// "the board [meets]": the clause waits for its verb and has a subject or a verb group.
Step ClauseWaitsForVerb(Candidate& c) {
  PhraseParser& p = c.p;
  Token a = c.a;
  const bool relativeWaits = p.relativeClause != 0 && p.relativeNoLink == 0;
  if (p.verbSeen != 0 || !a.CanBe(WC_FINITE) ||
      (p.clauseVerb == 0 && p.subjectHead == 0 && !relativeWaits)) {
    return Step::kGoOn;
  }
  if (p.subjectHead == 0 && p.clauseVerb != 0) {
    const bool preferredVerb = a.Has(WC3_VERB_PREFERRED) && a.Has(WC2_STRONG_PREFERENCE);
    if (!a.CanBe(WC_VERB_BASE) || preferredVerb) return Confirm(c);
  }
  if (p.attaching != 0 && a.CanBe(WC_ADJECTIVE) && PlainAdverb(c.prev)) return Drop(c);
  if (p.subjectHead != 0) return Confirm(c);
  return Step::kGoOn;
}

// "the board that the members [report] to": in a relative clause with its verb, the word
// before a preposition that the dispatcher keeps as a preposition unit is no verb. What the
// dispatcher did to the words after it stays.
Step BeforePrepositionInRelative(Candidate& c) {
  PhraseParser& p = c.p;
  const Token n = c.next;
  if (p.relativeClause == 0 || p.relativeNoLink == 0 || p.verbSeen == 0 ||
      !n.CanBe(WC_PREPOSITION)) {
    return Step::kGoOn;
  }
  const Token d = Dispatch(p, n);
  return n.CanBe(WC_PREPOSITION) && d == n ? Drop(c) : Step::kGoOn;
}

// "let the board [decide]", "made them [leave]".
Step BareInfinitiveOfClauseVerb(Candidate& c) {
  PhraseParser& p = c.p;
  const bool applies = p.clauseVerb != 0 && BareInfinitiveAfterObject(c) && p.object2 == 0 &&
                       (p.object1 != 0 || p.relativeNoLink != 0) && c.a.CanBe(WC_VERB_BASE);
  return applies ? Confirm(c) : Step::kGoOn;
}

// "the report the board [sent] was": a relative clause without a relative word, whose
// enclosing clause still waits for the verb of its subject.
Step VerbOfEnclosingSubject(Candidate& c) {
  PhraseParser& p = c.p;
  const ClauseRecord& outer = EnclosingClause(p);
  const bool applies = p.relativeClause != 0 && p.relativeNoLink != 0 && p.verbSeen != 0 &&
                       outer.verbSeen == 0 && CanBeClauseVerb(p, p.At(outer.subjectHead), c.a);
  return applies ? Confirm(c) : Step::kGoOn;
}

// "the board met the [press]": the clause has its verb.
Step ClauseHasVerb(Candidate& c) {
  const bool applies =
      !c.a.CanBe(WC_VERB_PARTICIPLE) && c.p.verbSeen != 0 && c.p.relativeClause == 0;
  return applies ? Drop(c) : Step::kGoOn;
}

// In the first pass, and when a prepositional phrase runs the rules, the rest waits.
Step FirstPass(Candidate& c) {
  return c.mode <= 1 ? Step::kDone : Step::kGoOn;
}

// "the members both [agree]": "both" or "either" after the subject is an adverb.
Step AgreesAfterBoth(Candidate& c) {
  PhraseParser& p = c.p;
  const bool applies = InNounPhrase(c.prev2) && AdverbConjunctionDeterminer(c.prev) &&
                       AgreesWithSubject(p, p.PhraseHead(c.prev2), c.a);
  if (!applies) return Step::kGoOn;
  c.prev.Narrow(WC_ADVERB);
  return Confirm(c);
}

// "[Check] the doors": a word whose verb reading the lexicon prefers, unless it opens the
// clause as a plural before a base form ("[Costs] rise").
Step LexiconPrefersVerb(Candidate& c) {
  const bool pluralSubject =
      c.a == c.p.At(c.p.clauseStart) && c.a.CanBe(WC_NOUN_PLURAL) && c.next.CanBe(WC_VERB_BASE);
  return c.a.Has(WC3_VERB_PREFERRED) && !pluralSubject ? Confirm(c) : Step::kGoOn;
}

// "there [seems]", "here [comes]".
Step AfterThereOrHere(Candidate& c) {
  const bool applies = !c.a.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) &&
                       (c.p.Is(c.prev, BW_THERE) || c.p.Is(c.prev, BW_HERE));
  return applies ? Confirm(c) : Step::kGoOn;
}

// "[sings] and [dances]": after "and" or "or" that follows a verb, the word is a verb of the
// same form; when the object trial then rejects it, it keeps its other readings.
Step CoordinatedWithVerb(Candidate& c) {
  Token a = c.a;
  const Token n = c.next;
  const bool applies = c.prev.IsOnly(WC_CONJUNCTION) && c.prev.Has(WC2_COORDINATING) &&
                       c.prev2.IsOnly(WC_VERB) && a.CanBe(WC_NOUN_OR_ADJECTIVE) &&
                       !a.CanBe(WC_ADVERB) && !(n.CanBe(WC_VERB) && AgreesWithSubject(c.p, a, n));
  if (!applies) return Step::kGoOn;
  const WordClass before = a->chosenClass;
  c.a.Narrow(WC_VERB);
  auto putBack = [before](TokenRecord& r) { r.chosenClass = before; };
  if (c.prev2->chosenClass == a->chosenClass) {
    Confirm(c);
    // A word that the object trial rejects as a verb keeps its other readings rather than
    // none at all.
    if (!a.CanBe(WC_MASK)) {
      c.a.Modify(putBack);
      c.a.RemoveClass(WC_VERB);
    }
    return Step::kDone;
  }
  c.a.Modify(putBack);
  return Drop(c);
}

// "[Closed] to the public, the road ...": a participle that opens the sentence or follows a
// comma, and takes clause complements, is a verb when nothing but the adjective competes.
Step OpeningParticiple(Candidate& c) {
  Token a = c.a;
  constexpr WordClass3 kClauseFrames = WC3_TO_COMPLEMENT | WC3_WH_COMPLEMENT | WC3_THAT_COMPLEMENT;
  const bool applies = a.CanBe(WC_ADJECTIVE) && a.CanBe(WC_VERB_PARTICIPLE) && !a.CanBe(WC_NOUN) &&
                       (a == c.p.First() || Comma(c.prev)) && a->wordClass3.HasAll(kClauseFrames);
  if (!applies) return Step::kGoOn;
  c.a.RemoveClass(WC_ADJECTIVE);
  if (a.IsOnly(WC_VERB)) return Step::kDone;
  c.a.AddClass(WC_ADJECTIVE);
  return Step::kGoOn;
}

// "[Report] the figures": an imperative opening the sentence before a determiner or a
// pronoun.
Step OpeningImperative(Candidate& c) {
  const Token n = c.next;
  const bool applies = c.a == c.p.First() && c.a.CanBe(kBaseOrThird) && !RelativePronoun(n) &&
                       !n.CanBe(WC_ADVERB) && Nominal(n);
  return applies ? Confirm(c) : Step::kGoOn;
}

constexpr Rule kLateRules[] = {
    ObjectPronounAfter,
    SecondVerbOfSubject,
    BaseFormAfterClauseVerb,
    BeforeVerbOnlyWord,
    TransitiveBeforePreposition,
    MisfitsSubject,
    ClauseWaitsForVerb,
    BeforePrepositionInRelative,
    BareInfinitiveOfClauseVerb,
    VerbOfEnclosingSubject,
    ClauseHasVerb,
    FirstPass,
    AgreesAfterBoth,
    LexiconPrefersVerb,
    AfterThereOrHere,
    CoordinatedWithVerb,
    OpeningParticiple,
    OpeningImperative,
};

}  // namespace

Step LateRules(Candidate& c) {
  return FirstThatActs(c, kLateRules);
}

}  // namespace verb_candidate
