// What the engine hands out from the topic tree: in the topic modes the ranked tree as topic,
// subtopic, hit and sentence records of the result list; in the query modes the phrases of each
// sentence as key-term items, joined and marked with control characters, which become query
// entries (modes 4 and 6) or one line per sentence through the output callback (modes 3, 7).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "api/topic_engine.h"

struct TopicNode;

// ---- Limits --------------------------------------------------------------------------------

// A phrase text of the query modes 4 and 6 reaching this length ends with GQ_NOMEMORY, and so
// does a topic text of the output and an expansion (which stops before 299 less the node text).
inline constexpr std::size_t kPhraseTextLimit = 300;
// A key-term item of modes 3 and 7, and the text of a query entry.
inline constexpr std::size_t kQueryTextLimit = 1000;
// The term suffix of a head.
inline constexpr std::size_t kSuffixLimit = 9;
// The other word form asked of the morphology module.
inline constexpr std::size_t kWordFormLimit = 512;

// ---- Key terms -----------------------------------------------------------------------------

// Item categories: how an item joins the one before it.
inline constexpr std::int16_t KT_NEW_QUERY = 0;
inline constexpr std::int16_t KT_JOIN_AND = 1;     // " & "
inline constexpr std::int16_t KT_JOIN_LINKED = 2;  // space, 0xBB, space
inline constexpr std::int16_t KT_JOIN_DIRECT = 3;  // 0x1D when the code has KC_NAME_JOIN, else 0x1B

// Item code bits.
inline constexpr std::uint32_t KC_ADVICE_8000 = 0x2;   // token adviceFlags 0x8000
inline constexpr std::uint32_t KC_REGION_1 = 0x4;      // markup region 1 without its head
inline constexpr std::uint32_t KC_HIDDEN = 0x8;        // markup 0x80000000: alternatives expand
inline constexpr std::uint32_t KC_SUBSTITUTED = 0x10;  // reference flags2 0x80
inline constexpr std::uint32_t KC_REGION_HEAD = 0x40;  // markup 0x20000000
inline constexpr std::uint32_t KC_NAME_JOIN = 0x80;    // reference flags2 0x800000
inline constexpr std::uint32_t KC_QUALITY = 0x100;     // the query-quality mark (modes 4, 6)

// Control characters of the texts.
inline constexpr char kAlternativeSeparator = 0x18;
inline constexpr char kAdvicePlaceholder = 0x19;
inline constexpr char kWordJoint = 0x1B;
inline constexpr char kNameJoint = 0x1D;  // also the first character of a term suffix
inline constexpr char kParagraphMark = 0x1E;
inline constexpr char kPostSuffixMark = 0x1F;
inline constexpr char kFormBar = '|';
inline constexpr char kHeadWordMark = '$';
inline constexpr unsigned char kLinkedJoint = 0xBB;
inline constexpr unsigned char kOwnWordMark = 0x92;  // the topic's own word in a subtopic text
// Marks of the two forms of a term with a generated alternative: as written, and generated.
inline constexpr unsigned char kTermForm = 0x91;
inline constexpr unsigned char kGeneratedForm = 0x90;
inline constexpr unsigned char kFirstCategoryByte = 0x80;  // 0x80 .. 0x8A
// Added, with a newline, by mode 7 for a marked sentence without topics; written only in front
// of the items of a later sentence that has some.
inline constexpr const char* kNoKeyText = "**GQ_NO_KEY**";

struct KeyTermItem {
  std::string text;
  std::int16_t category = KT_NEW_QUERY;
  std::int16_t group = 0;
  std::int16_t weight = 0;
  std::uint32_t code = 0;
};

// The key terms of the sentence or document being turned into queries.
using KeyTermList = std::vector<KeyTermItem>;

// The list grows by blocks of 300 items; an append once the last index has reached 3999 is
// dropped without error, so at most 4000 items exist.
inline constexpr std::int32_t kKeyTermBlock = 300;
inline constexpr std::int32_t kLastKeyTermIndex = 3999;

// ---- Mode 2 --------------------------------------------------------------------------------

// One record of the mode-2 output list, ordered by ascending weight and, among equal weights,
// descending text; written from its end.
struct Mode2Record {
  std::string text;
  std::int16_t count = 0;
  std::int16_t weight = 0;
  std::int16_t referenceLength = 0;
};
// The record flag of the second pass of mode 2.
inline constexpr std::uint32_t kSecondPassFlag = 0x8000;

// ---- Query building ------------------------------------------------------------------------

// At most this many top-level nodes take part in the queries of a sentence; more than
// kManyPhrases make the quality mark decide which combinations are written.
inline constexpr std::size_t kQueryPhrases = 10;
inline constexpr std::size_t kManyPhrases = 7;
inline constexpr std::size_t kPathLimit = 50;

// One phrase of a sentence in word order: pre chain (outermost first), node, post chain.
using QueryPath = std::vector<TopicNode*>;

// The state of one `TopicBuilder::EmitQuery`.
struct QueryBuild {
  std::array<TopicNode*, kQueryPhrases> phrases{};  // the top-level nodes that take part
  std::size_t phraseCount = 0;
  bool many = false;
  std::int16_t group = 1;
  bool qualitySeen = false;  // a combination so far had the quality mark
  QueryPath combination;     // the nodes of the current combination, in order
  // The paths each phrase may take, in the order they are combined.
  std::array<std::vector<QueryPath>, kQueryPhrases> phraseVariants{};
  // No key term of the document was written before this sentence; the first combination of
  // mode 4 with quoted terms is then written once more as group 0.
  bool firstQuery = false;
  bool groupZeroWritten = false;
  int status = 0;  // a GQ_ code that ends the enumeration
};

// ---- Output callback -----------------------------------------------------------------------

// OUTPUT_OPEN opens the named file for writing and keeps it in the user cell (1 when it cannot
// be opened); OUTPUT_WRITE writes the text to it; any other code closes it. Without an open
// file a write or a close does nothing.
int DefaultOutputCallback(int code, const char* text, int reserved, void** user);
