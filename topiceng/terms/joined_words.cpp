// Joined words: the tokenizer splits a word such as "e-mail" or "Hewlett-Packard" into parts,
// marking every part and the last one. The linker makes the parts one term again: the last
// part keeps the word's head and end marks, the earlier parts take its classes, and the first
// part carries the phrase and clause openings of the whole word.
#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace {

// A part that hides a preposition of a run rather than a word of the phrase.
bool RunPreposition(Token part) {
  return InRun(part) && part.CanBe(WC_PREPOSITION) && !HeadsNounPhrase(part);
}

// "that", "which" opening a clause.
bool ClauseOpeningPronoun(Token t) {
  return t.CanBe(WC_PRONOUN) && t.Has(WC2_PRONOUN_RELATIVE) && t.Has(PB_CLAUSE_OPEN);
}

// The openings that the first part takes for the whole word, read before the parts change.
struct Openings {
  bool nounPhrase = false;
  bool verbGroup = false;
  bool clause = false;
};

Openings ReadOpenings(TermLinker& linker, Token c, Token d) {
  Openings o;
  bool partStartsPhrase = false;
  bool partStartsGroup = false;
  bool partOpensClause = false;
  bool runPreposition = false;
  for (int k = c.Index(); k <= d.Index(); ++k) {
    Token part = linker.At(k);
    runPreposition |= RunPreposition(part);
    if (k == d.Index()) break;
    partStartsPhrase |= StartsNounPhrase(part);
    partStartsGroup |= StartsVerbGroup(part);
    partOpensClause |= ClauseOpeningPronoun(part);
  }
  o.nounPhrase = !runPreposition && (StartsNounPhrase(d) || (partStartsPhrase && InNounPhrase(d)));
  o.verbGroup = StartsVerbGroup(d) || (partStartsGroup && InVerbGroup(d));
  o.clause = ClauseOpeningPronoun(d) || (partOpensClause && d.Has(WF_RELATIVE_CLAUSE_START));
  return o;
}

// A number keeps its parts as they are: "1-2" is no single word.
bool KeepsParts(Token d) {
  return IsNumber(d) && !d.CanBe(WC_PRONOUN);
}

void LastPartGivesUpOpenings(Token c, Token d) {
  d.Remove(PB_NP_START | PB_VG_START | PB_CLAUSE_OPEN);
  if (c.CanBe(WC_NOUN) && IsName(c) && d->caseClass != CASE_LOWER) d.Add(WC2_NAME);
  if (!InRun(c)) d.Remove(PB_RELATIVE_LINK);
  d.Modify([](TokenRecord& r) {
    r.chosenClass.Add(WC_JOINED_PART);
    r.chosenClass.Remove(WC_JOINED_END);
  });
}

// Every part from d-1 down to c takes the classes of the part after it.
void PartsTakeLastClasses(TermLinker& linker, Token c, Token d) {
  const WordClass2 lastClasses2 = d->wordClass2;
  for (int k = d.Index() - 1; k >= c.Index(); --k) {
    const TokenRecord after = linker.At(k + 1).Record();
    linker.At(k).Modify([&](TokenRecord& r) {
      r.chosenClass = after.chosenClass;
      r.clauseId = after.clauseId;
      r.wordClass3 = after.wordClass3;
      r.phraseBits = after.phraseBits;
      r.phraseBits.Remove(kEndPartOnly);
      r.wordClass2 = lastClasses2;
    });
  }
}

// Clause slots that named a later part name the word's first part (none outside a phrase).
void SlotsMoveToFirstPart(TermLinker& linker, Token c, Token d) {
  Token target = InNounPhrase(c) ? c : linker.At(0);
  auto inside = [&](int slot) { return slot > c.Index() && slot <= d.Index(); };
  for (int k = 0; k < linker.ItemCount(); ++k) {
    if (inside(linker.Item(k).object)) linker.SetObject(k, target);
    if (inside(linker.Item(k).complement)) linker.SetComplement(k, target);
  }
}

}  // namespace

void MergeJoinedParts(TermLinker& linker, Token c, Token d) {
  const Openings openings = ReadOpenings(linker, c, d);
  const bool keepsParts = KeepsParts(d);
  LastPartGivesUpOpenings(c, d);
  if (!keepsParts) PartsTakeLastClasses(linker, c, d);
  if (openings.nounPhrase) c.Add(PB_NP_START);
  if (openings.verbGroup) c.Add(PB_VG_START);
  if (openings.clause) c.Add(PB_CLAUSE_OPEN);
  d.Modify([](TokenRecord& r) { r.chosenClass.Add(WC_JOINED_END); });
  if (!keepsParts && EndsNounPhrase(d) && !HeadsNounPhrase(d)) d.Add(PB_NP_HEAD);
  SlotsMoveToFirstPart(linker, c, d);
}

void MergeJoinedWords(TermLinker& linker) {
  const int first = linker.First().Index();
  for (int end = linker.Last().Index(); end > first; --end) {
    Token d = linker.At(end);
    if (!JoinedEnd(d)) continue;
    int start = end;
    while (InnerJoinedPart(linker.At(start - 1))) {
      if (start - 1 < first) return;
      --start;
    }
    if (start == end) continue;
    MergeJoinedParts(linker, linker.At(start), d);
    end = start;
  }
}
