// A topic candidate into the topic tree: the head becomes a node of the top level, its nearest
// marked pre-modifier a node below it, the next one to the left a node below that, and the
// post-modifiers hang from the outermost pre-modifier (from the head in the query modes). Each
// node's reference covers the phrase from its own token to the far end, so "big red dog"
// gives references over "dog", "red dog" and "big red dog". In the topic modes a node of a
// term already in the tree merges into it, and its modifiers then merge below it.
#include <new>

#include "analysis/rule_base.h"
#include "api/topic_engine.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "terms/term_checks.h"
#include "terms/term_features.h"
#include "topics/topic_builder.h"

namespace {

// A rule marked the token as a key term; the command clauses take the mark away again.
constexpr AdviceFlags kKeyTermAdvice{0x800};

// Where a token stands in its candidate.
enum class Side { kHead, kLeft, kRight };

Side SideOf(int index, const TopicCandidate& candidate) {
  if (index == candidate.head) return Side::kHead;
  return index < candidate.head ? Side::kLeft : Side::kRight;
}

std::uint8_t KindOf(Token t, Side side) {
  switch (side) {
    case Side::kHead:
      return NODE_HEAD;
    case Side::kLeft:
      return NODE_PRE;
    case Side::kRight:
      break;
  }
  return t.Has(WF_JOINED_POST) ? NODE_JOINED_POST : NODE_POST;
}

// The document span of an occurrence. A head covers its token. A pre-modifier runs from its
// token to `spanStart`, the end of its parent's span; a post-modifier from `spanStart`, the
// start of its parent's span, to the end of its token.
void SetSpan(TermRef& ref, Token t, Side side, std::int32_t spanStart) {
  const auto start = static_cast<std::int32_t>(t->absOffset);
  const std::int32_t end = start + t->length;
  switch (side) {
    case Side::kHead:
      ref.offset = start;
      ref.length = t->length;
      break;
    case Side::kLeft:
      ref.offset = start;
      ref.length = Saturate16(spanStart - start);
      break;
    case Side::kRight:
      ref.offset = spanStart;
      ref.length = Saturate16(end - spanStart);
      break;
  }
}

// "the board of the company": a head that hangs from the phrase of another token, which a
// rule marked as a key term while this one is not, is linked to it. A possessive, or a token
// that a second head already joins, keeps no link.
void MarkHeadLink(Token t, Token phraseHead, TermRef& ref) {
  if (phraseHead.Index() == 0 || phraseHead.Index() == t.Index()) return;
  if (!phraseHead.Has(kKeyTermAdvice) || t.Has(kKeyTermAdvice)) return;
  if (t.Has(WF_POSSESSIVE) || ref.flags2.Has(TF2_SECOND_HEAD)) return;
  ref.flags2.Add(TF2_HEAD_LINK);
}

// One rule-base entry covers several tokens of the phrase: the head shares it with the token
// before it while that one is in the candidate, a pre-modifier with the head.
bool SharesAdviceEntry(Token t, Token head, Side side, const TopicCandidate& candidate) {
  switch (side) {
    case Side::kHead:
      return t.Before().Index() >= candidate.first && t.Before()->adviceIndex == t->adviceIndex;
    case Side::kLeft:
      return head->adviceIndex == t->adviceIndex;
    case Side::kRight:
      break;
  }
  return false;
}

// The node being made, freed with its reference and pieces unless it reaches the tree.
class PendingNode {
 public:
  PendingNode(TopicBuilder& builder, TopicNode* node) : builder_(builder), node_(node) {}
  PendingNode(const PendingNode&) = delete;
  PendingNode& operator=(const PendingNode&) = delete;
  ~PendingNode() { builder_.FreeNode(node_); }

  TopicNode* get() const { return node_; }
  TopicNode* Release() {
    TopicNode* node = node_;
    node_ = nullptr;
    return node;
  }

 private:
  TopicBuilder& builder_;
  TopicNode* node_;
};

// The node of token t with its one reference, as it stands before its text is known; null
// when a pool is exhausted.
TopicNode* NewOccurrence(TopicBuilder& builder, Token t, Side side, std::int32_t spanStart) {
  TermRef* ref = builder.NewRef();
  if (ref == nullptr) return nullptr;
  TopicNode* node = builder.NewNode();
  if (node == nullptr) {
    builder.ReturnRef(ref);
    return nullptr;
  }
  const ModeRecord& record = builder.Record();
  ref->sentenceIndex = static_cast<std::int16_t>(record.sentenceNumber);
  ref->sentence = record.currentSentence;
  ref->documentValue = record.textTag;
  SetSpan(*ref, t, side, spanStart);

  node->kind = KindOf(t, side);
  // Mode 1 weighs each document's terms from the tag its sentences start with.
  if (builder.Mode() == 1) node->weight = static_cast<std::int16_t>(record.sentenceTag);
  node->references = ref;
  node->count =
      IsMergingMode(builder.Mode()) ? std::int16_t{1} : static_cast<std::int16_t>(t.Index());
  return node;
}

// The rule base's advice texts of the token become the node's pieces; false with the
// candidate's status set when they cannot be kept.
bool AttachPieces(TopicBuilder& builder, TopicNode& node, Token t, Side side,
                  TopicCandidate& candidate) {
  builder.bufferA.clear();
  if (builder.ruleBase == nullptr) return true;
  char advice[kJoinedAdviceLimit] = {};
  if (builder.ruleBase->GetAdviceText(t.Index(), advice) == 0) return true;
  if (SharesAdviceEntry(t, builder.At(candidate.head), side, candidate)) {
    node.references->flags2.Add(TF2_SAME_ADVICE);
  }
  builder.bufferA = advice;
  const std::uint32_t category = builder.ruleBase->AdviceCategoryBits(t.Index());
  return builder.SplitPieces(node, category, candidate, builder.bufferA) != nullptr ||
         candidate.status == 0;
}

// The nearest pre-modifier left of `index` within the candidate; index 0 when none.
Token NearestPreModifier(TopicBuilder& builder, int index, const TopicCandidate& candidate) {
  for (int i = index - 1; i >= candidate.first; --i) {
    if (builder.At(i).Has(WF_PRE_MODIFIER)) return builder.At(i);
  }
  return builder.At(0);
}

// The first post-modifier right of `index` within the candidate; index 0 when none.
Token FirstPostModifier(TopicBuilder& builder, int index, const TopicCandidate& candidate) {
  for (int j = index + 1; j <= candidate.last; ++j) {
    if (builder.At(j).Has(WF_POST_MODIFIER)) return builder.At(j);
  }
  return builder.At(0);
}

void AppendNode(TopicNode* list, TopicNode* node) {
  while (list->next != nullptr) list = list->next;
  list->next = node;
}

}  // namespace

std::int16_t TopicBuilder::AddCandidate(std::int16_t first, std::int16_t head, std::int16_t last) {
  TopicCandidate candidate;
  candidate.first = first;
  candidate.head = head;
  candidate.last = last;
  try {
    CheckCandidate(*linker, candidate);
    if (candidate.head == 0) return 0;
    InsertNode(Record().topicRoot, candidate.head, 0, candidate);
  } catch (const std::bad_alloc&) {
    candidate.status = GQ_NOMEMORY;
  }
  // A failure loses the whole tree, earlier topics included: the sentence ends with it.
  if (candidate.status != 0) FreeTree();
  return candidate.status;
}

// Inserts the node of token `index` into `list`, which always holds what was linked so far,
// so that a failure further down leaves every node where the tree can free it. False when
// the candidate's status is set.
bool TopicBuilder::InsertNode(TopicNode*& list, std::int16_t index, std::int32_t spanStart,
                              TopicCandidate& candidate) {
  TopicBuilder& builder = *this;
  const Token t = builder.At(index);
  const Side side = SideOf(index, candidate);
  PendingNode pending(builder, NewOccurrence(builder, t, side, spanStart));
  if (pending.get() == nullptr) {
    candidate.status = GQ_NOMEMORY;
    return false;
  }
  TopicNode& node = *pending.get();
  TermRef& ref = *node.references;

  FillTermFlags(*builder.linker, t, ref);
  if (side == Side::kRight) ref.flags2.Add(TF2_POST_MODIFIER);
  const int status = builder.SetNodeText(node, index, builder.bufferA);
  if (status != 0) {
    candidate.status = static_cast<std::int16_t>(status);
    return false;
  }
  if (side == Side::kHead) MarkHeadLink(t, builder.At(t->phraseHead), ref);
  if (!AttachPieces(builder, node, t, side, candidate)) return false;

  // A node that the term linker absorbed or set apart is dropped; the list stays as it was.
  if (CheckQueryNode(*builder.linker, node, t, candidate)) return candidate.status == 0;
  if (candidate.status != 0) return false;

  const bool merging = IsMergingMode(builder.Mode());
  if (!merging) node.weight = builder.TermWeight(node);
  TopicNode* merged = builder.MergeNode(list, pending.Release());

  // Left of the head the chain goes on to the next pre-modifier; once none is left, the
  // post-modifiers are looked for from the head, below the outermost pre-modifier.
  int position = index;
  bool preAttached = false;
  if (side != Side::kRight) {
    const Token pre = NearestPreModifier(builder, index, candidate);
    if (pre.Index() != 0) {
      if (!InsertNode(merged->pre, static_cast<std::int16_t>(pre.Index()), ref.offset + ref.length,
                      candidate)) {
        return false;
      }
      preAttached = true;
    } else {
      position = candidate.head;
    }
  }
  const bool takesPost = merging ? !preAttached : side != Side::kLeft;
  if (position >= candidate.head && takesPost) {
    const Token post = FirstPostModifier(builder, position, candidate);
    if (post.Index() != 0 &&
        !InsertNode(merged->post, static_cast<std::int16_t>(post.Index()), ref.offset, candidate)) {
      return false;
    }
  }

  ref.chain = candidate.chain;
  ref.backLink = nullptr;
  candidate.chain = &ref;
  return true;
}

TopicNode* TopicBuilder::MergeNode(TopicNode*& list, TopicNode* node) {
  if (list == nullptr) {
    list = node;
    return node;
  }
  if (!IsMergingMode(Mode())) {
    AppendNode(list, node);
    return node;
  }
  TopicNode* into = nullptr;
  if (node->kind == NODE_HEAD) {
    // A new head term stands in front; every later head of it merges into its first head.
    if (node->term != nullptr && node->term->firstHead != nullptr &&
        node->term->firstHead != node) {
      into = node->term->firstHead;
    } else {
      if (node->term != nullptr) node->term->firstHead = node;
      node->next = list;
      list = node;
      return node;
    }
  } else {
    for (TopicNode* n = list; n != nullptr && into == nullptr; n = n->next) {
      if (node->term != nullptr && n->term == node->term) into = n;
    }
    if (into == nullptr) {
      AppendNode(list, node);
      return node;
    }
  }

  // Mode 1 adds up the weights a term brings from each document.
  const TermRef* firstRef = into->references;
  if (Mode() == 1 && firstRef != nullptr && firstRef->sentence != nullptr &&
      static_cast<std::uint16_t>(firstRef->sentence->documentNumber) != Record().documentNumber) {
    into->weight = Add16(into->weight, node->weight);
  }
  into->count = Add16(into->count, node->count);
  if (node->references != nullptr) {
    TermRef* last = node->references;
    while (last->nextOfNode != nullptr) last = last->nextOfNode;
    last->nextOfNode = into->references;
    into->references = node->references;
    node->references = nullptr;
  }
  if (into->weight < 0) into->weight = 0;
  // A node from the insertion has no subtrees yet; one the ranking merges brings its own,
  // which merge below the node they join.
  const auto mergeChildren = [this](TopicNode*& to, TopicNode*& from) {
    while (from != nullptr) {
      TopicNode* child = from;
      from = child->next;
      child->next = nullptr;
      MergeNode(to, child);
    }
  };
  mergeChildren(into->pre, node->pre);
  mergeChildren(into->post, node->post);
  FreeNode(node);
  return into;
}
