/*
 * Builds the analyzer state that the linker tests start from, with the mode and settings owned by
 * the fixture, and gathers marks and head links by token index for comparison.
 */
#include "linker_fixture.h"

#include <memory>

#include "sentence_fill.h"

namespace linker_test {

Linker::Linker() {
  analyzer.tokens.records = std::make_unique<TokenRecords>();
  analyzer.clauseItems = std::make_unique<std::array<ClauseItem, kClauseItemCount>>();
  analyzer.links.mode = &mode;
  analyzer.links.settings = &settings;
  // Open copies the links and the clause item pointer, so it must follow the lines above.
  linker.Open();
}

void Linker::Sentence(const std::vector<Word>& words) {
  term_fixture::FillSentence(analyzer, texts_, words, [](TokenRecord&, const Word&, int) {});
}

void Linker::Items(const std::vector<ClauseItem>& items) {
  term_fixture::FillItems(analyzer, linker, items);
}

std::vector<int> Linker::With(PhraseBits bits) {
  std::vector<int> found;
  for (int i = 1; i < linker.Count(); ++i) {
    // HasAll asks for the whole mask, so a token with only some of the bits is left out.
    if (R(i).phraseBits.HasAll(bits)) found.push_back(i);
  }
  return found;
}

std::vector<int> Linker::With(WordFlags bits) {
  std::vector<int> found;
  for (int i = 1; i < linker.Count(); ++i) {
    if (R(i).wordFlags.HasAll(bits)) found.push_back(i);
  }
  return found;
}

std::vector<int> Linker::Heads() {
  std::vector<int> heads;
  for (int i = 1; i < linker.Count(); ++i) heads.push_back(R(i).phraseHead);
  return heads;
}

}  // namespace linker_test
