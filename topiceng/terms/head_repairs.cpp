// Phrase repairs that move a head or a phrase boundary: a head with a period, a run end before
// a conjunction, a head that gives way to a later one, two nouns split, an adjective after the
// head, "IT" in capitals, and a head before a bare conjunction in a run.
#include <cctype>

#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

// "the file config.sys": a head whose text holds a period gives way to the noun before it.
bool HeadWithPeriod(TermLinker& linker, Token i) {
  if (!HeadsNounPhrase(i) || StartsNounPhrase(i) || !i.Lexical().Has(HAS_PERIOD)) return false;
  Token g = linker.PrevTerm(i);
  if (IsComma(g)) g = linker.PrevTerm(g);
  if (g.Index() == 0 || !InNounPhrase(g) || EndsNounPhrase(g) || !g.CanBe(WC_NOUN) ||
      g.Lexical().Has(HAS_PERIOD)) {
    return false;
  }
  g.Add(PB_NP_HEAD);
  i.Remove(PB_NP_HEAD);
  LinkTo(g, LinksTo(i, i) ? g : HeadOf(linker, i));
  LinkTo(i, g);
  return true;
}

// "of the board and the staff": the last word of a run, before a conjunction that follows the
// run's head, heads its phrase.
bool RunEndBeforeConjunction(TermLinker& linker, Token i) {
  if (i.Index() <= linker.First().Index() || !EndsRun(i) || !EndsNounPhrase(i) ||
      HeadsNounPhrase(i)) {
    return false;
  }
  Token m = HeadOf(linker, i);
  if (!HeadsNounPhrase(m) || !CoordinatingConjunction(linker.NextTerm(m))) return false;
  i.Add(PB_NP_HEAD);
  LinkTo(i, HeadOf(linker, m));
  return true;
}

// "the data base": a head inside its phrase gives way to the later heads before the phrase or
// run ends, a conjunction or a comma, and links to the last of them: in "data base server"
// "data" names "server".
bool HeadGivesWay(TermLinker& linker, Token i) {
  if (!HeadsNounPhrase(i) || EndsNounPhrase(i) || EndsRun(i)) return false;
  bool gaveWay = false;
  for (int k = linker.NextTerm(i).Index(); k < linker.Count(); ++k) {
    Token t = linker.At(k);
    if (CoordinatingConjunction(t) || IsComma(t)) break;
    if (HeadsNounPhrase(t)) {
      i.Remove(PB_NP_HEAD);
      LinkTo(i, t);
      gaveWay = true;
    }
    if (EndsNounPhrase(t) || EndsRun(t)) break;
  }
  return gaveWay;
}

// "Paris Monday": a time word after a name that starts a phrase starts a phrase of its own.
bool SplitTwoNouns(TermLinker& linker, Token i) {
  if (!i.Has(WC2_TIME_WORD) || i.Index() <= linker.First().Index()) return false;
  Token b = i.Before();
  if (!b.CanBe(WC_NOUN) || !IsName(b) || !StartsNounPhrase(b) || EndsNounPhrase(b)) {
    return false;
  }
  b.Add(PB_NP_HEAD | PB_NP_END);
  LinkTo(b, b);
  i.Add(PB_NP_START);
  if (InRun(i)) {
    b.Add(PB_LINK_RUN_END);
    LinkTo(b, HeadOf(linker, i));
    i.Remove(PB_LINK_RUN_END | PB_RELATIVE_LINK);
    LinkTo(i, i);
  }
  return true;
}

// "the files available": in the topic modes an adjective after the head, linked to it, is no
// part of the phrase.
bool AdjectiveAfterHead(TermLinker& linker, Token i) {
  if (!IsTopicMode(linker.Mode()) || !HeadsNounPhrase(i) || EndsNounPhrase(i)) return false;
  Token n = linker.NextTerm(i);
  if (!n.CanBe(WC_ADJECTIVE) || !LinksTo(n, i) || !EndsNounPhrase(n)) return false;
  i.Add(PB_NP_END);
  n.Remove(PB_NP | PB_NP_END);
  if (InRun(i) && !EndsRun(i) && EndsRun(n)) {
    i.Add(PB_LINK_RUN_END);
    n.Remove(PB_LINK_RUN_END | PB_RELATIVE_LINK);
  }
  return true;
}

namespace {

bool WrittenInCapitals(Token t) {
  return t->caseClass == CASE_ALL_CAPITALS;
}

bool TextIsIt(Token t) {
  const char* text = t->text;
  return std::tolower(static_cast<unsigned char>(text[0])) == 'i' &&
         std::tolower(static_cast<unsigned char>(text[1])) == 't' && text[2] == '\0';
}

// "IT department": the phrase of IT and the noun phrase after it are one; a run that ended at
// IT now ends with that phrase.
void JoinPhraseAfterIt(TermLinker& linker, Token i, Token n) {
  if (!EndsNounPhrase(i) || !StartsNounPhrase(n) || !n.CanBe(WC_NOUN)) return;
  i.Remove(PB_NP_END | PB_NP_HEAD);
  n.Remove(PB_NP_START);
  if (!EndsRun(i)) return;
  i.Remove(PB_LINK_RUN_END);
  Token runHead = HeadOf(linker, i);
  for (int k = n.Index(); k < linker.Count(); ++k) {
    Token t = linker.At(k);
    t.Add(PB_RELATIVE_LINK);
    if (EndsNounPhrase(t)) {
      t.Add(PB_LINK_RUN_END);
      LinkTo(t, runHead);
      break;
    }
  }
}

}  // namespace

// "the IT staff": IT in capitals among words that are not is a noun, not the pronoun.
bool CapitalIt(TermLinker& linker, Token i) {
  constexpr std::uint8_t kItLength = 2;
  if (!WrittenInCapitals(i) || i->length != kItLength || !i.CanBe(WC_PRONOUN) || !TextIsIt(i)) {
    return false;
  }
  Token p = linker.PrevTerm(i);
  Token n = linker.NextTerm(i);
  if (!Same(i, linker.First()) && WrittenInCapitals(p)) return false;
  if (!Same(i, linker.Last()) && WrittenInCapitals(n)) return false;
  i.AddClass(kSingularNoun);
  i.RemoveClass(WC_PRONOUN);
  JoinPhraseAfterIt(linker, i, n);
  return true;
}

// "by size or date": a head in a run before a bare conjunction ends the run and its phrase;
// the run words after it leave both.
bool HeadBeforeConjunction(TermLinker& linker, Token i) {
  if (!HeadsNounPhrase(i) || !InRun(i) || EndsNounPhrase(i) || EndsRun(i)) return false;
  Token d = linker.NextTerm(i);
  if (IsComma(d)) d = linker.NextTerm(d);
  if (!InRun(d) || !d.IsOnly(WC_CONJUNCTION) || d.Has(WC2_COORDINATING)) return false;
  i.Add(PB_LINK_RUN_END | PB_NP_END);
  constexpr PhraseBits kRunPhraseMarks =
      PB_NP | PB_NP_HEAD | PB_RELATIVE_LINK | PB_NP_END | PB_LINK_RUN_END;
  for (int k = i.Index() + 1; k <= linker.Last().Index(); ++k) {
    Token t = linker.At(k);
    if (!InRun(t)) break;
    t.Remove(kRunPhraseMarks);
  }
  return true;
}
