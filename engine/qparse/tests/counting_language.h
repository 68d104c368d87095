// A caller's language for the tests: the standard texts unless a test replaces or removes them,
// and a count of every call the keyword tables make.
#pragma once

#include <map>
#include <string>

#include "api/query.h"
#include "query/query_keywords.h"

class CountingLanguage final : public IQueryLanguage {
 public:
  CountingLanguage() {
    for (DWORD id = 1; id < 200; ++id) {
      const std::u16string_view text = StandardKeywordText(id);
      if (!text.empty()) texts[id] = std::u16string(text);
    }
  }

  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }

  // The handle is the keyword id.
  BOOL GetKeywordText(DWORD keywordId, KeywordTextHandle* handle, const char16_t** text) override {
    ++fetches[keywordId];
    auto found = texts.find(keywordId);
    if (found == texts.end()) return FALSE;
    *handle = keywordId;
    *text = found->second.c_str();
    return TRUE;
  }
  HRESULT FreeKeywordText(KeywordTextHandle handle) override {
    ++frees[static_cast<DWORD>(handle)];
    return S_OK;
  }
  HRESULT UnlockKeywordText(KeywordTextHandle handle) override {
    ++unlocks[static_cast<DWORD>(handle)];
    return S_OK;
  }
  HRESULT LockKeywordText(KeywordTextHandle handle, const char16_t** text) override {
    ++locks[static_cast<DWORD>(handle)];
    *text = texts.at(static_cast<DWORD>(handle)).c_str();
    return S_OK;
  }

  std::map<DWORD, std::u16string> texts;
  std::map<DWORD, int> fetches, frees, unlocks, locks;
  ULONG references = 0;
};
