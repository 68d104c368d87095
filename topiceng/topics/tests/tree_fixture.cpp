/*
 * Sets up an analyzer with just the parts a topic builder needs and feeds it sentences made by
 * hand. Each Sentence call replaces the tokens and the stream's text, while the document offset
 * and the sentence number run on, so sentences have to be given in document order. The resulting
 * tree can then be compared as text through Shape and Spans.
 */
#include "tree_fixture.h"

#include <memory>

namespace tree_test {

Word Pre(const std::string& text) {
  Word w{text, WC_ADJECTIVE};
  w.flags = WF_PRE_MODIFIER;
  return w;
}

Word Post(const std::string& text) {
  Word w{text, WC_NOUN};
  w.flags = WF_POST_MODIFIER;
  return w;
}

Word Cased(const std::string& text, std::uint8_t caseClass, const std::string& written) {
  Word w{text};
  w.caseClass = caseClass;
  w.written = written;
  return w;
}

Tree::Tree() {
  analyzer.tokens.records = std::make_unique<TokenRecords>();
  analyzer.clauseItems = std::make_unique<std::array<ClauseItem, kClauseItemCount>>();
  analyzer.links.stream = &stream;
  analyzer.links.topics = &builder;
  analyzer.links.linker = &linker;
  analyzer.links.mode = &record;
  analyzer.links.settings = &settings;
  // Linker and builder know only the analyzer, so its links have to be set before they are opened.
  linker.Open();
  builder.Open();
}

Tree::~Tree() {
  builder.FreeTree();
}

void Tree::Sentence(const std::vector<Word>& words) {
  // Sized once, with an entry for the unused record 0: the records keep pointers into these
  // strings, which growing the vector could move.
  texts_.assign(words.size() + 1, "");
  sentenceText_.clear();
  TokenRecords& records = *analyzer.tokens.records;
  records = TokenRecords{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    if (!sentenceText_.empty()) sentenceText_ += ' ';
    TokenRecord& r = records[i + 1];
    texts_[i + 1] = w.text;
    r.text = texts_[i + 1].c_str();
    r.length = static_cast<std::uint8_t>(w.text.size());
    // Offsets count from 0 in the document, positions from 1 in the sentence. After a first
    // sentence "Dogs bark" the next one starts at offset 10, and the second word of "He barks"
    // gets offset 13 and position 4.
    r.absOffset = documentOffset_ + static_cast<std::uint32_t>(sentenceText_.size());
    r.textPos = static_cast<std::uint32_t>(sentenceText_.size()) + 1;
    sentenceText_ += w.written.empty() ? w.text : w.written;
    r.wordClass = w.classes;
    r.chosenClass = w.classes;
    r.wordFlags = w.flags;
    r.adviceFlags = w.advice;
    r.phraseHead = static_cast<std::uint8_t>(w.phraseHead);
    r.caseClass = w.caseClass;
    r.adviceIndex = kNoAdvice;
  }
  documentOffset_ += static_cast<std::uint32_t>(sentenceText_.size()) + 1;
  analyzer.tokens.count = static_cast<std::uint16_t>(words.size() + 1);
  analyzer.tokens.first = 1;
  analyzer.tokens.last = static_cast<std::uint16_t>(words.size());
  ++record.sentenceNumber;

  stream.OwnSource().UseBuffer(sentenceText_.c_str());
  stream.StartSentence();
  while (stream.Get() >= 0) {
  }
}

// Calls itself for the pre and post lists, and gives an empty string for an empty list.
std::string Tree::Shape(const TopicNode* list) {
  std::string shape;
  for (const TopicNode* node = list; node != nullptr; node = node->next) {
    if (!shape.empty()) shape += ' ';
    shape += node->text != nullptr ? node->text : "?";
    if (node->pre != nullptr) shape += "(" + Shape(node->pre) + ")";
    if (node->post != nullptr) shape += "[" + Shape(node->post) + "]";
  }
  return shape;
}

std::string Tree::Spans(const TopicNode& node) {
  std::string spans;
  for (const TermRef* ref = node.references; ref != nullptr; ref = ref->nextOfNode) {
    if (!spans.empty()) spans += ' ';
    spans += std::to_string(ref->offset) + "+" + std::to_string(ref->length);
  }
  return spans;
}

}  // namespace tree_test
