// Keyword tables: the texts of the query language's keywords, fetched from an IQueryLanguage by
// keyword id and kept in a LanguageContext for later parses.
//
// A table holds one entry per (keyword id, token) pair of its keyword type and ends with an
// entry whose id is 0. The option and field tables are sorted by the language's own texts, so
// that FindKeyword can search them; an entry whose language lacks the keyword has no text, sorts
// after every text and never matches. The operator table keeps the order OR, NOT, AND, TO,
// because the parser takes its entries by position.
#pragma once

#include <cstddef>
#include <string_view>

#include "api/compiled_query.h"
#include "api/query.h"
#include "query/query_keywords.h"

inline constexpr HRESULT QUERY_E_NO_KEYWORD_TABLE = MakeResult(0x8004F00E);
inline constexpr HRESULT QUERY_E_NO_CONTEXT = MakeResult(0x8004F0A1);
// TokenToKeywordId of a token that its type's pair list does not hold.
inline constexpr HRESULT QUERY_E_NO_SUCH_TOKEN = MakeResult(0x80040000);

// FindKeyword's answers.
inline constexpr int KEYWORD_FOUND = 1;
inline constexpr int KEYWORD_NOT_FOUND = 2;

// A new context over `language`, or over a new standard language when it is null; the
// language is AddRef-ed. QUERY_E_OUT_OF_MEMORY when memory runs out.
HRESULT CreateLanguageContext(IQueryLanguage* language, LanguageContext** context);

// Releases and frees every built table, releases the language and frees the context.
void FreeLanguageContext(LanguageContext* context);

// The type's table, built on first use. `language` may be null.
HRESULT GetKeywordTable(DWORD type, KeywordEntry** table, LanguageContext* context,
                        IQueryLanguage** language);

// With `unlock` or `free`, unlocks every locked text of the table; with `free` also frees the
// texts and the table. Neither: nothing.
void ReleaseKeywordTable(DWORD type, bool unlock, bool free, LanguageContext* context);

// The entry's text, fetched or locked again as needed; null when the language lacks it.
const char16_t* KeywordEntryText(KeywordEntry* entry, IQueryLanguage* language);

// KEYWORD_FOUND and the entry's token when one of the first `count` entries of the sorted table
// has exactly the text `word` (callers upper-case it first); KEYWORD_NOT_FOUND otherwise.
int FindKeyword(std::u16string_view word, KeywordEntry* table, DWORD* token, std::size_t count,
                IQueryLanguage* language);

// The keyword id of a token of keyword type 0, 1 or 2, from the type's built-in pair list:
// QUERY_E_NO_SUCH_TOKEN when the list lacks it, QUERY_E_NO_KEYWORD_TABLE for another type.
HRESULT TokenToKeywordId(DWORD type, DWORD token, DWORD* keywordId);
