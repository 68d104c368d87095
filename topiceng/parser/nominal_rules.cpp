// A word that can be a noun, an adjective or a pronoun and something else: "[that] report",
// "[either] sings or dances", "[very] good", "seems [still] young". The rules remove the
// readings the context rules out; a word they settle on its nominal readings keeps only its
// pronoun, noun and adjective readings.
#include "parser/candidate_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "verb_candidate_terms.h"

namespace {

using namespace class_groups;
using verb_candidate::kLinkingFrames;
using verb_candidate::kLinkingOnlyFrames;
using verb_candidate::kModifier;

// The rule acted and the call ends, or the next step is tried; a step may also hand the word
// straight to the nominal settling at the end.
enum class Outcome { kGoOn, kDone, kNominal };

constexpr WordClass kPrepositionOrPronoun = WC_PREPOSITION | WC_PRONOUN;
constexpr WordClass kVerbOrNominal = WC_VERB | WC_NOUN_OR_ADJECTIVE;
constexpr WordClass kOtherClasses = WC_MASK & ~kVerbOrNominal;
constexpr WordClass kPunctOrConjunction = PUNCT | WC_CONJUNCTION;
static_assert(kOtherClasses.Bits() == 0x48FE1000);
// Frames of a verb that a wh-word opens the complement of.
constexpr WordClass3 kComplementFrames = kClauseComplementFrames | WC3_TRANSITIVE;
// A verb frame after which a word that can be an adverb modifies the adjective after it.
constexpr WordClass3 kAdverbBeforeAdjectiveFrames = WC3_FRAME_OTHER_B | WC3_INTRANSITIVE_USE;
static_assert(kComplementFrames.Bits() == 0x3A002);

struct Word {
  PhraseParser& p;
  Token a;
  Token next;
  Token prev;
  int mode;

  Token ClauseVerb() const { return p.At(p.clauseVerb); }
  bool ObjectsOutstanding() const { return p.objectCount < p.clauseEndCount; }
};

// "Drop N": the word is no noun or adjective.
Outcome DropNominal(Word& w) {
  w.a.RemoveClass(WC_NOUN_OR_ADJECTIVE);
  return Outcome::kDone;
}

Outcome Narrowed(Word& w, WordClass classes) {
  w.a.Narrow(classes);
  return Outcome::kDone;
}

void PutBack(Token t, WordClass chosen) {
  t.Modify([chosen](TokenRecord& r) { r.chosenClass = chosen; });
}

// A word already settled, or one for the possessive rules.
bool NothingToDecide(Token a) {
  return a.IsOnly(WC_NOUN_OR_ADJECTIVE) || a.IsOnly(WC_PRONOUN) || a.CanBe(WC_POSSESSIVE);
}

// ---- "either", "neither" ---------------------------------------------------------------------

// "[Either] the board or ...", "[neither] he nor": at the start of a clause before a
// determiner, a superlative noun, an auxiliary or a subject pronoun, the word is no noun.
bool OpensCoordination(const Word& w) {
  const Token e = w.next;
  if (w.p.subjectHead != 0 || w.p.clauseVerb != 0) return false;
  if (e.IsOnly(WC_DETERMINER) || (e.CanBe(WC_NOUN) && e.Lexical().Has(kAdjectiveDegree)) ||
      e.CanBe(WC_AUX)) {
    return true;
  }
  return e.CanBe(WC_PRONOUN) && e.Has(WC2_PRONOUN_SUBJECT) && !e.Has(WC2_PRONOUN_RELATIVE);
}

// The "or" or "nor" after e whose next word can be a verb the lexicon does not prefer as a
// noun; index 0 when the sentence ends first.
Token AlternativeVerb(PhraseParser& p, Token e) {
  for (Token s = Next(e); PhraseParser::InRange(s); s = Next(s)) {
    const Token r = Next(s);
    const bool alternative = p.Is(s, BW_OR) || p.Is(s, BW_NOR);
    if (alternative && r.CanBe(WC_VERB) && !r.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED)) return r;
  }
  return p.At(0);
}

// The first word that can be a verb in the verb group from e on.
Token VerbInGroup(Token e) {
  Token u = e;
  while (!u.CanBe(WC_VERB)) {
    const Token later = Next(u);
    if (!InVerbGroup(later)) break;
    u = later;
  }
  return u;
}

// "[either] sings or dances": a verb after the word that does not agree with it as subject,
// and another after "or", make it the conjunction: both verbs are verbs.
Outcome EitherVerbOrVerb(Word& w) {
  PhraseParser& p = w.p;
  const Token e = w.next;
  if (p.clauseVerb != 0 || !e.CanBe(WC_VERB)) return Outcome::kGoOn;
  const Token r = AlternativeVerb(p, e);
  if (r.Index() == 0) return Outcome::kGoOn;
  const Token d = Dispatch(p, e);
  const Token u = InVerbGroup(e) ? VerbInGroup(e) : e;
  const bool conjoinedVerbs = InVerbGroup(e) && u.CanBe(WC_VERB) && !AgreesWithSubject(p, w.a, e);
  ResetRange(p, e, d);
  if (!conjoinedVerbs) return Outcome::kGoOn;
  Token(u).Narrow(WC_VERB);
  Token(r).Narrow(WC_VERB);
  return DropNominal(w);
}

// "[either] ... had left": an auxiliary's clause with its subject before a past tense.
bool BeforePastAfterAuxiliary(const Word& w) {
  const PhraseParser& p = w.p;
  return p.clauseVerb != 0 && p.subjectHead != 0 && w.mode == 2 && w.ClauseVerb().CanBe(WC_AUX) &&
         w.next.IsOnly(WC_VERB_PAST);
}

// A word that can be a conjunction and a determiner, with the participle bit in the
// lexicon's class word, at the head of a coordination.
Outcome EitherOrNeither(Word& w) {
  Token a = w.a;
  if (!a.CanBe(WC_CONJUNCTION) || !a.CanBe(WC_DETERMINER) || !a.Lexical().Has(WC_VERB_PARTICIPLE)) {
    return Outcome::kGoOn;
  }
  if (OpensCoordination(w)) return DropNominal(w);
  if (EitherVerbOrVerb(w) == Outcome::kDone) return Outcome::kDone;
  if (BeforePastAfterAuxiliary(w)) return DropNominal(w);
  return Outcome::kGoOn;
}

// ---- Degree words, attachment, relative pronouns ---------------------------------------------

// "[very] good", "[so] quickly": a degree word before a modifier is no noun or adjective.
Outcome DegreeWord(Word& w) {
  const Token e = w.next;
  if (!w.a.CanBe(WC_ADVERB) || !w.a.Has(WC2_DEGREE)) return Outcome::kGoOn;
  const bool beforeModifier =
      e.CanBe(kModifier) && !e.CanBe(WC_PRONOUN) && !e.CanBe(WC_PREPOSITION) && !e.Has(WC2_WH_WORD);
  return beforeModifier ? DropNominal(w) : Outcome::kGoOn;
}

// "of the [round] table": inside a prepositional phrase the word is nominal, unless it is
// an adverb that may be a preposition, or a modifier before another one in a pending "and".
Outcome InsidePrepositionalPhrase(Word& w) {
  Token a = w.a;
  const Token e = w.next;
  if (w.p.attaching == 0) return Outcome::kGoOn;
  const bool notAdverbPreposition = !a.CanBe(WC_ADVERB) || !a.Lexical().Has(WC_PREPOSITION) ||
                                    a.CanBe(WC_DETERMINER) || w.prev.IsOnly(WC_DETERMINER);
  const bool notAdverbBeforeModifier = !a.CanBe(WC_ADVERB) || a.CanBe(kPrepositionOrPronoun) ||
                                       (a.CanBe(WC_ADJECTIVE) && e.CanBe(WC_NOUN_OR_ADJECTIVE)) ||
                                       !e.CanBe(WC_NOUN_OR_ADJECTIVE) || !e.CanBe(kModifier);
  const bool notPendingModifier = w.p.pendingAnd == 0 || a.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) ||
                                  !a.CanBe(WC_ADVERB) || !a.CanBe(WC_ADJECTIVE) ||
                                  !e.Has(WC3_VERB_PREFERRED);
  return notAdverbPreposition && notAdverbBeforeModifier && notPendingModifier ? Outcome::kNominal
                                                                               : Outcome::kGoOn;
}

// "the report [that] the board accepted" against "[that] report": "that" before a determiner
// that opens a clause is no pronoun.
bool ThatOpensClause(const Word& w) {
  PhraseParser& p = w.p;
  const Token e = w.next;
  return !w.prev.IsOnly(WC_PREPOSITION) && p.Is(w.a, BW_THAT) && e.CanBe(WC_DETERMINER) &&
         !p.Is(e, BW_WHICH) && !e.CanBe(WC_NOUN) && TrialClause(p, e, 1);
}

// "the board [which] met", "the report [that] arrived": after a noun phrase, a relative
// pronoun.
Outcome RelativePronounAfterPhrase(Word& w) {
  PhraseParser& p = w.p;
  Token a = w.a;
  if (!RelativePronoun(a) || Joined(a)) return Outcome::kGoOn;
  const Token before = p.PrevBracketed(a);
  const bool afterPhrase = InNounPhrase(before) || (p.relativeClause != 0 && p.relativeNoLink != 0);
  if (!afterPhrase || p.PhraseHead(before).IsOnly(WC_ADJECTIVE)) return Outcome::kGoOn;
  if (ThatOpensClause(w)) {
    a.RemoveClass(WC_PRONOUN);
    return Outcome::kDone;
  }
  return Narrowed(w, WC_PRONOUN);
}

// "made it [clear]", "found them [still] asleep": the adjective after the object of a verb
// that takes an object and an adjective.
Outcome ObjectComplement(Word& w) {
  const Token verb = w.ClauseVerb();
  if (w.p.clauseVerb == 0 || !verb.Has(WC3_OBJECT_ADJECTIVE) || w.p.object1 == 0 ||
      !w.a.CanBe(WC_ADJECTIVE)) {
    return Outcome::kGoOn;
  }
  const bool adverbBeforeAdjective =
      verb.Has(kAdverbBeforeAdjectiveFrames) && w.a.CanBe(WC_ADVERB) && w.next.CanBe(WC_ADJECTIVE);
  return Narrowed(w, adverbBeforeAdjective ? WC_ADVERB : WC_ADJECTIVE);
}

// ---- A clause may begin at the word -----------------------------------------------------------

// The trial type: after a linking verb whose item has its verb but no object, an adverb may
// stand before the subject's verb.
int ClauseTrialType(const Word& w) {
  PhraseParser& p = w.p;
  const ClauseItem& item = p.Item(p.clauseItem);
  const bool linkingWithoutObject = p.subjectHead != 0 && item.verbConfirmed != 0 &&
                                    w.a.CanBe(WC_ADVERB) &&
                                    w.ClauseVerb().Has(kLinkingOnlyFrames) && item.object <= 0;
  return linkingWithoutObject ? 3 : 1;
}

// "said [that] the board met", "knows [what] it wants": before a determiner or a pronoun, a
// word that may open a clause. When the clause holds, the word stays nominal only where
// "that" does not open it.
Outcome OpensClauseAfterVerb(Word& w) {
  PhraseParser& p = w.p;
  Token a = w.a;
  const Token e = w.next;
  const bool applies = !a.IsOnly(kNominal) && !a.Lexical().Has(WC_NUMERAL) && p.attaching == 0 &&
                       p.clauseVerb != 0 && Nominal(e) && p.clauseEndCount < 2 &&
                       p.relativeClause == 0;
  if (!applies) return Outcome::kGoOn;
  const bool clause = TrialClause(p, a, ClauseTrialType(w));
  const bool thatOpens = !w.prev.IsOnly(WC_PREPOSITION) && p.Is(a, BW_THAT) &&
                         e.CanBe(WC_DETERMINER) && !p.Is(e, BW_WHICH) && !e.CanBe(WC_NOUN);
  if (clause && !thatOpens) return Outcome::kNominal;
  a.RemoveClass(WC_PRONOUN | WC_NOUN_OR_ADJECTIVE);
  return Outcome::kDone;
}

// ---- Adjectives ------------------------------------------------------------------------------

// "[all] will", "[fine] is": before a word that can only be a verb, the word is an adjective,
// unless a clause verb fits it as subject.
Outcome AdjectiveBeforeVerb(Word& w) {
  Token a = w.a;
  const Token e = w.next;
  if (!VerbLike(e)) return Outcome::kGoOn;
  const bool quantifier = a.CanBe(WC_ADVERB) && a.Lexical().Has(WC_DETERMINER) &&
                          a.Has(WC2_QUANTIFIER) && a.CanBe(WC_NOUN);
  if (!quantifier && CanBeClauseVerb(w.p, a, e)) return Outcome::kGoOn;
  a.RemoveClass(WC_PRONOUN | WC_NOUN);
  return Outcome::kDone;
}

// Nothing after the word makes it an adverb: no noun phrase, or one that begins with a
// determiner or a pronoun.
bool NoModifiedWordFollows(const Word& w) {
  const Token e = w.next;
  const bool ends = !PhraseParser::InRange(e) || !e.CanBe(WC_NOUN_OR_ADJECTIVE) ||
                    e.CanBe(WC_DETERMINER) || BarePronoun(e);
  const bool noAdverbBeforeDeterminer =
      !w.a.CanBe(WC_ADVERB) || !e.CanBe(WC_DETERMINER) || RelativePronoun(e);
  return ends && noAdverbBeforeDeterminer;
}

// The adjective may stand on its own here: no adverb, a preferred adjective, an -ing form,
// or the complement a linking clause verb still waits for.
bool MayStandAlone(const Word& w) {
  Token a = w.a;
  const bool complementPending =
      w.p.clauseVerb != 0 && w.p.object1 == 0 && w.ClauseVerb().Has(kLinkingFrames);
  return !a.CanBe(WC_ADVERB) || a.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) || a.CanBe(WC_VERB_ING) ||
         complementPending;
}

// "[ready] and willing", "[cold], wet": adjectives in a list.
bool AdjectiveInList(const Word& w) {
  const Token e = w.next;
  return (e.IsOnly(WC_CONJUNCTION) || Comma(e)) && !w.a.CanBe(WC_VERB) &&
         (w.p.clauseVerb == 0 || w.ObjectsOutstanding()) && Next(e).CanBe(WC_ADJECTIVE);
}

// The clause verb is a passive participle, or after "be": "was found [guilty]".
bool ParticipleClauseVerb(const Word& w) {
  PhraseParser& p = w.p;
  const Token verb = w.ClauseVerb();
  if (p.relativeNoLink != 0 || !verb.CanBe(WC_VERB_PARTICIPLE)) return false;
  const Token aux = p.GroupAuxiliary(verb);
  return StartsVerbGroup(verb) || (aux.CanBe(WC_VERB) && aux.Has(WC3_BE));
}

// "is [ready]", "seems [well]": the predicative adjective a linking verb waits for; true when
// that settled the word.
bool PredicativeAdjective(Word& w) {
  PhraseParser& p = w.p;
  Token a = w.a;
  const Token verb = w.ClauseVerb();
  const bool linking = (p.clauseVerb != 0 && verb.Has(kLinkingFrames)) ||
                       (p.pendingWord != 0 && p.At(p.pendingWord).Has(kLinkingFrames));
  if (!linking || !a.CanBe(WC_ADJECTIVE) || !a.Has(WC2_PREDICATIVE)) return false;
  if (p.pendingWord != 0 && p.subjectHead != 0 && p.object1 == 0) {
    a.Narrow(WC_ADJECTIVE);
    return true;
  }
  if (p.attaching != 0 || !w.ObjectsOutstanding()) return false;
  const bool complementSlot =
      (p.object1 == 0 && (verb.Has(kLinkingOnlyFrames) || ParticipleClauseVerb(w))) ||
      (verb.Has(WC3_OBJECT_ADJECTIVE) && p.object2 == 0);
  if (complementSlot) a.RemoveClass(WC_PRONOUN | WC_NOUN | WC_VERB);
  return complementSlot;
}

Outcome AdjectiveReading(Word& w) {
  Token a = w.a;
  if (!a.CanBe(WC_ADJECTIVE)) return Outcome::kGoOn;
  if (AdjectiveBeforeVerb(w) == Outcome::kDone) return Outcome::kDone;
  if (MayStandAlone(w) && NoModifiedWordFollows(w)) {
    if (AdjectiveInList(w)) return Narrowed(w, WC_ADJECTIVE);
    if (PredicativeAdjective(w)) return Outcome::kDone;
  }
  a.RemoveClass(WC_ADJECTIVE);
  return Outcome::kGoOn;
}

// "[What] can ...", "[How] will ...": a wh-word opening the sentence before a modal.
Outcome WhWordBeforeModal(Word& w) {
  Token a = w.a;
  if (a == w.p.First() && a.Has(WC2_WH_WORD) && a.CanBe(WC_ADVERB) && w.next.CanBe(kModalOrAux)) {
    a.RemoveClass(WC_NOUN);
  }
  return Outcome::kGoOn;
}

// ---- Nouns and pronouns -----------------------------------------------------------------------

// "knows [what] ...": right after a clause verb that takes a complement clause, a wh-word
// keeps its readings for the nominal settling.
bool WhWordAfterComplementVerb(const Word& w) {
  return w.prev == w.ClauseVerb() && w.a.Has(WC2_WH_WORD) &&
         w.ClauseVerb().Has(kComplementFrames) && !w.a.CanBe(WC_ADVERB);
}

// A word that is no plural noun, no name and no adjective is no noun either.
void NoNounReading(Token a) {
  const bool nameNoun = a.CanBe(WC_NOUN) && a.Has(WC3_NAME_LIKE);
  if (!a.CanBe(WC_NOUN_PLURAL) && !nameNoun && !a.CanBe(WC_ADJECTIVE)) {
    a.RemoveClass(WC_NOUN);
  }
}

// "the [one] in front", "[some] of them": after the clause's objects, a word that is no
// relative loses its nominal readings unless it stands in a noun phrase; a word left with
// no class keeps the ones it had.
Outcome AfterObjects(Word& w) {
  PhraseParser& p = w.p;
  Token a = w.a;
  const Token e = w.next;
  const bool applies = p.clauseVerb == 0 || !w.ObjectsOutstanding() || !e.CanBe(WC_PREPOSITION) ||
                       RelativePronoun(a);
  if (!applies) return Outcome::kGoOn;
  if (a.CanBe(WC_PRONOUN) && a.CanBe(WC_NOUN_OR_ADJECTIVE) && e.CanBe(WC_NOUN_OR_ADJECTIVE)) {
    a.RemoveClass(WC_PRONOUN);
  }
  if (p.clauseVerb == 0 || w.ObjectsOutstanding() || p.At(p.unitHead).Has(WC2_TIME_WORD)) {
    return Outcome::kGoOn;
  }
  const WordClass before = a->chosenClass;
  if (RelativePronoun(a)) {
    a.RemoveClass(WC_NOUN_OR_ADJECTIVE);
  } else if (!InNounPhrase(w.prev) || e->chosenClass.Has(kPunctOrConjunction)) {
    a.RemoveClass(WC_PRONOUN | WC_NOUN_OR_ADJECTIVE);
  }
  if (!a.CanBe(WC_MASK)) {
    PutBack(a, before);
    return Outcome::kDone;
  }
  return Outcome::kGoOn;
}

// "[There] is", "[This] will", "before [then]": with no subject, verb or accepted verb yet, a
// word before a conjunction, a verb or a preposition is settled as nominal.
bool NominalBeforeClauseWord(const Word& w) {
  PhraseParser& p = w.p;
  const Token e = w.next;
  const Token b = w.prev;
  if (p.subjectHead != 0 || p.clauseVerb != 0 || p.verbSeen != 0) return false;
  if (e.CanBe(WC_CONJUNCTION) || VerbLike(e)) return true;
  const Token bracketed = p.PrevBracketed(b);
  const bool notToAfterPhrase =
      !p.Is(e, BW_TO) || !b.CanBe(WC_ADVERB) || bracketed.Index() == 0 || !InNounPhrase(bracketed);
  return e.CanBe(WC_PREPOSITION) && notToAfterPhrase && !p.Is(b, BW_THERE);
}

// "the board and [its] members": after "and" or "or" that follows a noun phrase, the word
// takes the nominal reading of that phrase's head, or keeps its own when they differ.
void LikeCoordinatedHead(Word& w) {
  PhraseParser& p = w.p;
  Token a = w.a;
  const Token q = w.prev;
  if (!p.Is(q, BW_OR) && !p.Is(q, BW_AND)) return;
  const Token o = Prev(q);
  if (!InNounPhrase(o)) return;
  const WordClass before = a->chosenClass;
  a.Narrow(kPronounOrNoun);
  if (a->chosenClass != p.PhraseHead(o)->chosenClass) PutBack(a, before);
}

// The word stays as it is for later passes, or goes on to the nominal settling.
Outcome CoordinationAndLaterPasses(Word& w) {
  PhraseParser& p = w.p;
  Token a = w.a;
  if (a.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) && a.Has(WC2_STRONG_PREFERENCE)) {
    return Outcome::kNominal;
  }
  LikeCoordinatedHead(w);
  if (w.mode == 1) return Outcome::kDone;
  const bool noObjectPending = p.clauseVerb == 0 || !w.ObjectsOutstanding();
  if (!a.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) && noObjectPending &&
      (!a.CanBe(kVerbOrNominal) || a.CanBe(kOtherClasses))) {
    return Outcome::kDone;
  }
  return Outcome::kNominal;
}

Outcome NounAndPronounReadings(Word& w) {
  if (WhWordAfterComplementVerb(w)) return Outcome::kNominal;
  NoNounReading(w.a);
  if (AfterObjects(w) == Outcome::kDone) return Outcome::kDone;
  if (NominalBeforeClauseWord(w)) return Outcome::kNominal;
  return CoordinationAndLaterPasses(w);
}

// The word keeps only its pronoun, noun and adjective readings; a pronoun that is also a
// noun is no adjective.
void SettleNominal(Token a) {
  if (!a.CanBe(kNominal)) return;
  a.Narrow(kNominal);
  if (a.CanBe(WC_PRONOUN) && a.CanBe(WC_NOUN) && a.CanBe(WC_ADJECTIVE)) {
    a.RemoveClass(WC_ADJECTIVE);
  }
}

using Step = Outcome (*)(Word&);

constexpr Step kSteps[] = {
    EitherOrNeither,           DegreeWord,
    InsidePrepositionalPhrase, RelativePronounAfterPhrase,
    ObjectComplement,          OpensClauseAfterVerb,
    AdjectiveReading,          WhWordBeforeModal,
    NounAndPronounReadings,
};

}  // namespace

Token NominalRules(PhraseParser& p, Token a, int mode) {
  if (NothingToDecide(a)) return a;
  Word w{p, a, Next(a), Prev(a), mode};
  for (Step step : kSteps) {
    const Outcome n = step(w);
    if (n == Outcome::kDone) return a;
    if (n == Outcome::kNominal) break;
  }
  SettleNominal(a);
  return a;
}
