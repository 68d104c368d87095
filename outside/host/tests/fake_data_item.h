// A data item that holds only its keys, for testing the document source without the component
// runtime.
#pragma once

#include <string>

#include "api/data_item.h"
#include "host_object.h"

// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): final; ends through Release.
class FakeDataItem final : public HostObject<FakeDataItem, IDataItem> {
 public:
  static FakeDataItem* WithItemKey(std::string key) { return new FakeDataItem(std::move(key), {}); }
  static FakeDataItem* WithKeys(std::string group, std::string item) {
    return new FakeDataItem(std::move(item), std::move(group));
  }

  HRESULT GetItemKey(KeyBlob* key) override { return CopyOut(key_, key); }
  HRESULT GetGroupKey(KeyBlob* key) override { return CopyOut(group_, key); }

  HRESULT SetSource(IDocumentSource*, ICharacterInfo*, IDetect*) override { return E_NOTIMPL; }
  HRESULT OpenWordStream(WordStreamParams*, TokenBuffer*, IStatusSink*, ITopicEngine*,
                         IWordStream**) override {
    return E_NOTIMPL;
  }
  HRESULT OpenPlainWordStream(WordStreamParams*, TokenBuffer*, IStatusSink*, ITopicEngine*,
                              IWordStream**) override {
    return E_NOTIMPL;
  }
  HRESULT SetGroupKey(KeyBlob*) override { return E_NOTIMPL; }
  HRESULT SetItemKey(KeyBlob*) override { return E_NOTIMPL; }
  HRESULT SetGroupData(KeyBlob*) override { return E_NOTIMPL; }
  HRESULT SetItemData(KeyBlob*) override { return E_NOTIMPL; }
  HRESULT GetGroupData(KeyBlob*) override { return E_NOTIMPL; }
  HRESULT GetItemData(KeyBlob*) override { return E_NOTIMPL; }
  HRESULT DetectFormat(IStream*, FormatType*) override { return E_NOTIMPL; }
  HRESULT GetScore(std::uint32_t*) override { return E_NOTIMPL; }
  HRESULT SetScore(std::uint32_t) override { return E_NOTIMPL; }
  HRESULT GetInfoA(InfoValue*) override { return E_NOTIMPL; }
  HRESULT SetInfoA(const InfoValue*) override { return E_NOTIMPL; }
  HRESULT GetInfoB(InfoValue*) override { return E_NOTIMPL; }
  HRESULT SetInfoB(const InfoValue*) override { return E_NOTIMPL; }
  HRESULT GetInfoC(InfoValue*) override { return E_NOTIMPL; }
  HRESULT SetInfoC(const InfoValue*) override { return E_NOTIMPL; }
  HRESULT GetInfoPair(std::uint32_t*, std::uint32_t*) override { return E_NOTIMPL; }
  HRESULT SetInfoPair(std::uint32_t, std::uint32_t) override { return E_NOTIMPL; }
  HRESULT GetLanguage(LanguageId*) override { return E_NOTIMPL; }
  HRESULT SetLanguage(LanguageId) override { return E_NOTIMPL; }
  HRESULT GetCharacterSet(CharacterSetCode*) override { return E_NOTIMPL; }
  HRESULT SetCharacterSet(CharacterSetCode) override { return E_NOTIMPL; }
  HRESULT GetFormatType(FormatType*) override { return E_NOTIMPL; }
  HRESULT SetFormatType(FormatType) override { return E_NOTIMPL; }
  HRESULT GetIndexNumber(std::uint16_t*) override { return E_NOTIMPL; }
  HRESULT SetIndexNumber(std::uint16_t) override { return E_NOTIMPL; }
  HRESULT GetItemNumber(std::uint32_t*) override { return E_NOTIMPL; }
  HRESULT SetItemNumber(std::uint32_t) override { return E_NOTIMPL; }
  HRESULT GetItemString(char16_t*, std::uint16_t*) override { return E_NOTIMPL; }
  HRESULT SetItemString(const char16_t*) override { return E_NOTIMPL; }
  HRESULT GetTitle(char16_t*, std::uint16_t*) override { return E_NOTIMPL; }
  HRESULT SetTitle(const char16_t*) override { return E_NOTIMPL; }
  HRESULT GetSummary(char16_t*, std::uint16_t*) override { return E_NOTIMPL; }
  HRESULT SetSummary(const char16_t*) override { return E_NOTIMPL; }
  HRESULT GetAuthor(char16_t*, std::uint16_t*) override { return E_NOTIMPL; }
  HRESULT SetAuthor(const char16_t*) override { return E_NOTIMPL; }
  HRESULT GetTopics(char16_t*, std::uint16_t*) override { return E_NOTIMPL; }
  HRESULT SetTopics(const char16_t*) override { return E_NOTIMPL; }

 private:
  friend class HostObject<FakeDataItem, IDataItem>;
  FakeDataItem(std::string key, std::string group)
      : key_(std::move(key)), group_(std::move(group)) {}
  ~FakeDataItem() = default;

  // The KeyBlob protocol: 1 and the length when the buffer is too small or nothing is stored.
  static HRESULT CopyOut(const std::string& stored, KeyBlob* key) {
    const bool fits = key->bytes != nullptr && key->length >= stored.size() && !stored.empty();
    if (fits) std::copy(stored.begin(), stored.end(), key->bytes);
    key->length = static_cast<std::uint16_t>(stored.size());
    return fits ? S_OK : DATAITEM_S_BUFFER_TOO_SMALL;
  }

  std::string key_;
  std::string group_;
};
