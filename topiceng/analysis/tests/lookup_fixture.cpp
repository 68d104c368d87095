/*
 * Loads an engine in a chosen mode and turns token records into plain views for comparison. First
 * reads one sentence and prepares its tokens, while Words walks the whole text without that
 * preparation.
 */
#include "lookup_fixture.h"

namespace lookup_test {

LookupEngine::LookupEngine(int modeValue) {
  mode.mode = modeValue;
  mode.language = 0;
  // A fatal assertion cannot be used in a constructor, so a failed load is recorded and
  // construction goes on.
  EXPECT_EQ(Load(), LOAD_OK);
}

Looked LookupEngine::View(std::uint16_t token) {
  const TokenRecord& r = analyzer.Record(token);
  Looked looked{r.text, r.wordClass, r.wordClass2, r.wordFlags, r.scanFlags, r.text};
  for (std::uint32_t reference : r.lemmaRefs) {
    if (reference == 0) continue;
    looked.lemma = ruleBase.LemmaText(analyzer.At(token), reference);
    break;
  }
  return looked;
}

std::vector<Looked> LookupEngine::First(const std::string& text) {
  Start(text);
  std::vector<Looked> tokens;
  if (ReadNext() == SCAN_TEXT_END && analyzer.tokens.count <= 1) return tokens;
  analyzer.PrepareTokens();
  for (std::uint16_t i = 1; i < analyzer.tokens.count; ++i) tokens.push_back(View(i));
  return tokens;
}

std::vector<Looked> LookupEngine::Words(const std::string& text) {
  Start(text);
  std::vector<Looked> words;
  for (int n = 0; n < 100000; ++n) {
    const int r = ReadNext();
    // Tokens are collected before the end test, since the last read may deliver some.
    for (std::uint16_t i = 1; i < analyzer.tokens.count; ++i) {
      if (analyzer.Record(i).charFlags.Has(CF_WORD)) words.push_back(View(i));
    }
    if (r == SCAN_TEXT_END) break;
  }
  return words;
}

}  // namespace lookup_test
