// The built-in keyword pairs and the standard English keyword texts.
#include <algorithm>
#include <array>
#include <vector>

#include "query/query_keywords.h"

namespace {

struct StandardKeyword {
  std::uint32_t keywordId;
  std::uint32_t token;
  std::u16string_view text;
};

constexpr std::array<StandardKeyword, 4> kOperators = {{
    {KEYWORD_OR, 0, u"OR"},
    {KEYWORD_NOT, 1, u"NOT"},
    {KEYWORD_AND, 2, u"AND"},
    {KEYWORD_TO, 3, u"TO"},
}};

constexpr std::array<StandardKeyword, 24> kSwitches = {{
    {7, SWITCH_CASE, u"CASE"},
    {19, SWITCH_NOCASE, u"NOCASE"},
    {18, SWITCH_LINE, u"LINE"},
    {26, SWITCH_SENTENCE, u"SENTENCE"},
    {22, SWITCH_PARAGRAPH, u"PARAGRAPH"},
    {21, SWITCH_PAGE, u"PAGE"},
    {16, SWITCH_HARDPAGE, u"HARDPAGE"},
    {37, SWITCH_FIELD, u"FIELD"},
    {25, SWITCH_RECORD, u"RECORD"},
    {9, SWITCH_DOCUMENT, u"DOCUMENT"},
    {11, SWITCH_ENTIRE, u"ENTIRE"},
    {30, SWITCH_TEXT_ONLY, u"TEXT_ONLY"},
    {36, SWITCH_FIRSTPAGES, u"FIRSTPAGES"},
    {45, SWITCH_SUMMARY, u"SUMMARY"},
    {47, SWITCH_WITHIN, u"WITHIN"},
    {48, SWITCH_NOWITHIN, u"NOWITHIN"},
    {49, SWITCH_WILDCARD, u"WILDCARD"},
    {50, SWITCH_NOWILDCARD, u"NOWILDCARD"},
    {51, SWITCH_PREFIX, u"PREFIX"},
    {52, SWITCH_NOPREFIX, u"NOPREFIX"},
    {54, SWITCH_NOSCAN, u"NOSCAN"},
    {55, SWITCH_FILENAME, u"FILENAME"},
    {56, SWITCH_PARTIAL_WORD, u"PARTIAL_WORD"},
    {57, SWITCH_NOPARTIAL_WORD, u"NOPARTIAL_WORD"},
}};

// Field keyword id = kFieldIdBase + field number.
constexpr std::uint32_t kFieldIdBase = 78;
constexpr std::array<std::u16string_view, 51> kFieldTexts = {
    u"ABSTRACT",        u"ACCOUNT",          u"ADDRESS",
    u"ATTACHMENTS",     u"AUTHOR",           u"AUTHORIZATION",
    u"BILL_TO",         u"BLIND_COPY",       u"CARBON_COPY",
    u"CATEGORY",        u"CHECKED_BY",       u"CLIENT",
    u"COMMENTS",        u"CREATION_DATE",    u"DATE_COMPLETED",
    u"DEPARTMENT",      u"DESCRIPTIVE_NAME", u"DESCRIPTIVE_TYPE",
    u"DESTINATION",     u"DISPOSITION",      u"DIVISION",
    u"DOCUMENT_NUMBER", u"EDITOR",           u"FORWARD_TO",
    u"GROUP",           u"KEYWORDS",         u"LANGUAGE",
    u"MAILSTOP",        u"MATTER",           u"OFFICE",
    u"OWNER",           u"PROJECT",          u"PUBLISHER",
    u"PURPOSE",         u"RECEIVED_FROM",    u"RECORDED_BY",
    u"RECORDED_DATE",   u"REFERENCE",        u"REVISION_DATE",
    u"REVISION_NOTES",  u"REVISION_NUMBER",  u"SECTION",
    u"SECURITY",        u"SOURCE",           u"STATUS",
    u"SUBJECT",         u"TELEPHONE_NUMBER", u"TYPIST",
    u"VERSION_DATE",    u"VERSION_NOTES",    u"VERSION_NUMBER",
};

// Sorted by their texts, each text looked up once rather than at every comparison: a
// search's start-up pays for this sort.
std::vector<KeywordPair> SortedPairs(const std::vector<KeywordPair>& pairs) {
  struct Keyed {
    std::u16string_view text;
    KeywordPair pair;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(pairs.size());
  for (const KeywordPair& pair : pairs)
    keyed.push_back({StandardKeywordText(pair.keywordId), pair});
  std::sort(keyed.begin(), keyed.end(),
            [](const Keyed& a, const Keyed& b) { return a.text < b.text; });
  std::vector<KeywordPair> sorted;
  sorted.reserve(keyed.size());
  for (const Keyed& entry : keyed) sorted.push_back(entry.pair);
  return sorted;
}

std::vector<KeywordPair> FieldPairs() {
  std::vector<KeywordPair> pairs;
  for (std::uint32_t field = 1; field <= kFieldTexts.size(); ++field) {
    pairs.push_back({kFieldIdBase + field, field});
  }
  return pairs;
}

std::vector<KeywordPair> OptionPairs() {
  std::vector<KeywordPair> pairs = FieldPairs();
  for (const StandardKeyword& keyword : kSwitches)
    pairs.push_back({keyword.keywordId, keyword.token});
  return pairs;
}

}  // namespace

std::u16string_view StandardKeywordText(std::uint32_t keywordId) {
  for (const StandardKeyword& keyword : kOperators) {
    if (keyword.keywordId == keywordId) return keyword.text;
  }
  for (const StandardKeyword& keyword : kSwitches) {
    if (keyword.keywordId == keywordId) return keyword.text;
  }
  if (keywordId > kFieldIdBase && keywordId <= kFieldIdBase + kFieldTexts.size()) {
    return kFieldTexts[keywordId - kFieldIdBase - 1];
  }
  return {};
}

std::span<const KeywordPair> BuiltInKeywordPairs(KeywordType type) {
  static const std::vector<KeywordPair> options = SortedPairs(OptionPairs());
  static const std::vector<KeywordPair> fields = SortedPairs(FieldPairs());
  static const std::vector<KeywordPair> operators = [] {
    std::vector<KeywordPair> pairs;
    pairs.reserve(kOperators.size());
    for (const StandardKeyword& keyword : kOperators)
      pairs.push_back({keyword.keywordId, keyword.token});
    return pairs;
  }();
  switch (type) {
    case KeywordType::kOption:
      return options;
    case KeywordType::kOperator:
      return operators;
    case KeywordType::kField:
      return fields;
  }
  return {};
}

std::uint32_t TokenToKeywordId(KeywordType type, std::uint32_t token) {
  for (const KeywordPair& pair : BuiltInKeywordPairs(type)) {
    if (pair.token == token) return pair.keywordId;
  }
  return 0;
}

namespace {

bool FindInPairs(KeywordType type, std::u16string_view text, std::uint32_t* token) {
  std::span<const KeywordPair> pairs = BuiltInKeywordPairs(type);
  auto at = std::lower_bound(pairs.begin(), pairs.end(), text,
                             [](const KeywordPair& pair, std::u16string_view wanted) {
                               return StandardKeywordText(pair.keywordId) < wanted;
                             });
  if (at == pairs.end() || StandardKeywordText(at->keywordId) != text) return false;
  *token = at->token;
  return true;
}

}  // namespace

bool StandardQueryKeywords::FindOption(std::u16string_view text, std::uint32_t* token) {
  return FindInPairs(KeywordType::kOption, text, token);
}

bool StandardQueryKeywords::FindField(std::u16string_view text, std::uint32_t* field) {
  return FindInPairs(KeywordType::kField, text, field);
}

bool StandardQueryKeywords::IsOperator(OperatorKeyword which, std::u16string_view text) {
  return kOperators[static_cast<std::uint32_t>(which)].text == text;
}

bool StandardQueryKeywords::AppendKeywordText(std::uint32_t keywordId, std::u16string& out) {
  std::u16string_view text = StandardKeywordText(keywordId);
  if (text.empty()) return false;
  out += text;
  return true;
}
