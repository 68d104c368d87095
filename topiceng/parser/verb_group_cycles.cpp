// The walk of the verb-group rule: from the first verb of a group, over the adverbs between
// its verbs, to each next verb that joins the group as its new head: "may [not] have been
// accepted". Each cycle tries the stages of a group in order: after a modal, after "have",
// after "be", an -ing form after an -ing form, and after "do".
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/word_tests.h"
#include "verb_group_walk.h"

namespace {

constexpr WordClass kVerbOrAdverb = WC_VERB | WC_ADVERB;
constexpr WordClass kModalOrAux = WC_MODAL | WC_AUX;
// The verb forms that follow an auxiliary: base, -ing, past and participle.
constexpr WordClass kNonFiniteForms =
    WC_VERB_BASE | WC_VERB_ING | WC_VERB_PAST | WC_VERB_PARTICIPLE;
constexpr WordClass kFiniteOrAux = WC_FINITE | WC_AUX;
constexpr WordClass kAuxOrLaterForms = WC_AUX | WC_VERB_ING | WC_VERB_PAST | WC_VERB_PARTICIPLE;
constexpr WordClass kIngOrParticiple = WC_VERB_ING | WC_VERB_PARTICIPLE;
constexpr WordClass kPronounOrNoun = WC_PRONOUN | WC_NOUN;
// Frames with a complement after the verb, read on the word after an -ing form: "is [visiting]
// friends" reads as a verb when that word can itself take a complement.
constexpr WordClass3 kFramesWithComplement = WC3_TRANSITIVE | kTwoComplementFrames |
                                             kClauseComplementFrames | WC3_FRAME_OTHER_B |
                                             kObjectPlusFrames | WC3_FRAME_OTHER_D;
// The -ing form whose adjective reading is preferred after "be": "is [interesting]".
constexpr WordClass3 kPrefersAdjective{0x20};

// What the stage of a cycle did.
enum class StageResult {
  kNone,       // the stage did not act
  kActed,      // the cycle ends; the next one looks after n
  kGroupEnds,  // the group ends with the head it has
};

bool DeterminerOrPronoun(Token t) {
  return t.CanBe(WC_DETERMINER) || BarePronoun(t);
}

// The nearest "there" before t in the same clause: "there [may] be".
Token ExistentialThere(PhraseParser& p, Token t) {
  for (Token x = Prev(t); x.Exists() && x->clauseId == p.clauseNumber; x = Prev(x)) {
    if (p.Is(x, BW_THERE)) return x;
  }
  return p.At(0);
}

// afterIng cannot begin a noun phrase: "is [running] fast", not "is running [the] show".
bool OpensNoNounPhrase(Token a) {
  constexpr WordClass kBesidesNominal = WC_MASK & ~WC_NOUN_OR_ADJECTIVE;
  constexpr WordClass kBesidesPronounNoun = WC_MASK & ~kPronounOrNoun;
  if (a.CanBe(WC_DETERMINER)) return false;
  if (a.CanBe(WC_PRONOUN) && !a.CanBe(WC_NOUN)) return false;
  if (a.CanBe(WC_NOUN_OR_ADJECTIVE) && !a.CanBe(kBesidesNominal)) return false;
  if (a.CanBe(kPronounOrNoun) && !a.CanBe(kBesidesPronounNoun)) return false;
  return !a->wordClass3.Has(WC3_DETERMINER_LIKE);
}

// After an auxiliary, the first -ing form past the verbs and adverbs: "is not [running]".
void FindIngAfterAuxiliary(PhraseParser& p, VerbGroupWalk& w) {
  w.ing = p.At(0);
  if (!w.first.CanBe(WC_AUX)) return;
  Token d = Next(w.first);
  while (d.Index() < p.Count() && !d.CanBe(WC_VERB_ING) && d.CanBe(kVerbOrAdverb)) d = Next(d);
  if (!d.CanBe(WC_VERB_ING)) return;
  w.ing = d;
  w.afterIng = Next(d);
}

// A word between the verbs of one group: "may [not] go", "has [also] gone".
bool PassesBetweenVerbs(PhraseParser& p, const VerbGroupWalk& w, Token n, Token m) {
  const bool afterModal = w.cur.CanBe(kModalOrAux);
  if (n.IsOnly(WC_ADVERB)) return true;
  const bool quantifier = p.Is(n, BW_ANY) || p.Is(n, BW_ENOUGH) || p.Is(n, BW_SUCH) ||
                          p.Is(n, BW_THIS) || p.Is(n, BW_SOME);
  const bool ingTakesPhrase = w.ing.Index() != 0 && !w.ing->wordClass3.Has(kWithoutObjectFrames) &&
                              OpensNoNounPhrase(w.afterIng);
  if (afterModal && n.CanBe(WC_ADVERB) && n.CanBe(WC_PRONOUN) && !n.CanBe(WC_CONJUNCTION) &&
      m.CanBe(kVerbOrAdverb) && w.there.Index() == 0 && !quantifier && !ingTakesPhrase) {
    return true;
  }
  const bool adverbNotPreposition = n.CanBe(WC_ADVERB) && !n.CanBe(WC_PREPOSITION);
  if (adverbNotPreposition && n.Lexical().Has(WC_CONJUNCTION) && n.Has(WC2_COORDINATING)) {
    return true;
  }
  const bool predeterminer =
      n.Has(WC2_PREDETERMINER) && !n.Has(WC2_CENTRAL_DETERMINER) && !n.Lexical().Has(WC_NUMERAL);
  return adverbNotPreposition && afterModal &&
         !(n.CanBe(WC_PRONOUN) && n.Has(WC2_PRONOUN_RELATIVE)) &&
         (!n.CanBe(WC_DETERMINER) || predeterminer);
}

// A verb form follows n, at once or after one adverb.
bool VerbFormFollows(Token m, Token m2) {
  return m.CanBe(kNonFiniteForms) ||
         (m.CanBe(WC_ADVERB) && PhraseParser::InRange(m2) && m2.CanBe(kNonFiniteForms));
}

// "can [help] build": of two base forms the one the lexicon prefers as a verb is the verb.
bool PreferredVerbBeforeOther(const VerbGroupWalk& w, Token n, Token m) {
  constexpr WordClass kBesidesVerb = WC_MASK & ~WC_VERB;
  return w.cur.CanBe(kModalOrAux) && n.CanBe(WC_VERB_BASE) && m.CanBe(WC_VERB_BASE) &&
         m.CanBe(kBesidesVerb) && n->wordClass3.Has(WC3_VERB_PREFERRED) &&
         !m->wordClass3.Has(WC3_VERB_PREFERRED);
}

// "can [still] be": a modal that is also a transitive verb before an adjective and a noun.
bool ModalVerbBeforeAdjective(const VerbGroupWalk& w, Token n, Token m) {
  return w.cur.CanBe(WC_MODAL) && w.cur.CanBe(WC_VERB_BASE) &&
         w.cur->wordClass3.Has(WC3_TRANSITIVE) && !w.cur->wordClass3.Has(kWithoutObjectFrames) &&
         n.CanBe(WC_ADJECTIVE) && m.CanBe(WC_NOUN_OR_ADJECTIVE);
}

// Walks n over the adverbs between verbs; n is left on the next verb candidate.
void WalkBetweenVerbs(PhraseParser& p, VerbGroupWalk& w) {
  Token n = w.n;
  Token m = Next(n);
  Token m2 = Next(m);
  while (PhraseParser::InRange(m)) {
    if (!PassesBetweenVerbs(p, w, n, m) || !VerbFormFollows(m, m2) ||
        PreferredVerbBeforeOther(w, n, m) || ModalVerbBeforeAdjective(w, n, m)) {
      break;
    }
    n.Narrow(WC_ADVERB);
    n = Next(n);
    m = Next(n);
    m2 = Next(m);
  }
  w.n = n;
  w.m = m;
}

// n joins the group as its new head.
void Join(VerbGroupWalk& w, Token n) {
  w.head = n;
  n.Narrow(WC_VERB);
}

// ---- Stages ------------------------------------------------------------------------------------

// "may [go]", "will [have]": a modal before its verb.
StageResult ModalStage(PhraseParser& p, VerbGroupWalk& w) {
  Token h = w.head;
  const Token n = w.n;
  if (w.modalStage || !h.CanBe(WC_MODAL) || !(h.IsOnly(WC_MODAL) || p.pendingWord == 0)) {
    return StageResult::kNone;
  }
  if (h->wordClass3.Has(WC3_HAVE) && !n.CanBe(WC_VERB_BASE)) {
    // "have" that is no modal here: the perfect stage decides.
    h.RemoveClass(WC_MODAL);
    return StageResult::kNone;
  }
  if (n.CanBe(WC_NOUN) && n.Has(WC2_NAME)) {
    w.n.RemoveClass(WC_VERB);
    w.modalStage = true;
    return StageResult::kActed;
  }
  const Token s = p.At(p.subjectHead);
  const bool verbCandidate = n.CanBe(WC_AUX | kNonFiniteForms) || n.IsOnly(kFiniteOrAux) ||
                             n.CanBe(kModalOrAux) ||
                             (p.subjectHead != 0 && !s.Has(WC2_WH_WORD) && n.CanBe(WC_VERB));
  if (!verbCandidate) {
    w.modalStage = true;
    return StageResult::kActed;
  }
  if (h.CanBe(WC_VERB_BASE)) {
    // "[need] reports": a noun after a verb that can also be a modal.
    if (n.CanBe(WC_NOUN_PLURAL) &&
        (n.CanBe(WC_VERB_3SG) || n.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED))) {
      h.Narrow(WC_VERB_BASE);
      return StageResult::kGroupEnds;
    }
    // "[need] to": the verb takes a to-infinitive rather than being a modal.
    const bool plainVerbAfter = n.IsOnly(WC_VERB) || (n->wordClass3.Has(WC3_VERB_PREFERRED) &&
                                                      n.Has(WC2_STRONG_PREFERENCE));
    if (h->wordClass3.Has(WC3_TO_COMPLEMENT) && !h->wordClass3.Has(WC3_HAVE) && n == Next(h) &&
        !(plainVerbAfter && p.relativeClause == 0 && p.relativeNoLink == 0)) {
      h.RemoveClass(WC_MODAL);
      return StageResult::kGroupEnds;
    }
  }
  h.Remove(WC3_HAVE);
  Join(w, n);
  w.modalStage = true;
  return StageResult::kActed;
}

// "has [gone]", "had [been]": "have" before a participle.
StageResult PerfectStage(PhraseParser& p, VerbGroupWalk& w) {
  Token h = w.head;
  const Token n = w.n;
  const Token m = w.m;
  const WordClass3 frames = h->wordClass3;
  if (w.perfectStage || !frames.Has(WC3_HAVE) ||
      !(n.CanBe(WC_VERB_PARTICIPLE) || !frames.Has(WC3_BE))) {
    return StageResult::kNone;
  }
  const bool baseBeforePhrase = n.CanBe(WC_VERB_BASE) && n->wordClass3.Has(WC3_VERB_PREFERRED) &&
                                DeterminerOrPronoun(m) &&
                                !(n.CanBe(WC_NOUN) && n.Lexical().Has(WC_NOUN_MASS));
  if (!n.CanBe(kAuxOrLaterForms) && !baseBeforePhrase) return StageResult::kNone;

  if (n.CanBe(WC_AUX) && n.CanBe(WC_VERB_3SG)) {
    h.Narrow(WC_FINITE);
    return StageResult::kGroupEnds;
  }
  // "has [living] relatives": the -ing word is passed over, the head stays.
  if (n.CanBe(WC_VERB_ING) && !frames.Has(WC3_BE) &&
      (n.Lexical().Has(WC_NOUN_OR_ADJECTIVE) || m.CanBe(WC_NOUN_OR_ADJECTIVE) ||
       n.CanBe(WC_PREPOSITION))) {
    return StageResult::kActed;
  }
  const bool clauseOpen = p.relativeClause || p.complementClause || p.subClause;
  if (n.CanBe(WC_VERB_PAST) && !n.CanBe(WC_VERB_PARTICIPLE) && !frames.Has(WC3_BE) &&
      (clauseOpen || (n.CanBe(WC_NOUN) && n.Lexical().Has(WC_NOUN_MASS)) ||
       !DeterminerOrPronoun(m))) {
    return StageResult::kActed;
  }
  Join(w, n);
  w.modalStage = w.perfectStage = true;
  return StageResult::kActed;
}

// "is [accepted]" or "is [interesting]": after "be", the verb or the adjective reading.
bool VerbReadingAfterBe(const VerbGroupWalk& w, Token n, Token m) {
  const Token m3 = Next(m);
  const WordClass3 mFrames = m->wordClass3;
  return w.head.CanBe(WC_VERB_PARTICIPLE) ||
         (!m.CanBe(WC_VERB_ING) && n.CanBe(WC_VERB_ING) && m.CanBe(WC_NOUN_OR_ADJECTIVE) &&
          (!mFrames.Has(kWithoutObjectFrames) || mFrames.Has(kFramesWithComplement))) ||
         MayTakeTwoComplements(n->wordClass3) ||
         (!m.CanBe(WC_NOUN_OR_ADJECTIVE) && (!IsPunct(m) || !n.CanBe(WC_VERB_ING))) ||
         m.CanBe(WC_DETERMINER) || BarePronoun(m) ||
         (m.CanBe(WC_ADVERB) && m3.Lexical().Has(WC_NUMERAL)) || m.CanBe(WC_PREPOSITION);
}

StageResult BeStage(VerbGroupWalk& w) {
  const Token n = w.n;
  if (w.beStage || !w.head->wordClass3.Has(WC3_BE) || !n.CanBe(kIngOrParticiple)) {
    return StageResult::kNone;
  }
  const bool adjectiveLike = n.CanBe(WC_ADJECTIVE) && n.Has(WC2_PREDICATIVE) &&
                             (n->wordClass3.Has(kObjectFrames) || NoKnownFrame(n->wordClass3));
  bool verb = !adjectiveLike || VerbReadingAfterBe(w, n, w.m);
  if (verb && adjectiveLike && n.CanBe(WC_VERB_ING) && n->wordClass3.Has(kPrefersAdjective)) {
    verb = false;
  }
  if (verb) {
    Join(w, n);
  } else {
    w.n.Narrow(WC_ADJECTIVE);
  }
  w.modalStage = w.perfectStage = w.beStage = true;
  return StageResult::kActed;
}

// "is being [built]".
StageResult IngStage(VerbGroupWalk& w) {
  const Token h = w.head;
  if (w.ingStage || !h.CanBe(WC_VERB_ING) || !h->wordClass3.Has(WC3_BE) ||
      !w.n.CanBe(kIngOrParticiple)) {
    return StageResult::kNone;
  }
  Join(w, w.n);
  w.modalStage = w.perfectStage = w.beStage = w.ingStage = true;
  return StageResult::kActed;
}

// "did [go]", "does not [know]".
StageResult DoStage(VerbGroupWalk& w) {
  const Token n = w.n;
  const bool anyStage = w.modalStage || w.perfectStage || w.beStage || w.ingStage || w.doStage;
  if (anyStage || !w.head->wordClass3.Has(WC3_DO) ||
      !(n.CanBe(WC_VERB_BASE) ||
        (n.CanBe(WC_VERB_PARTICIPLE) && !w.m.CanBe(WC_NOUN_OR_ADJECTIVE)))) {
    return StageResult::kNone;
  }
  w.modalStage = w.perfectStage = w.beStage = w.ingStage = w.doStage = true;
  if (n.CanBe(WC_ADVERB) && !n->wordClass3.Has(WC3_VERB_PREFERRED)) return StageResult::kGroupEnds;
  Join(w, n);
  return StageResult::kActed;
}

StageResult RunStages(PhraseParser& p, VerbGroupWalk& w) {
  StageResult r = ModalStage(p, w);
  if (r != StageResult::kNone) return r;
  r = PerfectStage(p, w);
  if (r != StageResult::kNone) return r;
  r = BeStage(w);
  if (r != StageResult::kNone) return r;
  r = IngStage(w);
  if (r != StageResult::kNone) return r;
  return DoStage(w);
}

}  // namespace

GroupWalkEnd WalkVerbGroup(PhraseParser& p, VerbGroupWalk& w) {
  w.there = ExistentialThere(p, w.first);
  FindIngAfterAuxiliary(p, w);
  if (!PhraseParser::InRange(Next(w.first))) return GroupWalkEnd::kGroupEnds;
  for (;;) {
    Token n = Next(w.cur);
    if (n.Lexical().Has(WC_INFINITIVE_TO) && n.After().Lexical().Has(WC_INFINITIVE_TO)) {
      n = TwoWordTrial(p, n);
    }
    w.n = n;
    WalkBetweenVerbs(p, w);
    const StageResult r = RunStages(p, w);
    if (r == StageResult::kNone) return GroupWalkEnd::kHeadFound;
    if (r == StageResult::kGroupEnds) return GroupWalkEnd::kGroupEnds;
    // Every cycle looks further on, so the walk ends at the sentence end at the latest.
    if (w.n <= w.cur || !PhraseParser::InRange(w.n)) return GroupWalkEnd::kGroupEnds;
    w.cur = w.n;
  }
}
