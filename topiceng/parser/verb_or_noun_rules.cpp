// A finite form that can also be a noun or an adjective, where a clause could open with it:
// "[Report] them", "[Reports] they sent", "[Answer] the letter". What follows it decides; when
// nothing does, a trial parse of the clause with the word read as a noun does.
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "verb_candidate_terms.h"

namespace verb_candidate {

namespace {

// "[report] them": an object pronoun follows a verb.
Step ObjectPronounFollows(Candidate& c) {
  return ObjectPronoun(c.next) ? Confirm(c) : Step::kGoOn;
}

// "[Reports] they sent": a subject pronoun follows a noun; inside a subordinate clause the
// word is no verb either.
Step SubjectPronounFollows(Candidate& c) {
  return SubjectPronoun(c.next) || c.p.subClause != 0 ? Drop(c) : Step::kGoOn;
}

// "[Open] doors": before an adjective alone, not before a noun, a word that is no linking verb
// is an adjective or a noun.
Step AdjectiveAloneFollows(Candidate& c) {
  const bool applies = c.a.CanBe(WC_ADJECTIVE) && c.next.IsOnly(WC_ADJECTIVE) &&
                       !c.next2.CanBe(WC_NOUN_OR_ADJECTIVE) && !c.a.Has(kLinkingFrames);
  return applies ? Drop(c) : Step::kGoOn;
}

// A numeral that comes after other determiners: "the [first] two".
bool PostdeterminerNumeral(Token n) {
  return n.Lexical().Has(WC_NUMERAL) && n.Has(WC2_POSTDETERMINER) && !n.CanBe(WC_ADVERB);
}

// "[Answer] the letter": a determiner follows; a name keeps its noun reading.
Step DeterminerFollows(Candidate& c) {
  const bool applies = c.next.CanBe(WC_DETERMINER) && !NameNoun(c.a) &&
                       (c.a.CanBe(WC_VERB_PARTICIPLE) || !PostdeterminerNumeral(c.next));
  return applies ? Confirm(c) : Step::kGoOn;
}

// "[Paris], London and Rome": names in a list.
Step NamesInList(Candidate& c) {
  const bool applies =
      NameNoun(c.a) && (Comma(c.next) || c.next.IsOnly(WC_CONJUNCTION)) && NameNoun(c.next2);
  return applies ? Drop(c) : Step::kGoOn;
}

// "[Claims] that the board met were ...": a later finite verb outside any subordinate clause
// is the clause verb unless the word takes a that-clause whose trial holds.
Step LaterFiniteVerb(Candidate& c) {
  PhraseParser& p = c.p;
  Token a = c.a;
  if (p.relativeClause != 0 || p.complementClause != 0 || p.subClause != 0) return Step::kGoOn;
  if (!VerbLike(p.NextFiniteVerb(a)) || a.Has(WC3_OBJECT_BARE)) return Step::kGoOn;
  const bool takesThatClause = (a.CanBe(WC_VERB) && a.Has(WC3_THAT_COMPLEMENT)) ||
                               (a.CanBe(WC_NOUN_OR_ADJECTIVE) && a.Has(WC2_TAKES_CLAUSE));
  return takesThatClause && TrialClause(p, a, 2) ? Confirm(c) : Drop(c);
}

// "the board whose members [meet]": in a relative clause, a verb that fits the phrase being
// placed in the enclosing clause.
Step FitsEnclosingPhrase(Candidate& c) {
  PhraseParser& p = c.p;
  const bool applies = p.relativeClause != 0 && p.relativeNoLink == 0 &&
                       CanBeClauseVerb(p, p.At(EnclosingClause(p).unitHead), c.a);
  return applies ? Confirm(c) : Step::kGoOn;
}

// What may stand after a verb that needs an object, and so leaves it its verb reading.
bool ObjectMayFollow(const Candidate& c) {
  const Token n = c.next;
  return (n.CanBe(WC_ADVERB) && n.CanBe(WC_PREPOSITION)) ||
         (c.a.Has(WC3_PHRASAL) && n.CanBe(WC_PREPOSITION)) || Comma(n) ||
         n.IsOnly(WC_CONJUNCTION) || OpensNounPhrase(n);
}

// "[Demand] rose": a verb that needs an object, with nothing after it that could be one, is
// a noun; an adjective before a noun may still begin its object.
Step ObjectMissing(Candidate& c) {
  const bool applies = TakesObject(c.a) && !c.a.CanBe(WC_VERB_PARTICIPLE) &&
                       c.p.relativeNoLink == 0 && !ObjectMayFollow(c);
  if (!applies) return Step::kGoOn;
  const bool adjectiveThenNoun =
      c.next.CanBe(WC_ADJECTIVE) && !c.next.CanBe(WC_NOUN) && c.next2.CanBe(WC_NOUN);
  return adjectiveThenNoun ? Step::kGoOn : Drop(c);
}

// "[Check] all doors", "[Keep] fresh": a word whose verb reading the lexicon strongly prefers,
// before a plural noun, an adjective or a mass noun.
Step PreferredVerb(Candidate& c) {
  const Token n = c.next;
  const bool applies = c.a.Has(WC3_VERB_PREFERRED) && c.a.Has(WC2_STRONG_PREFERENCE) &&
                       (n.CanBe(kPluralOrAdjective) || MassNoun(n));
  return applies ? Confirm(c) : Step::kGoOn;
}

// A word that the lexicon strongly prefers as a noun or an adjective and that can be an
// adverb.
bool PreferredModifier(Token a) {
  return a.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) && a.Has(WC2_STRONG_PREFERENCE) &&
         a.Lexical().Has(WC_ADVERB) && a.CanBe(WC_ADJECTIVE);
}

// "[Profits] rose": the clause after the word holds with it read as a noun, so it is one.
// Otherwise it is no noun or adjective.
Step NounTrial(Candidate& c) {
  Token a = c.a;
  const WordClass before = a->chosenClass;
  c.a.Narrow(WC_NOUN_OR_ADJECTIVE);
  const bool noun = PreferredModifier(a) || TrialClause(c.p, c.prev, 2);
  c.a.Modify([before](TokenRecord& r) { r.chosenClass = before; });
  if (noun) return Drop(c);
  c.a.RemoveClass(WC_NOUN_OR_ADJECTIVE);
  return Step::kDone;
}

constexpr Rule kNounOrVerbRules[] = {
    ObjectPronounFollows,  SubjectPronounFollows,
    AdjectiveAloneFollows, DeterminerFollows,
    NamesInList,           LaterFiniteVerb,
    FitsEnclosingPhrase,   ObjectMissing,
    PreferredVerb,         NounTrial,
};

}  // namespace

Step NounOrVerbRules(Candidate& c) {
  return FirstThatActs(c, kNounOrVerbRules);
}

}  // namespace verb_candidate
