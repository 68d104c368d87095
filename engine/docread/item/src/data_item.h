// The data item: one document while it is indexed or after it was found. The host creates it;
// it holds the host's document source, the document's keys and data, a few properties and
// strings, and opens the word streams over the document's content.
#pragma once

#include <optional>
#include <string>

#include "api/data_item.h"
#include "api/detect.h"
#include "api/host.h"
#include "framework/com_class.h"
#include "platform/com_ptr.h"
#include "stored_bytes.h"
#include "stored_text.h"

class DataItem final : public ComClass<DataItem, Exposes<IDataItem, IID_IDataItem>> {
 public:
  explicit DataItem(IUnknown* outer) : ComClass(outer) {}

  HRESULT SetSource(IDocumentSource* source, ICharacterInfo* characterInfo,
                    IDetect* detect) override;
  HRESULT OpenWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer,
                         IStatusSink* statusSink, ITopicEngine* topicEngine,
                         IWordStream** out) override;
  HRESULT OpenPlainWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer,
                              IStatusSink* statusSink, ITopicEngine* topicEngine,
                              IWordStream** out) override;
  HRESULT SetGroupKey(KeyBlob* key) override;
  HRESULT SetItemKey(KeyBlob* key) override;
  HRESULT SetGroupData(KeyBlob* data) override;
  HRESULT SetItemData(KeyBlob* data) override;
  HRESULT GetGroupKey(KeyBlob* key) override;
  HRESULT GetItemKey(KeyBlob* key) override;
  HRESULT GetGroupData(KeyBlob* data) override;
  HRESULT GetItemData(KeyBlob* data) override;
  HRESULT DetectFormat(IStream* stream, FormatType* format) override;
  HRESULT GetScore(std::uint32_t* score) override;
  HRESULT SetScore(std::uint32_t score) override;
  HRESULT GetInfoA(InfoValue* value) override;
  HRESULT SetInfoA(const InfoValue* value) override;
  HRESULT GetInfoB(InfoValue* value) override;
  HRESULT SetInfoB(const InfoValue* value) override;
  HRESULT GetInfoC(InfoValue* value) override;
  HRESULT SetInfoC(const InfoValue* value) override;
  HRESULT GetInfoPair(std::uint32_t* first, std::uint32_t* second) override;
  HRESULT SetInfoPair(std::uint32_t first, std::uint32_t second) override;
  HRESULT GetLanguage(LanguageId* language) override;
  HRESULT SetLanguage(LanguageId language) override;
  HRESULT GetCharacterSet(CharacterSetCode* characterSet) override;
  HRESULT SetCharacterSet(CharacterSetCode characterSet) override;
  HRESULT GetFormatType(FormatType* format) override;
  HRESULT SetFormatType(FormatType format) override;
  HRESULT GetIndexNumber(std::uint16_t* indexNumber) override;
  HRESULT SetIndexNumber(std::uint16_t indexNumber) override;
  HRESULT GetItemNumber(std::uint32_t* itemNumber) override;
  HRESULT SetItemNumber(std::uint32_t itemNumber) override;
  HRESULT GetItemString(char16_t* buffer, std::uint16_t* length) override;
  HRESULT SetItemString(const char16_t* text) override;
  HRESULT GetTitle(char16_t* buffer, std::uint16_t* length) override;
  HRESULT SetTitle(const char16_t* text) override;
  HRESULT GetSummary(char16_t* buffer, std::uint16_t* length) override;
  HRESULT SetSummary(const char16_t* text) override;
  HRESULT GetAuthor(char16_t* buffer, std::uint16_t* length) override;
  HRESULT SetAuthor(const char16_t* text) override;
  HRESULT GetTopics(char16_t* buffer, std::uint16_t* length) override;
  HRESULT SetTopics(const char16_t* text) override;

 private:
  // Key and data getters answer only once the item has its source.
  HRESULT GetStored(const StoredBytes& stored, KeyBlob* blob) const;
  // The held detect object's answer; an empty item stream is an empty document.
  HRESULT DetectWithHeld(IStream* stream, FormatType* format);
  // What every word stream is started with, around the content stream.
  WordStreamInit StartBlock(FormatType format, WordStreamParams* params, TokenBuffer* tokenBuffer,
                            IStream* stream, IStatusSink* statusSink);
  // The linguistic stream when it can be made and started, else the plain one; null when
  // neither starts.
  ComPtr<IWordStream> StartWordStream(WordStreamInit& init, ITopicEngine* topicEngine);

  ComPtr<IDocumentSource> source_;
  StoredBytes groupKey_;
  StoredBytes itemKey_;
  StoredBytes groupData_;
  StoredBytes itemData_;
  std::uint32_t score_ = 0;
  ComPtr<ICharacterInfo> characterInfo_;
  ComPtr<IDetect> detect_;
  InfoValue infoA_{};
  InfoValue infoB_{};
  InfoValue infoC_{};
  std::uint32_t pairFirst_ = 0;
  std::uint32_t pairSecond_ = 0;
  LanguageId language_ = LANGUAGE_NONE;
  CharacterSetCode characterSet_ = kDefaultCharacterSet;
  std::uint16_t indexNumber_ = 0;
  std::uint32_t itemNumber_ = 0;
  FormatType formatType_ = 0;
  StoredText itemString_;
  StoredText title_;
  StoredText summary_;
  StoredText author_;
  StoredText topics_;
};
