// Small fixtures for word indexing: a word stream that hands out the words a test lists, a
// character interface that folds A-Z, a morphology object with a table of roots and keys, an
// indexing context over in-memory temporary streams, and a reader of the runs it writes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "api/morphology.h"
#include "api/word_stream.h"
#include "api_testing/character_info_stub.h"
#include "indexing_context.h"
#include "memory_streams.h"

std::u16string U(const std::string& text);

// One record of a fake word stream. A word unless `flags` says otherwise.
struct FakeToken {
  std::u16string text;
  ULONG field = 0;
  ULONG flags = TOKEN_WORD_COMPLETE;
  ULONG attributes = 0;
  ULONG charClass = 0;
  std::vector<TokenSpan> spans;
};

FakeToken Word(const std::string& text, ULONG field = 0);
FakeToken Break(ULONG flags);
// Fills the record it is given from a list; after the list it answers 1 with an end record,
// which carries `lastWord` when one is set.
class FakeWordStream final : public IWordStream {
 public:
  FakeWordStream(TokenBuffer* record, std::vector<FakeToken> tokens)
      : tokens(std::move(tokens)), record_(record) {}
  std::vector<FakeToken> tokens;
  // Answered after the list instead of the end.
  HRESULT endAnswer = WORDSTREAM_S_END;
  // An end record with no word and only TOKEN_END, as filters close a stream.
  bool bareEnd = true;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Init(WordStreamInit*) override { return S_OK; }
  HRESULT Next() override;
  HRESULT Reserved(std::uintptr_t, std::uintptr_t, std::uintptr_t) override { return E_NOTIMPL; }

 private:
  TokenBuffer* record_;
  std::size_t next_ = 0;
  ULONG position_ = 0;
};

class AsciiCharacterInfo final : public CharacterInfoStub {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT ConvertByte(CharacterSetCode, BYTE, WORD*) override { return E_NOTIMPL; }
  HRESULT Convert(CharacterSetCode, WORD, const BYTE*, WORD*) override { return E_NOTIMPL; }
  HRESULT ToLower(WORD character, WORD* out) override {
    *out = (character >= 'A' && character <= 'Z') ? static_cast<WORD>(character + 32) : character;
    return S_OK;
  }
  HRESULT Classify(WORD, DWORD*) override { return E_NOTIMPL; }
  INT TrailByteCount(CharacterSetCode, BYTE) override { return 0; }
  INT CharsetKind(CharacterSetCode) override { return 1; }
};

// Roots and keys from tables; counts its references.
class FakeMorphology final : public IZXMor {
 public:
  struct Root {
    std::string text;
    std::uint8_t flags = 0;
  };
  std::map<std::string, std::vector<Root>> roots;
  std::map<std::string, std::string> keys;
  ULONG references = 1;
  int rootCalls = 0;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  std::int32_t Open(const char*, std::int32_t) override { return 1; }
  std::int32_t GetRoots(const char16_t* word, std::int32_t byteLength, ZXMorRoot* out,
                        std::int32_t maximum) override;
  std::int32_t PhoneticKey(const char16_t* word, char16_t* key) override;
};

// What a run's index holds, decoded.
struct RunWordEntry {
  std::u16string word;
  ULONG flags = 0;
  ULONG field = 0;
  std::vector<ULONG> postings;
};
struct RunRecord {
  ULONG document = 0;
  ULONG position = 0;
  ULONG itemOffset = 0;
};
struct RunContents {
  std::array<ULONG, 51> values{};
  std::vector<RunWordEntry> words;
  std::vector<RunRecord> records;
  // What a reader found wrong: an unreadable word list or posting list, words out of order.
  std::vector<std::string> damage;

  // The entries of `word` (any field and flags).
  std::vector<const RunWordEntry*> Find(const std::u16string& word) const;
  const RunWordEntry* Only(const std::u16string& word) const;
};

// Decodes an index file image; a run of the harness's that shows damage fails the test.
RunContents ReadRun(const ByteVector& bytes);

// An indexing context over an in-memory storage provider.
struct BatchHarness {
  MemoryProvider provider;
  CountingSink sink;
  AsciiCharacterInfo characters;
  IndexRuntime runtime;
  IndexingContext context;
  TokenBuffer* Plain() { return runtime.plainToken.get(); }
  TokenBuffer* Full() { return runtime.fullToken.get(); }

  explicit BatchHarness(const IndexInfo& info = DefaultInfo(), ULONG budget = 0);
  HRESULT Init();
  // Adds a document whose words come from the full stream only.
  HRESULT Add(const std::vector<FakeToken>& tokens, ULONG document, ULONG itemOffset = 0);
  HRESULT Flush(const RunCatalogue* catalogue = nullptr);
  // The run indexes written so far, oldest first.
  std::vector<RunContents> Runs();
  // The one run, after a flush.
  RunContents OnlyRun();

  static IndexInfo DefaultInfo();
};
