// How far a noun phrase extends from its current token: over adjectives, nouns, compound parts
// and names, up to the word that starts something else: a verb that takes the phrase as its
// subject or object, a preposition, a determiner, a clause. An earlier end that the phrase may
// have instead is kept beside the chosen one.
#include "noun_phrase_extension.h"

#include <initializer_list>

#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_closing.h"
#include "parser/possessive_adverb_rules.h"

using namespace noun_phrase;

namespace {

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
