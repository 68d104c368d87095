// The verb after a noun phrase's current token: whether it is the clause verb that the phrase
// is the subject of, a verb whose frames end the phrase, or what the clause verb expects after
// its object; and the word after the current token that starts another unit.
#include "noun_phrase_extension.h"
#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_closing.h"
#include "parser/possessive_adverb_rules.h"

namespace noun_phrase {

namespace {

Pass VerbBeforeSubordinator(Extension& e);
Pass WordAfterCurrent(Extension& e);

// "[the report] the board accepted": the verb after a relative clause's subject.
bool NotSameClauseVerb(Extension& e) {
  Token x = e.x;
  Token o = e.o;
  PhraseParser& p = e.p;
  const bool verbDisagrees =
      (p.pendingAnd && x.CanBe(WC_VERB_3SG)) || (!p.pendingAnd && !CanBeClauseVerb(p, e.end, x));
  return !o.CanBe(WC_DETERMINER) && !o.IsOnly(WC_PRONOUN) && verbDisagrees && FiniteVerbAfter(x);
}

// The earlier end stays unless the word after it is a preferred verb.
Pass KeepEarlierEnd(Extension& e) {
  if (e.second.Index() == 0 || !Next(e.second).Has(WC3_VERB_PREFERRED)) e.second = e.cur;
  e.cur = e.end;
  return WordAfterCurrent(e);
}

// "the committee [report] shows": whether the verb after the current token is the clause verb.
Pass VerbAfterPhrase(Extension& e) {
  PhraseParser& p = e.p;
  Token x = e.x;
  Token h = p.NextFiniteVerb(x);
  const bool savedVerb = p.clauseStackTop != nullptr && p.clauseStackTop->verbSeen != 0;
  const bool verbLater = h.Index() > 0 && p.subjectHead == 0 &&
                         ((!p.relativeClause && !p.subClause) || savedVerb) &&
                         (x.CanBe(WC_NOUN_SINGULAR) || CanBeClauseVerb(p, x, h)) &&
                         (!x.Has(WC3_OBJECT_BARE) || !h.CanBe(WC_VERB_BASE)) &&
                         (e.cur.Lexical().Has(WC_ADJECTIVE) || x.CanBe(WC_NOUN));
  if (verbLater) {
    if (!x.CanBe(WC_NOUN) && (e.o.CanBe(WC_DETERMINER) || BarePronoun(e.o))) return e.Found();
    return KeepEarlierEnd(e);
  }
  if (x.CanBe(WC_MODAL)) {
    if (h.CanBe(WC_VERB_BASE) || (h.Has(WC3_HAVE) && h.CanBe(WC_VERB_PARTICIPLE))) return e.Found();
    e.cur = e.end;
    return WordAfterCurrent(e);
  }
  return KeepEarlierEnd(e);
}

// "the board [wants] to": a verb whose frames say the phrase ends before it.
Pass VerbFramesAfter(Extension& e) {
  Token x = e.x;
  if (x.CanBe(WC_FINITE)) {
    const WordClass3 z = x->wordClass3;
    if (z.Has(kNoObjectFrames) || !z.Has(kAnyVerbFrame)) {
      e.second = e.cur;
    } else if (z.Has(WC3_TO_COMPLEMENT)) {
      Token n = Next(x);
      if (n.Index() != 0 && e.p.Is(n, BW_TO)) n = Next(n);
      if (n.Index() != 0 && Next(n).CanBe(WC_VERB_BASE)) e.second = e.cur;
    } else if (z.Has(WC3_GERUND_COMPLEMENT) && e.o.CanBe(WC_VERB_ING)) {
      e.second = e.cur;
    }
  }
  e.cur = e.end;
  return WordAfterCurrent(e);
}

// "the report [quickly] reached": past an adverb before the verb, a finite verb after the
// current token is either the clause verb of a later phrase or a verb whose frames end this one.
Pass VerbFollowing(Extension& e) {
  PhraseParser& p = e.p;
  if (e.x.IsOnly(WC_ADVERB) && p.NextFiniteVerb(e.x) == e.o) {
    e.cur = Next(e.cur);
    e.x = Next(e.cur);
    e.o = Next(e.x);
  }
  if (!e.x.CanBe(WC_FINITE) || NotSameClauseVerb(e)) return VerbFramesAfter(e);
  return VerbAfterPhrase(e);
}

// The verb form after a noun object completes what the clause verb expects: "let [the board]
// decide", "saw [the staff] leaving", "had [the roof] repaired", "found [the room] empty".
bool ExpectedAfterObject(Extension& e) {
  Token x = e.x;
  Token o = e.o;
  Token cur = e.cur;
  const bool plainFrames = !x.Has(kNoObjectFrames) && x.Has(kAnyVerbFrame) && !OpensNounPhrase(o);
  const WordClass3 g = e.VerbFrames();
  if (!x.CanBe(WC_VERB_3SG)) {
    const bool verbReading = x.IsOnly(WC_VERB) || x.Has(WC3_VERB_PREFERRED) ||
                             (x.CanBe(WC_VERB) && x.Lexical().Has(WC_NOUN_MASS) &&
                              (!x.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) || o.IsOnly(WC_DETERMINER)));
    if (verbReading && g.Has(WC3_OBJECT_BARE) && x.CanBe(WC_VERB_BASE) && cur.CanBe(WC_NOUN) &&
        !Prev(cur).IsOnly(WC_ADVERB) && !plainFrames &&
        (!PhraseParser::InRange(o) || !o.CanBe(WC_VERB_BASE)))
      return true;
  }
  if (g.Has(WC3_OBJECT_ING) && x.CanBe(WC_VERB_ING) && cur.CanBe(WC_NOUN) &&
      !Prev(cur).IsOnly(WC_ADVERB) && !o.CanBe(kIngOrParticiple) && !plainFrames)
    return true;
  if (g.Has(WC3_OBJECT_PARTICIPLE) && x.CanBe(WC_VERB_PARTICIPLE) && cur.CanBe(WC_NOUN) &&
      (!PhraseParser::InRange(o) || !o.CanBe(WC_VERB_PARTICIPLE)))
    return true;
  return g.Has(WC3_OBJECT_ADJECTIVE) && x.CanBe(WC_ADJECTIVE) && cur.CanBe(WC_NOUN) &&
         !x.CanBe(WC_NOUN) && !o.CanBe(WC_NOUN_OR_ADJECTIVE);
}

// The phrase is the clause verb's first object: what the verb expects after it may end it.
Pass ObjectOfClauseVerb(Extension& e) {
  PhraseParser& p = e.p;
  if (e.Attaching() || p.clauseVerb == 0 || p.object1 != 0) return WordAfterCurrent(e);
  if (ExpectedAfterObject(e)) return e.Found();
  return WordAfterCurrent(e);
}

// The word after the current token starts something else: a determiner, a pronoun, a
// preposition, a conjunction, a verb with its object.
bool StartsOtherUnit(Extension& e) {
  PhraseParser& p = e.p;
  Token x = e.x;
  Token o = e.o;
  if (x.CanBe(WC_DETERMINER) || BarePronoun(x) || x.CanBe(kPrepositionOrConjunction)) return true;
  const bool objectAfter = (o.CanBe(WC_PRONOUN) && o.Has(WC2_PRONOUN_OBJECT)) ||
                           o.CanBe(WC_DETERMINER) || BarePronoun(o);
  if (x.Has(WC3_VERB_PREFERRED) && x.Has(kObjectOrClauseFrames) && objectAfter) return true;
  if (x.CanBe(WC_VERB_PAST) && x.CanBe(WC_ADVERB) && p.clauseVerb == 0 &&
      !AgreesWithSubject(p, x, o))
    return true;
  return !e.cur.CanBe(WC_ADJECTIVE) && x.CanBe(WC_ADJECTIVE) && x.Has(WC2_POSTPOSED);
}

// Where the phrase may end instead: before a name, a number, a verb of the phrase before.
bool EarlierEndBeforeNext(Extension& e) {
  PhraseParser& p = e.p;
  Token x = e.x;
  Token cur = e.cur;
  if (NameNoun(x) && !NameNoun(cur) && !cur.Lexical().Has(kSymbolOrNumeral)) return true;
  if (e.ps.Has(PB_NP) && CanBeClauseVerb(p, cur, x)) return true;
  if (!DeterminerAgrees(p, e.s, x) && !e.Attaching() && !cur.Lexical().Has(WC_NUMERAL) &&
      (x.CanBe(WC_NOUN_PLURAL) || (x.CanBe(WC_NOUN) && x.Lexical().Has(WC_NOUN_MASS))))
    return true;
  return x.Lexical().Has(WC_NUMERAL) && !cur.Lexical().Has(WC_NUMERAL) && !NameNoun(cur);
}

// The word after the current token, once the verb tests are done: it starts another unit, forms
// a two-word preposition, or marks an earlier end.
Pass WordAfterCurrent(Extension& e) {
  Token x = e.x;
  const bool plainWord = !NameNoun(x) && !x.Lexical().Has(WC_NUMERAL);
  if (plainWord && !x.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) && StartsOtherUnit(e)) return e.Found();
  if (plainWord && x.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) && TwoWordPair(x, e.o) &&
      !x.CanBe(WC_PREPOSITION)) {
    // "the [in front] of": a two-word preposition after the phrase.
    Token r = TryTwoWordUnit(e.p, x, WC_PREPOSITION);
    if (r > x && !e.o.CanBe(WC_NOUN_OR_ADJECTIVE)) return e.Found();
  }
  if (EarlierEndBeforeNext(e)) e.second = e.cur;
  return VerbBeforeSubordinator(e);
}

// "if [the board] agrees so that": a verb after the clause's subject, before a subordinating
// conjunction.
Pass VerbBeforeSubordinator(Extension& e) {
  PhraseParser& p = e.p;
  Token x = e.x;
  Token o = e.o;
  const bool conjunctionNext = SubordinatingOnly(o) || TwoWordPair(o, o.After());
  if (p.clauseVerb == 0 && x.CanBe(WC_VERB) && !o.CanBe(kVerbNounOrAdjective) &&
      e.s.Index() == p.clauseStart && conjunctionNext && AgreesWithSubject(p, e.end, x)) {
    if (!SubordinatingOnly(o)) e.o = TwoWordTrial(p, o);
    if (SubordinatingOnly(e.o)) {
      e.second = e.cur;
      x.Narrow(WC_VERB);
      return e.Found();
    }
  }
  return Pass::kGoOn;
}

}  // namespace

// The verb after the current token, by what the clause holds so far.
Pass VerbAfter(Extension& e) {
  PhraseParser& p = e.p;
  Token cur = e.cur;
  Token x = e.x;
  const bool agrees = DeterminerAgrees(p, e.s, cur);
  const bool gerundObject = cur == e.s && e.pc.Has(WC3_OBJECT_ING) && x.CanBe(WC_VERB_ING);
  if (!agrees && !gerundObject) {
    if (e.second.Index() == 0 && cur.CanBe(WC_NOUN) && p.verbSeen == 0 && !e.Attaching() &&
        p.subjectHead == 0 && (p.clauseVerb == 0 || !Prev(e.s).Has(PB_VG)) && x.CanBe(WC_FINITE) &&
        x.Has(WC3_VERB_PREFERRED))
      e.second = cur;
    return VerbBeforeSubordinator(e);
  }
  if ((e.Attaching() || p.clauseVerb != 0) && p.subjectHead != 0 && p.verbSeen == 0 &&
      x.CanBe(WC_FINITE) && CanBeClauseVerb(p, p.At(p.subjectHead), x))
    e.second = cur;
  e.o = Next(x);
  e.ps = Prev(e.s);
  if (p.verbSeen != 0 || e.Attaching() || (p.clauseVerb != 0 && e.ps.Has(PB_VG))) {
    if (p.thatFollows == 0) return ObjectOfClauseVerb(e);
    if (e.Attaching()) return WordAfterCurrent(e);
  }
  return VerbFollowing(e);
}

}  // namespace noun_phrase
