// The walks that the passes and the topic passes use to find the phrase, group, clause and
// slot around a token. Every walk moves by word (inserted tokens are passed over) and ends at
// the edge of the sentence at the latest, where it answers index 0.
#include <cstring>

#include "linker_words.h"

using namespace linking;

namespace {

// Back from t over words to the first word that `starts`.
template <class Starts>
Token WalkBackTo(TermLinker& linker, Token t, Starts starts) {
  // The test runs on t itself first, and the first token is tested before the break, so a phrase
  // that opens the sentence is still found.
  for (Token x = t; x.InSentence() && x.Index() >= linker.First().Index(); x = x.Prev()) {
    if (starts(x)) return x;
    if (Same(x, linker.First())) break;
  }
  return linker.At(0);
}

// Forward from t over words to the first word that `ends`.
template <class Ends>
Token WalkForwardTo(TermLinker& linker, Token t, Ends ends) {
  for (Token x = t; x.InSentence(); x = x.Next()) {
    if (ends(x)) return x;
  }
  return linker.At(0);
}

}  // namespace

Token TermLinker::NextWord(Token t) {
  return t.Next();
}

Token TermLinker::PrevWord(Token t) {
  return t.Prev();
}

Token TermLinker::PrevTerm(Token t) {
  // From the last part of a joined word this passes its inner parts too. Entering a joined word
  // from the right stops on its last part.
  Token p = PrevWord(t);
  while (p.Index() > 0 && InnerJoinedPart(p)) p = PrevWord(p);
  return p;
}

// With a joined word at 5, 6 and 7, the step from 4 gives 5, its first part, and the step from 5
// gives 8. PrevTerm from 8 gives 7, so the two are not mirror images.
Token TermLinker::NextTerm(Token t) {
  // A part that follows an inner part continues the same joined word.
  auto continues = [](Token x) {
    return x->chosenClass.Has(WC_JOINED_PART) && InnerJoinedPart(x.Before());
  };
  Token n = NextWord(t);
  while (n.Exists() && continues(n)) n = NextWord(n);
  return n;
}

Token TermLinker::PhraseStart(Token t) {
  // The order decides for a word with several marks: a run inside a noun phrase answers with the
  // run's own edge. PhraseEnd must test in the same order, or start and end could belong to
  // different phrases.
  if (InRun(t)) return WalkBackTo(*this, t, StartsRun);
  if (InNounPhrase(t)) return WalkBackTo(*this, t, StartsNounPhrase);
  if (InVerbGroup(t)) return WalkBackTo(*this, t, StartsVerbGroup);
  return At(0);
}

Token TermLinker::PhraseEnd(Token t) {
  if (InRun(t)) return WalkForwardTo(*this, t, EndsRun);
  if (InNounPhrase(t)) return WalkForwardTo(*this, t, EndsNounPhrase);
  if (InVerbGroup(t)) return WalkForwardTo(*this, t, EndsVerbGroup);
  return At(0);
}

Token TermLinker::NounPhraseStart(Token t) {
  if (!InNounPhrase(t)) return At(0);
  return WalkBackTo(*this, t, StartsNounPhrase);
}

Token TermLinker::VerbGroupStart(Token t) {
  if (!InVerbGroup(t)) return At(0);
  return WalkBackTo(*this, t, StartsVerbGroup);
}

Token TermLinker::NounPhraseHead(Token t) {
  // Looks ahead to the end of the phrase first; a t that stands after the head is served by the
  // second walk, from the phrase start up to t. The forward walk does not ask whether t is in a
  // noun phrase.
  for (Token x = t; x.InSentence(); x = x.Next()) {
    if (HeadsNounPhrase(x)) return x;
    if (EndsNounPhrase(x)) break;
  }
  Token start = NounPhraseStart(t);
  if (start.Index() == 0) return At(0);
  for (Token x = start; x.InSentence() && x.Index() <= t.Index(); x = x.Next()) {
    if (HeadsNounPhrase(x)) return x;
  }
  return At(0);
}

// Unlike NounPhraseHead, both walks stay on noun phrase words and stop where a neighbouring phrase
// begins, so a t outside any noun phrase gives index 0.
Token TermLinker::PhraseHeadOfNounPhrase(Token t) {
  Token last = t;
  for (Token x = t; x.InSentence() && InNounPhrase(x); x = x.Next()) {
    if (!Same(x, t) && StartsNounPhrase(x)) break;
    if (HeadsNounPhrase(x)) return x;
    last = x;
  }
  for (Token x = last; x.InSentence() && InNounPhrase(x); x = x.Prev()) {
    if (HeadsNounPhrase(x)) return x;
    if (StartsNounPhrase(x) || Same(x, First())) break;
  }
  return At(0);
}

Token TermLinker::VerbGroupHead(Token t) {
  for (Token x = t; x.InSentence(); x = x.Next()) {
    // Leaving the group before a head asks for index -1, while running out of sentence gives 0.
    // Callers test for an index above 0 to cover both.
    if (!InVerbGroup(x)) return At(-1);
    if (HeadsVerbGroup(x)) return x;
  }
  return At(0);
}

Token TermLinker::MainVerb(Token t) {
  Token head = VerbGroupHead(t);
  if (head.Index() > 0) return head;
  Token start = VerbGroupStart(t);
  if (start.Index() == 0) return At(0);
  for (Token x = start; x.InSentence(); x = x.Next()) {
    if (HeadsVerbGroup(x)) return x;
    if (EndsVerbGroup(x)) break;
  }
  return At(0);
}

Token TermLinker::ClauseStart(Token t) {
  if (!t.InSentence()) return At(0);
  Token start = t;
  // Only the unbroken stretch around t counts. With clause ids 1 1 2 2 1, the fifth word is its
  // own start, because the walk stops at the fourth.
  for (Token x = t.Prev(); x.Index() > 0 && x->clauseId == t->clauseId; x = x.Prev()) {
    start = x;
    if (Same(x, First())) break;
  }
  return start;
}

Token TermLinker::ClauseEnd(Token t) {
  if (!t.InSentence()) return At(0);
  Token end = t;
  for (Token x = t.Next(); x.InSentence() && x->clauseId == t->clauseId; x = x.Next()) end = x;
  return end;
}

int TermLinker::ClauseItemOf(Token t) {
  Token verb = t;
  // A word that cannot be a verb is represented by the first possible verb in its stretch of the
  // clause.
  if (!t.CanBe(WC_VERB)) {
    verb = At(0);
    Token end = ClauseEnd(t);
    for (Token x = ClauseStart(t); x.InSentence() && x.Index() <= end.Index(); x = x.Next()) {
      if (x.CanBe(WC_VERB)) {
        verb = x;
        break;
      }
    }
  }
  Token head = VerbGroupHead(verb);
  if (head.Index() <= 0) return kNoClauseItem;
  for (int k = 0; k < ItemCount(); ++k) {
    const int v = Item(k).verb;
    // Group heads are compared, not the stored indexes, so an item matches whichever word of the
    // verb group it names. A verb of 0 marks an item without one.
    if (v != 0 && Same(VerbGroupHead(At(v)), head)) return k;
  }
  return kNoClauseItem;
}

Token TermLinker::ClauseSubject(Token t) {
  const int k = ClauseItemOf(t);
  return At(k == kNoClauseItem ? 0 : Item(k).subject);
}

Token TermLinker::ClauseObject(Token t) {
  const int k = ClauseItemOf(t);
  return At(k == kNoClauseItem ? 0 : Item(k).object);
}

bool TermLinker::IsWord(Token t, const char* text) {
  return t.Exists() && std::strcmp(t->text, text) == 0;
}

namespace {

// Moves `mark` from the token a slot names to t, and stores t in the slot.
void MoveSlot(TermLinker& linker, std::int16_t& slot, Token t, PhraseBits mark) {
  // The old mark goes first: when the slot already names t, the reverse order would strip the mark
  // just added.
  linker.At(slot).Remove(mark);
  if (t.InSentence()) {
    t.Add(mark);
  }
  slot = static_cast<std::int16_t>(t.Index());
}

}  // namespace

void TermLinker::SetObject(int item, Token t) {
  MoveSlot(*this, Item(item).object, t, PB_OBJECT);
}

void TermLinker::SetComplement(int item, Token t) {
  MoveSlot(*this, Item(item).complement, t, PB_COMPLEMENT);
}
