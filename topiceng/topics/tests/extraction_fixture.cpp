/*
 * Feeds hand-written sentences to the analyzer and records the candidates that come out, in place
 * of building a topic tree. The constructor wires the parts together and sets a sink on the
 * builder; Open then picks the mode, Sentence fills the token records, and Spans gives the
 * recorded candidates as text.
 */
#include "extraction_fixture.h"

#include <memory>
#include <sstream>

#include "topics/topic_tree.h"

namespace extraction_test {

namespace {

std::string List(const char* name, const std::vector<int>& tokens) {
  std::ostringstream out;
  out << name << '[';
  for (std::size_t i = 0; i < tokens.size(); ++i) out << (i == 0 ? "" : " ") << tokens[i];
  out << ']';
  return out.str();
}

}  // namespace

Word Mark(const std::string& text, WordClass2 kind) {
  Word w{text, PUNCT};
  w.classes2 = kind;
  return w;
}

// For example "1 3 3 pre[1 2]": first, head and last token, then the modifier lists that are not
// empty.
std::string Span::Text() const {
  std::ostringstream out;
  out << first << ' ' << head << ' ' << last;
  if (!pre.empty()) out << ' ' << List("pre", pre);
  if (!post.empty()) out << ' ' << List("post", post);
  if (!joined.empty()) out << ' ' << List("joined", joined);
  return out.str();
}

Extraction::Extraction() {
  analyzer.tokens.records = std::make_unique<TokenRecords>();
  analyzer.clauseItems = std::make_unique<std::array<ClauseItem, kClauseItemCount>>();
  analyzer.links.mode = &record;
  analyzer.links.settings = &settings;
  analyzer.links.linker = &linker;
  analyzer.links.topics = &builder;
  analyzer.links.foundWords = &foundWords;
  analyzer.links.failedLookups = &failedLookups;
  linker.Open();
  builder.Open();
  builder.candidateSink = [this](std::int16_t first, std::int16_t head, std::int16_t last) {
    Span span{first, head, last, {}, {}, {}};
    // Widens the range to take in a head outside it: first 4, head 2, last 5 scans 2 to 5.
    const int low = first < head ? first : head;
    const int high = last > head ? last : head;
    for (int i = low; i <= high; ++i) {
      const Token t = builder.At(i);
      if (t.Has(WF_PRE_MODIFIER)) span.pre.push_back(i);
      if (t.Has(WF_POST_MODIFIER)) span.post.push_back(i);
      if (t.Has(WF_JOINED_POST)) span.joined.push_back(i);
    }
    spans.push_back(span);
    return 0;
  };
}

void Extraction::Open(int mode) {
  record = ModeRecord{};
  // Settings are reset below, so a test must change them after Open.
  record.mode = mode;
  settings = EngineSettings{};
}

void Extraction::Sentence(const std::vector<Word>& words) {
  // Sized before the loop because the records point into these strings; growing it later could
  // leave them dangling. Entry 0 is unused, as tokens count from 1.
  texts_.assign(words.size() + 1, "");
  TokenRecords& records = *analyzer.tokens.records;
  records = TokenRecords{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    TokenRecord& r = records[i + 1];
    texts_[i + 1] = w.text;
    r.text = texts_[i + 1].c_str();
    r.length = static_cast<std::uint8_t>(w.text.size());
    r.wordClass = w.classes;
    r.chosenClass = w.classes;
    r.wordClass2 = w.classes2;
    r.phraseBits = w.phrase;
    r.phraseHead = static_cast<std::uint8_t>(w.phraseHead);
    r.adviceFlags = w.advice;
    r.wordFlags = w.flags;
    r.markup = w.markup;
    r.caseClass = w.caseClass;
    r.adviceIndex = kNoAdvice;
    r.absOffset = static_cast<std::uint32_t>(100 + i);
  }
  analyzer.tokens.count = static_cast<std::uint16_t>(words.size() + 1);
  analyzer.tokens.first = 1;
  // Trailing punctuation is left out: "dog ." gives last 1, though count is 3.
  std::uint16_t last = static_cast<std::uint16_t>(words.size());
  while (last > 1 && records[last].wordClass.Has(PUNCT)) --last;
  analyzer.tokens.last = last;
  analyzer.clauseCount = 0;
  spans.clear();
}

std::vector<std::string> Extraction::Spans() const {
  std::vector<std::string> out;
  for (const Span& s : spans) out.push_back(s.Text());
  return out;
}

}  // namespace extraction_test
