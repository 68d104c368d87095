/*
 * Fills an analyzer's token records straight from a test's word list, so that a parser pass can
 * run on a sentence whose readings the test has fixed. The constructor allocates the analyzer's
 * tables, ties the built-in words to cache slots and then loads the parser; Sentence later gives a
 * token such a slot when its text matches. Word i of the list, counted from 0, becomes token i +
 * 1, and token 0 stays blank. The records point into texts owned by the fixture, so they last
 * until the next Sentence.
 */
#include "parser_fixture.h"

#include <memory>

#include "parser/clause_rules.h"

namespace parser_test {

namespace {

// The pool offset that stands for built-in word k; the cache entry k holds it.
std::uint32_t BuiltinOffset(std::size_t k) {
  return static_cast<std::uint32_t>(1000 + k);
}

// Slot 0 means the text is no built-in word, so the search begins at 1.
std::uint16_t BuiltinSlot(const std::string& text) {
  for (std::size_t k = 1; k <= kBuiltinWordCount; ++k) {
    if (text == kBuiltinWordTexts[k]) return static_cast<std::uint16_t>(k);
  }
  return 0;
}

}  // namespace

Word Mark(const std::string& text, WordClass2 kind) {
  return Word{text, PUNCT, kind};
}

Word Verb(const std::string& text, WordClass classes, WordClass3 frames) {
  Word w{text, classes};
  w.classes3 = frames;
  return w;
}

ClauseParser::ClauseParser() {
  parser.clauseStack = parser.clauseStackBlock.get();
  ResetClauseStack(parser);
}

void ClauseParser::OneClause(const std::vector<Word>& words) {
  Sentence(words);
  parser.clauseStart = 1;
  parser.clauseNumber = 1;
}

Parser::Parser() {
  analyzer.tokens.records = std::make_unique<TokenRecords>();
  analyzer.clauseItems = std::make_unique<std::array<ClauseItem, kClauseItemCount>>();
  analyzer.cacheEntries = std::make_unique<WordCacheEntry[]>(kCacheSlots);
  for (std::size_t k = 1; k <= kBuiltinWordCount; ++k) {
    analyzer.builtinWords[k] = BuiltinOffset(k);
    analyzer.cacheEntries[k].wordOffset = BuiltinOffset(k);
  }
  EXPECT_TRUE(parser.Load());
}

void Parser::Sentence(const std::vector<Word>& words) {
  texts.assign(words.size() + 1, "");
  TokenRecords& records = *analyzer.tokens.records;
  records = TokenRecords{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    TokenRecord& r = records[i + 1];
    texts[i + 1] = w.text;
    r.text = texts[i + 1].c_str();
    r.wordClass = w.classes;
    // Both fields start alike; a test that narrows chosenClass still has the full set in wordClass
    // to restore from.
    r.chosenClass = w.classes;
    r.wordClass2 = w.classes2;
    r.wordClass3 = w.classes3;
    r.phraseBits = w.phrase;
    r.caseClass = w.caseClass;
    r.cacheIndex = BuiltinSlot(w.text);
  }
  analyzer.tokens.count = static_cast<std::uint16_t>(words.size() + 1);
  analyzer.tokens.first = 1;
  // As the sentence reader leaves it: the last token is the last word, before any closing
  // marks.
  std::uint16_t last = static_cast<std::uint16_t>(words.size());
  while (last > 1 && records[last].wordClass.Has(PUNCT)) --last;
  analyzer.tokens.last = last;
  // Just the count goes back; old items keep their fields until a test blanks them.
  analyzer.clauseCount = 0;
}

std::vector<int> Parser::With(PhraseBits bits) {
  std::vector<int> found;
  for (int i = 1; i < parser.Count(); ++i) {
    if (T(i)->phraseBits.HasAll(bits)) found.push_back(i);
  }
  return found;
}

std::vector<int> Parser::Hidden() {
  std::vector<int> found;
  for (int i = 1; i < parser.Count(); ++i) {
    if (T(i).IsHidden()) found.push_back(i);
  }
  return found;
}

}  // namespace parser_test
