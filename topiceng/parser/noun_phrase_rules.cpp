// Where a noun phrase that begins at a token ends: a lone pronoun, the determiners that open the
// phrase, and the scan over its possessives, adverbs and modifiers, up to the point where the
// extension rules find its end.
#include "parser/noun_phrase_rules.h"

#include "noun_phrase_scan.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_closing.h"
#include "parser/possessive_adverb_rules.h"

using namespace noun_phrase;

namespace {

// A phrase of one token that the walk ran out at: the sentence ended inside it.
Token PhraseUpToEnd(PhraseScan& c) {
  if (c.t != c.s) c.t = Prev(c.t);
  MarkNounPhrase(c.p, c.s, c.t, c.t);
  return c.t;
}

// "[they] all": a pronoun alone, with a floating "all" after it.
Token PronounAlone(PhraseParser& p, Token s) {
  MarkNounPhrase(p, s, s, s);
  Token n = Next(s);
  if (p.Is(n, BW_ALL)) n.Narrow(WC_ADVERB);
  return CloseNounPhrase(p, s, s, s);
}

// "[those] who": a determiner that starts with "t" and reads as a demonstrative pronoun.
bool DemonstrativePronoun(Token t) {
  return t->text != nullptr && t->text[0] == 't' && t.CanBe(WC_PRONOUN) &&
         t.Lexical().Has(WC_DETERMINER) && t.Has(WC2_CENTRAL_DETERMINER) &&
         !t.Lexical().Has(WC_NUMERAL);
}

// "the [very old] ...", "all the": the determiners that open the phrase. A result is the token
// to go on from; none when the scan is to run.
std::optional<Token> DeterminerStart(PhraseScan& c) {
  Token n = Next(c.s);
  if (TwoWordPair(n, n.After())) TwoWordTrial(c.p, n);
  c.t = SkipDeterminers(c.p, c.s, c.s, c.second);
  if (PhraseParser::InRange(c.t) && c.t.CanBe(WC_NOUN_OR_ADJECTIVE) && !c.t.CanBe(WC_POSSESSIVE)) {
    c.t.Narrow(kModifier);
    return std::nullopt;
  }
  if (DemonstrativePronoun(c.t)) {
    c.t.Force(WC_PRONOUN);
    MarkNounPhrase(c.p, c.s, c.t, c.t);
    return CloseNounPhrase(c.p, c.t, c.s, c.end);
  }
  if (!PhraseParser::InRange(c.t)) return PhraseUpToEnd(c);
  return std::nullopt;
}

// The array element after t is a blank hidden record: the split "'s" of a genitive. INSERTED
// lies inside the class mask, so the record has no class when INSERTED is its only bit there.
bool BlankAfter(Token t) {
  return t.After().IsOnly(INSERTED);
}

// "the board['s]": a possessive that stays one after its rules ran goes straight to the
// extension rules.
bool PossessiveStaysInPhrase(PhraseScan& c) {
  if (!c.t.CanBe(WC_POSSESSIVE)) return false;
  if (BlankAfter(c.t)) return true;
  if (c.t != c.s) PossessiveRules(c.p, c.t);
  return c.t.CanBe(WC_POSSESSIVE);
}

// "the board's [many] members": a quantifier after a genitive may be an adverb.
void QuantifierAfterGenitive(PhraseScan& c, Token pv) {
  if (c.t != c.s && pv.CanBe(WC_POSSESSIVE) && c.t.CanBe(WC_DETERMINER) &&
      c.t.Has(WC2_POSTDETERMINER) && c.t.Has(WC2_QUANTIFIER)) {
    c.t.AddClass(WC_ADVERB);
  }
}

// "a [little] in front of": when the next two words join into a preposition, the word before
// them is no adverb.
void AdverbBeforeTwoWordPreposition(PhraseScan& c, Token n, Token nn) {
  if (!c.t.CanBe(WC_ADVERB) || !c.t.CanBe(WC_NOUN_OR_ADJECTIVE) || !TwoWordPair(n, nn)) return;
  TryTwoWordUnit(c.p, n, WC_PREPOSITION);
  Token joined = nn.Before();
  if (joined.Lexical().Has(kTwoWordPart) && joined.IsHidden()) c.t.RemoveClass(WC_ADVERB);
}

// A token of the adverb run ends it: it is no adverb, a noun, a determiner that no genitive
// precedes, or an ambiguous word before a preposition.
bool EndsAdverbRun(Token t, Token pv, Token n) {
  const WordClass c = t->chosenClass;
  return !c.Has(WC_ADVERB) || (c.Has(WC_NOUN) && !c.Has(WC_ADJECTIVE)) ||
         (c.Has(WC_DETERMINER) && !pv.CanBe(WC_POSSESSIVE)) ||
         (n.CanBe(WC_PREPOSITION) && !n.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) &&
          !t.IsOnly(WC_ADVERB));
}

// "let [him] go": after a verb that takes a bare infinitive, the base form is the verb.
bool BareInfinitiveFollows(PhraseParser& p, Token n) {
  Token verb = p.At(p.clauseVerb);
  return p.clauseVerb != 0 && p.objectCount < p.clauseEndCount && verb.Has(kBareInfinitiveFrames) &&
         n.CanBe(WC_VERB_BASE) && n.Has(WC3_VERB_PREFERRED);
}

// "the [very, very] old house": the adverbs before the modifiers of the phrase. A result is
// the token to go on from when the phrase ended before the run; n is left as the run leaves it.
std::optional<Token> AdverbRun(PhraseScan& c, Token pv, Token& n) {
  Token x = c.t;
  while (PhraseParser::InRange(c.t)) {
    if (EndsAdverbRun(c.t, pv, n)) break;
    const WordClass classes = c.t->chosenClass;
    n = Next(c.t);
    if (BareInfinitiveFollows(c.p, n)) {
      n.RemoveClass(WC_ADVERB);
      break;
    }
    if (!classes.Has(WC_NOUN_OR_ADJECTIVE)) {
      if (!PhraseParser::InRange(n) || !n.CanBe(kModifier)) {
        // The phrase ends before the run; a run from the phrase's first token leaves none.
        Token q = Prev(x);
        if (q < c.s) return c.s;
        MarkNounPhrase(c.p, c.s, q, q);
        return CloseNounPhrase(c.p, q, c.s, c.end);
      }
    } else if (!n.CanBe(WC_ADJECTIVE) || n.IsOnly(WC_ADVERB)) {
      break;
    }
    c.t = Next(c.t);
    if (c.t.Index() > c.p.tokens.last) break;
  }
  for (Token k = x; k < c.t; k = Next(k)) k.Narrow(WC_ADVERB);
  return std::nullopt;
}

// "The [Times] reports": after a name-like determiner, a capitalised noun followed by the
// start of another phrase is the phrase's head.
bool NameAfterNameDeterminer(PhraseScan& c, Token n) {
  return c.s < c.t && c.s.CanBe(WC_DETERMINER) && c.s.Has(WC3_NAME_LIKE) && c.t.CanBe(WC_NOUN) &&
         c.t->caseClass > CASE_LOWER &&
         (n.CanBe(WC_DETERMINER) || BarePronoun(n) || n.CanBe(WC_NOUN_PLURAL));
}

// The scan over the phrase. A result is the token to go on from when the phrase was closed
// inside the scan; none when the extension rules found its end.
std::optional<Token> Scan(PhraseScan& c) {
  Token stalled = c.p.At(0);
  for (;;) {
    Token pv = Prev(c.t);
    Token n = Next(c.t);
    Token nn = Next(n);
    if (!PossessiveStaysInPhrase(c)) {
      QuantifierAfterGenitive(c, pv);
      AdverbBeforeTwoWordPreposition(c, n, nn);
      if (auto closed = AdverbRun(c, pv, n)) return closed;
      if (!PhraseParser::InRange(c.t)) return PhraseUpToEnd(c);
      if (NameAfterNameDeterminer(c, n)) {
        c.t.Narrow(WC_NOUN);
        MarkNounPhrase(c.p, c.s, c.t, c.t);
        return c.t;
      }
    }
    c.end = c.t;
    Token before = c.t;
    if (ExtendNounPhrase(c.p, c.s, c.t, c.end, c.second) != 0) return std::nullopt;
    // A scan that comes back to the same token twice ends there.
    if (c.t <= before) {
      if (stalled == before) {
        c.t = before;
        c.end = before;
        return std::nullopt;
      }
      stalled = before;
    }
  }
}

}  // namespace

Token NounPhraseRules(PhraseParser& p, Token start) {
  if (start.IsOnly(WC_PRONOUN)) return PronounAlone(p, start);
  PhraseScan c{p, start, start, p.At(0), p.At(0)};
  if (start.IsOnly(WC_DETERMINER)) {
    if (auto done = DeterminerStart(c)) return *done;
  }
  if (auto done = Scan(c)) return *done;
  ChooseEnd(c);
  return SettlePhrase(c);
}
