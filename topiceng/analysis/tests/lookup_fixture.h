// The analyzer loaded with the word lookup's small English lexicon, and the views of a token
// that the lookup tests compare: its text, class words and lemma.
#pragma once

#include <string>
#include <vector>

#include "frame_fixture.h"

namespace lookup_test {

struct Looked {
  std::string text;
  WordClass wordClass;
  WordClass2 wordClass2;
  WordFlags wordFlags;
  ScanFlags scanFlags;
  std::string lemma;  // of the first filled lemma slot; the text itself for 0
};

class LookupEngine : public frame_test::Engine {
 public:
  explicit LookupEngine(int mode = 0);
  // The tokens of the first sentence of the text, after the per-sentence preparation.
  std::vector<Looked> First(const std::string& text);
  // Every word token of every sentence, in order.
  std::vector<Looked> Words(const std::string& text);
  Looked View(std::uint16_t token);
};

}  // namespace lookup_test
