// Restoring a token: its candidate classes back from the lexicon, then the lexical default
// rules that the parser applies to every fresh token: the adjective reading of participles,
// the possessive "'s" that is a verb, capitalised words read as names, symbols and percent
// signs as nouns.
#include "analysis/builtin_words.h"
#include "class_groups.h"
#include "parser/disambiguation.h"
#include "parser/phrase_parser.h"
#include "parser/word_tests.h"

namespace {

using namespace class_groups;

// Lexicon bits that restoring never copies into the candidates: entry marks, the adjective
// degree, the noun kinds, the two-word mark, the period flag and the unrestored class.
constexpr WordClass kNotRestored = WC_VERB_ENTRY | WC_NOUN_ENTRY | kAdjectiveDegree |
                                   WC_NOUN_COUNT | WC_NOUN_MASS | WC_INFINITIVE_TO | HAS_PERIOD |
                                   WC_UNRESTORED;
static_assert(kNotRestored.Bits() == 0x42026181);

constexpr WordClass2 kQuoteKinds = PK_DOUBLE_QUOTE | PK_SINGLE_QUOTE;
constexpr WordClass2 kPreference = WC2_NOUN_OR_ADJECTIVE_PREFERRED | WC2_STRONG_PREFERENCE;
constexpr WordClass2 kNameFeatures = WC2_NAME | kPreference;
constexpr WordClass2 kAdjectivePositions = WC2_ATTRIBUTIVE | WC2_PREDICATIVE;
constexpr WordClass2 kAnyAdjectivePosition = kAdjectivePositions | WC2_POSTPOSED;
constexpr WordClass2 kPercentFeatures = WC2_POSTDETERMINER | WC2_ATTRIBUTIVE;

// The mark of a word read as a name in the flag word of later stages.
constexpr WordFlags kReadAsName{0x08000000};

// The frames a hidden "'s" gets when it reads as "is" or "has".
constexpr WordClass3 kBeOrHaveFrames = WC3_TRANSITIVE | WC3_LINKING | WC3_INTRANSITIVE_USE |
                                       WC3_BE | WC3_THAT_COMPLEMENT | WC3_TO_COMPLEMENT |
                                       WC3_OBJECT_ADJECTIVE | WC3_FRAME_OTHER_B | WC3_HAVE |
                                       WC3_OBJECT_TO | WC3_OBJECT_ING;
static_assert(kBeOrHaveFrames.Bits() == 0x2E53086);
constexpr WordClass kIsOrHas = WC_AUX | WC_VERB_3SG | WC_VERB_ENTRY;

// The classes of a word after a sentence-initial name that make it a name too.
constexpr WordClass kAfterFirstName = PUNCT | WC_PREPOSITION | WC_ADVERB | WC_MODAL |
                                      WC_VERB_PARTICIPLE | WC_VERB_PAST | WC_VERB_3SG |
                                      WC_VERB_BASE;
static_assert(kAfterFirstName.Bits() == 0x10801076);
constexpr WordClass kNounEntry = WC_NOUN_ENTRY | WC_NOUN_SINGULAR;
constexpr WordClass kBaseOrParticiple = WC_VERB_BASE | WC_VERB_PARTICIPLE;

// ---- Tokens that are not restored ----------------------------------------------------------

// A quote mark hidden around a short quotation.
bool HiddenQuoteMark(Token t) {
  return t.IsHidden() && t.Lexical().Has(PUNCT) && t.Has(kQuoteKinds) && !t.CanBe(WC_POSSESSIVE);
}

bool HiddenSlashChain(PhraseParser& p, Token t) {
  if (!t.IsHidden()) return false;
  if (t.Lexical().Has(PUNCT) && t.Has(PK_SLASH)) return true;
  const Token before = t.Before();
  return t.Index() > p.tokens.first && before.Lexical().Has(PUNCT) && before.Has(PK_SLASH);
}

bool KeptAsItIs(PhraseParser& p, Token t) {
  return HiddenQuoteMark(t) || (IsPunct(t) && HiddenQuoteMark(t.After())) ||
         HiddenSlashChain(p, t) || JoinedPart(t);
}

// ---- The lexical defaults ------------------------------------------------------------------

void CopyLexicalClasses(Token t) {
  t.Modify([](TokenRecord& r) { r.chosenClass = r.wordClass & ~kNotRestored; });
}

// "either", "neither": a quantifier that is both a conjunction and a determiner reads as the
// determiner.
void QuantifierIsDeterminer(Token t) {
  const WordClass both = WC_CONJUNCTION | WC_DETERMINER;
  if (t.Lexical().HasAll(both) && t.Has(WC2_QUANTIFIER)) t.RemoveClass(WC_CONJUNCTION);
}

// "the board's met": the "'s" after a possessive word may be "is" or "has".
void PossessiveTail(Token t) {
  if (!t.CanBe(WC_POSSESSIVE)) return;
  Token tail = t.After();
  if (tail.Lexical().HasAll(WC_AUX | WC_VERB_3SG)) {
    tail.Modify([](TokenRecord& r) { r.wordClass.Add(INSERTED); });
  }
  if (!tail.Lexical().Has(INSERTED)) return;
  tail.Modify([](TokenRecord& r) { r.wordClass.Add(kIsOrHas); });
  tail.Add(kBeOrHaveFrames);
  const WordClass third = tail.After().Lexical();
  if (third.IsOnly(WC_VERB) && third.HasAll(WC_VERB_PARTICIPLE | WC_AUX)) tail.Narrow(WC_VERB);
}

// A strong preference for the noun or adjective reading gives way to the new reading.
void DropPreference(Token t) {
  if (t.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED)) t.Remove(kPreference);
}

// "the [running] water", "the [broken] window": -ing forms and participles may be adjectives;
// "got" never is one.
void ParticipleAsAdjective(PhraseParser& p, Token t) {
  if (p.Is(t, BW_GOT)) return;
  if (t.CanBe(WC_VERB_ING) && !t.CanBe(WC_AUX | WC_NOUN_OR_ADJECTIVE)) {
    DropPreference(t);
    t.Modify([](TokenRecord& r) { r.wordClass.Add(WC_NOUN_MASS); });
    t.AddClass(WC_NOUN_SINGULAR | WC_ADJECTIVE);
    t.Add(WC2_ATTRIBUTIVE);
  } else if (t.CanBe(WC_VERB_PARTICIPLE) && !t.CanBe(WC_AUX | WC_ADJECTIVE) &&
             CanHaveObject(t->wordClass3)) {
    DropPreference(t);
    t.AddClass(WC_ADJECTIVE);
    t.Add(kAdjectivePositions);
  }
}

void DropPhraseBreak(Token t) {
  if (t.CanBe(WC_PHRASE_BREAK) && !t.IsOnly(WC_PHRASE_BREAK)) t.RemoveClass(WC_PHRASE_BREAK);
}

void MarkAsName(Token t, WordClass2 features) {
  t.Add(features);
  t.Add(kReadAsName);
}

// A capitalised word that is no name: a name already, punctuation or a determiner, a time word
// or a preposition, a lower-case word, or a first word that the next word does not show to be
// a name.
bool NotAName(PhraseParser& p, Token t) {
  const bool first = t == p.First();
  return t.Has(WC2_NAME) || t->chosenClass.Has(PUNCT | WC_DETERMINER) ||
         (first && t.Has(WC2_TIME_WORD) && t.CanBe(WC_ADVERB)) ||
         (t.CanBe(WC_PREPOSITION) && !t.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED)) ||
         t->caseClass == CASE_LOWER ||
         (first && (Next(t)->caseClass == CASE_LOWER || t.CanBe(WC_PREPOSITION | WC_PRONOUN) ||
                    !t.CanBe(WC_NOUN_OR_ADJECTIVE)));
}

// A capitalised name that is still a verb: "May I", "Find the report", "said "Go home"".
bool NameKeepsVerb(PhraseParser& p, Token t) {
  const bool preferredAuxiliary =
      t.Has(WC3_VERB_PREFERRED) && t.CanBe(kModalOrAux) && !t.After().CanBe(WC_VERB);
  const bool imperative = t == p.First() && t.CanBe(WC_VERB_BASE) && !t.Has(WC3_NAME_LIKE) &&
                          CanHaveObject(t->wordClass3) && !t.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED);
  const bool quoted = IsPunctOf(Prev(t), PK_DOUBLE_QUOTE) && !IsPunct(Next(t));
  return preferredAuxiliary || imperative || quoted;
}

// In the modes that parse, a capitalised word inside the sentence loses its verb readings.
void NameLosesVerb(PhraseParser& p, Token t) {
  const int mode = p.analyzer.Mode();
  if (mode < 3 || mode > 7 || t->caseClass != CASE_CAPITALISED || NameKeepsVerb(p, t)) return;
  t.RemoveClass(WC_VERB);
  if (!t.CanBe(kNominal)) t.AddClass(WC_NOUN_OR_ADJECTIVE);
}

void TakeAsName(PhraseParser& p, Token t) {
  NameLosesVerb(p, t);
  MarkAsName(t, kNameFeatures);
  t.Remove(WC3_VERB_PREFERRED);
  if (t.CanBe(WC_NOUN_PLURAL)) {
    t.AddClass(WC_NOUN_SINGULAR);
    t.Modify([](TokenRecord& r) { r.wordClass.Add(WC_NOUN_SINGULAR); });
  }
  if (t.CanBe(WC_NOUN_SINGULAR)) t.Modify([](TokenRecord& r) { r.wordClass.Add(kNounKinds); });
}

// "IBM", "McKay": a mixed-case first word that can be a noun.
bool MixedCaseFirstNoun(PhraseParser& p, Token t) {
  return t == p.First() && t->caseClass == CASE_MIXED && t.CanBe(WC_NOUN) && !t.Has(WC2_NAME);
}

void Capitalisation(PhraseParser& p, Token t) {
  if (MixedCaseFirstNoun(p, t)) {
    MarkAsName(t, WC2_NAME);
    return;
  }
  if (!NotAName(p, t)) TakeAsName(p, t);
}

// "Smith said", "Smith and Jones": a first word that is only a plain singular noun, followed
// by a capitalised noun, a verb, a preposition or "and", is a name.
void FirstWordName(PhraseParser& p, Token t) {
  const Token n = t.After();
  const bool plainNoun = t.IsOnly(WC_NOUN_SINGULAR) && t.Lexical() == kNounEntry;
  if (t != p.First() || !t->wordClass2.Empty() || !plainNoun || t->caseClass != CASE_CAPITALISED ||
      n.Index() >= p.Count() || !n->chosenClass.Empty()) {
    return;
  }
  const bool capitalisedNoun = n->caseClass == CASE_CAPITALISED && n.Lexical().Has(WC_NOUN);
  const bool verbOrParticle = n.Lexical().Has(kAfterFirstName) && !n.Lexical().Has(WC_ADJECTIVE);
  const bool coordination = n.Lexical().Has(WC_CONJUNCTION) && n.Has(WC2_COORDINATING);
  if (capitalisedNoun || verbOrParticle || coordination) MarkAsName(t, kNameFeatures);
}

// "#", "%": a symbol reads as a singular noun; a percent sign also as an adjective.
void SymbolAsNoun(Token t) {
  if (!t->chosenClass.Has(SYMBOL)) return;
  t.Force(WC_NOUN_SINGULAR);
  t.AddClass(WC_NOUN_ENTRY);
  if (t->text != nullptr && t->text[0] == '%') {
    const WordClass percent = WC_NOUN_PLURAL | WC_ADJECTIVE;
    t.Modify([percent](TokenRecord& r) {
      r.wordClass.Add(percent);
      r.chosenClass.Add(percent);
    });
    t.Add(kPercentFeatures);
  }
}

void DefaultNounKinds(Token t) {
  if (t.CanBe(WC_NOUN) && !t.Lexical().Has(kNounKinds)) {
    t.Modify([](TokenRecord& r) { r.wordClass.Add(kNounKinds); });
  }
}

void DefaultAdjectivePositions(Token t) {
  if (t.CanBe(WC_ADJECTIVE) && !t.Has(kAnyAdjectivePosition)) t.Add(kAdjectivePositions);
}

// ---- Two capitalised words -----------------------------------------------------------------

// "They Were": a capitalised finite verb after a capitalised subject pronoun.
bool VerbAfterPronoun(Token t, Token p) {
  return t.CanBe(WC_FINITE) && p.CanBe(WC_PRONOUN) && p.Has(WC2_PRONOUN_SUBJECT) &&
         !p.Has(WC2_PRONOUN_RELATIVE | WC2_PRONOUN_OBJECT);
}

// "Smith Has Gone": a modal or auxiliary after a noun, before a verb form.
bool AuxiliaryAfterNoun(Token t, Token p) {
  return t.CanBe(kModalOrAux) && p.CanBe(kPronounOrNoun) &&
         t.After().Lexical().Has(kBaseOrParticiple);
}

// "Will Go": a verb form after a capitalised auxiliary.
bool VerbAfterAuxiliary(Token t, Token p) {
  return p.IsOnly(WC_VERB) && p.CanBe(kModalOrAux) && t.CanBe(kBaseOrParticiple);
}

// "Can To Be": a base form after a pair word that is only a preposition, after an auxiliary.
bool BaseAfterPairPreposition(PhraseParser& p, Token t, Token before) {
  return p.First().Index() + 1 < t.Index() && t.After()->caseClass == CASE_CAPITALISED &&
         t.CanBe(WC_VERB_BASE) && before.Before().CanBe(kModalOrAux) &&
         before.IsOnly(WC_PREPOSITION) && before.Lexical().Has(kPairWord);
}

// In a title ("The Annual Report"), a capitalised word after another keeps its verb readings
// only where the verb is plain.
void CapitalisedPair(PhraseParser& p, Token t) {
  const Token before = t.Before();
  if (t.IsOnly(WC_VERB) || t <= p.First() || t->caseClass != CASE_CAPITALISED ||
      before->caseClass != CASE_CAPITALISED) {
    return;
  }
  if (VerbAfterPronoun(t, before) || AuxiliaryAfterNoun(t, before) ||
      VerbAfterAuxiliary(t, before) || BaseAfterPairPreposition(p, t, before)) {
    t.Narrow(WC_VERB);
  } else {
    t.RemoveClass(WC_VERB);
  }
}

// "the Rolling Stones": after a name-like determiner, the capitalised nouns keep only the
// name-like mark of their frames.
void NameLikeRun(PhraseParser& p, Token t) {
  if (!t.Has(WC3_NAME_LIKE) || !t.CanBe(WC_DETERMINER)) return;
  for (Token i = t.After(); i.Index() < p.tokens.last; i = i.After()) {
    if (!i.Lexical().Has(WC_NOUN) || i->caseClass == CASE_LOWER) break;
    i.Modify([](TokenRecord& r) { r.wordClass3.Keep(WC3_NAME_LIKE); });
  }
}

}  // namespace

void RestoreToken(PhraseParser& p, Token t) {
  if (!t.Exists() || KeptAsItIs(p, t)) return;
  if (Joined(t)) RestoreToken(p, t.Before());
  CopyLexicalClasses(t);
  QuantifierIsDeterminer(t);
  PossessiveTail(t);
  ParticipleAsAdjective(p, t);
  DropPhraseBreak(t);
  Capitalisation(p, t);
  FirstWordName(p, t);
  SymbolAsNoun(t);
  DefaultNounKinds(t);
  DefaultAdjectivePositions(t);
  CapitalisedPair(p, t);
  NameLikeRun(p, t);
}

void ResetRange(PhraseParser& p, Token first, Token last) {
  if (first.Index() > p.tokens.last) return;
  for (int i = first.Index() < 1 ? 1 : first.Index();
       i < p.Count() && i <= last.Index() && i <= p.tokens.last; ++i) {
    Token t = p.At(i);
    RestoreToken(p, t);
    t.Modify([](TokenRecord& r) { r.phraseBits = PhraseBits{}; });
  }
}
