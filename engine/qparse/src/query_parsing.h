// The query object's three ways of running the parser: compile, rewrite with another language's
// keywords, and check (the chain of the query's terms). Each returns the parser's result.
#pragma once

#include <string>

#include "api/compiled_query.h"
#include "api/query.h"

// Caller flag that option value 1 adds: text-scan verification and scores by raw hit count.
inline constexpr DWORD kCompileScanAndCount = 0x2;

// A rewritten query text.
class RewrittenText {
 public:
  const char16_t* Text() const { return text_.c_str(); }
  std::u16string& Buffer() { return text_; }
  // A parsed query with one reference holding a copy of the text; null when memory runs out.
  IParsedQuery* ToParsedQuery() const;
  // A global-memory copy of the text; null when memory runs out.
  char16_t* ToGlobalText(HGLOBAL* handle) const;

 private:
  std::u16string text_;
};

// The keywords of `context` in, those of `output` out (the standard ones when it is null).
HRESULT RewriteQueryText(char16_t* text, LanguageContext* context, IQueryLanguage* output,
                         RewrittenText* rewritten, INT* errorPosition);

// `*head` receives the chain's head, or null when the text has no term, whether or not the
// parse succeeds.
HRESULT CheckQueryText(char16_t* text, LanguageContext* context, ITermAlternatives** head,
                       INT* errorPosition);

// Compiles, or with `output` in rewriting or check mode runs that mode and stores its results
// in the record.
HRESULT CompileQueryText(char16_t* text, CompiledQuery** compiled, INT* errorPosition,
                         WORD levelCode, DWORD flags, LanguageContext* context,
                         ParseOutput* output);
