// The host's side of a search, for the retriever's tests: character classes for ASCII and
// one unspaced script, a document source that opens data items from catalogue keys, data
// items whose word streams deliver a list of words, and an item enumerator over such items.
// Every object is reference-counted and deletes itself, so the sanitizers see a reference
// that is lost or given back twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/data_item.h"
#include "api/host.h"
#include "api/word_stream.h"
#include "api_testing/character_info_stub.h"
#include "api_testing/data_item_stub.h"
#include "api_testing/document_source_stub.h"
#include "platform/com_ptr.h"
template <typename Interface>
class TestObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  ULONG References() const { return references_; }

 protected:
  virtual ~TestObject() = default;

 private:
  ULONG references_ = 1;
};

// Letters and digits form words (digits carry 0x20 beside the letter class); U+4E00 to
// U+9FFF are n-gram characters; blanks, quotes, brackets, `/`, `=` and `|` are breaks.
class TestCharacterInfo final : public TestObject<CharacterInfoStub> {
 public:
  static constexpr DWORD kLetter = 0x02;
  static constexpr DWORD kNgram = 0x10;
  static constexpr DWORD kDigit = 0x22;
  static constexpr DWORD kBreak = 0x1C0;
  static constexpr DWORD kOther = 0x40;

  HRESULT failure = S_OK;  // answered by Classify when set

  HRESULT ConvertByte(CharacterSetCode, BYTE byte, WORD* out) override;
  HRESULT Convert(CharacterSetCode, WORD, const BYTE* bytes, WORD* out) override;
  HRESULT ToLower(WORD character, WORD* out) override;
  HRESULT Classify(WORD character, DWORD* charClass) override;
  INT TrailByteCount(CharacterSetCode, BYTE) override { return 0; }
  INT CharsetKind(CharacterSetCode) override { return CHARSET_SINGLE_BYTE; }
};

// One word a test word stream delivers.
struct ItemWord {
  std::u16string text;
  std::uint32_t field = 0;
};

// Words from text separated by blanks, all of field 0.
std::vector<ItemWord> WordsOf(const std::u16string& text);

// A word stream over a list of words: each Next fills the caller's token with the next word,
// numbered from 1; after the last word it sets TOKEN_END and answers 1.
class TestWordStream final : public TestObject<IWordStream> {
 public:
  TestWordStream(std::vector<ItemWord> words, TokenBuffer* token, HRESULT failure)
      : words_(std::move(words)), token_(token), failure_(failure) {}

  HRESULT Init(WordStreamInit*) override { return S_OK; }
  HRESULT Next() override;
  HRESULT Reserved(std::uintptr_t, std::uintptr_t, std::uintptr_t) override { return E_NOTIMPL; }

 private:
  std::vector<ItemWord> words_;
  TokenBuffer* token_;
  HRESULT failure_;  // answered in place of the first word, when set
  std::size_t next_ = 0;
};

// What a test data item's two word-stream slots give.
struct TestContent {
  std::vector<ItemWord> words;       // OpenWordStream
  std::vector<ItemWord> plainWords;  // OpenPlainWordStream
  bool hasStream = true;             // false: OpenWordStream gives no stream
  bool hasPlainStream = false;
  HRESULT openFailure = S_OK;  // answered by OpenWordStream when set
  HRESULT readFailure = S_OK;  // answered by the stream's first Next when set
};

// A data item that keeps what the retriever sets on it and opens test word streams.
class TestDataItem final : public TestObject<DataItemStub> {
 public:
  explicit TestDataItem(TestContent content = {}) : content_(std::move(content)) {}

  std::string groupKey, groupData, itemKey, itemData;
  std::uint32_t score = 0;
  std::vector<std::uint32_t> scoresSet;
  std::uint16_t indexNumber = 0xFFFF;
  std::uint32_t itemNumber = 0;
  int wordStreamsOpened = 0;
  WordStreamParams paramsSeen{};

  HRESULT SetSource(IDocumentSource*, ICharacterInfo*, IDetect*) override { return S_OK; }
  HRESULT OpenWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer, IStatusSink*,
                         ITopicEngine*, IWordStream** out) override;
  HRESULT OpenPlainWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer, IStatusSink*,
                              ITopicEngine*, IWordStream** out) override;
  HRESULT GetScore(std::uint32_t* out) override;
  HRESULT SetScore(std::uint32_t value) override;
  HRESULT GetIndexNumber(std::uint16_t* out) override;
  HRESULT SetIndexNumber(std::uint16_t value) override;
  HRESULT GetItemNumber(std::uint32_t* out) override;
  HRESULT SetItemNumber(std::uint32_t value) override;

 private:
  HRESULT Open(const std::vector<ItemWord>& words, bool has, WordStreamParams* params,
               TokenBuffer* tokenBuffer, IWordStream** out);
  TestContent content_;
};

// The host's document source: its character information, and data items opened from the
// catalogue keys of a hit, given the content the test chose for that item key.
class TestDocumentSource final : public TestObject<DocumentSourceStub> {
 public:
  TestDocumentSource();

  ComPtr<TestCharacterInfo> characters;
  // The content of the item whose item key is the text; other items have no words.
  std::vector<std::pair<std::string, TestContent>> contents;
  // Every item opened, in order.
  std::vector<ComPtr<TestDataItem>> opened;
  HRESULT characterFailure = S_OK;
  HRESULT openFailure = S_OK;

  HRESULT GetCharacterInfo(ICharacterInfo** info) override;
  HRESULT OpenDataItem(KeyBlob* groupKey, KeyBlob* groupData, KeyBlob* itemKey, KeyBlob* itemData,
                       IDataItem** item) override;
  HRESULT DocumentIndexed(IDataItem*) override { return S_OK; }
};

// The data items a scan reads, handed out one at a time.
class TestItemEnum final : public TestObject<IDataItemEnum> {
 public:
  std::vector<ComPtr<TestDataItem>> items;
  HRESULT failureAt = S_OK;  // answered in place of item `failureIndex`, when set
  std::size_t failureIndex = 0;

  HRESULT Next(ULONG count, IDataItem** item, ULONG* fetched) override;

 private:
  std::size_t next_ = 0;
};

// A status sink that records every event and refuses the ones a test names.
class RecordingSink final : public TestObject<IStatusSink> {
 public:
  struct Event {
    DWORD event;
    std::uintptr_t a;
  };
  std::vector<Event> events;
  // Answers to progress (event 1) after this many have passed since `progressSeen` was 0.
  int progressAllowed = 1 << 30;
  int progressSeen = 0;
  HRESULT progressRefusal = E_ABORT;
  // Answers to every other event.
  HRESULT otherAnswer = S_OK;

  HRESULT Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) override;
  HRESULT Status(DWORD, std::intptr_t, std::intptr_t, DWORD) override { return S_OK; }
  int Count(DWORD event) const;
};

template <typename T, typename... Args>
ComPtr<T> MakeTestObject(Args&&... args) {
  return ComPtr<T>::Attach(new T(std::forward<Args>(args)...));
}
