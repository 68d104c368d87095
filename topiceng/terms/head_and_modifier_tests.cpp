// Whether a token may head a topic, and whether a modifier is kept with the topic it
// modifies. Both are ordered rule lists: the first rule that holds decides.
#include "term_check_words.h"
#include "terms/term_checks.h"

using namespace term_checks;

namespace {

// Bits of `wordFlags` that rule out a lone adjective as a head, and those that would let it
// head a topic (every bit but the possessive, quoted and failed-lookup marks).
inline constexpr WordFlags kAdjectiveHeadBarred{0x8E};
inline constexpr WordFlags kAdjectiveHeadMarks{0x9DFFFFFF};
// The characters of a plain word: no digit, period, sign or separator inside.
inline constexpr CharFlags kInnerCharacters{0xFFC};

bool OnlyAdjective(Token t) {
  return t.IsOnly(WC_ADJECTIVE);
}
// Can be a noun or an adjective and nothing else.
bool OnlyNounOrAdjective(Token t) {
  return t.IsOnly(WC_NOUN_OR_ADJECTIVE);
}
bool FirstOfSentence(TermLinker& linker, Token t) {
  return Same(t, linker.First());
}

// ---- Head test, topic modes ------------------------------------------------------------------

// "the big": an adjective with role marks, or none at all, heads nothing.
bool AdjectiveWithoutHeadMarks(Token t) {
  return OnlyAdjective(t) && (t.Has(kAdjectiveHeadBarred) || !t.Has(kAdjectiveHeadMarks));
}
// "the written": a participle read as an adjective head.
bool ParticipleAdjectiveHead(Token t) {
  return OnlyAdjective(t) && t.Lexical().Has(WC_VERB_PARTICIPLE) && t.Has(PB_NP_HEAD);
}
// "12 big": an adjective after a number.
bool AdjectiveAfterNumber(TermLinker& linker, Token t) {
  return OnlyAdjective(t) && linker.PrevTerm(t).Has(CF_NUMBER);
}
// "the running": an -ing verb read as a noun or adjective without a noun entry.
bool IngWithoutNounEntry(Token t) {
  const WordClass lexical = t.Lexical();
  return OnlyNounOrAdjective(t) && lexical.Has(kAnyVerbClass) && lexical.Has(WC_VERB_ING) &&
         !lexical.Has(WC_NOUN);
}
// A word that ends phrase analysis, standing alone or between punctuation.
bool LonePhraseBreak(TermLinker& linker, Token t) {
  if (!t.Lexical().Has(WC_PHRASE_BREAK)) return false;
  if (FirstOfSentence(linker, t)) return true;
  return linker.PrevTerm(t)->chosenClass.Has(PUNCT) && linker.NextTerm(t)->chosenClass.Has(PUNCT);
}
// "One" starting a noun phrase: a number word that is a determiner.
bool DeterminerNumberWord(Token t) {
  const WordClass lexical = t.Lexical();
  return lexical.Has(WC_NUMERAL) && lexical.Has(WC_DETERMINER) && t.Has(CF_WORD) &&
         !t.Has(kInnerCharacters) && t.Has(PB_NP_START);
}

bool BarredTopicHead(TermLinker& linker, Token t) {
  return AdjectiveWithoutHeadMarks(t) || ParticipleAdjectiveHead(t) ||
         AdjectiveAfterNumber(linker, t) || t.Has(WC3_BE) || IngWithoutNounEntry(t) ||
         LonePhraseBreak(linker, t) || DeterminerNumberWord(t);
}

// ---- Modifier test, outside mode 1 -----------------------------------------------------------

// "near": a preposition read as an adjective that is not preferred as one.
bool PrepositionAsAdjective(Token m) {
  return m.Lexical().Has(WC_PREPOSITION) && !m.Lexical().Has(WC_NOUN) && OnlyAdjective(m) &&
         !m.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED);
}
// "asleep": an adjective that does not stand before its noun.
bool PredicativeAdjective(Token m) {
  return OnlyAdjective(m) && !m.Has(WC2_ATTRIBUTIVE);
}
bool JoinedAdverb(Token m) {
  return m.CanBe(WC_ADVERB) && IsJoinedPart(m);
}
bool NamedNoun(Token t) {
  return t.CanBe(WC_NOUN) && IsName(t);
}
// "quickly written": a verb after an adverb, outside a compound term.
bool VerbAfterAdverb(TermLinker& linker, Token m) {
  const Token p = linker.PrevTerm(m);
  return LexicalVerb(m) && p.CanBe(WC_ADVERB) && !p.Lexical().Has(WC_ADJECTIVE) &&
         !m.Has(PB_NP_START) && !NamedNoun(m) && !HeadOf(linker, m).Has(AF_COMPOUND_HEAD);
}
// "well known": an adverb before a verb, outside a compound term.
bool AdverbBeforeVerb(TermLinker& linker, Token m) {
  const Token n = linker.NextTerm(m);
  return m.CanBe(WC_ADVERB) && LexicalVerb(n) && !NamedNoun(n) &&
         !HeadOf(linker, n).Has(AF_COMPOUND_HEAD);
}
// "12 days": a time word after a number or a hidden token.
bool TimeAfterNumber(Token m) {
  const Token before = m.Before();
  return m.Has(WC2_TIME_WORD) && (before.Lexical().Has(WC_NUMERAL) || before.IsHidden());
}
// "two years old": "old" after a time word.
bool OldAfterTime(TermLinker& linker, Token m) {
  const Token p = linker.PrevTerm(m);
  return Is(m, "old") && OnlyAdjective(m) && m.Has(PB_NP_START) && p.Has(WC2_TIME_WORD) &&
         p.Lexical().Has(WC_NOUN_OR_ADJECTIVE);
}
bool TheWay(Token m) {
  return Is(m, "way") && m.CanBe(WC_NOUN) && Is(m.Before(), "the");
}
// "Play the song": a command verb at the start of a sentence or a clause.
bool CommandPlay(TermLinker& linker, Token m) {
  if (!(Is(m, "play") || Is(m, "display")) || !m.CanBe(WC_NOUN) || !LexicalVerb(m)) return false;
  const Token p = linker.PrevTerm(m);
  if (p.Has(WF_PRE_MODIFIER)) return false;
  return FirstOfSentence(linker, m) || p.CanBe(PUNCT) ||
         (p.CanBe(WC_CONJUNCTION) && p.Has(WC2_COORDINATING));
}
// "the 1995 annual report": a modifier before the last number of the phrase goes, unless it is
// a name; one after it goes when it is a time or a plural determiner that is no term word.
bool NumberInPhrase(TermLinker& linker, Token m, Token limit) {
  Token g;
  for (Token x = linker.NounPhraseStart(m); x.Index() < limit.Index();) {
    if (x.Lexical().Has(WC_NUMERAL)) g = x;
    const Token next = linker.NextTerm(x);
    if (next.Index() <= x.Index()) break;
    x = next;
  }
  if (g.Index() == 0) return false;
  if (m.Index() < g.Index()) return !(IsName(m) && m.Has(WC3_NAME_LIKE));
  return m.CanBe(WC_NOUN_OR_ADJECTIVE) && (m.Has(WC2_TIME_WORD) || m.Has(WC3_PLURAL_DETERMINER)) &&
         !m.Has(AF_TERM_WORD | AF_TERM_MARK);
}

bool DroppedModifier(TermLinker& linker, Token m, Token limit) {
  return PrepositionAsAdjective(m) || PredicativeAdjective(m) || JoinedAdverb(m) ||
         VerbAfterAdverb(linker, m) || AdverbBeforeVerb(linker, m) || TimeAfterNumber(m) ||
         OldAfterTime(linker, m) || TheWay(m) || Is(m, "no") || CommandPlay(linker, m) ||
         NumberInPhrase(linker, m, limit);
}

// ---- Modifier test, every mode ---------------------------------------------------------------

// "Monday meeting": a time word as noun or adjective outside any head.
bool TimeModifier(Token m) {
  return m.Has(WC2_TIME_WORD) && m.Lexical().Has(WC_NOUN_OR_ADJECTIVE) && !m.Has(PB_NP_HEAD) &&
         !m.Before().Has(PB_NP_HEAD);
}
// A noun that can also be a determiner ("the dozen eggs"), plainly a noun.
bool NounDeterminer(TermLinker& linker, Token m) {
  const WordClass lexical = m.Lexical();
  return m.Index() + 1 < linker.Count() && m.CanBe(WC_DETERMINER) && !m.CanBe(WC_PRONOUN) &&
         !m.Has(WC2_TIME_WORD) && lexical.Has(WC_NOUN) && !lexical.Has(WC_ADJECTIVE) &&
         !lexical.Has(WC_NUMERAL) && !m.Has(WC3_PLURAL_DETERMINER) && !IsJoinedPart(m);
}
bool AdviceModifier(TermLinker& linker, Token m) {
  return linker.Setting(SETTING_TERM_WEIGHTS) && m.Has(AF_MODIFIER_ADVICE);
}
// "very large": an adverb before an adjective.
bool AdverbBeforeAdjective(Token m) {
  const Token after = m.After();
  return m.IsOnly(WC_ADVERB) && after.CanBe(WC_ADJECTIVE) && !after.Has(AF_ADVERB_STAYS);
}
// A plain noun or adjective: no determiner, pronoun, punctuation, adverb, symbol or number.
bool PlainNounOrAdjective(Token m) {
  constexpr WordClass kNotPlain = WC_DETERMINER | WC_PRONOUN | PUNCT | WC_ADVERB;
  return m.CanBe(WC_NOUN_OR_ADJECTIVE) && !m.CanBe(kNotPlain) &&
         !m.Lexical().Has(SYMBOL | WC_NUMERAL) && !m.Has(WC2_TIME_WORD);
}

bool KeptModifier(TermLinker& linker, Token m) {
  return (m.CanBe(WC_NOUN_OR_ADJECTIVE) && IsJoinedPart(m)) || NamedNoun(m) || TimeModifier(m) ||
         NounDeterminer(linker, m) || AdviceModifier(linker, m) || AdverbBeforeAdjective(m) ||
         PlainNounOrAdjective(m);
}

}  // namespace

bool MayHeadTopic(TermLinker& linker, Token t) {
  if (t.Lexical().Has(SYMBOL) || Is(t, "no") || t.CanBe(WC_VERB_ING)) return false;
  if (t.CanBe(WC_NOUN) && t.Lexical().HasAll(WC_CONJUNCTION | WC_ADVERB)) return false;
  if (!IsTopicMode(linker.Mode())) return true;
  return !BarredTopicHead(linker, t);
}

bool KeepModifier(TermLinker& linker, Token m, Token limit) {
  if (linker.Mode() != 1 && DroppedModifier(linker, m, limit)) return false;
  return KeptModifier(linker, m);
}
