// A sentence built by hand for the term checks and the term features: tokens with the classes,
// phrase bits and marks that the parser and the linker's passes would have left, the clause
// items, and topic nodes of one reference each, in an analyzer that is not loaded from files.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "analysis/sentence_analyzer.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "terms/term_linker.h"
#include "topics/topic_builder.h"

namespace term_test {

struct Word {
  std::string text;
  WordClass classes;  // both `wordClass` and `chosenClass`
  PhraseBits phrase{};
  WordClass2 classes2{};
  WordFlags flags{};
  AdviceFlags advice{};
  std::uint8_t caseClass = CASE_LOWER;
  WordClass3 classes3{};
};

// Phrase marks of the words of a noun phrase and a verb group.
inline constexpr PhraseBits kNpFirst = PB_NP_START | PB_NP;
inline constexpr PhraseBits kNpHead = PB_NP | PB_NP_HEAD | PB_NP_END;
inline constexpr PhraseBits kNpAlone = PB_NP_START | PB_NP | PB_NP_HEAD | PB_NP_END;
inline constexpr PhraseBits kVerb = PB_VG_START | PB_VG | PB_VG_HEAD | PB_VG_END;

// Common classes.
inline constexpr WordClass kNoun = WC_NOUN_ENTRY | WC_NOUN_SINGULAR;
inline constexpr WordClass kPlural = WC_NOUN_ENTRY | WC_NOUN_PLURAL;
inline constexpr WordClass kBareVerb = WC_VERB_ENTRY | WC_VERB_BASE;

class Terms : public ::testing::Test {
 public:
  Terms();
  ~Terms() override;

  // The words become tokens 1 to n of one sentence, all in clause 1; the last token is the
  // last word unless it is punctuation. Token i starts at document offset 10 x i.
  void Sentence(const std::vector<Word>& words);
  // Clause items 0 to n-1 of the sentence.
  void Items(const std::vector<ClauseItem>& items);
  void SetMode(int m) { mode.mode = m; }

  TokenRecord& R(int index) { return analyzer.Record(static_cast<std::uint16_t>(index)); }
  Token T(int index) { return linker.At(index); }

  // A query-mode node of token `index` (its count) with one reference; given back at the end.
  TopicNode* Node(int index, std::uint8_t kind, const std::string& text, TermFlags flags = {},
                  TermFlags2 flags2 = {}, TermFlags3 flags3 = {});
  // A further reference of the node at `offset`, kept in offset order.
  TermRef* AddRef(TopicNode* node, std::int32_t offset, TermFlags flags = {});

  SentenceAnalyzer analyzer;
  ModeRecord mode;
  EngineSettings settings;
  TermLinker linker{analyzer};
  TopicBuilder topics{analyzer};

 private:
  std::deque<std::string> texts_;
  std::vector<TopicNode*> nodes_;
  std::vector<TermRef*> refs_;
};

}  // namespace term_test
