// The phrase parser among the sentence analyzer's passes: the engine owns one, beside its
// analyzer, and hands it to the analyzer, which loads it, prepares each token's classes with it
// and gives it every sentence to parse.
#pragma once

#include <cstdint>

#include "analysis/phrase_parsing.h"
#include "parser/disambiguation.h"
#include "parser/phrase_parser.h"

class ParserPass final : public PhraseParsing {
 public:
  ParserPass(SentenceAnalyzer& analyzer, TermLinker* linker) : parser(analyzer, linker) {}

  bool Load() override { return parser.Load(); }
  void Unload() override { parser.Unload(); }
  void PrepareToken(std::uint16_t token) override { RestoreToken(parser, parser.At(token)); }
  bool ParseSentence(std::int16_t complete) override { return parser.ParseSentence(complete); }

  PhraseParser parser;
};
