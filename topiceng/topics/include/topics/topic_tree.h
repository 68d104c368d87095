// The records of the topic tree. Every head term stands once at the top level; below it hang
// its pre-modifiers (left of the head) and post-modifiers, each chain of modifiers merged, and
// every node keeps one reference per occurrence. In the topic modes equal terms merge by their
// base form through the document's term dictionary; in the query modes every candidate of a
// sentence is appended as it is and the tree lives for one sentence.
//
// "big red dog", with big and red marked as pre-modifiers, gives the chain
//
//   dog (head) -> pre: red -> pre: big
//
// whose references span "dog", "red dog" and "big red dog".
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "terms/term_flags.h"
#include "topiceng_api/word_flags.h"

struct SentenceNode;
struct TermEntry;
struct TermVariant;

// The topic modes merge over a text; the query modes keep the tree of one sentence.
constexpr bool IsMergingMode(int mode) {
  return mode == 0 || mode == 1 || mode == 2 || mode == 5;
}
constexpr bool IsSentenceTreeMode(int mode) {
  return mode == 3 || mode == 4 || mode == 6 || mode == 7;
}

// The marks of the candidate being built, set by the extraction and read by the insertion;
// they are cleared once the candidate is in the tree.
inline constexpr WordFlags WF_PRE_MODIFIER{0x200000};
inline constexpr WordFlags WF_POST_MODIFIER{0x400000};
inline constexpr WordFlags WF_JOINED_POST{0x800000};  // the node becomes NODE_JOINED_POST
inline constexpr WordFlags WF_SECOND_HEAD{0x10000000};
inline constexpr WordFlags WF_HEAD_USED{0x8000};  // already headed a topic in this sentence

// Node kinds.
inline constexpr std::uint8_t NODE_HEAD = 1;
inline constexpr std::uint8_t NODE_PRE = 2;
inline constexpr std::uint8_t NODE_POST = 4;
// A post-modifier joined by a relative link or a second head.
inline constexpr std::uint8_t NODE_JOINED_POST = 8;

// Weight of a node marked for removal; length of a removed reference.
inline constexpr std::int16_t kRemovedWeight = -1;
inline constexpr std::int16_t kRemovedLength = -1;

// The category bits of a rule-base advice piece, by its category letter.
inline constexpr std::uint32_t PIECE_S = 0x1;
inline constexpr std::uint32_t PIECE_R = 0x2;
inline constexpr std::uint32_t PIECE_O = 0x4;
inline constexpr std::uint32_t PIECE_Y = 0x8;
inline constexpr std::uint32_t PIECE_H = 0x10;
inline constexpr std::uint32_t PIECE_A = 0x20;
inline constexpr std::uint32_t PIECE_D = 0x40;
inline constexpr std::uint32_t PIECE_E = 0x80;
inline constexpr std::uint32_t PIECE_U = 0x100;
inline constexpr std::uint32_t PIECE_X = 0x200;  // kept in its case in the query modes
inline constexpr std::uint32_t PIECE_B = 0x400;
inline constexpr std::uint32_t PIECE_W = 0x800;
// The categories whose text replaces a node's text, and those that expand it.
inline constexpr std::uint32_t PIECES_SUBSTITUTED =
    PIECE_R | PIECE_D | PIECE_E | PIECE_X | PIECE_B | PIECE_W;
inline constexpr std::uint32_t PIECES_EXPANDED =
    PIECE_S | PIECE_O | PIECE_Y | PIECE_H | PIECE_A | PIECE_U;

// One occurrence of a node (a pool item).
struct TermRef {
  std::int32_t offset = 0;         // document span of the occurrence
  std::int16_t length = 0;         // kRemovedLength: removed by the pruning
  TermVariant* variant = nullptr;  // surface text (topic modes)
  TermRef* backLink = nullptr;     // the reference of the same candidate whose chain is this one
  std::int16_t sentenceIndex = 0;
  SentenceNode* sentence = nullptr;
  TermFlags flags;
  TermFlags2 flags2;
  TermFlags3 flags3;
  TermRef* chain = nullptr;        // made before it for the same candidate
  TermRef* nextOfNode = nullptr;   // next reference of the same node
  std::int32_t documentValue = 0;  // the caller's tag of the text (mode 1 bookkeeping)
};

// A rule-base advice text of a node's token (a pool item).
struct TermPiece {
  std::string text;
  std::uint32_t category = 0;  // PIECE_ bit
  TermPiece* next = nullptr;
};

// One node of the tree (a pool item).
struct TopicNode {
  // The display text: in the topic modes a dictionary text, never owned; in the query modes
  // `ownText`. Null while the ranking chooses texts again.
  const char* text = nullptr;
  std::string ownText;
  TermEntry* term = nullptr;  // the base form's entry (topic modes)
  // The token's own text (mode 4). Where a node has none, its text stands in.
  std::optional<std::string> alternativeText;
  TermPiece* pieces = nullptr;
  std::uint8_t kind = NODE_HEAD;
  // Topic modes: the number of references. Query modes: the index of the node's token.
  std::int16_t count = 0;
  std::int16_t weight = 0;  // kRemovedWeight marks it for removal
  TermRef* references = nullptr;
  TopicNode* pre = nullptr;   // pre-modifier nodes attached to this one
  TopicNode* post = nullptr;  // post-modifier nodes attached to this one
  TopicNode* next = nullptr;  // next node of the same level
  std::uint32_t flags = 0;    // display flags (DISPLAY_ bits of the ranking)

  void SetOwnText(std::string value) {
    ownText = std::move(value);
    text = ownText.c_str();
  }
  const char* AlternativeOrText() const {
    return alternativeText ? alternativeText->c_str() : text;
  }
};

// One phrase handed to the tree; lives for one `TopicBuilder::AddCandidate`.
struct TopicCandidate {
  std::int16_t head = 0;  // 0: dropped
  std::int16_t last = 0;
  std::int16_t first = 0;
  TermRef* chain = nullptr;  // newest reference made for the candidate
  std::int16_t status = 0;   // a GQ_ code
};

// ---- The term dictionary: a ternary search tree over the base forms of one document ------------

// One surface text of an entry; the variants of an entry keep their order of first appearance.
struct TermVariant {
  std::string text;
  std::int16_t count = 0;
};

struct TermEntry {
  std::string baseForm;
  std::list<TermVariant> variants;  // stable addresses: references point at them
  TopicNode* firstHead = nullptr;
  std::int16_t headCount = 0;
  std::int16_t preCount = 0;
  std::int16_t otherCount = 0;
};

// One character of the tree. Only the node of the terminating zero holds an entry. The links
// own their nodes, and a node takes the nodes below it apart without recursion, since the
// depth of the tree grows with the number of words.
struct DictionaryNode {
  DictionaryNode() = default;
  DictionaryNode(const DictionaryNode&) = delete;
  DictionaryNode& operator=(const DictionaryNode&) = delete;
  ~DictionaryNode();

  char character = 0;
  std::unique_ptr<DictionaryNode> equal;
  std::unique_ptr<DictionaryNode> lower;
  std::unique_ptr<DictionaryNode> higher;
  std::unique_ptr<TermEntry> entry;
};
