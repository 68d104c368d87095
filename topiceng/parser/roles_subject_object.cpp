// A noun phrase as the subject of its clause, as the first word of a relative clause that has
// no pronoun ("the plan [the board] accepted"), or as the object of the clause verb, with which
// a relative clause may end.
#include "noun_phrase_placing.h"
#include "parser/clause_attachment_rules.h"
#include "parser/possessive_adverb_rules.h"

namespace roles {
namespace {

// "wondered how [long]": the phrase after "how" waits as the pending head of the complement.
bool PendingAfterHow(Placing& u) {
  PhraseParser& p = u.p;
  const Token head = p.At(p.unitHead);
  const bool quantity =
      head.IsOnly(WC_ADJECTIVE) ||
      (head.IsOnly(WC_PRONOUN) && head.Lexical().Has(WC_DETERMINER) && head.Has(WC2_QUANTIFIER));
  if (!p.complementClause || !p.Is(Prev(u.a), BW_HOW) || !quantity) return false;
  p.relativeNoLink = 1;
  p.pendingHead = p.unitHead;
  return true;
}

// "[Has] the board [the report]": a pending auxiliary becomes the clause verb once the clause
// has a subject and no verb follows the phrase.
bool PromotesPendingWord(Placing& u) {
  PhraseParser& p = u.p;
  if (p.pendingWord == 0) return false;
  if (u.nb.CanBe(WC_FINITE) && CanBeClauseVerb(p, p.At(p.unitHead), u.nb)) return false;
  p.clauseVerb = p.pendingWord;
  Token verb = p.At(p.clauseVerb);
  verb.Add(PB_VG_HEAD);
  SetVerbExpectations(p, verb);
  return true;
}

// "the [old] board ..." where the subject is an adjective on its own: the phrase after it is
// no subject when a verb or "to" follows.
bool AfterAdjectiveSubject(Placing& u) {
  PhraseParser& p = u.p;
  if (u.pb.Index() == 0 || !Names(u.pb, p.subjectHead) || !u.pb.IsOnly(WC_ADJECTIVE) ||
      CapitalisedWord(p, u.pb)) {
    return false;
  }
  return p.Is(u.nb, BW_TO) || u.nb.CanBe(WC_VERB);
}

// The subject can have a relative clause after it: a noun that is no time word (a numeral
// after a noun aside), or the subject right after "the".
bool SubjectTakesRelative(PhraseParser& p, Token sh, Token pa) {
  const bool plainSubject =
      !sh.Has(WC2_TIME_WORD) &&
      (!sh.Lexical().Has(WC_NUMERAL) || !Prev(sh).CanBe(WC_NOUN) || StartsNounPhrase(sh));
  if (!plainSubject && !(pa == sh && p.Is(Prev(sh), BW_THE))) return false;
  if (sh.Has(WC2_WH_WORD) || SubjectPronoun(sh) || sh.IsOnly(WC_ADJECTIVE)) return false;
  // A name opens no relative clause unless a determiner opens its phrase.
  if (sh.CanBe(WC_NOUN) && sh.Has(WC2_NAME) && !p.PhraseStart(sh).IsOnly(WC_DETERMINER)) {
    return false;
  }
  return true;
}

// The phrase can open the relative clause: it follows the subject's phrase and a verb for each
// clause is still to come.
bool PhraseOpensRelative(Placing& u, Token pa) {
  PhraseParser& p = u.p;
  const Token a = u.a;
  if (!InNounPhrase(pa) || p.finiteVerbCount <= 1 || pa.Has(WC2_PRONOUN_REFLEXIVE)) return false;
  if (pa.CanBe(WC_NOUN_PLURAL) && !p.PhraseHead(a).CanBe(WC_NOUN_PLURAL) &&
      !a.IsOnly(WC_DETERMINER) && !a.IsOnly(WC_PRONOUN)) {
    return false;
  }
  if (pa.IsOnly(WC_NOUN_PLURAL) && a.IsOnly(WC_NOUN_OR_ADJECTIVE)) return false;
  if (!a.IsOnly(WC_DETERMINER) && !FiniteFollows(p, u.b)) return false;
  return !p.At(p.unitHead).IsOnly(WC_ADJECTIVE) && !p.relativeClause;
}

// "the plan [the board] accepted was ...": a relative clause without a pronoun opens at the
// phrase after the subject.
void RelativeWithoutPronoun(Placing& u) {
  PhraseParser& p = u.p;
  const Token pa = Prev(u.a);
  const Token sh = p.At(p.subjectHead);
  if (p.subjectHead == 0 || !SubjectTakesRelative(p, sh, pa) || !PhraseOpensRelative(u, pa)) {
    return;
  }
  PushClause(p, pa);
  ThatClauseTest(p, u.a, u.b);
  p.unitHead = static_cast<std::int16_t>(p.PhraseHead(u.a).Index());
  p.clauseStart = static_cast<std::int16_t>(u.a.Index());
  p.relativeClause = 1;
  u.a.Add(PB_CLAUSE_OPEN);
  p.relativeNoLink = 1;
  // "the [that] board ...": a determiner-pronoun before a verb may have been the pronoun.
  const Token n = Next(u.a);
  if (u.a.Has(WC2_PRONOUN_RELATIVE) && n.Lexical().Has(WC_VERB | WC_VERB_ENTRY) &&
      !CapitalisedWord(p, n)) {
    p.retryDeterminer = 1;
  }
}

// "[Next week] could the board ...": a time phrase before a modal and a phrase leaves the
// clause waiting for its verb.
bool TimeBeforeModal(Placing& u) {
  PhraseParser& p = u.p;
  const Token after = Next(u.nb);
  return u.nb.CanBe(WC_MODAL) && p.At(p.unitHead).Has(WC2_TIME_WORD) &&
         !after.CanBe(WC_VERB | WC_ADVERB) && Nominal(after);
}

// A relative clause ends with its object when its subject and verb are settled: "the plan the
// board accepted [the members] ...".
bool RelativeEndsWithObject(Placing& u, Token g, Token ph) {
  PhraseParser& p = u.p;
  const ClauseItem& item = p.Item(p.clauseItem);
  const Token subject = p.At(item.subject);
  const Token verb = p.At(item.verb);
  if (!p.relativeClause || p.At(p.clauseStart).Has(kClauseWords) || item.subject == 0 ||
      item.verb == 0 || subject->clauseId != verb->clauseId || !item.verbConfirmed) {
    return false;
  }
  const bool predicative = g.Has(kPredicativeFrames);
  return !u.h.CanBe(WC_PREPOSITION) && !ph.Has(WC2_TIME_WORD) &&
         (!ph.Lexical().Has(WC_VERB_ING) || predicative) &&
         (!ph.Lexical().Has(WC_VERB_PARTICIPLE) || predicative) && !g.Has(WC3_DITRANSITIVE);
}

}  // namespace

Round PlaceSubject(Placing& u) {
  PhraseParser& p = u.p;
  if (PendingAfterHow(u)) return Round::kDone;
  if (p.subjectHead != 0) {
    if (u.a.Has(WC2_PRONOUN_REFLEXIVE) || u.b.Has(WC2_TIME_WORD)) return Round::kDone;
    if (PromotesPendingWord(u)) return Round::kAgain;
  }
  if (AfterAdjectiveSubject(u)) return Round::kDone;
  RelativeWithoutPronoun(u);

  if (p.pendingWord != 0) {
    if (p.subjectHead != 0) {
      p.verbSeen = p.clauseVerb = p.pendingWord;
      p.pendingWord = 0;
      return Round::kAgain;
    }
    SetSubject(p, p.clauseItem, u.a);
  }
  if (p.pendingWord == 0) p.subjectStart = static_cast<std::int16_t>(u.a.Index());
  if (TimeBeforeModal(u)) {
    p.pendingWord = 1;
    return Round::kDone;
  }
  p.subjectHead = p.unitHead;
  return Tail(u);
}

Round PlaceObject(Placing& u) {
  PhraseParser& p = u.p;
  const Token g = p.GroupHead(p.At(p.Item(p.clauseItem).verb));
  if (g.Has(kObjectOrClauseFrames)) TakeObject(p, u.a);
  const Token ph = p.PhraseHead(u.a);
  if (RelativeEndsWithObject(u, g, ph)) {
    Token k = Next(ph);
    while (k.CanBe(WC_ADVERB)) k = Next(k);
    if (!p.Is(k, BW_TO)) {
      Token start = p.At(p.clauseStart);
      EndRelativeClause(p, start, u.b);
      const Token q = Prev(start);
      if ((q.CanBe(WC_VERB) && q.Has(WC3_THAT_COMPLEMENT)) || TakesClause(q)) {
        MarkSubClause(p, start, u.b);
      }
    }
  }
  return Tail(u);
}

}  // namespace roles
