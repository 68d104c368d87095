// A word that can be a determiner and something else: "that", "which", "what", "many", "no",
// "either", "less". The tests run in order; when none decides, the word is tried as the
// determiner of the noun phrase after it, and the phrase is kept when its head agrees and no
// clause is left without its subject or verb. A phrase that does not fit is undone and the
// word loses the determiner reading.
#include <cstring>
#include <optional>

#include "ambiguous_word_sets.h"
#include "parser/ambiguous_word_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_rules.h"
#include "parser/possessive_adverb_rules.h"
#include "spelling_tests.h"

namespace {

using namespace ambiguous_words;

// Not decided yet: the rule goes on with its next test.
using Decision = std::optional<Token>;

// Where a test sends the word: on to the next test, straight to the trial phrase, or out of
// the determiner reading.
enum class Route { kGoOn, kTrial, kDrop };

// What the tests share about the word under test.
struct Scene {
  PhraseParser& p;
  Token t;
  Token n;
  Token nn;
  Token before;  // the nearest earlier token inside a phrase or group
  Token g;       // the previous visible token
  int k = 1;
  bool verbFollows = false;  // a clause verb is expected to follow the trial phrase
};

Token Keep(Token t) {
  t.Narrow(WC_DETERMINER);
  return t;
}

Token Drop(Token t) {
  t.RemoveClass(WC_DETERMINER);
  return t;
}

Token Verb(PhraseParser& p) {
  return p.At(p.clauseVerb);
}

// "either", "neither", "both": quantifiers that are conjunctions too.
bool CorrelativeQuantifier(Token t) {
  return t.Lexical().HasAll(WC_CONJUNCTION | WC_DETERMINER) && t.Has(WC2_QUANTIFIER);
}

// ---- The word and what follows it --------------------------------------------------------------

// "[no] doubt": before a mass noun that is also a verb, "no" is its determiner.
Decision NoBeforeMassNoun(Scene& s) {
  if (!s.p.Is(s.t, BW_NO) || !s.n.CanBe(WC_NOUN) || !s.n.CanBe(WC_VERB) || s.n.CanBe(WC_VERB_ING) ||
      !s.n.Lexical().Has(WC_NOUN_MASS)) {
    return std::nullopt;
  }
  Keep(s.t);
  s.n.RemoveClass(WC_VERB);
  return s.t;
}

// "[both] the", "[either] goes": before a determiner, or before the subject's verb, the
// quantifier is no determiner.
Decision CorrelativeRules(Scene& s) {
  if (!CorrelativeQuantifier(s.t)) return std::nullopt;
  if (s.n.IsOnly(WC_DETERMINER)) return Drop(s.t);
  PhraseParser& p = s.p;
  if (Set(p.subjectHead) && !Set(p.clauseVerb) && p.attaching == 0 && s.n.CanBe(WC_VERB)) {
    const Token e = Dispatch(p, s.n);
    if (StartsVerbGroup(s.n)) return Drop(s.t);
    ResetRange(p, s.n, e);
  }
  return std::nullopt;
}

// "[that] good,": a subject pronoun before a lone adjective that no noun follows.
bool PronounBeforeLoneAdjective(Scene& s) {
  return s.t.CanBe(WC_PRONOUN) && s.t.Has(WC2_PRONOUN_SUBJECT) && !s.t.CanBe(WC_ADVERB) &&
         s.n.IsOnly(WC_ADJECTIVE) && !Capitalised(s.n) && !s.nn.CanBe(kConjunctionOrNominal) &&
         !Comma(s.nn);
}

// "[less] money", "[that] report": before a word that is only a noun or adjective.
Decision BeforeNounOrAdjective(Scene& s) {
  PhraseParser& p = s.p;
  const bool relative = s.t.CanBe(WC_PRONOUN) && s.t.Has(WC2_PRONOUN_RELATIVE);
  if (!s.n.IsOnly(WC_NOUN_OR_ADJECTIVE) || relative || s.t.Has(WC2_WH_WORD) || p.pendingWord != 0) {
    return std::nullopt;
  }
  const WordClass3 frames = Verb(p)->wordClass3;
  if (Set(p.clauseVerb) && (frames.Has(kTwoComplementFrames) || NoKnownFrame(frames))) {
    return std::nullopt;
  }
  // "[less] common errors": "less" is the adverb of a noun that can be an adjective.
  if (p.Is(s.t, BW_LESS) && s.n.CanBe(WC_NOUN) && s.n.CanBe(WC_ADJECTIVE) &&
      s.n.Lexical().Has(WC_NOUN_COUNT) && !s.nn.CanBe(WC_NOUN_OR_ADJECTIVE)) {
    s.t.Narrow(WC_ADVERB);
    s.n.Narrow(WC_ADJECTIVE);
    return s.n;
  }
  return Keep(s.t);
}

// "[every] day": before a noun that cannot be a verb or a preposition.
bool EveryBeforeNoun(Scene& s) {
  return s.p.Is(s.t, BW_EVERY) && s.n.CanBe(kNominal) && !s.n.CanBe(kVerbOrPreposition) &&
         (!Set(s.p.clauseVerb) || s.p.clauseEndCount < 2);
}

// The tests on the word and its neighbours alone.
Decision WordRules(Scene& s) {
  if (!PhraseParser::InRange(s.n)) return Drop(s.t);
  if (const Decision d = NoBeforeMassNoun(s)) return d;
  if (const Decision d = CorrelativeRules(s)) return d;
  if (PronounBeforeLoneAdjective(s)) return Drop(s.t);
  if (const Decision d = BeforeNounOrAdjective(s)) return d;
  if (EveryBeforeNoun(s)) return Keep(s.t);
  // "that [John]": a first pass leaves the word before a name.
  if (s.n.CanBe(WC_NOUN) && s.n.Has(WC2_NAME) && s.k == 1) return s.t;
  if (!s.n.CanBe(kDeterminerFollower)) return Drop(s.t);
  return std::nullopt;
}

// ---- The phrase before the word ----------------------------------------------------------------

// "gave the board [that] report": after an object phrase that follows a verb group, a
// relative word before a phrase that no verb follows is its own phrase's determiner no more.
Decision AfterObjectPhrase(Scene& s) {
  PhraseParser& p = s.p;
  const Token x = s.before;
  if (x.Index() <= 0 || x.Has(kClauseKindBits) || s.t.Before().CanBe(WC_PREPOSITION) ||
      !InNounPhrase(x)) {
    return std::nullopt;
  }
  Token y = x;
  while (y.Index() > 0 && !InVerbGroup(y)) {
    const Token earlier = p.PrevBracketed(y);
    if (!(earlier < y)) break;
    y = earlier;
  }
  if (y.Index() <= 0 || !InVerbGroup(y)) return std::nullopt;
  if (!s.t.CanBe(WC_PRONOUN) || !s.t.Has(WC2_PRONOUN_RELATIVE) ||
      !s.n.CanBe(kDeterminerOrModifiedNoun)) {
    return std::nullopt;
  }
  if (!y.CanBe(WC_AUX)) y = p.GroupAuxiliary(y);
  if (y.Index() <= 0) return std::nullopt;
  if (!s.t.CanBe(WC_CONJUNCTION)) return Drop(s.t);
  for (Token i = Next(s.n); PhraseParser::InRange(i); i = Next(i)) {
    if (i.CanBe(WC_VERB)) return Drop(s.t);
  }
  return std::nullopt;
}

// "[that] which", "[that] he", "[many] before": what cannot follow a determiner.
Decision FollowerRules(Scene& s) {
  Token n = s.n;
  if (n.CanBe(WC_PRONOUN) && n.Has(WC2_PRONOUN_RELATIVE)) return Drop(s.t);
  if (n.CanBe(WC_PRONOUN) && n.Has(WC2_PRONOUN_SUBJECT) && !n.Has(kObjectOrRelativePronoun)) {
    return Drop(s.t);
  }
  const bool numberBeforeDeterminer =
      s.t.Lexical().Has(WC_NUMERAL) && n.CanBe(WC_DETERMINER) && !n.Has(WC2_POSTDETERMINER);
  const bool beforePreposition =
      n.CanBe(WC_PREPOSITION) && !n.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) && !n.CanBe(WC_DETERMINER);
  if (numberBeforeDeterminer || beforePreposition) return Drop(s.t);
  if (n.CanBe(WC_CONJUNCTION) && s.p.NextFiniteVerb(n).Index() > 0) return Drop(s.t);
  // "[yet] going": a coordinating adverb before a gerund.
  if (s.t.CanBe(WC_ADVERB) && s.t.Lexical().Has(WC_CONJUNCTION) && s.t.Has(WC2_COORDINATING) &&
      n.CanBe(WC_VERB_ING)) {
    s.t.Narrow(WC_ADVERB);
    return s.t;
  }
  return std::nullopt;
}

// A word that acts as a determiner goes straight to the trial after a noun phrase, and is
// none between a verb group and a verb.
Route DeterminerLikeWord(Scene& s) {
  if (!s.t.Has(WC3_DETERMINER_LIKE)) return Route::kGoOn;
  if (InNounPhrase(s.before)) return Route::kTrial;
  if (InVerbGroup(s.before) && s.n.IsOnly(WC_VERB)) return Route::kDrop;
  return Route::kGoOn;
}

// "the report [that] follows": a relative pronoun after a noun phrase, before the verb of
// its clause, is the relative clause's subject.
Route RelativeAfterPhrase(Scene& s) {
  PhraseParser& p = s.p;
  Token t = s.t;
  Token n = s.n;
  const Token g = s.g;
  const bool pronoun = t.CanBe(WC_PRONOUN);
  const bool relative = pronoun && t.Has(WC2_PRONOUN_RELATIVE);
  const bool unlinkedRelative = p.relativeClause != 0 && p.relativeNoLink != 0;
  if (!relative || (!InNounPhrase(s.before) && !unlinkedRelative)) {
    if (!(pronoun && !g.CanBe(WC_CONJUNCTION) && InNounPhrase(g))) return Route::kGoOn;
  }
  if (n.CanBe(WC_DETERMINER)) return Route::kDrop;
  const Token l = relative ? p.PhraseHead(s.before) : t;
  const Token s0 = p.At(p.subjectHead);
  const bool clauseWaits =
      (Set(p.subjectHead) && !Set(p.verbSeen) && !s0.Has(WC2_TIME_WORD)) || Set(p.object1);
  if (t <= p.First() || !n.CanBe(WC_FINITE) || !clauseWaits) return Route::kGoOn;
  if (l.CanBe(WC_PRONOUN) && l->wordClass2.HasAll(kSingularSubjectPronoun) && n.CanBe(WC_NOUN) &&
      !p.Is(t, BW_THAT) && !(l.CanBe(WC_ADVERB) && n.CanBe(WC_ADVERB))) {
    return Route::kGoOn;
  }
  if (!CanBeClauseVerb(p, l, n)) return Route::kGoOn;
  // "cut costs and raise [that] ...": after the second of two coordinated transitive verbs.
  const bool coordinatedVerb = g.Lexical().Has(WC_VERB_BASE) && Prev(g).CanBe(WC_NOUN) &&
                               g.Has(PB_COORDINATED) && g.Has(WC3_TRANSITIVE);
  if (coordinatedVerb && !p.Is(t, BW_THAT) && !Set(p.clauseVerb) && t.Lexical().Has(WC_ADVERB)) {
    return Route::kTrial;
  }
  return Route::kDrop;
}

// The tests on the clause around the word, before the flag of an expected verb.
bool ClauseRulesOut(Scene& s) {
  PhraseParser& p = s.p;
  Token t = s.t;
  Token n = s.n;
  // "[all] run": a predeterminer before a verb form.
  if (n.CanBe(kNonThirdVerbForms) && t.CanBe(WC_DETERMINER) && t.Has(WC2_PREDETERMINER) &&
      !t.Has(WC2_CENTRAL_DETERMINER | WC2_POSTDETERMINER)) {
    return true;
  }
  // "the members [all] agree": an adverb after the subject phrase, before its verb.
  if (InNounPhrase(s.g) && p.PhraseStart(s.g).Index() == p.subjectHead && !Set(p.clauseVerb) &&
      t.CanBe(WC_ADVERB) && n.CanBe(WC_VERB) && AgreesWithSubject(p, p.PhraseHead(s.g), n)) {
    return true;
  }
  // "[what] can ...": a wh-word before a modal that no verb of the clause follows.
  return p.attaching == 0 && t.Has(WC2_WH_WORD) && ModalOrAux(n) &&
         !p.NextFiniteVerb(n).CanBe(kThirdOrModal);
}

// ---- The verb expected after the phrase --------------------------------------------------------

// The word comes after something that cannot take it as the start of the clause's subject.
bool NoSubjectHere(Scene& s) {
  PhraseParser& p = s.p;
  Token t = s.t;
  const Token pt = s.g;
  if (p.attaching != 0) return true;
  if (!Set(p.subjectHead) || TakesThatClause(pt)) return false;
  const bool notAfterPhrase = !InNounPhrase(pt) && (!t.Has(WC2_WH_WORD) || !InVerbGroup(pt));
  return notAfterPhrase || (!t.CanBe(WC_PRONOUN) && !t.Lexical().Has(WC_NUMERAL));
}

// "[those] who left said": the phrase is a subject and a clause verb follows it.
Decision ExpectedVerbFlag(Scene& s) {
  PhraseParser& p = s.p;
  Token t = s.t;
  Token n = s.n;
  if (NoSubjectHere(s) || !FiniteFollows(p, t)) {
    s.verbFollows = t.CanBe(WC_PRONOUN) && !Set(p.verbSeen) && ModalOrAux(n);
    return std::nullopt;
  }
  if (!(t.CanBe(WC_DETERMINER) && t.Has(WC2_DETERMINER_PLURAL)) && n.CanBe(WC_NOUN_PLURAL) &&
      !n.CanBe(WC_NOUN_SINGULAR) && !n.CanBe(WC_ADJECTIVE) && !p.Is(t, BW_LESS)) {
    return Drop(t);
  }
  const Token z = Next(s.nn);
  if (n.CanBe(WC_MODAL) &&
      (s.nn.CanBe(WC_VERB_BASE) || (s.nn.CanBe(WC_ADVERB) && z.CanBe(WC_VERB_BASE)))) {
    return Drop(t);
  }
  const Token v = p.NextFiniteVerb(t);
  s.verbFollows =
      CanBeClauseVerb(p, t, v) && (ObjectNotAwaited(v->wordClass3) || OpensNounPhrase(Next(v)));
  return std::nullopt;
}

// The verb form after the word is the one the clause verb expects: "let [them] go", "saw
// [them] running".
bool VerbFormExpected(Scene& s, Token v) {
  Token n = s.n;
  const Token nn = s.nn;
  const bool bare = v.Has(WC3_OBJECT_BARE) && n.CanBe(WC_VERB_BASE) &&
                    (!PhraseParser::InRange(nn) || !nn.CanBe(WC_VERB_BASE));
  const bool gerund = v.Has(WC3_OBJECT_ING) && n.CanBe(WC_VERB_ING) &&
                      (!PhraseParser::InRange(nn) || !nn.CanBe(WC_VERB_ING));
  return bare || gerund;
}

// "let [that] go", "saw [that] coming": after a verb that takes an object and a verb form,
// the word may be that object with the verb form after it. The answer: nothing decided (with
// the flag set or not), or t when it is decided.
Decision ObjectPlusVerb(Scene& s) {
  PhraseParser& p = s.p;
  Token t = s.t;
  Token n = s.n;
  const Token v = Verb(p);
  if (!Set(p.clauseVerb) || Set(p.object1)) return std::nullopt;
  const bool bareFollows =
      n.CanBe(WC_VERB_BASE) && v.Has(WC3_OBJECT_BARE) && n->wordClass2.HasAll(kPreferenceMarks);
  const bool gerundFollows = n.CanBe(WC_VERB_ING) && v.Has(WC3_OBJECT_ING) && t.CanBe(WC_PRONOUN);
  if (!(bareFollows || gerundFollows) || !VerbFormExpected(s, v)) return std::nullopt;
  const WordClass3 frames = v->wordClass3;
  if (!frames.Has(kNoObjectFrames) && frames.Has(kAnyVerbFrame) && !OpensNounPhrase(s.nn)) {
    return std::nullopt;
  }
  if (n.Has(WC3_VERB_PREFERRED)) {
    t.RemoveClass(WC_DETERMINER);
    n.Narrow(WC_VERB);
    return t;
  }
  s.verbFollows = true;
  return std::nullopt;
}

// "[both] agree that ...": a quantifier that opens a sentence without a subject, before a verb
// and its object, is a pronoun no more and no determiner.
bool QuantifierBeforeVerb(Scene& s) {
  return !Set(s.p.subjectHead) && CorrelativeQuantifier(s.t) && s.n.CanBe(WC_VERB) &&
         OpensNounPhrase(s.nn);
}

// "[what] kind do you ...": "what" before a noun and a transitive verb whose next verb links.
bool WhatBeforeLinkingVerb(Scene& s) {
  if (!s.p.Is(s.t, BW_WHAT) || !s.n.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) ||
      !s.nn.CanBe(WC_VERB_BASE) || !s.nn.Has(WC3_TRANSITIVE)) {
    return false;
  }
  Token y = Next(s.nn);
  while (PhraseParser::InRange(y) && y.CanBe(WC_ADVERB) && !y.Has(kPreferredLinking)) y = Next(y);
  return y.Has(kLinkingFrames) && !y.CanBe(WC_VERB_PARTICIPLE);
}

// "[who] is ...": a wh subject pronoun opening a sentence before "is" or "has".
Decision WhSubjectBeforeVerb(Scene& s) {
  PhraseParser& p = s.p;
  Token t = s.t;
  if (Set(p.subjectHead) || Set(p.clauseVerb) || !t->wordClass2.HasAll(kWhSubjectPronoun) ||
      t.Has(WC3_DETERMINER_LIKE) || !s.n.CanBe(WC_VERB_3SG) || !p.NextFiniteVerb(s.n).Has(WC3_BE)) {
    return std::nullopt;
  }
  t.Force(WC_PRONOUN);
  s.n.Force(WC_VERB_3SG);
  return t;
}

// "[1/2] inch", "[two] days ago", "[ten] more": numbers before what follows them.
Decision NumberRules(Scene& s) {
  PhraseParser& p = s.p;
  Token t = s.t;
  Token n = s.n;
  if (p.pendingAnd != 0 && t.CanBe(WC_ADJECTIVE) && n.CanBe(WC_NOUN_OR_ADJECTIVE) &&
      Prev(s.g).IsOnly(WC_ADJECTIVE)) {
    return Drop(t);
  }
  const bool numberWord = t.Lexical().Has(WC_NUMERAL);
  if (numberWord && n.Lexical().Has(WC_NUMERAL) && n->text != nullptr &&
      std::strchr(n->text, '/') != nullptr) {
    Keep(t);
    return NounPhraseRules(p, t);
  }
  if (numberWord && n.CanBe(WC_NOUN)) {
    if (t.CanBe(WC_NOUN) && n.Lexical().Has(WC_NUMERAL) && s.nn.Has(WC2_TIME_WORD)) {
      return Drop(t);
    }
    if (n.CanBe(WC_ADVERB) && !n.CanBe(WC_NOUN_PLURAL) && !n.CanBe(WC_ADJECTIVE)) return Drop(t);
  }
  return std::nullopt;
}

// ---- The trial phrase --------------------------------------------------------------------------

// A verb was expected after the phrase, and none fits it.
bool ExpectedVerbMissing(Scene& s, Token e, Token head) {
  if (!s.verbFollows) return false;
  PhraseParser& p = s.p;
  Token t = s.t;
  const bool quantifier = t.CanBe(WC_DETERMINER) && t.Has(WC2_QUANTIFIER);
  if (!Set(p.verbSeen) && !quantifier && (p.Is(t, BW_WHAT) || p.NextFiniteVerb(e).Index() == 0)) {
    return true;
  }
  return FiniteFollows(p, e) && !CanBeClauseVerb(p, head, p.NextFiniteVerb(e));
}

// The phrase's head cannot be one: a lone adjective after a pronoun word, a modal before a
// verb, or a verb after an adverb-or-noun word.
bool HeadDoesNotFit(Scene& s, Token e, Token head) {
  PhraseParser& p = s.p;
  Token t = s.t;
  const Token x = Next(t);
  if (t.Lexical().Has(WC_PRONOUN) && head.IsOnly(WC_ADJECTIVE)) return true;
  if (head.Lexical().Has(WC_MODAL) && p.NextFiniteVerb(head).CanBe(WC_VERB_BASE)) return true;
  const bool objectsDone = !Set(p.verbSeen) || p.objectCount >= p.clauseEndCount;
  if (!objectsDone || !t.Lexical().Has(WC_ADVERB) || !t.Lexical().Has(WC_NOUN)) return false;
  if (e.CanBe(WC_NOUN_PLURAL) || e.Has(WC2_TIME_WORD) ||
      (t.CanBe(WC_DETERMINER) && t.Has(WC2_CENTRAL_DETERMINER))) {
    return false;
  }
  return x.Lexical().Has(kAnyVerbReading) && !Capitalised(x);
}

// The determiner fits its head: "[many] reports", not "[much] reports".
bool DeterminerFits(Scene& s, Token e, Token head) {
  PhraseParser& p = s.p;
  Token t = s.t;
  const Token y = NextWithClass(p, t, WC_ADVERB);
  const bool noAdverbInside = y.Index() < 1 || !(y < e) || Next(y).CanBe(WC_ADJECTIVE);
  if (!head.IsOnly(WC_ADJECTIVE) &&
      (t.Lexical().Has(WC_NUMERAL) || !head.Lexical().Has(WC_NUMERAL)) &&
      DeterminerAgrees(p, t, head) && DeterminerChain(p, t) && noAdverbInside) {
    return true;
  }
  return p.Is(t, BW_LESS) && DeterminerChain(p, t) && !DeterminerAgrees(p, t, e);
}

// Before any subject or verb: the phrase opens the sentence when a clause verb follows it.
bool OpensSentence(Scene& s, Token e) {
  PhraseParser& p = s.p;
  Token t = s.t;
  const Token x = Next(t);
  if (Set(p.subjectHead) || Set(p.verbSeen) || s.verbFollows) return false;
  if (t.Lexical().Has(WC_PRONOUN) &&
      (x.Lexical().Has(WC_ADVERB) || (!Capitalised(x) && x.Lexical().Has(WC_FINITE)))) {
    return false;
  }
  const bool plainWords =
      s.g.Lexical().Has(WC_NUMERAL) ||
      (!t.Has(WC2_WH_WORD) && !x.Has(WC2_WH_WORD) && !t.Has(WC2_PRONOUN_RELATIVE));
  return plainWords && t != e && PhraseParser::InRange(Next(e)) && p.pendingWord == 0 &&
         p.NextFiniteVerb(e).Index() > 0;
}

// The phrase is undone and the word keeps its classes of before the trial, less the
// determiner: "[that] many" becomes the adverb of "many".
Token RejectPhrase(Scene& s, Token e, WordClass before) {
  PhraseParser& p = s.p;
  Token t = s.t;
  ResetRange(p, t, e);
  t.Modify([before](TokenRecord& r) {
    r.chosenClass = before;
    r.chosenClass.Remove(WC_DETERMINER);
  });
  const bool demonstrative = spelling::BeginsWith(t, "t") && t.CanBe(WC_PRONOUN) &&
                             t.CanBe(WC_ADVERB) && t.Lexical().Has(WC_DETERMINER) &&
                             !t.Lexical().Has(WC_NUMERAL) && t.Has(WC2_CENTRAL_DETERMINER);
  if (demonstrative && ManyOrMuch(p, Next(t))) t.Force(WC_ADVERB);
  return t;
}

Token TrialPhrase(Scene& s) {
  PhraseParser& p = s.p;
  Token t = s.t;
  const WordClass before = t->chosenClass;
  Keep(t);
  const Token e = NounPhraseRules(p, t);
  const Token head = p.PhraseHead(t);
  if (ExpectedVerbMissing(s, e, head) || HeadDoesNotFit(s, e, head)) {
    return RejectPhrase(s, e, before);
  }
  if (DeterminerFits(s, e, head) || OpensSentence(s, e)) return e;
  return RejectPhrase(s, e, before);
}

// The tests from the phrase before the word on; the trial when none decides.
Token PhraseRules(Scene& s) {
  if (const Decision d = AfterObjectPhrase(s)) return *d;
  if (const Decision d = FollowerRules(s)) return *d;
  Route route = DeterminerLikeWord(s);
  if (route == Route::kGoOn && s.p.attaching == 0) route = RelativeAfterPhrase(s);
  if (route == Route::kDrop) return Drop(s.t);
  if (route == Route::kTrial) return TrialPhrase(s);
  if (ClauseRulesOut(s)) return Drop(s.t);
  if (const Decision d = ExpectedVerbFlag(s)) return *d;
  if (const Decision d = ObjectPlusVerb(s)) return *d;
  if (QuantifierBeforeVerb(s)) {
    s.t.RemoveClass(WC_PRONOUN);
    return Drop(s.t);
  }
  if (WhatBeforeLinkingVerb(s)) return Drop(s.t);
  if (const Decision d = WhSubjectBeforeVerb(s)) return *d;
  if (const Decision d = NumberRules(s)) return *d;
  return TrialPhrase(s);
}

}  // namespace

Token DeterminerRules(PhraseParser& p, Token t, int k) {
  if (t.IsOnly(WC_DETERMINER)) return t;
  const Token n = Next(t);
  Scene s{p, t, n, Next(n), p.PrevBracketed(t), Prev(t), k};
  if (const Decision d = WordRules(s)) return *d;
  return PhraseRules(s);
}
