// A sentence built by hand for the parser: tokens with the classes, phrase bits and built-in
// words a test gives them, in an analyzer that is not loaded from files.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/builtin_words.h"
#include "analysis/sentence_analyzer.h"
#include "parser/phrase_parser.h"

namespace parser_test {

struct Word {
  std::string text;
  WordClass classes;
  WordClass2 classes2{};
  PhraseBits phrase{};
  std::uint8_t caseClass = CASE_LOWER;
  WordClass3 classes3{};
};

// Punctuation of one kind.
Word Mark(const std::string& text, WordClass2 kind);

class Parser : public ::testing::Test {
 protected:
  Parser();

  // The words become tokens 1 to n of one sentence, whose last token is its last word; a word
  // whose text is a built-in word is that word for the parser.
  void Sentence(const std::vector<Word>& words);
  Token T(int index) { return parser.At(index); }
  // The indexes of the tokens that carry the bits.
  std::vector<int> With(PhraseBits bits);
  std::vector<int> Hidden();

  SentenceAnalyzer analyzer;
  PhraseParser parser{analyzer, nullptr};
  std::vector<std::string> texts;
};

// A parser with its clause stack ready, for the rules that open, close and attach clauses.
class ClauseParser : public Parser {
 protected:
  ClauseParser();
  // The words as one sentence that is one clause, from its first token.
  void OneClause(const std::vector<Word>& words);
};

// A verb with its frames.
Word Verb(const std::string& text, WordClass classes, WordClass3 frames = {});

}  // namespace parser_test
