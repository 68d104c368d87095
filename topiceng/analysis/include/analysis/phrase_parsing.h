// The phrase parser as the sentence analyzer drives it. The analyzer builds and frees the
// parser's tables with its own load and unload, has each token's candidate classes prepared
// before the sentence's passes, and hands each sentence to the parser at its place among them.
// The parser's library implements it, so that the analyzer does not depend on the parser.
#pragma once

#include <cstdint>

class PhraseParsing {
 public:
  // Builds the parser's tables; false when that fails.
  virtual bool Load() = 0;
  virtual void Unload() = 0;
  // The token's candidate classes back from its lexicon classes, with the lexical defaults.
  virtual void PrepareToken(std::uint16_t token) = 0;
  // Parses the current sentence; `complete` tells whether its body ends as a sentence does.
  // False, with no token changed, when the parser cannot work on it.
  virtual bool ParseSentence(std::int16_t complete) = 0;

 protected:
  ~PhraseParsing() = default;
};
