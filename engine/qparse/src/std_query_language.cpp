#include "qparse/std_query_language.h"

#include "framework/com_class.h"
#include "framework/unlisted_object.h"
#include "query/query_keywords.h"

namespace {

// The texts are constant data: the handle is the text itself, and nothing needs locking.
class StdQueryLanguage final : public UnlistedObject<StdQueryLanguage, IQueryLanguage> {
 public:
  BOOL GetKeywordText(DWORD keywordId, KeywordTextHandle* handle, const char16_t** text) override {
    // The standard texts are literals, so each view is zero-terminated.
    const char16_t* standard = StandardKeywordText(keywordId).data();
    if (standard == nullptr || standard[0] == 0) return FALSE;
    if (handle != nullptr) *handle = reinterpret_cast<KeywordTextHandle>(standard);
    if (text != nullptr) *text = standard;
    return TRUE;
  }
  HRESULT FreeKeywordText(KeywordTextHandle) override { return S_FALSE; }
  HRESULT UnlockKeywordText(KeywordTextHandle) override { return S_FALSE; }
  HRESULT LockKeywordText(KeywordTextHandle, const char16_t**) override { return S_FALSE; }
};

}  // namespace

IQueryLanguage* NewStdQueryLanguage() {
  StdQueryLanguage* language = NewComObject<StdQueryLanguage>();
  if (language == nullptr) return nullptr;
  language->AddRef();
  return language;
}
