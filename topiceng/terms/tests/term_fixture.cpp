/*
 * Builds the sentences, nodes and references the term tests run on. The constructor wires the
 * analyzer's links to the fixture's own members and opens the linker and topics. Sentence then
 * lays out the tokens, and Node reads offset and length from them, so it has to come second.
 * Whatever is drawn from topics is recorded and returned on destruction.
 */
#include "term_fixture.h"

#include <memory>

#include "sentence_fill.h"

namespace term_test {

Terms::Terms() {
  analyzer.tokens.records = std::make_unique<TokenRecords>();
  analyzer.clauseItems = std::make_unique<std::array<ClauseItem, kClauseItemCount>>();
  analyzer.links.mode = &mode;
  analyzer.links.settings = &settings;
  analyzer.links.linker = &linker;
  analyzer.links.topics = &topics;
  linker.Open();
  topics.Open();
}

Terms::~Terms() {
  mode.topicRoot = nullptr;
  // Returned from the fixture's own list, since merging moves references from node to node.
  for (TermRef* ref : refs_) topics.ReturnRef(ref);
  for (TopicNode* node : nodes_) {
    // Pieces moved between nodes are given back once, by whichever node holds them last.
    for (TermPiece* piece = node->pieces; piece != nullptr;) {
      TermPiece* next = piece->next;
      topics.ReturnPiece(piece);
      piece = next;
    }
    node->pieces = nullptr;
    topics.ReturnNode(node);
  }
}

void Terms::Sentence(const std::vector<Word>& words) {
  term_fixture::FillSentence(analyzer, texts_, words, [](TokenRecord& r, const Word& w, int index) {
    r.wordFlags = w.flags;
    r.adviceFlags = w.advice;
    r.absOffset = static_cast<std::uint32_t>(10 * index);
  });
  // Trailing punctuation falls outside the sentence, but token 1 always stays.
  std::uint16_t last = analyzer.tokens.last;
  while (last > 1 && R(last).chosenClass.Has(PUNCT)) --last;
  analyzer.tokens.last = last;
}

void Terms::Items(const std::vector<ClauseItem>& items) {
  term_fixture::FillItems(analyzer, linker, items);
}

TopicNode* Terms::Node(int index, std::uint8_t kind, const std::string& text, TermFlags flags,
                       TermFlags2 flags2, TermFlags3 flags3) {
  TopicNode* node = topics.NewNode();
  TermRef* ref = topics.NewRef();
  EXPECT_NE(node, nullptr);
  EXPECT_NE(ref, nullptr);
  nodes_.push_back(node);
  refs_.push_back(ref);
  node->SetOwnText(text);
  node->kind = kind;
  // A default only; tests that need a reference count overwrite it.
  node->count = static_cast<std::int16_t>(index);
  ref->offset = static_cast<std::int32_t>(R(index).absOffset);
  ref->length = R(index).length;
  ref->flags = flags;
  ref->flags2 = flags2;
  ref->flags3 = flags3;
  node->references = ref;
  return node;
}

TermRef* Terms::AddRef(TopicNode* node, std::int32_t offset, TermFlags flags) {
  TermRef* ref = topics.NewRef();
  EXPECT_NE(ref, nullptr);
  refs_.push_back(ref);
  ref->offset = offset;
  ref->flags = flags;
  // Walking the links themselves lets the front of the list need no special case. An equal offset
  // goes behind those already there.
  TermRef** at = &node->references;
  while (*at != nullptr && (*at)->offset <= offset) at = &(*at)->nextOfNode;
  ref->nextOfNode = *at;
  *at = ref;
  return ref;
}

}  // namespace term_test
