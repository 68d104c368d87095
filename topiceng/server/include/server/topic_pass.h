// The term linker and the topic builder among the sentence analyzer's passes: the engine owns
// one of each, beside its analyzer, opens them once the analyzer is loaded and hands the
// analyzer their passes.
#pragma once

#include "analysis/topic_passes.h"
#include "terms/term_linker.h"
#include "topics/topic_builder.h"

class TopicPass final : public TopicPasses {
 public:
  explicit TopicPass(SentenceAnalyzer& analyzer) : linker(analyzer), builder(analyzer) {}

  bool SkipSentence() override { return builder.SkipSentence(); }
  void LinkTerms() override { linker.RunPasses(); }
  void MarkSentenceStart() override { builder.MarkSentenceStart(); }
  int AddSentence() override { return builder.AddSentence(); }
  int ExtractTopics() override { return builder.ExtractTopics(); }
  int EmitQuery() override { return builder.EmitQuery(); }
  void ClearExampleStop() override { builder.exampleStop = false; }

  TermLinker linker;
  TopicBuilder builder;
};
