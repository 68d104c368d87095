// The references of the tree's nodes: put in document order, and counted by their flags for
// the ranking and the choice of display texts.
#include <algorithm>
#include <vector>

#include "topics/topic_builder.h"

void TopicBuilder::SortReferences(TopicNode* list) {
  std::vector<TermRef*> refs;
  for (TopicNode* node = list; node != nullptr; node = node->next) {
    if (node->references != nullptr && node->references->nextOfNode != nullptr) {
      refs.clear();
      for (TermRef* ref = node->references; ref != nullptr; ref = ref->nextOfNode) {
        refs.push_back(ref);
      }
      // Equal offsets keep no defined order.
      std::sort(refs.begin(), refs.end(),
                [](const TermRef* a, const TermRef* b) { return a->offset < b->offset; });
      for (std::size_t k = 0; k + 1 < refs.size(); ++k) refs[k]->nextOfNode = refs[k + 1];
      refs.back()->nextOfNode = nullptr;
      node->references = refs.front();
    }
    SortReferences(node->pre);
    SortReferences(node->post);
  }
}

namespace {

// The flag word `which` of a reference: 0 flags, 1 flags2, 2 flags3; 0 for any other.
std::uint32_t FlagWordOf(const TermRef& ref, int which) {
  switch (which) {
    case 0:
      return ref.flags.Bits();
    case 1:
      return ref.flags2.Bits();
    case 2:
      return ref.flags3.Bits();
    default:
      return 0;
  }
}

}  // namespace

std::int16_t TopicBuilder::ReferencePercent(const TopicNode& node, std::uint32_t mask, int which) {
  if (node.count <= 0) return 0;
  std::int32_t hits = 0;
  for (const TermRef* ref = node.references; ref != nullptr; ref = ref->nextOfNode) {
    if ((FlagWordOf(*ref, which) & mask) != 0) ++hits;
  }
  return Saturate16(100 * hits / node.count);
}

TermRef* TopicBuilder::FirstReferenceWith(const TopicNode& node, TermFlags mask) {
  for (TermRef* ref = node.references; ref != nullptr; ref = ref->nextOfNode) {
    if (ref->flags.Has(mask)) return ref;
  }
  return nullptr;
}
