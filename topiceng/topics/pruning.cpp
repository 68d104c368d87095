// The cut-off at the target number of topics and the pruning of the topic tree: nodes below a
// threshold are marked removed (weight -1, their occurrences length -1) and then taken out.
// A pre-modifier that goes hands its post-modifiers up to the node above it, so "the big red
// dog of the king" without "red" still knows "of the king".
#include <cstdint>
#include <map>
#include <new>

#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topics/topic_builder.h"

namespace {

bool IsPostModifier(const TopicNode& node) {
  return node.kind == NODE_POST || node.kind == NODE_JOINED_POST;
}

bool IsRemoved(const TermRef& ref) {
  return ref.length == kRemovedLength;
}

template <class Visit>
void ForEachNode(TopicNode* list, Visit&& visit) {
  for (TopicNode* n = list; n != nullptr; n = n->next) {
    visit(*n);
    ForEachNode(n->pre, visit);
    ForEachNode(n->post, visit);
  }
}

}  // namespace

std::int32_t CutOffWeight(const TopicNode* root, int n) {
  try {
    std::map<std::int16_t, int, std::greater<>> levels;
    for (const TopicNode* t = root; t != nullptr; t = t->next) ++levels[t->weight];
    std::int32_t cutOff = 0;
    int above = 0;
    for (const auto& [weight, count] : levels) {
      // Taking this level overshoots the target by no more than leaving it out falls short.
      if (above + count - n <= n - above) cutOff = weight;
      above += count;
    }
    return cutOff;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

// The walk of a pre-modifier stops where the chain reaches its post-modifiers: they start
// where the outermost pre-modifier starts, and are handed up rather than removed.
void MarkRemoved(TopicNode& node) {
  node.weight = kRemovedWeight;
  for (TermRef* r = node.references; r != nullptr; r = r->nextOfNode) {
    r->length = kRemovedLength;
    const TermRef* before = r;
    for (TermRef* c = r->chain; c != nullptr; before = c, c = c->chain) {
      if (node.kind == NODE_PRE && c->offset == before->offset) break;
      c->length = kRemovedLength;
    }
  }
}

// The post-modifier `node` (with its subtrees) joins `list`: an equal term takes over its
// occurrences and count, and the subtrees join that term's subtrees in turn.
static void MergeModifierInto(TopicBuilder& b, TopicNode*& list, TopicNode* node) {
  TopicNode* pre = node->pre;
  TopicNode* post = node->post;
  node->pre = nullptr;
  node->post = nullptr;
  node->next = nullptr;
  TopicNode* equal = nullptr;
  for (TopicNode* n = list; n != nullptr && equal == nullptr; n = n->next) {
    if (n->term != nullptr && n->term == node->term) equal = n;
  }
  if (equal == nullptr) {
    TopicNode** end = &list;
    while (*end != nullptr) end = &(*end)->next;
    *end = node;
    equal = node;
  } else {
    TermRef* tail = node->references;
    while (tail != nullptr && tail->nextOfNode != nullptr) tail = tail->nextOfNode;
    if (tail != nullptr) {
      tail->nextOfNode = equal->references;
      equal->references = node->references;
    }
    node->references = nullptr;
    equal->count = Add16(equal->count, node->count);
    // Its advice pieces go back with it; its subtrees were taken off above.
    b.FreeNode(node);
  }
  while (pre != nullptr) {
    TopicNode* next = pre->next;
    MergeModifierInto(b, equal->pre, pre);
    pre = next;
  }
  while (post != nullptr) {
    TopicNode* next = post->next;
    MergeModifierInto(b, equal->post, post);
    post = next;
  }
}

// Along each chain a removed occurrence is passed over; once one that began before the
// current occurrence is passed, the later ones start where the current one started.
static void RepairSpans(TopicNode& node) {
  for (TermRef* r = node.references; r != nullptr; r = r->nextOfNode) {
    bool moved = false;
    std::int32_t start = 0;
    TermRef* current = r;
    while (current->chain != nullptr) {
      TermRef* next = current->chain;
      if (IsRemoved(*next)) {
        if (next->offset < current->offset) {
          moved = true;
          start = current->offset;
        }
        current->chain = next->chain;
        continue;
      }
      if (moved) {
        const std::int32_t end = next->offset + next->length;
        next->offset = start;
        next->length = Saturate16(end - start);
      }
      current = next;
    }
  }
}

// The post-modifiers of a removed pre-modifier, and of every pre-modifier below it, move up
// to the post subtree of the node above.
static void HandUpPostModifiers(TopicBuilder& b, TopicNode& above, TopicNode& removed) {
  for (TopicNode* level = &removed; level != nullptr; level = level->pre) {
    TopicNode* post = level->post;
    level->post = nullptr;
    while (post != nullptr) {
      TopicNode* next = post->next;
      MergeModifierInto(b, above.post, post);
      post = next;
    }
  }
  RepairSpans(above);
}

static void MarkBelow(TopicBuilder& b, TopicNode& parent, std::int16_t threshold) {
  for (TopicNode* n = parent.pre; n != nullptr; n = n->next) {
    if (n->weight < threshold) {
      MarkRemoved(*n);
      HandUpPostModifiers(b, parent, *n);
    }
    MarkBelow(b, *n, threshold);
  }
  for (TopicNode* n = parent.post; n != nullptr; n = n->next) {
    if (n->weight < threshold) MarkRemoved(*n);
    MarkBelow(b, *n, threshold);
  }
}

// Takes out every node marked removed in `list`, with its subtrees.
static void RemoveMarked(TopicBuilder& b, TopicNode*& list) {
  TopicNode** link = &list;
  while (*link != nullptr) {
    TopicNode* n = *link;
    if (n->weight == kRemovedWeight) {
      *link = b.FreeNode(n);
      continue;
    }
    RemoveMarked(b, n->pre);
    RemoveMarked(b, n->post);
    link = &n->next;
  }
}

// An occurrence whose chain leads to a removed one: a post-modifier's goes with it, any
// other keeps its place without the chain. True when an occurrence went.
static bool DropBrokenChains(TopicNode& node) {
  const bool post = IsPostModifier(node);
  bool dropped = false;
  for (TermRef* r = node.references; r != nullptr; r = r->nextOfNode) {
    if (r->chain == nullptr || !IsRemoved(*r->chain)) continue;
    if (!post) {
      r->chain = nullptr;
    } else if (!IsRemoved(*r)) {
      r->length = kRemovedLength;
      dropped = true;
    }
  }
  return dropped;
}

static void CutBackLinksIntoRemoved(TopicNode& node) {
  for (TermRef* r = node.references; r != nullptr; r = r->nextOfNode) {
    if (r->backLink != nullptr && IsRemoved(*r->backLink)) r->backLink = nullptr;
  }
}

static void CutLinksIntoRemoved(TopicNode& node) {
  CutBackLinksIntoRemoved(node);
  for (TermRef* r = node.references; r != nullptr; r = r->nextOfNode) {
    if (r->chain != nullptr && IsRemoved(*r->chain)) r->chain = nullptr;
  }
}

static void TakeOutRemovedReferences(TopicBuilder& b, TopicNode& node) {
  if (!IsPostModifier(node)) return;
  TermRef** link = &node.references;
  while (*link != nullptr) {
    TermRef* r = *link;
    if (!IsRemoved(*r)) {
      link = &r->nextOfNode;
      continue;
    }
    *link = r->nextOfNode;
    b.ReturnRef(r);
    node.count = Add16(node.count, -1);
  }
}

// A name kept by the rule base stays at the top level whatever its weight, unless the
// topic dictionary decides.
static bool KeptName(const TopicBuilder& b, const TopicNode& node) {
  return node.references != nullptr && node.references->flags.Has(TF_NAME) &&
         !b.Setting(SETTING_TOPIC_DICTIONARY);
}

void TopicBuilder::PruneTopics(std::int16_t threshold, int way) {
  TopicNode*& root = Record().topicRoot;
  if (way == PRUNE_TOP_LEVEL) {
    // The removed nodes are set apart first, so that no occurrence left in the tree keeps a
    // link into one that is freed.
    TopicNode* gone = nullptr;
    TopicNode** link = &root;
    while (*link != nullptr) {
      TopicNode* n = *link;
      if (n->weight < threshold && !KeptName(*this, *n)) {
        MarkRemoved(*n);
        *link = n->next;
        n->next = gone;
        gone = n;
      } else {
        link = &n->next;
      }
    }
    ForEachNode(root, [](TopicNode& n) { CutLinksIntoRemoved(n); });
    while (gone != nullptr) gone = FreeNode(gone);
    return;
  }
  const bool raised = way == PRUNE_RAISED;
  for (TopicNode* t = root; t != nullptr; t = t->next) {
    if (raised) t->weight = Add16(t->weight, threshold);
    if (t->weight < threshold) MarkRemoved(*t);
    MarkBelow(*this, *t, threshold);
  }
  if (raised) {
    for (TopicNode* t = root; t != nullptr; t = t->next) {
      if (t->weight != kRemovedWeight) t->weight = Add16(t->weight, -threshold);
    }
  }
  // Occurrences that go are settled before any is freed: chains and back links that reach
  // them are cut while they can still be read.
  bool dropped = true;
  while (dropped) {
    dropped = false;
    ForEachNode(root, [&dropped](TopicNode& n) { dropped = DropBrokenChains(n) || dropped; });
  }
  ForEachNode(root, [](TopicNode& n) { CutBackLinksIntoRemoved(n); });
  RemoveMarked(*this, root);
  ForEachNode(root, [this](TopicNode& n) { TakeOutRemovedReferences(*this, n); });
  ForEachNode(root, [](TopicNode& n) {
    for (TermRef* r = n.references; r != nullptr; r = r->nextOfNode) {
      if (r->chain != nullptr) r->chain->backLink = r;
    }
  });
}
