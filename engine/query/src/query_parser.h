// The query parser's state and its grammar, shared by the files that read expressions, switches
// and terms.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "pending_query.h"
#include "query/parse_query.h"
#include "query_characters.h"
#include "query_reader.h"

namespace query_grammar {

// Option flags: the settings that travel into each term's flags.
enum OptionFlags : std::uint32_t {
  // The values equal the term flags because RecordTerm starts a term's flags as a plain copy of
  // options_; a bit that differed would reach the term with another meaning.
  OPT_EXACT_CASE = TERM_EXACT_CASE,
  OPT_NOCASE = TERM_NOCASE,
  OPT_NO_WILDCARD_SEEN = TERM_NO_WILDCARD,
  OPT_FIELD = TERM_FIELD,
  OPT_DISTANCE = TERM_DISTANCE,
  OPT_NOWILDCARD = TERM_NOWILDCARD_MODE,
  OPT_FILENAME = TERM_FILENAME,
};
constexpr std::uint32_t kInitialOptions = OPT_NOCASE | OPT_NO_WILDCARD_SEEN;

// Parse flags: modes of the parser itself.
enum ParseFlags : std::uint16_t {
  PF_PREFIX = 0x1,
  PF_IN_PHRASE = 0x2,
  PF_NOSCAN = 0x8,
  // Set after each switch and cleared once an operand, an operator or the end of the text follows.
  // Still set at a group's ')', it means the switch had nothing to act on.
  PF_SWITCH_WAITING = 0x10,
  PF_TERM_WITH_DISTANCE = 0x80,
  PF_DEFAULT_OR = 0x400,
  // Both bits are set together, and Checking() is true if either is.
  PF_CHECK = 0x1800,
  PF_REWRITE = 0x2000,
  PF_PARTIAL_WORD = 0x4000,
};
constexpr std::uint16_t kPrefixOrPartial = PF_PREFIX | PF_PARTIAL_WORD;

// Scope bits.
enum ScopeBits : std::uint32_t {
  // RecordTerm ORs these bits straight into the node flags, so they share the lowest four bits
  // there.
  SCOPE_BODY = 0x1,
  SCOPE_FIRST_PAGES = 0x2,
  SCOPE_FIELDS = 0xC,
  SCOPE_ALL = 0xF,
};

// The "all" flags start set, since they hold for a query without terms; RecordTerm clears each one
// at the first term that contradicts it.
constexpr std::uint32_t kInitialNodeFlags =
    NODES_ALL_FIRST_PAGES | NODES_ALL_BODY_ONLY | NODES_ALL_FIELDS_ONLY | NODES_NO_TERM;
constexpr std::uint32_t kHitCountNodeFlags = NODES_NEED_TEXT_SCAN | NODES_SCORE_BY_HIT_COUNT;

// Group nesting beyond which a query is refused rather than exhausting the stack.
constexpr int kMaxNesting = 1000;

constexpr char16_t kFieldNameMark = 0xE000;
// With a mark on each side the longest name takes 509 + 2 = 511 characters, which is exactly
// kMaxTokenLength.
constexpr std::size_t kMaxFieldNameLength = 509;

inline std::u16string Upper(std::u16string text) {
  for (char16_t& c : text) c = AsciiUpper(c);
  return text;
}
inline std::u16string Lower(std::u16string text) {
  for (char16_t& c : text) c = AsciiLower(c);
  return text;
}

inline std::uint16_t Larger(std::uint16_t a, std::uint16_t b) {
  return std::max(a, b);
}

// What a group or a phrase saves and gets back at its end.
struct SavedSettings {
  // The order of these fields matters: Save() fills the struct by position, so a field moved here
  // must move there too.
  std::uint16_t fieldNumber;
  std::u16string inlineFieldName;
  std::uint32_t distance;
  std::uint16_t unit;
  bool pendingNot;
  std::uint32_t options;
  std::uint32_t scope;
  std::uint16_t firstPages;
  std::uint16_t matchModes;  // prefix and partial-word modes
};

class QueryParser {
 public:
  // Check mode wins if both modes are asked for, and without either the parser compiles. The text
  // is not copied: reader_ and query_.text both point into the caller's buffer, which has to
  // outlive the parser.
  QueryParser(char16_t* text, std::size_t length, std::uint16_t levelCode,
              std::uint32_t callerFlags, QueryKeywords& keywords, const ParseMode* mode)
      : reader_(text, length), keywords_(keywords), levelCode_(levelCode & LEVEL_KEPT_BITS) {
    query_.text = std::u16string_view(text, length);
    query_.nodeFlags = kInitialNodeFlags;
    if (callerFlags & QUERY_SCORE_BY_HITS) query_.nodeFlags |= kHitCountNodeFlags;
    if (callerFlags & QUERY_DEFAULT_OR) parseFlags_ |= PF_DEFAULT_OR;
    if (mode != nullptr && (mode->flags & PARSE_MODE_CHECK)) {
      parseFlags_ |= PF_CHECK;
      listener_ = mode->terms;
    } else if (mode != nullptr && (mode->flags & PARSE_MODE_REWRITE)) {
      parseFlags_ |= PF_REWRITE;
      writer_ = mode->output;
      rewritten_ = mode->rewritten;
    }
  }

  // Good for one call per parser, since the cursor, the settings and the pending lists are not
  // reset.
  HRESULT Run(CompiledQuery** compiled, std::int32_t* errorPosition);

 private:
  bool Failed() const { return FAILED(status_); }
  // Returns false so that a parse method can set the code and leave in one statement; callers pass
  // the false upwards.
  bool Fail(HRESULT code) {
    status_ = code;
    return false;
  }
  bool Checking() const { return (parseFlags_ & PF_CHECK) != 0; }
  bool Rewriting() const { return (parseFlags_ & PF_REWRITE) != 0; }
  bool SwitchWaiting() const { return (parseFlags_ & PF_SWITCH_WAITING) != 0; }

  // Reads a token; an over-long one fails the parse.
  char16_t ReadToken(char16_t terminator) {
    char16_t stop = reader_.ReadToken(terminator);
    // Only an over-long token becomes a parse error here. Meeting the end of the text stays in the
    // reader's status, because the caller decides whether the grammar allows it.
    if (reader_.TokenTooLong()) status_ = reader_.TakeStatus();
    return stop;
  }

  bool ParseExpression(QueryOperator pending, std::uint16_t enclosingUnit, int depth);
  bool ParseGroup(int depth);
  bool ParsePhrase();
  void CloseOperand(const SavedSettings& saved, QueryOperator pending, std::uint16_t enclosingUnit);
  QueryOperator ReadOperator();
  bool ParseSwitches();
  bool ApplyOption();
  bool ApplySummary(char16_t stop, std::uint32_t field);
  bool ParseNotOperator();
  bool MatchOperatorKeyword(OperatorKeyword which, std::uint32_t keywordId);
  bool ParseOrOperator();
  bool ParseAndOperator();
  bool AddTermNode();
  bool RecordTerm(std::u16string term);
  void CheckTermAgainstIndex(const PendingTerm& term);
  void AddOperatorNode(QueryOperator op, std::uint16_t unit, std::uint32_t distance);
  void FlushPendingNot();
  void CheckNodeUnit(QueryOperator op, std::uint16_t unit, std::uint32_t distance);
  void RaiseLastOperatorUnit(std::uint16_t unit);
  bool AppendNormalizedKeyword(std::uint32_t keywordId, char16_t separator);
  SavedSettings Save() const;
  void Restore(const SavedSettings& saved);

  QueryReader reader_;
  QueryKeywords& keywords_;
  KeywordWriter* writer_ = nullptr;
  std::u16string* rewritten_ = nullptr;
  TermListener* listener_ = nullptr;
  std::u16string output_;
  // The text before this offset is already in output_, either copied or replaced by a keyword's
  // text.
  std::size_t copyPosition_ = 0;

  HRESULT status_ = QUERY_S_OK;
  // With 0 the index checks in CheckNodeUnit and CheckTermAgainstIndex do nothing.
  std::uint16_t levelCode_;
  std::uint16_t parseFlags_ = 0;
  std::uint32_t options_ = kInitialOptions;
  std::uint32_t scope_ = SCOPE_ALL;
  std::uint16_t firstPages_ = 0;
  // 0 means no distance. The switches keep OPT_DISTANCE in options_ in step with it.
  std::uint32_t distance_ = 0;
  std::uint16_t fieldNumber_ = 0;
  // Read only while fieldNumber_ is kNamedFieldNumber, so a stale name left behind by an earlier
  // switch does no harm.
  std::u16string inlineFieldName_;
  std::uint16_t currentUnit_ = kUnitDocument;
  // The unit of the node appended last by a term or raised by CloseOperand; the operator logic
  // compares it with currentUnit_ to notice a unit switch.
  std::uint16_t lastNodeUnit_ = kNoUnit;
  std::uint16_t unitsSeen_ = kNoUnit;
  bool pendingNot_ = false;
  // Counted in check mode too, where query_.terms stays empty.
  std::size_t termsRead_ = 0;
  PendingQuery query_;
};

}  // namespace query_grammar
