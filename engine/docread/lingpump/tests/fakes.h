// The linguistic word stream's neighbours, played by the tests: an inner word stream that
// delivers scripted records, a data item that remembers what is stored in it, a topic engine
// with a list of scripted topics, and a detect object that knows two language codes.
#pragma once

#include <string>
#include <vector>

#include "api/data_item.h"
#include "api/detect.h"
#include "api/host.h"
#include "api/topic_engine.h"
#include "api/word_stream.h"
#include "api_testing/character_info_stub.h"
#include "api_testing/counted.h"
#include "api_testing/data_item_stub.h"
#include "api_testing/document_source_stub.h"

// One record the inner stream delivers.
struct ScriptedWord {
  std::u16string text;
  DocumentFieldId field = DocumentFieldId::FIELD_BODY;
  std::uint32_t flags = TOKEN_WORD_COMPLETE;
  std::uint32_t attributes = 0;
  std::u16string trailing = u" ";
};

// Delivers the script, its last record with TOKEN_END and answer 1, as a plain stream would.
class ScriptedWordStream : public Counted<IWordStream> {
 public:
  std::vector<ScriptedWord> script;
  HRESULT initAnswer = S_OK;
  int inits = 0;
  std::uint32_t unitLevelSeen = 0;

  HRESULT Init(WordStreamInit* init) override;
  HRESULT Next() override;
  HRESULT Reserved(std::uintptr_t, std::uintptr_t, std::uintptr_t) override { return E_NOTIMPL; }

 private:
  TokenBuffer* token_ = nullptr;
  std::size_t next_ = 0;
};

class FakeDataItem : public Counted<DataItemStub> {
 public:
  FormatType format = 0;
  LanguageId language = LANGUAGE_NONE;
  std::u16string title, summary, author, topics;
  std::vector<std::string> calls;  // the setters of strings and the format, in order

  HRESULT SetLanguage(LanguageId value) override {
    language = value;
    return S_OK;
  }
  HRESULT GetFormatType(FormatType* value) override {
    *value = format;
    return S_OK;
  }
  HRESULT SetFormatType(FormatType value) override;
  HRESULT SetTitle(const char16_t* text) override { return Keep("title", title, text); }
  HRESULT SetSummary(const char16_t* text) override { return Keep("summary", summary, text); }
  HRESULT SetAuthor(const char16_t* text) override { return Keep("author", author, text); }
  HRESULT SetTopics(const char16_t* text) override { return Keep("topics", topics, text); }

 private:
  HRESULT Keep(const char* name, std::u16string& field, const char16_t* text);
};

struct ScriptedTopic {
  std::uint32_t kind;
  std::int16_t weight;
  std::string text;
};

class FakeTopicList : public Counted<ITopicList> {
 public:
  std::vector<TopicEntry> entries;

  void Destroy() override {}
  void Clear() override { entries.clear(); }
  TopicEntry* First() override;
  TopicEntry* Next(TopicEntry*, int) override { return nullptr; }
  TopicEntry* Advance(int how) override;
  TopicEntry* SetCursor(TopicEntry*) override { return nullptr; }
  std::int32_t Count() override { return static_cast<std::int32_t>(entries.size()); }
  TopicHit* FirstHit(TopicEntry*) override { return nullptr; }
  TopicHit* NextHit(TopicEntry*) override { return nullptr; }
  TopicEntry* ParentTopic(TopicEntry*) override { return nullptr; }
  std::int32_t HitCount(TopicEntry*) override { return 0; }
  int SortByWeight() override { return 0; }

 private:
  std::size_t cursor_ = 0;
  bool hasCursor_ = false;
};

// Answers ProcessText and GetResults as told; keeps the text it was given.
class FakeTopicEngine : public Counted<ITopicEngine> {
 public:
  std::vector<ScriptedTopic> topics;
  int processAnswer = GQ_OK;
  int resultsAnswer = GQ_OK;
  std::string textSeen;
  int releases = 0;

  void Destroy(int) override {}
  int Initialize(int, int, const char*, int, const char*, int) override { return GQ_OK; }
  int ProcessText(const char* text, int* consumed, int) override;
  int ProcessFile(const char*, int) override { return GQ_ERR; }
  int GetResults(ITopicList** list) override;
  int SetParameters(const std::int32_t*, int) override { return GQ_OK; }
  int GetParameters(std::int32_t*, int, int) override { return GQ_OK; }
  int SetTextSource(int, ITextSource*) override { return GQ_OK; }
  int SetOutputName(const char*) override { return GQ_OK; }
  int SetOptions(int, void*) override { return GQ_OK; }
  int Reserved(int, int) override { return GQ_OK; }
  int ReleaseResults(int) override;
  int DiscardResults(int, int) override { return GQ_OK; }
  void SetFlag() override {}
  std::uint16_t GetStatus() override { return 0; }
  int Uninitialize() override { return GQ_OK; }
  int SetOutputCallback(TopicOutputCallback, void*) override { return GQ_OK; }
  const char* GetVersion() override { return ""; }

 private:
  FakeTopicList list_;
};

// Knows "en" and "fr"; identifies text as told, or answers E_NOTIMPL.
class FakeDetect : public Counted<IDetect> {
 public:
  HRESULT detectAnswer = E_NOTIMPL;
  LanguageId detected = LANGUAGE_NONE;
  std::u16string textSeen;
  int detections = 0;

  HRESULT DetectLanguageA(const char*, LanguageId*) override { return E_NOTIMPL; }
  HRESULT DetectLanguageW(const char16_t* text, LanguageId* language) override;
  HRESULT DetectEncoding(IStream*, JapaneseEncoding*) override { return E_NOTIMPL; }
  HRESULT DetectFormat(IStream*, FormatType*) override { return E_NOTIMPL; }
  HRESULT LanguageFromCode(const char* code, LanguageId* language) override;
  HRESULT ResolveEucOrSjis(IStream*, JapaneseEncoding*) override { return E_NOTIMPL; }
  HRESULT ReadByte(IStream*, BYTE*) override { return E_NOTIMPL; }
};

// Letters 0x02, digits 0x22, blank 0x40, "-" and "." 0x80, anything else 0.
class FakeCharacterInfo : public Counted<CharacterInfoStub> {
 public:
  HRESULT ConvertByte(CharacterSetCode, BYTE, WORD*) override { return E_NOTIMPL; }
  HRESULT Convert(CharacterSetCode, WORD, const BYTE*, WORD*) override { return E_NOTIMPL; }
  HRESULT ToLower(WORD, WORD*) override { return E_NOTIMPL; }
  HRESULT Classify(WORD character, DWORD* charClass) override;
  INT TrailByteCount(CharacterSetCode, BYTE) override { return 0; }
  INT CharsetKind(CharacterSetCode) override { return CHARSET_SINGLE_BYTE; }
};

class FakeDocumentSource : public Counted<DocumentSourceStub> {};
