// The parser's view of a language's keywords: a LanguageContext's tables for the language a
// query is written in, and an IQueryLanguage for the keywords a rewritten query is written with.
#pragma once

#include "api/query.h"
#include "query/query_keywords.h"

class ContextKeywords final : public QueryKeywords {
 public:
  explicit ContextKeywords(LanguageContext* context) : context_(context) {}

  // Builds (or finds) the three tables.
  HRESULT BeginParse() override;
  // Unlocks the texts; they are freed only with the context.
  void EndParse() override;
  bool FindOption(std::u16string_view text, std::uint32_t* token) override;
  bool FindField(std::u16string_view text, std::uint32_t* field) override;
  bool IsOperator(OperatorKeyword which, std::u16string_view text) override;

 private:
  bool FindInTable(KeywordType type, std::u16string_view text, std::uint32_t* token);

  LanguageContext* context_;
};

class LanguageKeywordWriter final : public KeywordWriter {
 public:
  explicit LanguageKeywordWriter(IQueryLanguage* language) : language_(language) {}

  // Fetches the text, appends it and unlocks it again.
  bool AppendKeywordText(std::uint32_t keywordId, std::u16string& out) override;

 private:
  IQueryLanguage* language_;
};
