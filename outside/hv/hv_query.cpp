/*
 * Gathers what the caller asks for, to be read by HVSearch and the hit filters through the const
 * accessors. Texts, languages and collections add up over repeated calls, while SetOptions
 * replaces all options at once.
 */
#include "hv_query.h"

#include <new>

#include "file_walk.h"
#include "platform/text.h"

namespace {

std::optional<std::string> FilterText(const char16_t* text) {
  // Null and empty both mean no filter, which the hit filters recognise by the missing value.
  if (text == nullptr || *text == u'\0') return std::nullopt;
  return Utf16ToUtf8(text);
}

}  // namespace

HVQuery* HVQuery::Create() noexcept {
  return new (std::nothrow) HVQuery;
}

// Every text is a query of its own; a document matches when it matches one of them. The query
// language has no weights, so the relevance is not used.
HRESULT HVQuery::AddText(const char16_t* text, INT) {
  if (text == nullptr) return E_POINTER;
  if (*text == u'\0') return E_INVALIDARG;
  return GuardedCall([&] {
    texts_.emplace_back(text);
    return S_OK;
  });
}

HRESULT HVQuery::SetLanguage(INT language) {
  // LANGUAGE_NONE is refused; it is also what a hit of undetermined language carries, so such a
  // hit fails any language filter.
  if (language <= LANGUAGE_NONE || language > INT16_MAX) return E_INVALIDARG;
  return GuardedCall([&] {
    languages_.push_back(static_cast<LanguageId>(language));
    return S_OK;
  });
}

HRESULT HVQuery::AddCollection(const char16_t* name) {
  if (name == nullptr) return E_POINTER;
  if (*name == u'\0') return E_INVALIDARG;
  return GuardedCall([&] {
    collections_.push_back(Utf16ToUtf8(name));
    return S_OK;
  });
}

HRESULT HVQuery::SetOptions(INT maxHits, INT startNumber, INT searchSubDirs,
                            const char16_t* dirFilter, const char16_t* fileFilter,
                            const HVDateFilter* dateFilter, INT sortResults) {
  return GuardedCall([&] {
    // Filled apart and moved in at the end, so text conversion that throws leaves the earlier
    // options whole.
    QueryOptions options;
    options.maxHits = maxHits;
    options.startNumber = startNumber;
    options.searchSubDirs = searchSubDirs != 0;
    options.dirFilter = FilterText(dirFilter);
    // The filter is compared with the folders of the hits' absolute paths, so a relative one has
    // to be made absolute first.
    if (options.dirFilter) options.dirFilter = AbsolutePath(*options.dirFilter);
    options.fileFilter = FilterText(fileFilter);
    if (dateFilter != nullptr) options.dateFilter = *dateFilter;
    options.sortResults = sortResults != 0;
    options_ = std::move(options);
    return S_OK;
  });
}

std::u16string HVQuery::Text() const {
  // A single text goes out unchanged. Several are bracketed so that each stays one alternative:
  // "red cat" and "dog" give "(red cat) | (dog)". With none the result is empty, which FindHits
  // refuses.
  if (texts_.size() == 1) return texts_.front();
  std::u16string joined;
  for (const std::u16string& text : texts_) {
    if (!joined.empty()) joined += u" | ";
    joined += u"(" + text + u")";
  }
  return joined;
}
