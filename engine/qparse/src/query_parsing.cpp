#include "query_parsing.h"

#include <cstring>

#include "common/global_memory.h"
#include "platform/com_ptr.h"
#include "qparse/language_keywords.h"
#include "qparse/std_query_language.h"
#include "qparse/term_chain.h"
#include "query/parse_query.h"

namespace {

// Builds the chain of TermAlternatives nodes as the parser reports the terms.
class TermChainBuilder final : public TermListener {
 public:
  HRESULT AddTerm(const char16_t* textStart, const char16_t* term, std::uint32_t length,
                  bool inPhrase) override {
    const auto units = static_cast<INT>(length);
    if (!head_) {
      head_ = ComPtr<ITermAlternatives>::Attach(NewTermAlternatives(term, units, textStart));
      if (!head_) return QUERY_E_EMPTY_TERM;
      tail_ = head_.Get();
    } else {
      ITermAlternatives* added = tail_->Append(term, units);
      if (added == nullptr) return QUERY_E_OUT_OF_MEMORY;
      tail_ = added;
    }
    if (inPhrase) KeepTermAsWritten(tail_);
    return S_OK;
  }

  ITermAlternatives* DetachHead() { return head_.Detach(); }

 private:
  ComPtr<ITermAlternatives> head_;
  ITermAlternatives* tail_ = nullptr;  // held through the chain
};

HRESULT RewriteWith(char16_t* text, LanguageContext* context, IQueryLanguage* output,
                    std::u16string* rewritten, INT* errorPosition) {
  ComPtr<IQueryLanguage> language = output != nullptr
                                        ? ComPtr<IQueryLanguage>::Share(output)
                                        : ComPtr<IQueryLanguage>::Attach(NewStdQueryLanguage());
  if (!language) return QUERY_E_OUT_OF_MEMORY;
  ContextKeywords keywords(context);
  LanguageKeywordWriter writer(language.Get());
  ParseMode mode;
  mode.flags = PARSE_MODE_REWRITE;
  mode.output = &writer;
  mode.rewritten = rewritten;
  return ParseQuery(text, nullptr, errorPosition, 0, 0, keywords, &mode);
}

}  // namespace

IParsedQuery* RewrittenText::ToParsedQuery() const {
  HGLOBAL handle = nullptr;
  char16_t* copy = ToGlobalText(&handle);
  return copy != nullptr ? AdoptParsedQueryText(copy, handle) : nullptr;
}

char16_t* RewrittenText::ToGlobalText(HGLOBAL* handle) const {
  const std::size_t bytes = (text_.size() + 1) * 2;
  auto* copy = static_cast<char16_t*>(GlobalAllocBlock(handle, bytes));
  if (copy != nullptr) std::memcpy(copy, text_.c_str(), bytes);
  return copy;
}

HRESULT RewriteQueryText(char16_t* text, LanguageContext* context, IQueryLanguage* output,
                         RewrittenText* rewritten, INT* errorPosition) {
  return RewriteWith(text, context, output, &rewritten->Buffer(), errorPosition);
}

HRESULT CheckQueryText(char16_t* text, LanguageContext* context, ITermAlternatives** head,
                       INT* errorPosition) {
  ContextKeywords keywords(context);
  TermChainBuilder chain;
  ParseMode mode;
  mode.flags = PARSE_MODE_CHECK;
  mode.terms = &chain;
  const HRESULT result = ParseQuery(text, nullptr, errorPosition, 0, 0, keywords, &mode);
  *head = chain.DetachHead();
  return result;
}

HRESULT CompileQueryText(char16_t* text, CompiledQuery** compiled, INT* errorPosition,
                         WORD levelCode, DWORD flags, LanguageContext* context,
                         ParseOutput* output) {
  if (text == nullptr || context == nullptr) return E_INVALIDARG;
  const DWORD modeFlags = output != nullptr ? output->modeFlags : 0;
  if (modeFlags & PARSE_MODE_CHECK) {
    return CheckQueryText(text, context, &output->alternatives, errorPosition);
  }
  if (modeFlags & PARSE_MODE_REWRITE) {
    RewrittenText rewritten;
    const HRESULT result =
        RewriteQueryText(text, context, output->outputLanguage, &rewritten, errorPosition);
    if (FAILED(result)) return result;
    HGLOBAL handle = nullptr;
    char16_t* copy = rewritten.ToGlobalText(&handle);
    if (copy == nullptr) return QUERY_E_OUT_OF_MEMORY;
    if (output->rewrittenText == nullptr) {
      GlobalFreeBlock(copy, handle);
      return result;
    }
    *output->rewrittenText = copy;
    if (output->rewrittenHandle != nullptr) *output->rewrittenHandle = handle;
    return result;
  }
  ContextKeywords keywords(context);
  return ParseQuery(text, compiled, errorPosition, levelCode, flags, keywords, nullptr);
}
