// The keywords of the query language: their ids, the tokens the parser acts on, the built-in
// (keyword id, token) pair lists with the standard English texts, and the interfaces through
// which the parser finds a language's keyword texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"

// Keyword ids of the operators, as a language object is asked for them.
inline constexpr std::uint32_t KEYWORD_OR = 2;
inline constexpr std::uint32_t KEYWORD_NOT = 3;
inline constexpr std::uint32_t KEYWORD_AND = 4;
inline constexpr std::uint32_t KEYWORD_TO = 53;

// The place of each operator in the operator table, which keeps this order.
enum class OperatorKeyword : std::uint32_t { kOr = 0, kNot = 1, kAnd = 2, kTo = 3 };

// The tokens of the switches. A field keyword's token is its field number, below these.
enum SwitchToken : std::uint32_t {
  SWITCH_CASE = 0x10002,
  SWITCH_NOCASE = 0x10003,
  SWITCH_LINE = 0x10004,
  SWITCH_SENTENCE = 0x10005,
  SWITCH_PARAGRAPH = 0x10006,
  SWITCH_PAGE = 0x10007,
  SWITCH_HARDPAGE = 0x10008,
  SWITCH_FIELD = 0x10009,
  SWITCH_RECORD = 0x1000A,
  SWITCH_DOCUMENT = 0x1000B,
  SWITCH_ENTIRE = 0x1000C,
  SWITCH_TEXT_ONLY = 0x1000D,
  SWITCH_FIRSTPAGES = 0x1000E,
  SWITCH_SUMMARY = 0x1000F,
  SWITCH_WITHIN = 0x10010,
  SWITCH_NOWITHIN = 0x10011,
  SWITCH_NOWILDCARD = 0x10012,
  SWITCH_WILDCARD = 0x10013,
  SWITCH_PREFIX = 0x10014,
  SWITCH_NOPREFIX = 0x10015,
  SWITCH_NOSCAN = 0x10016,
  SWITCH_FILENAME = 0x10017,
  SWITCH_PARTIAL_WORD = 0x10018,
  SWITCH_NOPARTIAL_WORD = 0x10019,
};
inline constexpr std::uint32_t kFirstSwitchToken = SWITCH_CASE;

// Field numbers the language gives a meaning of their own.
inline constexpr std::uint32_t kSummaryFieldNumber = 100;  // FIELD_SUMMARY
inline constexpr std::uint32_t kNamedFieldNumber = 102;    // a name that is no field keyword

struct KeywordPair {
  std::uint32_t keywordId;
  std::uint32_t token;
};

// The three keyword types and their built-in pair lists: the options (switches and fields,
// 75, sorted by the standard texts), the operators (OR, NOT, AND, TO, in that order) and the
// fields (51, sorted by the standard texts).
enum class KeywordType : std::uint32_t { kOption = 0, kOperator = 1, kField = 2 };
std::span<const KeywordPair> BuiltInKeywordPairs(KeywordType type);

// The standard English text of a keyword id of the pair lists; empty for any other id.
std::u16string_view StandardKeywordText(std::uint32_t keywordId);

// The keyword id of a token in a type's pair list; 0 when it is not there.
std::uint32_t TokenToKeywordId(KeywordType type, std::uint32_t token);

// The keywords of the language a query is written in. The parser calls `BeginParse` once
// before it reads the text (a failure ends the parse with that code) and `EndParse` once after.
// Lookups take a token already upper-cased (ASCII) and compare texts exactly.
class QueryKeywords {
 public:
  virtual HRESULT BeginParse() = 0;
  virtual void EndParse() = 0;
  // The token of a switch or field keyword.
  virtual bool FindOption(std::u16string_view text, std::uint32_t* token) = 0;
  // The field number of a field keyword.
  virtual bool FindField(std::u16string_view text, std::uint32_t* field) = 0;
  // Whether the text is the operator's keyword; an operator without text matches nothing.
  virtual bool IsOperator(OperatorKeyword which, std::u16string_view text) = 0;

 protected:
  ~QueryKeywords() = default;
};

// The keywords of the output language in rewriting mode.
class KeywordWriter {
 public:
  // Appends the text of a keyword id; false when the language has none.
  virtual bool AppendKeywordText(std::uint32_t keywordId, std::u16string& out) = 0;

 protected:
  ~KeywordWriter() = default;
};

// The standard English keywords, for both roles.
class StandardQueryKeywords final : public QueryKeywords, public KeywordWriter {
 public:
  HRESULT BeginParse() override { return S_OK; }
  void EndParse() override {}
  bool FindOption(std::u16string_view text, std::uint32_t* token) override;
  bool FindField(std::u16string_view text, std::uint32_t* field) override;
  bool IsOperator(OperatorKeyword which, std::u16string_view text) override;
  bool AppendKeywordText(std::uint32_t keywordId, std::u16string& out) override;
};
