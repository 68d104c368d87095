// The part of a hand-built sentence that the linker's and the term checks' fixtures share: the
// words become tokens 1 to n of one sentence in clause 1, and the clause items are stored where
// the parser leaves them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "analysis/sentence_analyzer.h"
#include "terms/term_linker.h"

namespace term_fixture {

// Clears the token array and the clause items and fills one token per word: its text (kept
// alive in `texts`), its classes as both `wordClass` and `chosenClass`, its second and third
// class words, phrase marks and case. `more(record, word, index)` fills what a fixture adds. The
// last token is the last word; a fixture may move it.
template <class Word, class More>
void FillSentence(SentenceAnalyzer& analyzer, std::deque<std::string>& texts,
                  const std::vector<Word>& words, More more) {
  *analyzer.tokens.records = TokenRecords{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    const auto index = static_cast<std::uint16_t>(i + 1);
    TokenRecord& r = analyzer.Record(index);
    texts.push_back(w.text);
    r.text = texts.back().c_str();
    r.length = static_cast<std::uint8_t>(w.text.size());
    r.wordClass = w.classes;
    r.chosenClass = w.classes;
    r.wordClass2 = w.classes2;
    r.wordClass3 = w.classes3;
    r.phraseBits = w.phrase;
    r.caseClass = w.caseClass;
    r.clauseId = 1;
    more(r, w, index);
  }
  analyzer.tokens.count = static_cast<std::uint16_t>(words.size() + 1);
  analyzer.tokens.first = 1;
  analyzer.tokens.last = static_cast<std::uint16_t>(words.size());
  *analyzer.clauseItems = {};
  analyzer.clauseCount = 0;
}

// Clause items 0 to n-1 of the sentence.
inline void FillItems(SentenceAnalyzer& analyzer, TermLinker& linker,
                      const std::vector<ClauseItem>& items) {
  analyzer.clauseCount = static_cast<std::uint16_t>(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) linker.Item(static_cast<int>(k)) = items[k];
}

}  // namespace term_fixture
