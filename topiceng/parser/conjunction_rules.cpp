// A word that can be a conjunction and something else: "that", "for", "but", "how", "than",
// "before". The tests run in order and the first that decides ends the rule: the word keeps
// only its conjunction reading, loses it, or is left for the dispatcher's next pass.
#include <optional>

#include "ambiguous_word_sets.h"
#include "parser/ambiguous_word_rules.h"
#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"

namespace {

using namespace ambiguous_words;

// Not decided yet: the rule goes on with its next test.
using Decision = std::optional<Token>;

// The first stored token of the array, as the "how" test compares it.
constexpr int kFirstStoredToken = 1;

// A lexical mark of the word after "that" with which "that" reads as no determiner after a
// verb that takes a that-clause.
constexpr WordClass2 kAfterThatClauseWord{0x8};

Token Keep(Token t) {
  t.Narrow(WC_CONJUNCTION);
  return t;
}

Token Drop(Token t) {
  t.RemoveClass(WC_CONJUNCTION);
  return t;
}

Token Verb(PhraseParser& p) {
  return p.At(p.clauseVerb);
}

// ---- Particles -----------------------------------------------------------------------------

// "the plan that he gave [up]": inside a relative or complement clause a phrasal verb without
// its object may take the word as its particle.
Decision PhrasalParticle(PhraseParser& p, Token t) {
  const bool inClause = p.relativeClause != 0 || p.complementClause != 0;
  if (!Set(p.clauseVerb) || !Verb(p).Has(WC3_PHRASAL) || !t.CanBe(WC_PREPOSITION) || !inClause ||
      p.Item(p.clauseItem).object != 0) {
    return std::nullopt;
  }
  const Token r = AttachParticle(p, t);
  if (t.Has(PB_LINKED)) return r;
  return std::nullopt;
}

// "... before." or "before and": nothing after the word that a conjunction could join.
bool NothingToJoin(Token n) {
  return !PhraseParser::InRange(n) || (n.IsOnly(WC_CONJUNCTION) && !n.Has(WC2_SUBORDINATING));
}

// ---- Relative words: "that", "which" -----------------------------------------------------------

// "knew [what] had happened", "asked [which] ...": a wh-word after an object, or after a verb
// that takes no object, opens a clause.
bool WhWordAfterObject(PhraseParser& p, Token t) {
  return t.Has(WC2_WH_WORD) &&
         (Set(p.object1) || (Set(p.clauseVerb) && TakesNoObject(Verb(p)->wordClass3)));
}

// "was [that] ...": right after a verb group, a word that cannot be a determiner.
bool AfterVerbGroup(PhraseParser& p, Token t, Token before) {
  return InVerbGroup(before) && !t.CanBe(WC_DETERMINER) && t > p.First();
}

// "that good", "that many": only before an adjective may "that" stay an adverb.
void ThatIsNoAdverb(PhraseParser& p, Token t, Token n) {
  const bool notBeforeAdjective =
      !n.CanBe(WC_ADJECTIVE) || (n.CanBe(WC_DETERMINER) && !n.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED));
  if (notBeforeAdjective && !ManyOrMuch(p, n)) t.RemoveClass(WC_ADVERB);
}

// The unit before "that" took no that-clause, or the clause verb came after it.
bool UnitTakesNoClause(PhraseParser& p) {
  const Token u = p.At(p.unitHead);
  const bool takesClause = (u.CanBe(WC_VERB) && u.Has(WC3_THAT_COMPLEMENT)) || TakesClause(u);
  return !takesClause || p.clauseVerb >= p.unitHead;
}

// Within a clause, "that" after a unit that takes no clause goes straight to the determiner
// tests, unless a verb that takes a that-clause still waits for its object.
bool ThatSkipsToDeterminerTests(PhraseParser& p, Token t, Token before) {
  if (t.Index() == p.clauseStart && !Comma(before)) return false;
  const bool coordinatingAdverb = before.CanBe(WC_ADVERB) && before.Has(WC2_COORDINATING);
  if (coordinatingAdverb || !UnitTakesNoClause(p)) return false;
  if (TakesThatClause(Verb(p)) || TakesThatClause(p.At(p.verbSeen))) return Set(p.object1);
  return true;
}

// "seemed so [that]": after the adverb that completes a linking verb without its object.
bool AfterLinkingAdverb(PhraseParser& p, Token before) {
  if (p.clauseItem < 0 || before.Index() == 0) return false;
  const ClauseItem& item = p.Item(p.clauseItem);
  return p.At(item.verb).Has(kLinkingFrames) && item.object == 0 && before.CanBe(WC_ADVERB) &&
         before.Lexical().Has(WC_ADJECTIVE) && !before.CanBe(WC_PREPOSITION);
}

// "the board [that] meets": a verb of the third singular before a preposition makes "that"
// a pronoun; a plural noun before a base verb, or a clause that fits, a conjunction.
Decision ThatBeforeClause(PhraseParser& p, Token t, Token n) {
  if (n.CanBe(WC_VERB_3SG) && Next(n).CanBe(WC_PREPOSITION)) return Drop(t);
  const bool pluralSubject = n.CanBe(WC_NOUN_PLURAL) && p.NextFiniteVerb(n).CanBe(WC_VERB_BASE);
  if (pluralSubject || TrialClause(p, t, 2)) return Keep(t);
  return std::nullopt;
}

// The clause verb leaves room for "that" to open a clause rather than to be its determiner.
bool ClauseLeavesRoomForThat(PhraseParser& p, Token before, Token n) {
  const Token v = Verb(p);
  const WordClass3 frames = v->wordClass3;
  const bool verbSet = Set(p.clauseVerb);
  const bool objectAwaited =
      !verbSet || !frames.Has(WC3_OBJECT_THAT) || !Set(p.object1) || Set(p.object2) || VerbLike(n);
  const Token auxiliary = p.GroupAuxiliary(before);
  const bool notAfterPassive =
      !before.CanBe(WC_VERB_PARTICIPLE) ||
      (!StartsVerbGroup(before) && (!auxiliary.CanBe(WC_VERB) || !auxiliary.Has(WC3_BE)));
  const bool noAdjectiveComplement = !Set(p.object1) || !verbSet || !before.CanBe(WC_ADJECTIVE) ||
                                     (Set(p.object2) && !frames.Has(WC3_OBJECT_ADJECTIVE)) ||
                                     (!Set(p.object2) && !frames.Has(kLinkingFrames));
  const bool notRightAfterIntransitive = !verbSet || !frames.Has(kWithoutObjectFrames) ||
                                         frames.Has(kDirectComplementFrames) ||
                                         (before != v && !before.IsOnly(WC_ADVERB));
  return objectAwaited && notAfterPassive && noAdjectiveComplement && notRightAfterIntransitive;
}

// The clauses that end here leave room for the clause "that" opens. A count below 0 (a
// relative clause just opened) leaves none.
bool ClauseEndsAllowThat(PhraseParser& p) {
  const int objects = (Set(p.object1) ? 1 : 0) + (Set(p.object2) ? 1 : 0);
  if (p.clauseEndCount == 0) return true;
  if (p.clauseEndCount == 1) return objects >= 1;
  return p.clauseEndCount > 1 && objects == 2;
}

// "said that [the] board", "knew that [this] ...": "that" before a determiner opens a clause.
Decision ThatBeforeDeterminer(PhraseParser& p, Token t, Token before, Token n, int k) {
  const Token v = Verb(p);
  if (Set(p.clauseVerb) && v.CanBe(WC_VERB) && v.Has(WC3_THAT_COMPLEMENT) &&
      n.Has(kAfterThatClauseWord)) {
    t.RemoveClass(WC_DETERMINER);
  }
  if (!ClauseLeavesRoomForThat(p, before, n)) return Keep(t);
  if (!before.IsOnly(WC_PREPOSITION) && n.CanBe(WC_DETERMINER) && !n.CanBe(WC_NOUN) &&
      !p.Is(n, BW_WHICH) && ClauseEndsAllowThat(p)) {
    return Keep(t);
  }
  if (k != 1) return std::nullopt;
  return t;
}

// "that", "which" as relative or demonstrative words; nullopt sends the word on to the wh-word
// tests.
Decision RelativeWordRules(PhraseParser& p, Token t, Token before, Token n, int k) {
  if (WhWordAfterObject(p, t) || AfterVerbGroup(p, t, before)) return Keep(t);
  if (!p.Is(t, BW_THAT)) return std::nullopt;
  ThatIsNoAdverb(p, t, n);
  if (!ThatSkipsToDeterminerTests(p, t, before)) {
    if (AfterLinkingAdverb(p, before)) return Keep(t);
    if (const Decision d = ThatBeforeClause(p, t, n)) return d;
  }
  return ThatBeforeDeterminer(p, t, before, n, k);
}

bool RelativeWord(Token t) {
  return t.CanBe(WC_PRONOUN) && t.Has(WC2_PRONOUN_RELATIVE) && !Joined(t);
}

// ---- Wh-adverbs: "how", "when" -----------------------------------------------------------------

// "how [many] people", "how [much] remains": "many" and "much" are adverbs of "how".
Decision HowRules(PhraseParser& p, Token t, Token n) {
  const Token g = Next(n);
  const bool phraseOrVerbFollows = Nominal(g) || VerbLike(g);
  if (ManyOrMuch(p, n) && phraseOrVerbFollows) {
    n.Force(WC_ADVERB);
    return Drop(t);
  }
  const Token x = n;
  if (x.CanBe(kModifier) && !x.CanBe(WC_DETERMINER) && !BarePronoun(x) &&
      t.Index() == kFirstStoredToken) {
    return Drop(t);
  }
  if (x.CanBe(WC_ADVERB) && !x.CanBe(WC_DETERMINER) && phraseOrVerbFollows) n.Force(WC_ADVERB);
  return Keep(t);
}

// "when [can] we": before a modal or auxiliary a wh-adverb opens a question, not a clause.
Decision WhAdverbRules(PhraseParser& p, Token t, Token n) {
  if (!t.Has(WC2_WH_WORD) || !t.CanBe(WC_ADVERB)) return std::nullopt;
  if (ModalOrAux(n)) return Drop(t);
  if (!p.Is(t, BW_HOW)) return std::nullopt;
  return HowRules(p, t, n);
}

// ---- The conjunction proper --------------------------------------------------------------------

// "but [either] ...": two central determiners in a row.
Decision DeterminerBeforeDeterminer(PhraseParser& p, Token t, Token n) {
  const bool bothCentral = t.CanBe(WC_DETERMINER) && t.Has(WC2_CENTRAL_DETERMINER) &&
                           n.CanBe(WC_DETERMINER) && n.Has(WC2_CENTRAL_DETERMINER) &&
                           !n.Has(WC2_POSTDETERMINER) && !RelativePronoun(n);
  if (!bothCentral) return std::nullopt;
  if (t == p.First() || t.Index() == p.clauseStart) return Keep(t);
  t.RemoveClass(WC_DETERMINER);
  if (t.CanBe(WC_ADVERB) && n.CanBe(WC_VERB_ING)) {
    t.Narrow(WC_ADVERB);
    return t;
  }
  if (t.IsOnly(WC_CONJUNCTION)) return t;
  return std::nullopt;
}

// "since [was] ...": a subordinator after a verb, before a verb form.
bool SubordinatorBeforeVerb(PhraseParser& p, Token t, Token n) {
  const bool verbFollows = VerbLike(n) || (n.CanBe(WC_FINITE) && n.CanBe(WC_VERB_PARTICIPLE) &&
                                           !Next(n).CanBe(WC_NOUN_OR_ADJECTIVE));
  return t.CanBe(WC_CONJUNCTION) && t.Has(WC2_SUBORDINATING) && Set(p.verbSeen) && verbFollows;
}

// "rather [than]": after a comparative, or as the end of a two-word entry, "than" is no
// conjunction of its own.
bool ThanConjunction(PhraseParser& p, Token t, Token before) {
  return p.Is(t, BW_THAN) && !before.Lexical().Has(kComparative) && !Joined(t);
}

// "... before it had begun": after a verb, before a clause whose verb is plain.
bool BeforeLaterClause(PhraseParser& p, Token t, Token n) {
  return !t.Has(WC2_WH_WORD) && Set(p.verbSeen) && !p.At(p.verbSeen).Has(WC3_OBJECT_BARE) &&
         VerbLike(p.NextFiniteVerb(n));
}

// "did not go [but] stayed": "but" after a negated verb group, before a verb that agrees with
// the subject, joins the two verb groups.
bool ButAfterNegation(PhraseParser& p, Token t, Token n) {
  if (!Set(p.subjectHead) || !Set(p.clauseVerb) || !p.Is(t, BW_BUT) || !n.CanBe(WC_VERB) ||
      !AgreesWithSubject(p, p.At(p.subjectHead), n)) {
    return false;
  }
  int negation = 0;
  for (int i = p.clauseVerb; i < t.Index() && negation == 0; ++i) {
    if (p.At(i).Has(WC3_NEGATED)) negation = i;
  }
  if (negation == 0) return true;
  for (int i = negation + 1; i < t.Index(); ++i) {
    if (InVerbGroup(p.At(i))) return true;
  }
  return false;
}

// ", so [we] ...": after a comma, before what can begin a clause.
bool AfterComma(Token t, Token before, Token n) {
  return Comma(before) && (!t.CanBe(WC_PREPOSITION) || t.CanBe(WC_ADVERB)) &&
         (!t.CanBe(WC_PRONOUN) || Nominal(n) || n.CanBe(WC_NOUN_OR_ADJECTIVE));
}

// The clause verb still waits for its objects, or is done with them.
Decision AfterClauseVerb(PhraseParser& p, Token t, Token n) {
  if (!Set(p.clauseVerb)) return std::nullopt;
  if (p.objectCount < p.objectLimit) return Drop(t);
  if (p.objectCount < p.clauseEndCount) return std::nullopt;
  if (!t.CanBe(WC_PREPOSITION)) return Keep(t);
  if (Set(p.subjectHead) && VerbLike(p.NextFiniteVerb(n))) return Keep(t);
  if (n.CanBe(WC_PREPOSITION) && !n.CanBe(WC_CONJUNCTION)) return Keep(t);
  return std::nullopt;
}

// "after [Monday] before noon": a preposition of time before a time word and another
// preposition is no conjunction.
Decision TimeBeforePreposition(PhraseParser& p, Token t, Token n) {
  if (!t.CanBe(WC_PREPOSITION) || !t.Has(WC2_TIME_WORD) || n.IsOnly(WC_VERB)) return std::nullopt;
  if (n.Has(WC2_TIME_WORD) && Next(n).CanBe(WC_PREPOSITION)) return Drop(t);
  const Token m = Dispatch(p, n);
  if (m > n && m.Has(WC2_TIME_WORD) && Next(m).CanBe(WC_PREPOSITION)) return Drop(t);
  ResetRange(p, n, m);
  return std::nullopt;
}

// "so [long] as", "before [when]": the conjunction that opens a clause of its own.
bool OpensClause(PhraseParser& p, Token t, Token n) {
  if (TrialClause(p, t, 1)) return true;
  return t.CanBe(WC_PREPOSITION) && t.CanBe(WC_ADVERB) && t.Has(WC2_COORDINATING) &&
         n.Has(kLinkingFrames) && Next(n).CanBe(WC_NOUN_OR_ADJECTIVE);
}

// "yet [whether]", "before [they] ... begun": a preposition that stays a conjunction.
bool PrepositionStaysConjunction(Token t, Token n) {
  if (t.CanBe(WC_CONJUNCTION) && t.Has(WC2_COORDINATING) && n.CanBe(WC_CONJUNCTION) &&
      n->wordClass2.HasAll(kWhSubordinator)) {
    return true;
  }
  return n.IsOnly(kPronounOrNoun) && Next(n).CanBe(WC_VERB_PARTICIPLE) && !Next(n).CanBe(WC_NOUN);
}

// What the word before a new clause is: a conjunction when a clause fits after it.
Token BeforeClauseRules(PhraseParser& p, Token t, Token n, int k) {
  if (const Decision d = TimeBeforePreposition(p, t, n)) return *d;
  if (OpensClause(p, t, n)) return Keep(t);
  if (t.CanBe(WC_PREPOSITION)) {
    if (PrepositionStaysConjunction(t, n)) return Keep(t);
    return Drop(t);
  }
  if (k == 1) return t;
  t.RemoveClass(WC_VERB);
  if (t.IsOnly(WC_CONJUNCTION)) return t;
  return Drop(t);
}

// The tests that decide from the clause around the word.
Token ClauseRules(PhraseParser& p, Token t, Token n, int k) {
  if (t > p.First() || !ModalOrAux(n)) {
    if (const Decision d = AfterClauseVerb(p, t, n)) return *d;
    if (n.CanBe(WC_PRONOUN) && !n.Has(WC2_PRONOUN_OBJECT)) return Keep(t);
    // "all [very] old": a predeterminer before an adjective is its adverb, no conjunction.
    const bool predeterminerBeforeAdjective =
        t.CanBe(WC_ADVERB) && t.Has(WC2_PREDETERMINER) && n.CanBe(WC_ADJECTIVE);
    if (!predeterminerBeforeAdjective) return BeforeClauseRules(p, t, n, k);
  }
  return Drop(t);
}

Token ConjunctionProper(PhraseParser& p, Token t, Token before, Token n, int k) {
  if (t.CanBe(WC_NOUN)) {
    t.RemoveClass(WC_NOUN);
    if (t.IsOnly(WC_CONJUNCTION)) return t;
  }
  // "the board [meets]": a subject waiting for its verb takes the word as that verb.
  if (t.CanBe(WC_FINITE) && Set(p.subjectHead) && !Set(p.verbSeen) &&
      CanBeClauseVerb(p, p.At(p.subjectHead), t)) {
    return Drop(t);
  }
  if (const Decision d = DeterminerBeforeDeterminer(p, t, n)) return *d;
  // "of [but] one": a first pass leaves a word after a preposition to the attachment.
  if (p.attaching != 0 && k == 1 && before.CanBe(WC_PREPOSITION) && !Joined(t)) return t;
  if (SubordinatorBeforeVerb(p, t, n)) return Keep(t);
  // "waited, [for] the ...": "for" is a conjunction only after a comma.
  if (p.Is(t, BW_FOR) && !Comma(before) && !Joined(t)) return Drop(t);
  if (ThanConjunction(p, t, before)) return Keep(t);
  if (BeforeLaterClause(p, t, n)) return Keep(t);
  if (ButAfterNegation(p, t, n)) return Keep(t);
  if (AfterComma(t, before, n)) return Keep(t);
  return ClauseRules(p, t, n, k);
}

}  // namespace

Token ConjunctionRules(PhraseParser& p, Token t, int k) {
  if (t.IsOnly(WC_CONJUNCTION)) return t;
  if (const Decision d = PhrasalParticle(p, t)) return *d;
  const Token n = Next(t);
  if (NothingToJoin(n)) return Drop(t);
  const Token before = Prev(t);
  if (RelativeWord(t)) {
    if (const Decision d = RelativeWordRules(p, t, before, n, k)) return *d;
  }
  if (const Decision d = WhAdverbRules(p, t, n)) return *d;
  return ConjunctionProper(p, t, before, n, k);
}
