// A topic builder over sentences built by hand, for the extraction: tokens with the classes,
// phrase bits, links and advice a test gives them, in an analyzer that is not loaded from
// files. The spans that the extraction hands to the topic tree are recorded with the
// modifier marks they carry at that moment.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/sentence_analyzer.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "terms/term_linker.h"
#include "topics/topic_builder.h"

namespace extraction_test {

struct Word {
  std::string text;
  WordClass classes = WC_NOUN;
  PhraseBits phrase{};
  int phraseHead = 0;
  WordClass2 classes2{};
  AdviceFlags advice{};
  WordFlags flags{};
  MarkupBits markup{};
  std::uint8_t caseClass = CASE_LOWER;
};

// Punctuation of one kind.
Word Mark(const std::string& text, WordClass2 kind);

// A span as the topic tree received it: its three tokens and the modifier marks inside it,
// written as "first head last pre[...] post[...] joined[...]".
struct Span {
  int first = 0;
  int head = 0;
  int last = 0;
  std::vector<int> pre;
  std::vector<int> post;
  std::vector<int> joined;
  std::string Text() const;
};

class Extraction : public ::testing::Test {
 protected:
  Extraction();

  // Opens the builder for a mode; the settings word starts empty.
  void Open(int mode);
  // The words become tokens 1 to n of one sentence, whose last word is the last token that is
  // no mark.
  void Sentence(const std::vector<Word>& words);
  Token T(int index) { return builder.At(index); }
  // The spans received so far, as text.
  std::vector<std::string> Spans() const;

  SentenceAnalyzer analyzer;
  ModeRecord record;
  EngineSettings settings;
  std::int32_t foundWords = 0;
  std::int32_t failedLookups = 0;
  TermLinker linker{analyzer};
  TopicBuilder builder{analyzer};
  std::vector<Span> spans;

 private:
  std::vector<std::string> texts_;
};

}  // namespace extraction_test
