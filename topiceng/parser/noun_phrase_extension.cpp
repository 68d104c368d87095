// How far a noun phrase extends from its current token: over adjectives, nouns, compound parts
// and names, up to the word that starts something else: a verb that takes the phrase as its
// subject or object, a preposition, a determiner, a clause. An earlier end that the phrase may
// have instead is kept beside the chosen one.
#include <initializer_list>

#include "noun_phrase_sets.h"
#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_closing.h"
#include "parser/possessive_adverb_rules.h"

using namespace noun_phrase;

namespace {

enum class Pass {
  kFound,     // the end is found
  kRescan,    // the caller scans again from the same token; nothing is written
  kRescanAt,  // the caller scans again from the token after a genitive
  kNextPass,  // the walk goes on with the next token
  kGoOn,      // the tests of this pass go on
};

struct Extension {
  PhraseParser& p;
  Token s;
  Token cur;
  Token end;
  Token second;
  Token x;
  Token o;
  Token pc;
  Token ps;
  bool genitive;  // the first token may be a genitive pronoun ("his", "whose")

  Token ClauseVerb() { return p.At(p.clauseVerb); }
  WordClass3 VerbFrames() { return ClauseVerb()->wordClass3; }
  bool Attaching() { return p.attaching != 0; }
  bool InnerClause() { return p.relativeClause || p.complementClause || p.subClause; }
  Pass Found() { return Pass::kFound; }
  Pass FoundAt(Token t) {
    cur = t;
    end = t;
    return Pass::kFound;
  }
};

// ---- The first tests of a pass ------------------------------------------------------------------

// "his ['s]": the genitive pronoun before a split auxiliary and a verb form.
bool SplitAuxiliaryAfter(Extension& e) {
  Token after = e.cur.After();
  Token next = after.After();
  return e.cur.Index() + 2 < e.p.Count() && after->chosenClass.HasAll(kSplitAuxiliary) &&
         (next.CanBe(kAdjectivalForm) || next.IsOnly(WC_VERB));
}

// The stop test and the two-word trial at the current token.
Pass StartPass(Extension& e) {
  if (!e.genitive &&
      (!e.cur.CanBe(WC_NOUN_OR_ADJECTIVE) || (e.x.CanBe(WC_MODAL) && e.o.CanBe(kAdverbOrBaseVerb))))
    return e.Found();
  if (e.genitive) {
    if (SplitAuxiliaryAfter(e)) return e.Found();
  } else if (TwoWordPair(e.cur, e.cur.After())) {
    e.cur = TwoWordTrial(e.p, e.cur);
    if (!e.cur.CanBe(kModifier)) return Pass::kRescan;
  }
  e.x = Next(e.cur);
  e.pc = Prev(e.cur);
  return Pass::kGoOn;
}

// "the board's": a genitive passes the scan on to the word after it.
Pass Genitive(Extension& e) {
  if (!e.cur.CanBe(WC_POSSESSIVE)) return Pass::kGoOn;
  if (e.cur != e.s && BarePronoun(e.cur)) return e.Found();
  e.cur = Next(e.cur);
  e.end = e.cur;
  return Pass::kRescanAt;
}

// "the bank [of]", "the price [rises]": the phrase ends before a preposition or conjunction,
// or before an adverb that no longer agrees with the start.
Pass EndsBefore(Extension& e) {
  Token cur = e.cur;
  const bool linkWord = (cur.CanBe(WC_PREPOSITION) && !cur.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED)) ||
                        cur.CanBe(WC_CONJUNCTION);
  // The phrase never ends before its own first token.
  if (linkWord && e.pc.CanBe(WC_NOUN_OR_ADJECTIVE) && e.pc >= e.s) return e.FoundAt(e.pc);
  if (cur != e.s && cur.CanBe(WC_NOUN) && !DeterminerAgrees(e.p, e.s, cur) &&
      cur.CanBe(WC_ADVERB) && e.pc.CanBe(WC_NOUN))
    return e.FoundAt(e.pc);
  return Pass::kGoOn;
}

// "the meeting [today]": a time word after a noun.
bool TimeWordAfter(Extension& e) {
  Token x = e.x;
  return e.cur.CanBe(WC_NOUN) && x.CanBe(WC_ADVERB) && x.Has(WC2_TIME_WORD) &&
         !x.CanBe(WC_ADJECTIVE) && x.CanBe(WC_NOUN_SINGULAR) &&
         (e.cur == e.s || DeterminerAgrees(e.p, e.s, e.cur));
}

// "what did the board [decide] ?": the main verb of an inverted question.
bool QuestionMainVerb(Extension& e) {
  PhraseParser& p = e.p;
  Token start = p.At(p.clauseStart);
  if (p.pendingWord == 0 || p.clauseVerb != 0 || !e.cur.CanBe(WC_VERB) || p.clauseStart == 0 ||
      !start.Has(WC2_WH_WORD) || !IsPunctOf(e.x, PK_QUESTION))
    return false;
  const WordClass3 g = p.At(p.pendingWord)->wordClass3;
  return (g.Has(WC3_DO) && e.cur.CanBe(WC_VERB_BASE)) ||
         (g.Has(WC3_HAVE) && !g.Has(WC3_BE) && e.cur.CanBe(WC_VERB_PARTICIPLE));
}

// "the board [approves] the plan": a transitive verb after the end, before a phrase.
bool TransitiveVerbAfterEnd(Extension& e) {
  PhraseParser& p = e.p;
  Token cur = e.cur;
  Token x = e.x;
  return e.end == e.pc && !e.Attaching() && e.end.CanBe(WC_NOUN) && cur.CanBe(WC_FINITE) &&
         cur.Has(WC3_TRANSITIVE) && x.CanBe(WC_DETERMINER) && e.o.CanBe(WC_NOUN_OR_ADJECTIVE) &&
         !p.Is(x, BW_THAT) && p.clauseVerb == 0 && x.CanBe(WC_ADVERB) &&
         AgreesWithSubject(p, e.end, cur);
}

// The tests that end the phrase at the current token from what follows it.
Pass EndsAtCurrent(Extension& e) {
  Token cur = e.cur;
  Token x = e.x;
  e.o = Next(x);
  if (TimeWordAfter(e)) {
    e.end = cur;
    return e.Found();
  }
  if (QuestionMainVerb(e) || TransitiveVerbAfterEnd(e)) return e.Found();
  e.end = cur;
  if (!PhraseParser::InRange(x) || x.Has(WC2_WH_WORD) ||
      (x.Has(WC3_DETERMINER_LIKE) && !NameNoun(x) && !e.s.CanBe(WC_DETERMINER)))
    return e.Found();
  if (!cur.CanBe(WC_ADJECTIVE) && !cur.CanBe(WC_NOUN_SINGULAR)) return e.Found();
  if (x.CanBe(WC_DETERMINER) && !x.Lexical().Has(WC_NUMERAL) &&
      !x.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) &&
      (cur.CanBe(WC_NOUN) || !x.CanBe(WC_NOUN_OR_ADJECTIVE)))
    return e.Found();
  if (cur.CanBe(WC_ADJECTIVE)) {
    if (!x.CanBe(WC_NOUN_OR_ADJECTIVE)) return e.Found();
  } else if (!NameNoun(cur) && !x.CanBe(WC_NOUN)) {
    return e.Found();
  }
  return Pass::kGoOn;
}

// "the chairman [John Smith] said": a name after a noun of a verb that takes a complement,
// followed by a verb of its own.
Pass NameRunAfterNoun(Extension& e) {
  PhraseParser& p = e.p;
  Token cur = e.cur;
  Token x = e.x;
  Token k = x;
  bool nameLike = false;
  if (x.CanBe(WC_NOUN)) {
    while (k.Has(WC2_NAME)) {
      if (k.Has(WC3_NAME_LIKE)) nameLike = true;
      k = Next(k);
      if (!k.CanBe(WC_NOUN)) break;
    }
  }
  Token c2 = Next(k);
  const bool applies = !cur.CanBe(WC_ADJECTIVE) && cur.CanBe(WC_NOUN) && !cur.Has(WC2_NAME) &&
                       p.clauseVerb != 0 && e.VerbFrames().Has(kComplementFrames) &&
                       !e.s.Has(WC3_DETERMINER_LIKE) && !x.CanBe(WC_POSSESSIVE) && NameNoun(x) &&
                       k.CanBe(WC_VERB);
  if (!applies) return Pass::kGoOn;
  if (c2.CanBe(WC_PREPOSITION) && PrepositionRule(p, c2) == c2) return e.Found();
  if (k.Has(kObjectOrClauseFrames)) {
    const bool punctuationAfter = IsPunct(c2) && (!c2.Lexical().Has(PUNCT) || !c2.Has(kQuoteMarks));
    if (nameLike || (!k.Has(kWithoutObjectFrames) && punctuationAfter)) return e.Found();
  }
  return Pass::kGoOn;
}

// "the annual [general] meeting": a noun, then a two-word entry or a verb form after it.
Pass VerbFormAfter(Extension& e) {
  Token cur = e.cur;
  e.o = Next(e.x);
  if (cur.CanBe(WC_NOUN) && cur != e.s && TwoWordPair(e.x, e.o)) {
    e.x = TwoWordTrial(e.p, e.x);
    if (!e.x.CanBe(WC_NOUN_OR_ADJECTIVE)) return e.Found();
  }
  Token x = e.x;
  Token o = e.o;
  if (!x.CanBe(kIngOrParticiple)) return Pass::kGoOn;
  const bool listGoesOn = Comma(o) || o.IsOnly(WC_CONJUNCTION);
  if (cur.CanBe(WC_NOUN)) {
    if (cur.CanBe(WC_NOUN_PLURAL)) return e.Found();
    const bool noModifierAfter =
        !o.CanBe(WC_NOUN_OR_ADJECTIVE) || (o.CanBe(WC_PREPOSITION) && e.p.clauseVerb == 0);
    if (!x.CanBe(WC_NOUN) && noModifierAfter && !listGoesOn) return e.Found();
    const bool preferredModifier =
        cur.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) && cur.Has(WC2_STRONG_PREFERENCE);
    if (!cur.CanBe(WC_POSSESSIVE) && !preferredModifier) e.second = cur;
  } else if (!x.CanBe(WC_NOUN) && !o.CanBe(WC_NOUN_OR_ADJECTIVE) && !listGoesOn) {
    return e.Found();
  }
  return Pass::kGoOn;
}

// "the board [may]": a modal, or a preferred verb, after a phrase that may be a subject.
Pass SubjectBeforeVerb(Extension& e) {
  Token x = e.x;
  if ((e.p.verbSeen == 0 || e.InnerClause()) && (e.cur.CanBe(WC_NOUN) || e.cur == e.s)) {
    if (x.CanBe(WC_MODAL) ||
        (x.CanBe(WC_FINITE) && x.Has(WC3_VERB_PREFERRED) && x.Has(WC2_STRONG_PREFERENCE)))
      return e.Found();
  }
  return Pass::kGoOn;
}

// ---- The verb after the current token
// ------------------------------------------------------------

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
  const bool plainFrames = !x.Has(kNoObjectFrames) && x.Has(kAnyVerbFrame) && !FollowerLike(o);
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

// ---- The modifier at the current token -------------------------------------------------------

// "[main] street": an attributive adjective at the current token; the noun reading of a noun.
Pass ModifierAtCurrent(Extension& e) {
  PhraseParser& p = e.p;
  Token cur = e.cur;
  Token x = e.x;
  if (!cur.CanBe(WC_ADJECTIVE)) {
    if (e.second == cur && e.o.Index() != 0 && x.CanBe(WC_VERB) && e.o.CanBe(WC_NOUN) &&
        e.o.CanBe(WC_CONJUNCTION) && e.o.Has(WC2_SUBORDINATING) &&
        AgreesWithSubject(p, e.second, x)) {
      x.RemoveClass(WC_NOUN);
      return e.Found();
    }
    cur.Narrow(kPossessiveOrNoun);
    return Pass::kGoOn;
  }
  e.o = Next(x);
  e.pc = Prev(cur);
  Token o = e.o;
  Token pc = e.pc;
  if (p.clauseVerb != 0 && e.VerbFrames().Has(WC3_BE) && p.object1 == 0 && x.CanBe(WC_VERB_ING) &&
      (o.CanBe(WC_DETERMINER) || BarePronoun(o)))
    return e.Found();
  const bool attributive =
      (cur == e.s || pc.CanBe(WC_POSSESSIVE) || !pc.CanBe(WC_NOUN)) &&
      (cur != e.s || !cur.CanBe(WC_NOUN_PLURAL) || x.CanBe(WC_NOUN) || !x.CanBe(WC_ADVERB)) &&
      cur.Has(WC2_ATTRIBUTIVE);
  if (attributive) {
    const bool predicativeAfterVerb =
        cur == e.s && p.clauseVerb != 0 && p.object1 == 0 &&
        e.VerbFrames().Has(kLinkingOrObjectAdjective) &&
        (!x.CanBe(WC_NOUN_OR_ADJECTIVE) || (cur.IsOnly(WC_ADJECTIVE) && x.IsOnly(WC_ADJECTIVE)));
    if (predicativeAfterVerb) e.second = cur;
    if (cur.CanBe(WC_NOUN) && !x.CanBe(WC_NOUN)) e.second = cur;
    if (cur == e.s && !e.Attaching() && p.coordEnd == 0 && !x.IsOnly(WC_NOUN_OR_ADJECTIVE))
      e.second = cur;
    cur.Narrow(WC_ADJECTIVE);
    return Pass::kGoOn;
  }
  if (cur.CanBe(WC_NOUN)) {
    if (cur > e.s && pc.CanBe(WC_ADVERB) && pc.Lexical().Has(WC_ADJECTIVE)) pc.Force(WC_ADJECTIVE);
    cur.Narrow(kPossessiveOrNoun);
    if (cur == e.s && cur.CanBe(WC_NOUN_PLURAL) && x.CanBe(WC_VERB_BASE) && x.CanBe(WC_ADVERB))
      x.Narrow(WC_ADVERB);
  } else if (!cur.IsOnly(WC_ADJECTIVE)) {
    // The phrase ends before a word that is neither noun nor attributive adjective; at the
    // phrase's first token it ends there.
    return e.FoundAt(cur > e.s ? Prev(cur) : cur);
  }
  return Pass::kGoOn;
}

// "[1998] figures": a number before a number noun of time.
bool NumberBeforeTimeNumber(Extension& e) {
  return !e.Attaching() && e.p.complementClause == 0 && e.cur.Lexical().Has(WC_NUMERAL) &&
         e.x.CanBe(WC_NOUN) && e.x.Lexical().Has(WC_NUMERAL) && e.o.Has(WC2_TIME_WORD);
}

// One pass of the walk at the current token.
Pass OnePass(Extension& e) {
  for (Pass (*test)(Extension&) :
       {StartPass, Genitive, EndsBefore, EndsAtCurrent, NameRunAfterNoun, VerbFormAfter,
        SubjectBeforeVerb, VerbAfter, ModifierAtCurrent}) {
    const Pass r = test(e);
    if (r != Pass::kGoOn) return r;
  }
  if (NumberBeforeTimeNumber(e)) return e.Found();
  e.cur = Next(e.cur);
  return Pass::kNextPass;
}

}  // namespace

int ExtendNounPhrase(PhraseParser& p, Token s, Token& t, Token& end, Token& second) {
  Extension e{p, s, t, end, second, p.At(0), p.At(0), p.At(0), p.At(0), false};
  e.x = Next(e.cur);
  e.o = Next(e.x);
  e.genitive = e.cur.CanBe(WC_POSSESSIVE) && e.cur.CanBe(WC_PRONOUN);
  // Each pass moves the current token on, so the walk ends at the sentence's end at the latest,
  // where the blank token stops it.
  for (;;) {
    switch (OnePass(e)) {
      case Pass::kFound:
        t = e.cur;
        end = e.end;
        second = e.second;
        return 1;
      case Pass::kRescanAt:
        t = e.cur;
        end = e.end;
        second = e.second;
        return 0;
      case Pass::kRescan:
        return 0;
      case Pass::kNextPass:
      case Pass::kGoOn:
        break;
    }
  }
}
