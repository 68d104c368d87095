// A topic builder over a tree built by hand: nodes and references from the builder's pools
// with the texts, weights and flags a test gives them, the sentence list of the document, and
// tokens of one sentence in an analyzer that is not loaded from files.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <list>
#include <string>
#include <vector>

#include "analysis/sentence_analyzer.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "terms/term_linker.h"
#include "topics/topic_builder.h"

namespace ranking_test {

struct Word {
  Word(std::string word, WordClass wordClasses = WC_NOUN_SINGULAR)
      : text(std::move(word)), classes(wordClasses) {}

  std::string text;
  WordClass classes;
  WordClass2 classes2{};
  MarkupBits markup{};
  AdviceFlags advice{};
  std::uint8_t clauseId = 1;
};

class HandTree : public ::testing::Test {
 protected:
  HandTree();
  ~HandTree() override;

  // The words become tokens 1 to n of one sentence, a blank between them, placed after the
  // sentences before them in the document.
  void Sentence(const std::vector<Word>& words);

  // A node of the kind with a text that lives as long as the test. In the query modes `count`
  // is the index of the node's token.
  TopicNode* Node(std::uint8_t kind, const std::string& text, std::int16_t weight = 0,
                  std::int16_t count = 0);
  // A top-level head appended to the tree.
  TopicNode* Top(const std::string& text, std::int16_t weight = 0, std::int16_t count = 0);
  static void AddPre(TopicNode& parent, TopicNode& child);
  static void AddPost(TopicNode& parent, TopicNode& child);
  // An occurrence appended to the node's references (the topic modes count it), with the
  // surface text `surface` (the node's text when empty).
  TermRef* Ref(TopicNode& node, std::int32_t offset, std::int16_t length,
               const std::string& surface = "");
  // Chains the occurrences of one phrase, head first, and sets their back links.
  static void Chain(const std::vector<TermRef*>& refs);

  // A sentence node as the sentence list keeps it.
  SentenceNode* AddSentenceNode(SentenceFlags flags = {}, std::int16_t paragraph = 1);

  SentenceAnalyzer analyzer;
  ModeRecord record;
  EngineSettings settings;
  TermLinker linker{analyzer};
  TopicBuilder builder{analyzer};

 private:
  std::vector<std::string> tokenTexts_;
  std::deque<std::string> nodeTexts_;
  std::list<TermVariant> variants_;
  std::uint32_t documentOffset_ = 0;
};

}  // namespace ranking_test
