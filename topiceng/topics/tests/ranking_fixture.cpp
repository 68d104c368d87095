/*
 * Sets up by hand what a topic builder works on: token records, tree nodes, references and
 * sentence nodes, tied to one analyzer, linker and mode record. The constructor makes these ties;
 * the destructor takes the tree down and puts the tuning slots back. A test makes nodes and hangs
 * them together, adds references to them and chains the references last, because chaining needs
 * the pointers that the earlier calls returned.
 */
#include "ranking_fixture.h"

#include <memory>

namespace ranking_test {

HandTree::HandTree() {
  analyzer.tokens.records = std::make_unique<TokenRecords>();
  analyzer.clauseItems = std::make_unique<std::array<ClauseItem, kClauseItemCount>>();
  analyzer.links.topics = &builder;
  analyzer.links.linker = &linker;
  analyzer.links.mode = &record;
  analyzer.links.settings = &settings;
  linker.Open();
  builder.Open();
}

// The tuning table belongs to the process: every test leaves it as it found it.
HandTree::~HandTree() {
  builder.FreeTree();
  for (std::size_t slot = 0; slot < kTuningSlots; ++slot) {
    TopicTuning::SetSlot(slot, TopicTuning::kInitial[slot]);
  }
}

void HandTree::Sentence(const std::vector<Word>& words) {
  // Sized before the loop because the records keep pointers into these strings, and growing the
  // vector later could move them. Element 0 stays empty, so word i becomes token i + 1.
  tokenTexts_.assign(words.size() + 1, "");
  TokenRecords& records = *analyzer.tokens.records;
  records = TokenRecords{};
  std::uint32_t offset = documentOffset_;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    TokenRecord& r = records[i + 1];
    tokenTexts_[i + 1] = w.text;
    r.text = tokenTexts_[i + 1].c_str();
    r.length = static_cast<std::uint8_t>(w.text.size());
    // "red" and "car" in the first sentence get offsets 0 and 4, and the next sentence starts at
    // 8.
    r.absOffset = offset;
    offset += r.length + 1;
    r.wordClass = w.classes;
    r.chosenClass = w.classes;
    r.wordClass2 = w.classes2;
    r.markup = w.markup;
    r.adviceFlags = w.advice;
    r.clauseId = w.clauseId;
  }
  documentOffset_ = offset;
  // Counts the empty record 0 as well: three words give 4.
  analyzer.tokens.count = static_cast<std::uint16_t>(words.size() + 1);
  analyzer.tokens.first = 1;
  // As the sentence reader leaves it: the last token is the last word, before closing marks.
  std::uint16_t last = static_cast<std::uint16_t>(words.size());
  while (last > 1 && records[last].wordClass.Has(PUNCT)) --last;
  analyzer.tokens.last = last;
}

TopicNode* HandTree::Node(std::uint8_t kind, const std::string& text, std::int16_t weight,
                          std::int16_t count) {
  TopicNode* node = builder.NewNode();
  node->kind = kind;
  // A deque that grows at its end leaves its elements in place, so the text pointers of earlier
  // nodes stay valid.
  node->text = nodeTexts_.emplace_back(text).c_str();
  node->weight = weight;
  node->count = count;
  return node;
}

TopicNode* HandTree::Top(const std::string& text, std::int16_t weight, std::int16_t count) {
  TopicNode* node = Node(NODE_HEAD, text, weight, count);
  TopicNode** end = &record.topicRoot;
  while (*end != nullptr) end = &(*end)->next;
  *end = node;
  return node;
}

static void Append(TopicNode*& list, TopicNode& child) {
  TopicNode** end = &list;
  while (*end != nullptr) end = &(*end)->next;
  *end = &child;
}

void HandTree::AddPre(TopicNode& parent, TopicNode& child) {
  Append(parent.pre, child);
}

void HandTree::AddPost(TopicNode& parent, TopicNode& child) {
  Append(parent.post, child);
}

TermRef* HandTree::Ref(TopicNode& node, std::int32_t offset, std::int16_t length,
                       const std::string& surface) {
  TermRef* ref = builder.NewRef();
  ref->offset = offset;
  ref->length = length;
  ref->variant = &variants_.emplace_back(TermVariant{surface.empty() ? node.text : surface, 1});
  TermRef** end = &node.references;
  while (*end != nullptr) end = &(*end)->nextOfNode;
  *end = ref;
  // In the other modes count is a token index, which an increment would shift to the next word.
  if (IsMergingMode(record.mode)) ++node.count;
  return ref;
}

void HandTree::Chain(const std::vector<TermRef*>& refs) {
  // For {d, r, b} this links d to r and r to b, and back again. Writing k + 1 < size keeps an
  // empty list from wrapping below zero.
  for (std::size_t k = 0; k + 1 < refs.size(); ++k) {
    refs[k]->chain = refs[k + 1];
    refs[k + 1]->backLink = refs[k];
  }
}

SentenceNode* HandTree::AddSentenceNode(SentenceFlags flags, std::int16_t paragraph) {
  SentenceNode& node = builder.sentences.emplace_back();
  node.flags = flags;
  node.paragraph = paragraph;
  node.previous = record.currentSentence;
  if (node.previous != nullptr) {
    node.previous->next = &node;
  } else {
    record.sentenceList = &node;
  }
  record.currentSentence = &node;
  ++record.sentenceNumber;
  return &node;
}

}  // namespace ranking_test
