// The term dictionary of a document: a ternary search tree over the base forms of its terms.
// Each tree node holds one character; the equal link leads to the next character of the same
// text, the lower and higher links to texts whose character at this place is smaller or
// larger. The node of the terminating zero holds the text's entry:
//
//   base form | surface variants (in order of first appearance) | first head | counters
//
// so that a base form is found, or added, in one pass over its characters.
#include <new>

#include "server/mode_record.h"
#include "topics/topic_builder.h"

namespace {

// A chain of one node per character of `text` from `from` on, ending in the zero node with a
// new entry; built apart from the tree so that a failed allocation leaves the tree as it was.
std::unique_ptr<DictionaryNode> NewChain(const std::string& text, std::size_t from) {
  auto chain = std::make_unique<DictionaryNode>();
  chain->entry = std::make_unique<TermEntry>();
  chain->entry->baseForm = text;
  for (std::size_t k = text.size(); k > from; --k) {
    auto node = std::make_unique<DictionaryNode>();
    node->character = text[k - 1];
    node->equal = std::move(chain);
    chain = std::move(node);
  }
  return chain;
}

// One more occurrence of the entry as a node of this kind; the first head made for the entry
// is the node every later head of the same term merges into.
void CountOccurrence(TermEntry& entry, TopicNode& node) {
  if (node.kind == NODE_HEAD) {
    entry.headCount = Add16(entry.headCount, 1);
    if (entry.firstHead == nullptr) entry.firstHead = &node;
  } else if (node.kind == NODE_PRE) {
    entry.preCount = Add16(entry.preCount, 1);
  } else {
    entry.otherCount = Add16(entry.otherCount, 1);
  }
}

// Characters compare as bytes.
int Byte(char c) {
  return static_cast<unsigned char>(c);
}

// Destroys a tree without recursion. Each turn either lifts the lower or equal child above
// the top node (which becomes the child's higher child) or destroys a top node that has only
// a higher child left. A lifted node stays on the chain of higher links from the top until it
// is destroyed, so this ends after at most as many lifts as there are nodes, and every node is
// destroyed without children.
void Dismantle(std::unique_ptr<DictionaryNode> root) {
  while (root != nullptr) {
    std::unique_ptr<DictionaryNode>* side = nullptr;
    if (root->lower != nullptr)
      side = &root->lower;
    else if (root->equal != nullptr)
      side = &root->equal;
    if (side != nullptr) {
      std::unique_ptr<DictionaryNode> lifted = std::move(*side);
      *side = std::move(lifted->higher);
      lifted->higher = std::move(root);
      root = std::move(lifted);
    } else {
      std::unique_ptr<DictionaryNode> next = std::move(root->higher);
      root = std::move(next);
    }
  }
}

}  // namespace

DictionaryNode::~DictionaryNode() {
  Dismantle(std::move(lower));
  Dismantle(std::move(equal));
  Dismantle(std::move(higher));
}

TermEntry* TopicBuilder::LookupTerm(TopicNode& node, const std::string& base, std::int16_t) {
  try {
    // The walk includes the terminating zero, which `c_str` supplies past the last character.
    const char* text = base.c_str();
    std::unique_ptr<DictionaryNode>* link = &dictionary;
    std::size_t at = 0;
    while (*link != nullptr) {
      DictionaryNode& here = **link;
      const int c = Byte(text[at]);
      if (c < Byte(here.character)) {
        link = &here.lower;
      } else if (c > Byte(here.character)) {
        link = &here.higher;
      } else if (c != 0) {
        link = &here.equal;
        ++at;
      } else {
        if (here.entry == nullptr) {
          here.entry = std::make_unique<TermEntry>();
          here.entry->baseForm = base;
        }
        CountOccurrence(*here.entry, node);
        return here.entry.get();
      }
    }
    std::unique_ptr<DictionaryNode> chain = NewChain(base, at);
    DictionaryNode* zero = chain.get();
    while (zero->equal != nullptr) zero = zero->equal.get();
    *link = std::move(chain);
    Record().dictionaryRoot = dictionary.get();
    CountOccurrence(*zero->entry, node);
    return zero->entry.get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

TermVariant* TopicBuilder::AddVariant(TopicNode& node, const std::string& surface) {
  if (node.term == nullptr) return nullptr;
  for (TermVariant& variant : node.term->variants) {
    if (variant.text == surface) {
      variant.count = Add16(variant.count, 1);
      return &variant;
    }
  }
  try {
    node.term->variants.push_back(TermVariant{surface, 1});
    return &node.term->variants.back();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
