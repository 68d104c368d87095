/*
 * Connects the parser's keyword questions to the tables of a LanguageContext and writes keywords
 * into rewritten queries. BeginParse builds the tables, lookups lock texts as they need them, and
 * EndParse unlocks them while the tables stay for the next parse. Writing a keyword bypasses the
 * tables and asks its own language directly.
 */
#include "qparse/language_keywords.h"

#include "qparse/keyword_tables.h"

namespace {

DWORD TableIndex(KeywordType type) {
  return static_cast<DWORD>(type);
}

}  // namespace

HRESULT ContextKeywords::BeginParse() {
  for (DWORD type = 0; type < kKeywordTypeCount; ++type) {
    const HRESULT built = GetKeywordTable(type, nullptr, context_, nullptr);
    // Tables built before the failure stay in the context, and a later call reuses them.
    if (FAILED(built)) return built;
  }
  return S_OK;
}

void ContextKeywords::EndParse() {
  for (DWORD type = 0; type < kKeywordTypeCount; ++type) {
    ReleaseKeywordTable(type, true, false, context_);
  }
}

bool ContextKeywords::FindInTable(KeywordType type, std::u16string_view text,
                                  std::uint32_t* token) {
  KeywordEntry* table = nullptr;
  IQueryLanguage* language = nullptr;
  if (FAILED(GetKeywordTable(TableIndex(type), &table, context_, &language))) return false;
  DWORD found = 0;
  // The count comes from the pair list, so the table's closing entry is not searched.
  if (FindKeyword(text, table, &found, BuiltInKeywordPairs(type).size(), language) !=
      KEYWORD_FOUND) {
    return false;
  }
  if (token != nullptr) *token = found;
  return true;
}

bool ContextKeywords::FindOption(std::u16string_view text, std::uint32_t* token) {
  return FindInTable(KeywordType::kOption, text, token);
}

bool ContextKeywords::FindField(std::u16string_view text, std::uint32_t* field) {
  return FindInTable(KeywordType::kField, text, field);
}

bool ContextKeywords::IsOperator(OperatorKeyword which, std::u16string_view text) {
  KeywordEntry* table = nullptr;
  IQueryLanguage* language = nullptr;
  if (FAILED(GetKeywordTable(TableIndex(KeywordType::kOperator), &table, context_, &language))) {
    return false;
  }
  // The operator's enum value is its position in the table, which is why that table must stay
  // unsorted.
  const char16_t* keyword = KeywordEntryText(&table[static_cast<std::size_t>(which)], language);
  return keyword != nullptr && text == keyword;
}

bool LanguageKeywordWriter::AppendKeywordText(std::uint32_t keywordId, std::u16string& out) {
  KeywordTextHandle handle = 0;
  const char16_t* text = nullptr;
  if (language_ == nullptr || !language_->GetKeywordText(keywordId, &handle, &text) ||
      text == nullptr) {
    return false;
  }
  // The text is copied before the unlock, after which the pointer must not be used.
  out += text;
  language_->UnlockKeywordText(handle);
  return true;
}
