// Phrase repairs of single words: an ampersand inside a name, a plain word marked as a symbol,
// and an adverb or -ing adjective that joins the short noun phrase after it.
#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

// "AT&T": the ampersand inside a phrase joins two names; the word before it is a head of the
// coordination.
bool AmpersandInPhrase(TermLinker& linker, Token i) {
  if (!i.Has(SF_AMPERSAND) || !InNounPhrase(i) || StartsNounPhrase(i) || EndsNounPhrase(i)) {
    return false;
  }
  i.Modify([](TokenRecord& r) {
    r.chosenClass = WC_CONJUNCTION;
    r.wordClass.Add(WC_CONJUNCTION);
    r.wordClass2 = WC2_COORDINATING;
  });
  Token p = linker.PrevTerm(i);
  p.Add(PB_NP_HEAD | PB_COORDINATED);
  HeadOf(linker, i).Add(PB_COORDINATED);
  return true;
}

// A word of letters only that the scanner marked as a symbol is an ordinary word.
bool PlainSymbolWord(TermLinker&, Token i) {
  if (!i.Lexical().Has(SYMBOL) || !i.Has(CF_WORD) || i.Has(kInnerCharacters)) return false;
  if (!NounOrAdjective(i) && !IsName(i)) return false;
  i.Modify([](TokenRecord& r) {
    r.wordClass.Remove(SYMBOL);
    r.chosenClass.Remove(SYMBOL);
  });
  return true;
}

namespace {

// A noun phrase of one word longer than two characters: "files", not "it".
bool ShortNounPhrase(Token n) {
  constexpr std::uint8_t kShortWord = 2;
  return n.CanBe(WC_NOUN) && StartsNounPhrase(n) && EndsNounPhrase(n) && n->length > kShortWord;
}

// i joins the phrase of n as its first word.
void JoinAsModifier(Token i, Token n) {
  i.Add(PB_NP_START | PB_NP);
  LinkTo(i, n);
  n.Remove(PB_NP_START);
}

}  // namespace

// "only files": an adverb that is also an adjective, outside every phrase, modifies the noun.
bool AdverbBeforeNoun(TermLinker& linker, Token i) {
  if (!i.IsOnly(WC_ADVERB) || !i.Lexical().Has(WC_ADJECTIVE)) return false;
  if (i.Has(PB_NP | PB_VG | PB_RELATIVE_LINK)) return false;
  Token n = linker.NextTerm(i);
  if (!ShortNounPhrase(n)) return false;
  i.AddClass(WC_ADJECTIVE);
  i.RemoveClass(WC_ADVERB);
  JoinAsModifier(i, n);
  return true;
}

// "running water": an -ing word that is also an adjective, and takes no complement, modifies
// the noun.
bool IngBeforeNoun(TermLinker& linker, Token i) {
  if (!i.CanBe(WC_VERB_ING) || !i.Lexical().Has(WC_ADJECTIVE)) return false;
  if (i.Has(kComplementFrames) && !InRun(i)) return false;
  Token n = linker.NextTerm(i);
  if (!ShortNounPhrase(n)) return false;
  i.AddClass(WC_ADJECTIVE);
  i.RemoveClass(kAnyVerbClass);
  JoinAsModifier(i, n);
  return true;
}
