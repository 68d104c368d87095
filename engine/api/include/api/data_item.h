// The data item: one document while it is indexed or after it was found. It holds the host's
// document source, the document's keys and data, a few properties and strings, and it opens the
// word streams over the document's content.
#pragma once

#include <cstdint>

#include "api/character_set.h"
#include "api/format_type.h"
#include "api/language_id.h"
#include "api/word_records.h"
#include "platform/stream.h"

class ICharacterInfo;
class IDetect;
class IDocumentSource;
class IStatusSink;
class ITopicEngine;
class IWordStream;

// {5B7E2180-6C2B-11D0-A7E4-0040F1C2D3E5}
inline constexpr IID IID_IDataItem = {
    0x5B7E2180, 0x6C2B, 0x11D0, {0xA7, 0xE4, 0x00, 0x40, 0xF1, 0xC2, 0xD3, 0xE5}};

// What the key and data getters and both word-stream operations answer before SetSource.
inline constexpr HRESULT DATAITEM_E_NO_SOURCE = MakeResult(0x80040007);
// What a key or data getter answers when the caller's buffer is too small, or nothing is stored.
inline constexpr HRESULT DATAITEM_S_BUFFER_TOO_SMALL = 1;
// What a string getter answers when the caller's length is too small.
inline constexpr HRESULT DATAITEM_S_STRING_TOO_LONG = 1;

// A value of the host's choosing; stored and returned unchanged.
struct InfoValue {
  std::uint32_t value;
  std::uint16_t extra;
};
class IDataItem : public IUnknown {
 public:
  // Must come first; a null character information or detect object keeps the held one.
  virtual HRESULT SetSource(IDocumentSource* source, ICharacterInfo* characterInfo,
                            IDetect* detect) = 0;  // slot 3
  // The full word stream: compound documents, detection written into the item, the linguistic
  // stream when it can be made. Answers 0 with a null stream when none could be opened.
  virtual HRESULT OpenWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer,
                                 IStatusSink* statusSink, ITopicEngine* topicEngine,
                                 IWordStream** out) = 0;  // slot 4
  // The plain word stream over the content stream alone.
  virtual HRESULT OpenPlainWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer,
                                      IStatusSink* statusSink, ITopicEngine* topicEngine,
                                      IWordStream** out) = 0;  // slot 5
  virtual HRESULT SetGroupKey(KeyBlob* key) = 0;               // slot 6
  virtual HRESULT SetItemKey(KeyBlob* key) = 0;                // slot 7
  virtual HRESULT SetGroupData(KeyBlob* data) = 0;             // slot 8
  virtual HRESULT SetItemData(KeyBlob* data) = 0;              // slot 9
  // The getters take `length` as the buffer's capacity and write the stored length back.
  virtual HRESULT GetGroupKey(KeyBlob* key) = 0;                                 // slot 10
  virtual HRESULT GetItemKey(KeyBlob* key) = 0;                                  // slot 11
  virtual HRESULT GetGroupData(KeyBlob* data) = 0;                               // slot 12
  virtual HRESULT GetItemData(KeyBlob* data) = 0;                                // slot 13
  virtual HRESULT DetectFormat(IStream* stream, FormatType* format) = 0;         // slot 14
  virtual HRESULT GetScore(std::uint32_t* score) = 0;                            // slot 15
  virtual HRESULT SetScore(std::uint32_t score) = 0;                             // slot 16
  virtual HRESULT GetInfoA(InfoValue* value) = 0;                                // slot 17
  virtual HRESULT SetInfoA(const InfoValue* value) = 0;                          // slot 18
  virtual HRESULT GetInfoB(InfoValue* value) = 0;                                // slot 19
  virtual HRESULT SetInfoB(const InfoValue* value) = 0;                          // slot 20
  virtual HRESULT GetInfoC(InfoValue* value) = 0;                                // slot 21
  virtual HRESULT SetInfoC(const InfoValue* value) = 0;                          // slot 22
  virtual HRESULT GetInfoPair(std::uint32_t* first, std::uint32_t* second) = 0;  // slot 23
  virtual HRESULT SetInfoPair(std::uint32_t first, std::uint32_t second) = 0;    // slot 24
  virtual HRESULT GetLanguage(LanguageId* language) = 0;                         // slot 25
  virtual HRESULT SetLanguage(LanguageId language) = 0;                          // slot 26
  virtual HRESULT GetCharacterSet(CharacterSetCode* characterSet) = 0;           // slot 27
  virtual HRESULT SetCharacterSet(CharacterSetCode characterSet) = 0;            // slot 28
  virtual HRESULT GetFormatType(FormatType* format) = 0;                         // slot 29
  virtual HRESULT SetFormatType(FormatType format) = 0;                          // slot 30
  virtual HRESULT GetIndexNumber(std::uint16_t* indexNumber) = 0;                // slot 31
  virtual HRESULT SetIndexNumber(std::uint16_t indexNumber) = 0;                 // slot 32
  virtual HRESULT GetItemNumber(std::uint32_t* itemNumber) = 0;                  // slot 33
  virtual HRESULT SetItemNumber(std::uint32_t itemNumber) = 0;                   // slot 34
  // The string getters write the character count + 1 into `length`; a null buffer with length 0
  // asks for the size.
  virtual HRESULT GetItemString(char16_t* buffer, std::uint16_t* length) = 0;  // slot 35
  virtual HRESULT SetItemString(const char16_t* text) = 0;                     // slot 36
  virtual HRESULT GetTitle(char16_t* buffer, std::uint16_t* length) = 0;       // slot 37
  virtual HRESULT SetTitle(const char16_t* text) = 0;                          // slot 38
  virtual HRESULT GetSummary(char16_t* buffer, std::uint16_t* length) = 0;     // slot 39
  virtual HRESULT SetSummary(const char16_t* text) = 0;                        // slot 40
  virtual HRESULT GetAuthor(char16_t* buffer, std::uint16_t* length) = 0;      // slot 41
  virtual HRESULT SetAuthor(const char16_t* text) = 0;                         // slot 42
  virtual HRESULT GetTopics(char16_t* buffer, std::uint16_t* length) = 0;      // slot 43
  virtual HRESULT SetTopics(const char16_t* text) = 0;                         // slot 44

 protected:
  ~IDataItem() = default;
};
