// A sentence built by hand for the term linker: tokens with the classes and phrase bits that
// the parser would have left, the clause items it would have made, and the engine's mode and
// settings, in an analyzer that is not loaded from files.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "analysis/sentence_analyzer.h"
#include "api/topic_engine.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "terms/term_linker.h"

namespace linker_test {

struct Word {
  std::string text;
  WordClass classes;  // both `wordClass` and `chosenClass`
  PhraseBits phrase{};
  WordClass2 classes2{};
  WordClass3 classes3{};
  std::uint8_t caseClass = CASE_LOWER;
};

// Phrase marks of the words of a noun phrase, a verb group and a run.
inline constexpr PhraseBits kNpFirst = PB_NP_START | PB_NP;
inline constexpr PhraseBits kNpHead = PB_NP | PB_NP_HEAD;
inline constexpr PhraseBits kNpAlone = PB_NP_START | PB_NP | PB_NP_HEAD;
inline constexpr PhraseBits kVerb = PB_VG_START | PB_VG | PB_VG_HEAD;

// Common classes.
inline constexpr WordClass kNoun = WC_NOUN_ENTRY | WC_NOUN_SINGULAR;
inline constexpr WordClass kVerb3sg = WC_VERB_ENTRY | WC_VERB_3SG;

class Linker : public ::testing::Test {
 public:
  Linker();

  // The words become tokens 1 to n of one sentence; the last token is the last word.
  void Sentence(const std::vector<Word>& words);
  // Clause items 0 to n-1 of the sentence: verb, subject, object, complement.
  void Items(const std::vector<ClauseItem>& items);
  void SetMode(int m, int language = TOPIC_LANGUAGE_ENGLISH) {
    mode.mode = m;
    mode.language = language;
  }

  TokenRecord& R(int index) { return analyzer.Record(static_cast<std::uint16_t>(index)); }
  Token T(int index) { return linker.At(index); }
  // The indexes of the tokens that carry every one of the bits.
  std::vector<int> With(PhraseBits bits);
  std::vector<int> With(WordFlags bits);
  // The head link of every token, 1 to n.
  std::vector<int> Heads();

  SentenceAnalyzer analyzer;
  ModeRecord mode;
  EngineSettings settings;
  TermLinker linker{analyzer};

 private:
  std::deque<std::string> texts_;
};

}  // namespace linker_test
