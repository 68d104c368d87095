// What follows a bracketed noun phrase: a floating quantifier ("the members [all] agreed"), or a
// phrase coordinated with it ("the board and the staff", "old, tired men") that joins it, is
// given back, or waits for the next phrase.
#include "parser/noun_phrase_closing.h"

#include <cstring>

#include "noun_phrase_sets.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_rules.h"

using namespace noun_phrase;

namespace {

struct Closing {
  PhraseParser& p;
  Token t;    // the phrase's last token
  Token s;    // its first
  Token end;  // its head
  Token L;    // the word after the phrase: a comma or a conjunction
  Token M;    // the first word of a phrase after it
  Token O;    // the word after M
  Token de;   // the end of the phrase after it
  Token a1;   // the word after that phrase
  Token pL;   // the word before L
  bool joinedAdverb = false;
  bool sameVerbForm = false;

  Token ClauseVerb() { return p.At(p.clauseVerb); }
  bool Attaching() { return p.attaching != 0; }
};

// "the members [all] agreed": a floating quantifier is an adverb unless a verb or a phrase
// starts with it.
void FloatingQuantifier(Closing& c) {
  PhraseParser& p = c.p;
  if (!p.Is(c.L, BW_ALL) && !p.Is(c.L, BW_EACH) && !p.Is(c.L, BW_BOTH)) return;
  if (!VerbLike(c.M) && !DeterminerAgrees(p, c.L, c.M)) c.L.Force(WC_ADVERB);
}

// ", and", ", but old": a conjunction after a comma is the link word.
void LinkAfterComma(Closing& c) {
  if (!Comma(c.L)) return;
  PhraseParser& p = c.p;
  Token n = Next(c.M);
  const bool andOr = p.Is(c.M, BW_AND) || p.Is(c.M, BW_OR);
  const bool conjunctionBeforeModifier = c.M.CanBe(WC_CONJUNCTION) && PhraseParser::InRange(n) &&
                                         n.CanBe(kAdjectiveOrAdverb) && !n.CanBe(WC_DETERMINER);
  if (andOr || conjunctionBeforeModifier) {
    c.L = c.M;
    c.M = Next(c.M);
  }
}

// The link word is a conjunction that may join two phrases.
bool ConjunctionJoins(Closing& c) {
  PhraseParser& p = c.p;
  if (!c.L.IsOnly(WC_CONJUNCTION)) return false;
  if (p.Is(c.L, BW_OR) || p.Is(c.L, BW_NOR) || p.Is(c.L, BW_AND)) return true;
  return c.M.CanBe(kAdjectiveOrAdverb) && !c.M.CanBe(WC_DETERMINER);
}

// "tall, dark men", "the rising, falling prices": a comma inside a list of modifiers.
bool CommaInsideList(Closing& c) {
  Token prev = Prev(c.t);
  const bool ingList = (Comma(prev) || prev.CanBe(WC_DETERMINER)) &&
                       (c.O.CanBe(WC_NOUN) || Comma(c.O)) && c.t.Lexical().Has(WC_VERB_ING) &&
                       c.M.CanBe(WC_ADJECTIVE);
  const bool abbreviation = c.M.Lexical().Has(HAS_PERIOD) && !c.M.CanBe(kDeterminerOrModal);
  return ingList || abbreviation || NextWithClass(c.p, c.L, WC_CONJUNCTION).IsOnly(WC_CONJUNCTION);
}

// The words after the phrase may begin a coordinated phrase at all.
bool MayCoordinate(Closing& c) {
  if (Comma(c.L)) {
    const bool adjectiveEnd = c.end.Lexical().Has(WC_ADJECTIVE) || c.end.IsOnly(WC_ADJECTIVE);
    return adjectiveEnd || CommaInsideList(c) || ConjunctionJoins(c);
  }
  return ConjunctionJoins(c);
}

// What follows the link word rules out a coordinated phrase: a preposition, a wh-word, a
// modal, an adverb before a word that no phrase has.
bool NoPhraseAfterLink(Closing& c) {
  Token M = c.M;
  if (c.p.pendingAnd || M.IsOnly(WC_PREPOSITION) || M.Has(WC2_WH_WORD) || M.CanBe(WC_MODAL))
    return true;
  if (M.CanBe(WC_ADVERB) && !M.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) && !M.CanBe(WC_DETERMINER) &&
      !M.CanBe(WC_VERB_BASE))
    return !PhraseParser::InRange(c.O) || !c.O.CanBe(WC_NOUN_OR_ADJECTIVE);
  return false;
}

// "the, a": a central determiner alone.
bool CentralDeterminer(Token x) {
  return x.IsOnly(WC_DETERMINER) && x.Has(WC2_CENTRAL_DETERMINER) && !x.Has(WC2_QUANTIFIER) &&
         !x->wordClass3.Has(WC3_DETERMINER_LIKE);
}

// In a prepositional phrase, ", the ..." after a phrase that did not start like it, and ",
// those" after "that", begin something else.
bool ListEndsInAttachment(Closing& c) {
  PhraseParser& p = c.p;
  if (!c.Attaching() || !Comma(c.L)) return false;
  if (CentralDeterminer(c.M) && !CentralDeterminer(c.s)) return true;
  const bool demonstrative = p.Is(c.s, BW_THAT) || p.Is(c.s, BW_THIS);
  return demonstrative && !c.end.CanBe(WC_ADJECTIVE) && !p.Is(c.M, BW_THAT) && !p.Is(c.s, BW_THIS);
}

// "the board and [meets]": a verb-or-noun after the link word. Returns true when the phrase
// closes here with M read as a verb.
bool VerbAfterLink(Closing& c) {
  PhraseParser& p = c.p;
  Token M = c.M;
  if (!M.CanBe(WC_VERB) || !M.CanBe(WC_NOUN_OR_ADJECTIVE)) return false;
  if (M.Has(WC3_VERB_PREFERRED) && !(M.CanBe(WC_FINITE) && VerbLike(p.NextFiniteVerb(M))))
    return false;
  Token n = Next(M);
  const WordClass3 frames = M->wordClass3;
  if (IsPunct(c.L) && !c.L.Has(PK_CLOSE_BRACKET) &&
      frames.HasAll(WC3_WH_COMPLEMENT | WC3_TO_COMPLEMENT | WC3_THAT_COMPLEMENT) &&
      frames.Has(kWithoutObjectFrames)) {
    M.Narrow(WC_FINITE);
    return true;
  }
  if (!c.Attaching() && c.end == c.s && c.end == c.t && p.clauseVerb != 0 &&
      c.t.IsOnly(WC_ADJECTIVE) && M.CanBe(WC_VERB_ING) && Comma(c.L) && n.CanBe(WC_NOUN) &&
      !AgreesWithSubject(p, n, c.ClauseVerb())) {
    M.Narrow(WC_FINITE);
    return true;
  }
  M.RemoveClass(WC_FINITE);
  return false;
}

// M loses the readings that no phrase start has, and the phrase after the link is parsed.
void ParseNextPhrase(Closing& c) {
  PhraseParser& p = c.p;
  if (c.M.CanBe(WC_NOUN_OR_ADJECTIVE) && c.M.CanBe(kIngOrParticiple))
    c.M.RemoveClass(kIngOrParticiple);
  c.M.RemoveClass(WC_PHRASE_BREAK);
  if (p.Is(c.L, BW_AND) && TwoWordPair(c.L, c.L.After())) c.M = Next(TwoWordTrial(p, c.L));
  if (c.M.IsOnly(WC_ADVERB) && c.O.CanBe(WC_ADJECTIVE)) {
    if (Next(c.O).CanBe(WC_NOUN_OR_ADJECTIVE)) {
      c.M = c.O;
      c.O = Next(c.O);
    } else {
      c.M = Prev(c.O);
    }
  }
  c.de = Dispatch(p, c.M);
}

// Some token after M, up to de, can be a noun.
bool NounUpTo(Token M, Token de) {
  for (Token k = Next(M); k <= de && PhraseParser::InRange(k); k = Next(k)) {
    if (k.CanBe(WC_NOUN)) return true;
  }
  return false;
}

// "is [ready] and [willing]": after an adjective complement of the clause verb, the word after
// "and" that is a preferred verb is no noun. True when the phrase closes here.
bool AdjectiveComplementOfVerb(Closing& c) {
  PhraseParser& p = c.p;
  Token M = c.M;
  Token verb = c.ClauseVerb();
  const bool sameNumber = M.Lexical().Has(WC_VERB_3SG) == verb.Lexical().Has(WC_VERB_3SG);
  if (c.end != c.t || p.clauseVerb == 0 || Comma(c.L) || !sameNumber ||
      !c.end.IsOnly(WC_ADJECTIVE) || !M.Has(WC3_VERB_PREFERRED))
    return false;
  const bool verbForm = !CapitalisedWord(p, M) && M.Lexical().Has(kIngOrParticiple);
  const bool oneWord = (M.IsOnly(WC_ADJECTIVE) || verbForm) && M == c.de;
  const bool longer = (M.CanBe(WC_NOUN_OR_ADJECTIVE) || verbForm) && M != c.de && NounUpTo(M, c.de);
  if (oneWord || longer) return false;
  p.pendingAnd = 0;
  p.coordEnd = 0;
  ResetRange(p, M, c.de);
  M.RemoveClass(WC_NOUN);
  return true;
}

// "the old and [very] poor": an adverb that begins the second phrase joins it.
void AdverbBeforeSecondPhrase(Closing& c) {
  PhraseParser& p = c.p;
  Token M = c.M;
  if (M != c.de || DeterminerAgrees(p, c.s, c.end) || !M.IsOnly(WC_ADVERB) ||
      !(c.a1.CanBe(WC_ADJECTIVE) || M.Lexical().Has(WC_ADJECTIVE)))
    return;
  Token k = Next(M);
  c.de = Dispatch(p, k);
  c.a1 = Next(c.de);
  if (k.Has(PB_NP_START)) {
    M.Add(PB_NP_START | PB_NP);
    k.Remove(PB_NP_START);
  }
  c.joinedAdverb = true;
}

// ---- The decision ----------------------------------------------------------------------------

enum class Outcome { kJoin, kReset, kUndecided };

// The second phrase is no phrase that may join: no start, a pronoun after a determiner, a head
// that disagrees, a verb form before a phrase, a relative pronoun.
bool SecondPhraseUnfit(Closing& c) {
  PhraseParser& p = c.p;
  Token M = c.M;
  Token de = c.de;
  if (!M.Has(PB_NP_START)) return true;
  if (M.IsOnly(WC_PRONOUN) && Comma(c.pL) && c.s.CanBe(WC_DETERMINER) && !c.end.Has(WC3_NAME_LIKE))
    return true;
  const bool headFits = M.CanBe(WC_DETERMINER) || de.CanBe(WC_NOUN_PLURAL) ||
                        (de.CanBe(WC_NOUN) && de.Lexical().Has(WC_NOUN_MASS)) ||
                        !c.s.CanBe(WC_DETERMINER) || !de.CanBe(WC_NOUN) ||
                        DeterminerAgrees(p, c.s, de);
  if (!headFits) return true;
  if (M == de && OpensNounPhrase(c.a1) && !CapitalisedWord(p, de) &&
      de.Lexical().Has(kIngOrParticiple))
    return true;
  return de.IsOnly(WC_PRONOUN) && de.Has(WC2_PRONOUN_RELATIVE);
}

// "old, tired": two adjectives in a comma list.
Outcome AdjectiveList(Closing& c) {
  PhraseParser& p = c.p;
  if (!Comma(c.L) || !c.pL.IsOnly(WC_ADJECTIVE) || !c.M.IsOnly(WC_ADJECTIVE))
    return Outcome::kUndecided;
  const bool join =
      p.thatClause == 0 || p.clauseVerb == 0 || !c.ClauseVerb()->wordClass3.Has(WC3_BE);
  return join ? Outcome::kJoin : Outcome::kUndecided;
}

// A comma list holds only when something speaks for it.
bool CommaListUnsupported(Closing& c) {
  Token a4 = NextWithClass(c.p, c.L, WC_CONJUNCTION);
  return !(c.joinedAdverb || !Comma(c.L) || IsPunct(c.a1) ||
           c.de.Lexical().Has(kAbbreviationOrNumeral) || (a4.Index() != 0 && a4 <= c.de));
}

// After a comma or an adjective end, a pronoun or a determiner alone does not join.
bool LoneWordAfterList(Closing& c) {
  Token de = c.de;
  Token s = c.s;
  if (!Comma(c.L) && !c.end.IsOnly(WC_ADJECTIVE)) return false;
  if (de.IsOnly(WC_PRONOUN) && !de.Has(WC2_PRONOUN_RELATIVE)) return true;
  return de.IsOnly(WC_DETERMINER) &&
         (s.CanBe(WC_NOUN_OR_ADJECTIVE) ||
          (s.Lexical().Has(WC_NUMERAL) && !de.Lexical().Has(WC_NUMERAL)));
}

// "[old] and the new houses": a lone adjective before a noun phrase with its own number.
bool AdjectiveBeforeNoun(Closing& c) {
  Token de = c.de;
  return c.end.IsOnly(WC_ADJECTIVE) && c.end == c.s && de.CanBe(WC_NOUN) &&
         (de.CanBe(WC_DETERMINER) ||
          (!de.Lexical().Has(WC_NOUN_MASS) && !de.CanBe(WC_NOUN_PLURAL)));
}

// Two words written differently; a token without text fails the test, as every text test.
bool DifferentTexts(Token a, Token b) {
  return a->text != nullptr && b->text != nullptr && std::strcmp(a->text, b->text) != 0;
}

// "he and she", "cats and dogs": a repetition of the same kind of phrase.
bool Repetition(Closing& c) {
  PhraseParser& p = c.p;
  Token t = c.t;
  Token de = c.de;
  if (de.Index() == 0 || p.coordEnd == 0 || !(t < de) || t->chosenClass != de->chosenClass ||
      t->wordClass2 != de->wordClass2)
    return false;
  if (t.CanBe(WC_PRONOUN) && DifferentTexts(t, de)) return true;
  Token n4 = Next(de);
  return de.CanBe(WC_NOUN) && !de.Lexical().Has(kAnyVerbReading) && !n4.CanBe(WC_DETERMINER) &&
         (!n4.CanBe(WC_VERB) || !AgreesWithSubject(p, de, n4));
}

// The second phrase is the subject of a verb after it: "the board met and [the staff] left".
bool SubjectOfVerbAfter(Closing& c) {
  PhraseParser& p = c.p;
  Token a1 = c.a1;
  Token de = c.de;
  const bool verbAfter = VerbLike(a1) || (a1.CanBe(WC_FINITE) && a1.Has(WC3_VERB_PREFERRED));
  return verbAfter && !de.Has(PB_COORDINATED) &&
         (p.trialActive || (p.verbSeen != 0 && !c.s.Has(WC3_DETERMINER_LIKE))) &&
         CanBeClauseVerb(p, de, a1);
}

// "he came and [she] left": a subject pronoun before a verb in an attachment.
bool SubjectPronounBeforeVerb(Closing& c) {
  PhraseParser& p = c.p;
  Token de = c.de;
  Token a1 = c.a1;
  return c.Attaching() && de.CanBe(WC_PRONOUN) && de.Has(WC2_PRONOUN_SUBJECT) &&
         !de.Has(kObjectOrRelativePronoun) && p.verbSeen != 0 &&
         (a1.CanBe(WC_FINITE) || (a1.IsOnly(WC_ADVERB) && Next(a1).CanBe(WC_FINITE)));
}

// "gave the board and the staff [the] report": a second object after the coordinated one.
bool ObjectFollows(Closing& c) {
  PhraseParser& p = c.p;
  Token a1 = c.a1;
  Token s = c.s;
  Token sp = Prev(s);
  const bool relativeAfter = a1.CanBe(WC_PRONOUN) && a1.Has(WC2_PRONOUN_RELATIVE);
  const bool whStart = s.Has(WC2_WH_WORD) && (s.IsOnly(WC_DETERMINER) || s.IsOnly(WC_PRONOUN));
  const bool afterWhAdverb = sp.Has(WC2_WH_WORD) && sp.IsOnly(WC_ADVERB) && s.IsOnly(WC_ADJECTIVE);
  return OpensNounPhrase(a1) && p.clauseVerb != 0 && !c.Attaching() && p.clauseEndCount == 1 &&
         !relativeAfter && !a1.Has(WC3_VERB_PREFERRED) && !whStart && !afterWhAdverb;
}

// A finite verb later on belongs to the second phrase as its subject.
bool SubjectOfLaterVerb(Closing& c) {
  PhraseParser& p = c.p;
  Token M = c.M;
  if (p.verbSeen == 0 || (c.s.Has(WC2_WH_WORD) && c.s.Has(WC3_DETERMINER_LIKE))) return false;
  Token h = p.NextFiniteVerb(c.de);
  const bool headless = !M.Has(PB_NP_HEAD) || M.CanBe(kPronounOrPlural) ||
                        (M.CanBe(WC_NOUN) && M.Lexical().Has(WC_NOUN_MASS));
  return h.Index() > 0 && headless &&
         (!c.ClauseVerb()->wordClass3.Has(WC3_OBJECT_BARE) || !h.CanBe(WC_VERB_BASE)) &&
         h.Before().Has(PB_NP);
}

// The verb seen before and M share a finite form: M is more likely a verb of its own.
bool VerbFormRepeated(Closing& c) {
  if (!c.sameVerbForm) return false;
  Token M = c.M;
  Token de = c.de;
  Token a1 = c.a1;
  if (M.Has(WC3_VERB_PREFERRED) && de.CanBe(WC_NOUN_SINGULAR) && !de.Lexical().Has(WC_NOUN_MASS))
    return true;
  return M == de && OpensNounPhrase(a1) && !(a1.CanBe(WC_PRONOUN) && a1.Has(WC2_PRONOUN_RELATIVE));
}

Outcome Decide(Closing& c) {
  if (SecondPhraseUnfit(c)) return Outcome::kReset;
  if (const Outcome r = AdjectiveList(c); r != Outcome::kUndecided) return r;
  if (CommaListUnsupported(c) || LoneWordAfterList(c) || AdjectiveBeforeNoun(c))
    return Outcome::kReset;
  if (Comma(c.L) && (Comma(c.a1) || c.p.Is(c.a1, BW_AND))) return Outcome::kJoin;
  if (Repetition(c)) return Outcome::kJoin;
  const bool reset = SubjectOfVerbAfter(c) ||
                     (Comma(c.L) && c.a1.CanBe(WC_PREPOSITION) && c.end.Index() == c.p.coordEnd) ||
                     SubjectPronounBeforeVerb(c) || ObjectFollows(c) || SubjectOfLaterVerb(c) ||
                     VerbFormRepeated(c);
  return reset ? Outcome::kReset : Outcome::kJoin;
}

// The second phrase is given back: its tokens are restored and lose their marks.
Token ResetSecond(Closing& c) {
  c.p.pendingAnd = 0;
  c.p.coordEnd = 0;
  ResetRange(c.p, c.M, c.de);
  return c.t;
}

// The two phrases become one: the marks run from the first phrase over the link to the end of
// the second, and a coordination by "and" marks its heads.
Token Join(Closing& c) {
  PhraseParser& p = c.p;
  Token t = c.t;
  if (c.L > t) Next(t).Add(PB_NP);
  if (c.s.CanBe(WC_DETERMINER) && c.end == t && t.CanBe(WC_NOUN) && t.Lexical().Has(WC_VERB_ING) &&
      (c.O.CanBe(WC_NOUN) || Comma(c.O)) && Comma(c.L) && !t.CanBe(WC_ADJECTIVE)) {
    t.Force(WC_ADJECTIVE);
  }
  if (c.end.IsOnly(WC_ADJECTIVE)) c.end.Remove(PB_NP_HEAD);
  c.L.Add(PB_NP);
  c.M.Remove(PB_NP_START);
  for (Token k = Prev(c.M); k.Index() > p.tokens.first && !k.Has(PB_NP_START); k = Prev(k)) {
    k.Add(PB_NP);
  }
  if (p.pendingAnd) {
    p.PhraseHead(c.M).Add(PB_COORDINATED);
    c.end.Add(PB_COORDINATED);
  }
  p.pendingAnd = 0;
  p.coordEnd = 0;
  return c.de;
}

}  // namespace

Token CloseNounPhrase(PhraseParser& p, Token t, Token s, Token end) {
  Closing c{p, t, s, end, Next(t), Next(Next(t)), p.At(0), p.At(0), p.At(0), p.At(0)};
  FloatingQuantifier(c);
  LinkAfterComma(c);
  c.O = Next(c.M);
  if (!PhraseParser::InRange(c.M) || !MayCoordinate(c)) return t;
  if (NoPhraseAfterLink(c) || ListEndsInAttachment(c)) return t;
  if (!c.M.CanBe(kPhraseOpener)) return t;

  // The coordination waits here until the next phrase is known.
  p.coordEnd = static_cast<std::int16_t>(end.Index());
  if (p.Is(c.L, BW_AND)) p.pendingAnd = 1;
  Token seen = p.At(p.verbSeen);
  c.sameVerbForm = p.verbSeen != 0 && c.M.CanBe(WC_FINITE) &&
                   (c.M->chosenClass & seen->chosenClass).Has(WC_FINITE);

  if (VerbAfterLink(c)) return t;
  ParseNextPhrase(c);
  if (AdjectiveComplementOfVerb(c)) return t;
  c.a1 = Next(c.de);
  c.pL = Prev(c.L);
  AdverbBeforeSecondPhrase(c);
  if (p.coordEnd != 0 && c.a1.CanBe(WC_ADVERB) && !c.a1.CanBe(kPrepositionOrPronoun) &&
      Next(c.a1).IsOnly(WC_VERB)) {
    c.a1 = Next(c.a1);
  }
  return Decide(c) == Outcome::kJoin ? Join(c) : ResetSecond(c);
}
