// A topic builder over sentences built by hand: tokens with the texts, classes, marks and
// links a test gives them, in an analyzer that is not loaded from files, with a character
// stream over the sentence's text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/sentence_analyzer.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "terms/term_linker.h"
#include "topiceng_runtime/char_stream.h"
#include "topics/topic_builder.h"

namespace tree_test {

struct Word {
  Word(std::string word, WordClass wordClasses = WC_NOUN)
      : text(std::move(word)), classes(wordClasses) {}

  std::string text;
  WordClass classes;
  WordFlags flags{};
  AdviceFlags advice{};
  int phraseHead = 0;
  std::uint8_t caseClass = CASE_LOWER;
  std::string written;  // as the document has it, when it differs from the token's text
};

// A word marked as a pre-modifier or a post-modifier of the candidate.
Word Pre(const std::string& text);
Word Post(const std::string& text);
// A noun of the case class, written in the document as `written` when that is given.
Word Cased(const std::string& text, std::uint8_t caseClass, const std::string& written = "");

class Tree : public ::testing::Test {
 protected:
  Tree();
  ~Tree() override;

  // The words become tokens 1 to n of one sentence, written with a blank between them and
  // placed after the sentences before them in the document.
  void Sentence(const std::vector<Word>& words);
  Token T(int index) { return builder.At(index); }
  TopicNode* Root() { return record.topicRoot; }

  // The tree as text: a node's text, its pre subtree in parentheses and its post subtree in
  // brackets, siblings separated by blanks: "dog(red(big))".
  static std::string Shape(const TopicNode* list);
  // The offset and length of every reference of the node, in list order: "0+11 4+7".
  static std::string Spans(const TopicNode& node);

  SentenceAnalyzer analyzer;
  ModeRecord record;
  EngineSettings settings;
  CharStream stream;
  TermLinker linker{analyzer};
  TopicBuilder builder{analyzer};

 private:
  std::vector<std::string> texts_;
  std::string sentenceText_;
  std::uint32_t documentOffset_ = 0;
};

}  // namespace tree_test
