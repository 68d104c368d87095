// Keyword tables built over the standard language and over callers' languages.
#include "qparse/keyword_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "counting_language.h"
#include "qparse/language_keywords.h"

namespace {

struct ContextDeleter {
  void operator()(LanguageContext* context) const { FreeLanguageContext(context); }
};
using ContextPtr = std::unique_ptr<LanguageContext, ContextDeleter>;

ContextPtr MakeContext(IQueryLanguage* language) {
  LanguageContext* context = nullptr;
  EXPECT_EQ(CreateLanguageContext(language, &context), S_OK);
  return ContextPtr(context);
}

std::u16string Standard(DWORD id) {
  return std::u16string(StandardKeywordText(id));
}

TEST(KeywordTables, StandardTablesFindEveryKeywordOfTheirType) {
  ContextPtr context = MakeContext(nullptr);
  ContextKeywords keywords(context.get());
  ASSERT_EQ(keywords.BeginParse(), S_OK);
  for (const KeywordPair& pair : BuiltInKeywordPairs(KeywordType::kOption)) {
    std::uint32_t token = 0;
    EXPECT_TRUE(keywords.FindOption(Standard(pair.keywordId), &token)) << pair.keywordId;
    EXPECT_EQ(token, pair.token);
  }
  for (const KeywordPair& pair : BuiltInKeywordPairs(KeywordType::kField)) {
    std::uint32_t field = 0;
    EXPECT_TRUE(keywords.FindField(Standard(pair.keywordId), &field)) << pair.keywordId;
    EXPECT_EQ(field, pair.token);
  }
  std::uint32_t token = 0;
  EXPECT_FALSE(keywords.FindField(u"NOCASE", &token)) << "switches are options, not fields";
  EXPECT_TRUE(keywords.FindOption(u"AUTHOR", &token));
  EXPECT_EQ(token, 5u);
  for (const char16_t* missing : {u"", u"nocase", u"AAA", u"ZZZ", u"NOCAS", u"NOCASEX", u"OR"}) {
    EXPECT_FALSE(keywords.FindOption(missing, &token));
  }
  keywords.EndParse();
}

TEST(KeywordTables, OperatorTableKeepsItsOrderAndTablesEndWithIdZero) {
  ContextPtr context = MakeContext(nullptr);
  KeywordEntry* operators = nullptr;
  ASSERT_EQ(GetKeywordTable(1, &operators, context.get(), nullptr), S_OK);
  const char16_t* expected[] = {u"OR", u"NOT", u"AND", u"TO"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::u16string(operators[i].text), expected[i]);
    EXPECT_EQ(operators[i].token, static_cast<DWORD>(i));
  }
  EXPECT_EQ(operators[4].keywordId, 0u);

  KeywordEntry* options = nullptr;
  ASSERT_EQ(GetKeywordTable(0, &options, context.get(), nullptr), S_OK);
  EXPECT_EQ(options[75].keywordId, 0u);
  for (int i = 1; i < 75; ++i) {
    EXPECT_LT(std::u16string(options[i - 1].text), std::u16string(options[i].text));
  }
  KeywordEntry* again = nullptr;
  ASSERT_EQ(GetKeywordTable(0, &again, context.get(), nullptr), S_OK);
  EXPECT_EQ(again, options) << "a built table is kept";

  ContextKeywords keywords(context.get());
  EXPECT_TRUE(keywords.IsOperator(OperatorKeyword::kOr, u"OR"));
  EXPECT_TRUE(keywords.IsOperator(OperatorKeyword::kNot, u"NOT"));
  EXPECT_TRUE(keywords.IsOperator(OperatorKeyword::kAnd, u"AND"));
  EXPECT_FALSE(keywords.IsOperator(OperatorKeyword::kAnd, u"OR"));
  EXPECT_FALSE(keywords.IsOperator(OperatorKeyword::kOr, u"or"));
}

TEST(KeywordTables, TableErrors) {
  ContextPtr context = MakeContext(nullptr);
  KeywordEntry* table = nullptr;
  EXPECT_EQ(GetKeywordTable(3, &table, context.get(), nullptr), MakeResult(0x8004F00E));
  EXPECT_EQ(GetKeywordTable(0, &table, nullptr, nullptr), MakeResult(0x8004F0A1));
  EXPECT_EQ(table, nullptr);
}

TEST(KeywordTables, TokensMapBackToKeywordIds) {
  struct Case {
    DWORD type;
    DWORD token;
    HRESULT result;
    DWORD keywordId;
  } const cases[] = {
      {0, 0x10014, S_OK, 51},  // PREFIX
      {0, 5, S_OK, 83},        // AUTHOR among the options
      {2, 51, S_OK, 129},      // VERSION_NUMBER
      {1, 0, S_OK, 2},         // OR
      {1, 3, S_OK, 53},        // TO
      {2, 0x10014, MakeResult(0x80040000), 0},
      {1, 4, MakeResult(0x80040000), 0},
      {3, 0, MakeResult(0x8004F00E), 0},
  };
  for (const Case& row : cases) {
    DWORD id = 0;
    EXPECT_EQ(TokenToKeywordId(row.type, row.token, &id), row.result)
        << row.type << " " << row.token;
    EXPECT_EQ(id, row.keywordId);
  }
}

// A caller's language: its own texts replace the standard ones in that context.
TEST(KeywordTables, CallersTextsReplaceTheStandardOnes) {
  CountingLanguage french;
  french.texts[2] = u"OU";
  french.texts[83] = u"AUTEUR";
  {
    ContextPtr context = MakeContext(&french);
    EXPECT_EQ(french.references, 1u);
    ContextKeywords keywords(context.get());
    ASSERT_EQ(keywords.BeginParse(), S_OK);
    EXPECT_TRUE(keywords.IsOperator(OperatorKeyword::kOr, u"OU"));
    EXPECT_FALSE(keywords.IsOperator(OperatorKeyword::kOr, u"OR"));
    std::uint32_t field = 0;
    EXPECT_TRUE(keywords.FindField(u"AUTEUR", &field));
    EXPECT_EQ(field, 5u);
    EXPECT_FALSE(keywords.FindField(u"AUTHOR", &field));
    keywords.EndParse();
  }
  EXPECT_EQ(french.references, 0u) << "freeing the context releases the language";
}

// Texts that sort in another order than the standard ones: every table is sorted by the
// language's own texts. Each text is its standard one written backwards.
TEST(KeywordTables, LanguageWithAnotherOrderFindsEveryKeyword) {
  CountingLanguage backwards;
  for (auto& [id, text] : backwards.texts) std::reverse(text.begin(), text.end());
  ContextPtr context = MakeContext(&backwards);
  ContextKeywords keywords(context.get());
  ASSERT_EQ(keywords.BeginParse(), S_OK);
  for (const KeywordPair& pair : BuiltInKeywordPairs(KeywordType::kOption)) {
    std::u16string text = Standard(pair.keywordId);
    std::reverse(text.begin(), text.end());
    std::uint32_t token = 0;
    EXPECT_TRUE(keywords.FindOption(text, &token)) << pair.keywordId;
    EXPECT_EQ(token, pair.token);
  }
  keywords.EndParse();
}

// An entry without text never matches, and the other keywords are still found around it.
TEST(KeywordTables, LanguageLackingKeywordsLeavesTheirEntriesWithoutText) {
  CountingLanguage sparse;
  for (DWORD id : {7u, 45u, 83u, 129u, 4u}) sparse.texts.erase(id);
  ContextPtr context = MakeContext(&sparse);
  ContextKeywords keywords(context.get());
  ASSERT_EQ(keywords.BeginParse(), S_OK);
  std::uint32_t token = 0;
  for (const char16_t* gone : {u"CASE", u"SUMMARY", u"AUTHOR", u"VERSION_NUMBER"}) {
    EXPECT_FALSE(keywords.FindOption(gone, &token));
  }
  EXPECT_FALSE(keywords.IsOperator(OperatorKeyword::kAnd, u"AND"));
  for (const KeywordPair& pair : BuiltInKeywordPairs(KeywordType::kOption)) {
    if (!sparse.texts.contains(pair.keywordId)) continue;
    EXPECT_TRUE(keywords.FindOption(Standard(pair.keywordId), &token)) << pair.keywordId;
    EXPECT_EQ(token, pair.token);
  }
  keywords.EndParse();
}

// Around each parse the texts are locked again and unlocked; they are fetched once and freed
// only with the context.
TEST(KeywordTables, TextsAreFetchedOnceRelockedLaterAndFreedWithTheContext) {
  CountingLanguage language;
  ContextPtr context = MakeContext(&language);
  ContextKeywords keywords(context.get());
  for (int parse = 0; parse < 2; ++parse) {
    ASSERT_EQ(keywords.BeginParse(), S_OK);
    std::uint32_t token = 0;
    EXPECT_TRUE(keywords.FindOption(u"PREFIX", &token));
    EXPECT_TRUE(keywords.IsOperator(OperatorKeyword::kOr, u"OR"));
    keywords.EndParse();
  }
  EXPECT_EQ(language.fetches[51], 1) << "PREFIX";
  EXPECT_EQ(language.fetches[2], 1);
  EXPECT_EQ(language.locks[2], 1) << "the second parse locks OR again";
  EXPECT_EQ(language.unlocks[2], 2);
  EXPECT_EQ(language.frees[2], 0);
  context.reset();
  EXPECT_EQ(language.frees[2], 1);
  EXPECT_EQ(language.frees[83], 2) << "AUTHOR is in the option and in the field table";
  EXPECT_EQ(language.references, 0u);
}

}  // namespace
