#include "linker_fixture.h"

#include <memory>

namespace linker_test {

Linker::Linker() {
  analyzer.tokens.records = std::make_unique<TokenRecords>();
  analyzer.clauseItems = std::make_unique<std::array<ClauseItem, kClauseItemCount>>();
  analyzer.links.mode = &mode;
  analyzer.links.settings = &settings;
  linker.Open();
}

void Linker::Sentence(const std::vector<Word>& words) {
  *analyzer.tokens.records = TokenRecords{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    TokenRecord& r = R(static_cast<int>(i) + 1);
    texts_.push_back(w.text);
    r.text = texts_.back().c_str();
    r.length = static_cast<std::uint8_t>(w.text.size());
    r.wordClass = w.classes;
    r.chosenClass = w.classes;
    r.wordClass2 = w.classes2;
    r.wordClass3 = w.classes3;
    r.phraseBits = w.phrase;
    r.caseClass = w.caseClass;
    r.clauseId = 1;
  }
  analyzer.tokens.count = static_cast<std::uint16_t>(words.size() + 1);
  analyzer.tokens.first = 1;
  analyzer.tokens.last = static_cast<std::uint16_t>(words.size());
  *analyzer.clauseItems = {};
  analyzer.clauseCount = 0;
}

void Linker::Items(const std::vector<ClauseItem>& items) {
  analyzer.clauseCount = static_cast<std::uint16_t>(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) linker.Item(static_cast<int>(k)) = items[k];
}

std::vector<int> Linker::With(PhraseBits bits) {
  std::vector<int> found;
  for (int i = 1; i < linker.Count(); ++i) {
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
