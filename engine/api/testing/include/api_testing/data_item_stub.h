// A data item whose every operation answers E_NOTIMPL: a test's fake derives from it and
// overrides only what its test calls. IUnknown is left to the fake.
#pragma once

#include "api/data_item.h"
// Gives each data item operation a body that fails at once, so a fake compiles without spelling
// out the operations its test doesn't reach. No body reads an argument, writes through a pointer
// or keeps state, so calls may come in any order and none affects a later one. The class stays
// abstract until a fake supplies the IUnknown methods, for which Counted can be wrapped around it.
class DataItemStub : public IDataItem {
 public:
  HRESULT SetSource(IDocumentSource*, ICharacterInfo*, IDetect*) override { return E_NOTIMPL; }
  // The stream pointer isn't set to null here, so a caller that looks at it after the failure sees
  // whatever it held before the call.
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
  // KeyBlob::length goes in as the buffer's capacity and is left that way: a caller passing 16
  // still reads 16 afterwards, which is not a stored length.
  HRESULT GetGroupKey(KeyBlob*) override { return E_NOTIMPL; }
  HRESULT GetItemKey(KeyBlob*) override { return E_NOTIMPL; }
  HRESULT GetGroupData(KeyBlob*) override { return E_NOTIMPL; }
  HRESULT GetItemData(KeyBlob*) override { return E_NOTIMPL; }
  HRESULT DetectFormat(IStream*, FormatType*) override { return E_NOTIMPL; }
  HRESULT GetScore(std::uint32_t*) override { return E_NOTIMPL; }
  // The score is dropped. A fake whose test sets 7 and expects to read 7 back has to override both
  // this and GetScore, and the same holds for the other setter and getter pairs.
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

 protected:
  // Protected and not virtual, so a fake can't be deleted through a DataItemStub pointer; it is
  // destroyed as its own type.
  ~DataItemStub() = default;
};
