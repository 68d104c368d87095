// The last decisions about a noun phrase once its end is chosen: an -ing word or a postposed
// adjective given back, an adjective end read as a participle, an adverb or an adjective, the
// number of an ambiguous head, and a postposed adjective or pronoun after the phrase.
#include "noun_phrase_scan.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_closing.h"
#include "parser/noun_phrase_rules.h"
#include "parser/possessive_adverb_rules.h"
#include "parser/verb_group_rule.h"

using namespace noun_phrase;

namespace {

// The end token is given back to the words after the phrase: the one before it becomes the
// end, and the one given up carries its lexical classes again.
void GiveBackEnd(PhraseScan& c, Token newEnd) {
  Token old = c.end;
  c.end = newEnd;
  c.t = newEnd;
  ResetRange(c.p, old, old);
}

// "the [building] the board owns": an -ing end before a determiner that the word before it
// agrees with.
bool IngEndBeforeDeterminer(PhraseScan& c, Token tn) {
  return c.s < c.end && !CapitalisedWord(c.p, c.end) && c.end.Lexical().Has(WC_VERB_ING) &&
         tn.CanBe(WC_DETERMINER) && DeterminerAgrees(c.p, c.s, Prev(c.end));
}

// "in [the price] rises": inside a prepositional phrase, a plural or mass end before a verb
// that agrees with it ends the phrase one word early.
bool EarlyEndInAttachment(PhraseScan& c, Token pe, Token tn) {
  PhraseParser& p = c.p;
  Token t = c.t;
  Token start = p.At(p.clauseStart);
  const bool massOrPlural =
      (t.CanBe(WC_NOUN) && t.Lexical().Has(WC_NOUN_MASS)) || t.CanBe(WC_NOUN_PLURAL);
  const bool twoNames = pe.Has(WC2_NAME) && NameNoun(t);
  return p.attaching != 0 && p.subjectHead == 0 && p.clauseVerb == 0 && c.s < c.end &&
         pe.CanBe(WC_NOUN) && massOrPlural && !pe.CanBe(WC_POSSESSIVE) && !twoNames &&
         (!start.CanBe(WC_PREPOSITION) || !p.Is(start, BW_BUT)) && tn.IsOnly(WC_VERB) &&
         AgreesWithSubject(p, c.end, tn);
}

// The phrase's preposition, past a relative link, is one that keeps the whole phrase.
bool KeepingPrepositionBefore(PhraseScan& c) {
  PhraseParser& p = c.p;
  const int first = p.tokens.first;
  Token a = p.PrevBracketed(c.s);
  if (a.Index() >= first && a.Has(PB_RELATIVE_LINK)) a = Prev(a);
  return a.Index() > first && a.CanBe(WC_PREPOSITION) && a.Has(kPhraseKeepingPreposition);
}

// Trims the end; a result is the token to go on from when the phrase closed early.
std::optional<Token> TrimEnd(PhraseScan& c, Token tn, Token& pe) {
  if (IngEndBeforeDeterminer(c, tn)) GiveBackEnd(c, Prev(c.end));
  pe = Prev(c.end);
  if (!c.end.CanBe(kNominalHead)) {
    c.end = pe >= c.s ? pe : c.s;
    c.t = c.end;
    return std::nullopt;
  }
  if (c.end.IsOnly(WC_ADJECTIVE) && c.s != c.end && c.end.Has(WC2_POSTPOSED) &&
      pe.CanBe(WC_NOUN_OR_ADJECTIVE)) {
    GiveBackEnd(c, pe);
  } else if (EarlyEndInAttachment(c, pe, tn) && !KeepingPrepositionBefore(c)) {
    MarkNounPhrase(c.p, c.s, pe, pe);
    return pe;
  }
  return std::nullopt;
}

// ---- The adjective end ---------------------------------------------------------------------

// The end reads as an adjective of the clause: "[quite old]", "is [ready]".
bool AdjectiveEnd(PhraseScan& c, Token tn, Token pe) {
  PhraseParser& p = c.p;
  Token end = c.end;
  if (end.IsOnly(WC_ADJECTIVE)) return true;
  if (!DeterminerAgrees(p, c.s, end) && end.Lexical().Has(WC_ADJECTIVE) && CommaOrConjunction(tn))
    return true;
  const bool adjectival =
      end.CanBe(WC_ADJECTIVE) ||
      (p.attaching != 0 && end.Lexical().Has(WC_ADVERB) && pe.CanBe(WC_VERB_ING));
  const bool noNominalHead =
      !end.CanBe(WC_NOUN_PLURAL) && (!end.CanBe(WC_NOUN) || !end.Lexical().Has(WC_NOUN_MASS));
  const bool alone = c.s == end || (!c.s.CanBe(WC_DETERMINER) && p.coordEnd == 0);
  if (adjectival && noNominalHead && alone) return true;
  if (!end.CanBe(WC_ADJECTIVE) || !end.Has(WC2_PREDICATIVE) || p.attaching != 0 ||
      p.clauseVerb == 0)
    return false;
  // "found [the report useful]", "is [useful]": a predicative adjective after a linking verb.
  const WordClass3 frames = p.At(p.clauseVerb)->wordClass3;
  const bool linking = p.object1 == 0 ? frames.Has(kLinkingFrames)
                                      : p.object2 == 0 && frames.Has(WC3_OBJECT_ADJECTIVE);
  if (!linking) return false;
  return c.s == end ||
         (!end.Before().CanBe(WC_NOUN) && !c.s.CanBe(WC_DETERMINER) && p.coordEnd == 0);
}

// An adjective end: a participle of the clause verb, an adverb, or the adjective it is. A
// result is the token to go on from.
std::optional<Token> ReadAdjectiveEnd(PhraseScan& c) {
  PhraseParser& p = c.p;
  Token s = c.s;
  Token end = c.end;
  const WordClass3 frames = p.At(p.clauseVerb)->wordClass3;
  // "had [finished]": a participle after a verb that is not linking.
  if (s == end && !CapitalisedWord(p, end) && end.Lexical().Has(WC_VERB_PARTICIPLE) &&
      p.clauseVerb != 0 && !frames.Has(kLinkingOrObjectAdjective)) {
    end.Force(WC_VERB_PARTICIPLE);
    return VerbGroupRule(p, end);
  }
  // "left [early]": an adverb where the clause needs nothing more.
  const bool clauseSatisfied = p.attaching != 0 || (p.subjectHead != 0 && p.clauseVerb == 0) ||
                               (p.clauseVerb != 0 && p.objectCount >= p.clauseEndCount);
  if (s == end && s.Lexical().Has(WC_ADVERB) && clauseSatisfied && !CommaOrConjunction(Next(s))) {
    s.Force(WC_ADVERB);
    return s;
  }
  end.Narrow(WC_ADJECTIVE);
  // "[only] old ones": a determiner that is also an adverb before the adjective.
  if (s.CanBe(WC_DETERMINER) && s.Lexical().Has(WC_ADVERB) &&
      (s.Has(WC2_PREDETERMINER) || !CommaOrConjunction(Next(end))) &&
      !Next(s).CanBe(WC_DETERMINER)) {
    s.Force(WC_ADVERB);
  }
  return std::nullopt;
}

// "the [last] two", "the [much]": a noun-or-adverb end.
void ReadNounOrAdverbEnd(PhraseScan& c, Token tn) {
  Token end = c.end;
  if (Prev(end) == c.s && c.s.Lexical().Has(WC_NUMERAL)) {
    end.Narrow(WC_ADVERB);
  } else if (c.s.CanBe(WC_DETERMINER) && tn.CanBe(WC_VERB_PARTICIPLE) && tn.CanBe(WC_ADJECTIVE) &&
             Next(tn).CanBe(WC_NOUN) && !Next(tn).CanBe(WC_PREPOSITION)) {
    end.Narrow(WC_ADVERB);
    tn.Narrow(WC_ADJECTIVE);
  } else {
    end.Narrow(kPossessiveOrNoun);
  }
}

// "the sheep": a head that can be singular and plural takes the number its determiner gives.
void SettleNumber(PhraseScan& c) {
  Token end = c.end;
  Token s = c.s;
  if (!end.CanBe(WC_NOUN_SINGULAR) || !end.CanBe(WC_NOUN_PLURAL) || end.Has(kDeterminerNumber) ||
      (end.Lexical().Has(WC_DETERMINER) && end.Has(WC3_PLURAL_DETERMINER)) ||
      !s.CanBe(WC_DETERMINER))
    return;
  bool pluralDeterminer = false;
  for (Token k = s; k < end; k = Next(k)) {
    if (k.Lexical().Has(WC_DETERMINER) && k.Has(WC3_PLURAL_DETERMINER)) pluralDeterminer = true;
  }
  if (pluralDeterminer || !s.Has(WC2_DETERMINER_SINGULAR)) {
    end.RemoveClass(WC_NOUN_SINGULAR);
  } else if (!s.Has(WC2_DETERMINER_PLURAL)) {
    end.RemoveClass(WC_NOUN_PLURAL);
  }
}

// A nominal end: its pronoun, noun or adverb reading and its number. A result is the token to
// go on from.
std::optional<Token> ReadNominalEnd(PhraseScan& c, Token tn, Token pe) {
  PhraseParser& p = c.p;
  Token end = c.end;
  if (c.s < end && pe.CanBe(WC_ADVERB) && pe.Lexical().Has(WC_ADJECTIVE)) pe.Force(WC_ADJECTIVE);
  if (end.CanBe(WC_PRONOUN) && !end.CanBe(WC_POSSESSIVE) && c.s == end) {
    end.Force(WC_PRONOUN);
    return std::nullopt;
  }
  if (end.CanBe(WC_NOUN) && end.CanBe(WC_ADVERB) && !end.CanBe(WC_NOUN_PLURAL)) {
    ReadNounOrAdverbEnd(c, tn);
  } else {
    // "the board and [staff] agree": the earlier end is the phrase when the candidate verb
    // after it agrees with its start.
    Token candidate = p.At(p.verbCandidate);
    if (c.second.Index() != 0 && p.verbCandidate == end.Index() && JoiningConjunction(tn) &&
        Next(tn).CanBe(WC_FINITE) && AgreesWithSubject(p, c.s, candidate)) {
      MarkNounPhrase(p, c.s, c.second, c.second);
      return c.second;
    }
    end.Narrow(end.CanBe(WC_DETERMINER) ? kPossessiveOrNoun : kPossessivePronounOrNoun);
  }
  SettleNumber(c);
  return std::nullopt;
}

// ---- After the phrase ----------------------------------------------------------------------

// The phrase with its postposed adjective after it: "the members [present]".
Token TakePostposedAdjective(PhraseScan& c, Token a, Token b) {
  const bool twoWord = TwoWordPair(a, b) && TryTwoWordUnit(c.p, a, WC_PREPOSITION) != a;
  if (!twoWord) {
    a.Narrow(WC_ADJECTIVE);
    c.t = Next(c.t);
  }
  MarkNounPhrase(c.p, c.s, c.end, c.t);
  return CloseNounPhrase(c.p, c.t, c.s, c.end);
}

// "the word [after] may": a preposition-or-modifier before a modal that opens a verb group
// is no preposition.
void PrepositionBeforeModal(PhraseScan& c, Token a, Token b) {
  if (!a.CanBe(kAdjectiveOrAdverb) || !a.CanBe(WC_PREPOSITION) || !b.CanBe(WC_MODAL)) return;
  Token r = Dispatch(c.p, b);
  if (r != b && r.Has(PB_VG_START)) a.RemoveClass(WC_PREPOSITION);
}

// "he [alone]", "the [people] concerned": the word after the phrase may be an adjective that
// belongs to it.
bool AdjectiveMayFollow(PhraseScan& c, Token a, Token b) {
  PhraseParser& p = c.p;
  Token t = c.t;
  Token sn = Next(c.s);
  if (PhraseParser::InRange(a) && a.CanBe(WC_ADJECTIVE) && a.Has(WC2_POSTPOSED)) return true;
  const bool subjectPronoun = t.IsOnly(WC_PRONOUN) && !t.Lexical().Has(WC_DETERMINER) &&
                              t.Has(WC2_PRONOUN_SUBJECT) && t.Has(WC2_PRONOUN_OBJECT) &&
                              !t.Has(WC2_PRONOUN_PLURAL) && a.CanBe(WC_ADJECTIVE);
  const bool quantified = (sn < a && sn.Lexical().Has(kQuantifierWord)) || p.Is(c.s, BW_EVERY);
  const bool beforePreposition =
      PhraseParser::InRange(b) && b.CanBe(WC_PREPOSITION) && a.CanBe(WC_ADJECTIVE);
  if (subjectPronoun || (quantified && a.CanBe(WC_ADJECTIVE)) || beforePreposition) return true;
  if (!a.IsOnly(WC_ADJECTIVE)) return false;
  const bool modifierNext = !PhraseParser::InRange(b) || b.CanBe(WC_NOUN_OR_ADJECTIVE);
  const bool ingAttachment = p.attaching != 0 && !CapitalisedWord(p, t) &&
                             t.Lexical().Has(WC_VERB_ING) &&
                             t->wordClass3.Has(kLinkingOrObjectAdjective);
  return !modifierNext || ingAttachment;
}

// "the members [present] voted": a postposed adjective after a noun end.
bool PostposedAdjective(PhraseScan& c, Token a, Token b) {
  PhraseParser& p = c.p;
  return c.end.CanBe(WC_NOUN) && a.CanBe(WC_ADJECTIVE) && a.Has(WC2_POSTPOSED) &&
         (CapitalisedWord(p, a) || !a.Lexical().Has(WC_VERB_PARTICIPLE)) &&
         (CapitalisedWord(p, a) || !a.Lexical().Has(WC_VERB_ING)) &&
         (!a.CanBe(WC_NOUN) || a.CanBe(WC_VERB)) && !a.CanBe(WC_ADVERB) &&
         !b.IsOnly(WC_DETERMINER) && !b.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED);
}

// "older [than you]": an object pronoun after an adjective end is the phrase.
bool ObjectPronounAfterAdjective(PhraseScan& c, Token a, Token b) {
  PhraseParser& p = c.p;
  Token end = c.end;
  const bool objectPronoun =
      (a.IsOnly(WC_PRONOUN) && !a.Has(WC2_PRONOUN_SUBJECT) && a.Has(WC2_PRONOUN_OBJECT)) ||
      (a.Has(WC2_PRONOUN_OBJECT) && (p.Is(a, BW_YOU) || p.Is(a, BW_HER)));
  return end.IsOnly(WC_ADJECTIVE) &&
         (!end.CanBe(WC_NOUN_OR_ADJECTIVE) || !end.Has(WC2_TAKES_CLAUSE)) &&
         !c.s.CanBe(WC_DETERMINER) && !b.CanBe(WC_FINITE) &&
         (!a.CanBe(WC_PRONOUN) || !a.Has(WC2_PRONOUN_RELATIVE)) && objectPronoun;
}

// What the words after the phrase do to it; the token the parser goes on from.
Token AfterPhrase(PhraseScan& c) {
  PhraseParser& p = c.p;
  Token a = Next(c.t);
  Token b = Next(a);
  Token sp = Prev(c.s);
  PrepositionBeforeModal(c, a, b);
  const bool mayTakeAdjective = !a.CanBe(WC_VERB) && c.end.CanBe(WC_NOUN) &&
                                !a.CanBe(WC_PREPOSITION) && !a.Lexical().Has(WC_NUMERAL);
  if (mayTakeAdjective && AdjectiveMayFollow(c, a, b)) return TakePostposedAdjective(c, a, b);

  if (PostposedAdjective(c, a, b)) return TakePostposedAdjective(c, a, b);
  Token end = c.end;
  const bool loneAdjectiveAfterAdverb =
      end.IsOnly(WC_ADJECTIVE) && c.s == end && sp.IsOnly(WC_ADVERB);
  if (end.CanBe(WC_ADJECTIVE) && !loneAdjectiveAfterAdverb) {
    const bool adverbialAdjective = end.IsOnly(WC_ADJECTIVE) && c.s == end &&
                                    end.Lexical().Has(WC_ADVERB) &&
                                    !(p.attaching != 0 && JoiningConjunction(a));
    if (!adverbialAdjective) {
      if (ObjectPronounAfterAdjective(c, a, b)) {
        c.t = a;
        c.end = a;
        a.Narrow(WC_PRONOUN);
      }
    } else if (p.clauseVerb != 0 &&
               !p.At(p.clauseVerb)->wordClass3.Has(kLinkingOrObjectAdjective) &&
               p.objectCount >= p.objectLimit) {
      // "worked [hard]": an adverb after a verb that has its objects.
      end.Force(WC_ADVERB);
      return end;
    }
  }
  MarkNounPhrase(p, c.s, c.end, c.t);
  return CloseNounPhrase(p, c.t, c.s, c.end);
}

}  // namespace

namespace noun_phrase {

Token SettlePhrase(PhraseScan& c) {
  Token tn = Next(c.t);
  Token pe = c.p.At(0);
  if (auto closed = TrimEnd(c, tn, pe)) return *closed;
  if (AdjectiveEnd(c, tn, pe)) {
    if (auto done = ReadAdjectiveEnd(c)) return *done;
  } else if (auto done = ReadNominalEnd(c, tn, pe)) {
    return *done;
  }
  return AfterPhrase(c);
}

}  // namespace noun_phrase
