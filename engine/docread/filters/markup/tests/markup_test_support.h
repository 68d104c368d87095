// What the markup filters' tests share: a document source whose storage items live in memory,
// the filters run over bytes, and the fixtures of tests/data.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "api/host.h"
#include "api_testing/document_source_stub.h"
#include "fake_character_info.h"
#include "memory_streams.h"
#include "test_streams.h"
#include "token_reader.h"
#include "word_filter.h"

// A document source that only makes storage items, in memory, and remembers their names.
class MemoryItemSource final : public DocumentSourceStub {
 public:
  std::vector<std::string> itemNames;
  std::vector<std::unique_ptr<MemoryItem>> items;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT CreateItem(const char16_t* name, const char16_t* extension, DWORD flags,
                     IStorageItem** item) override;
};

// One filter over a document's bytes, as the word stream runs it.
class MarkupRun {
 public:
  // `format` chooses the filter: FMT_HTML, FMT_RTF or FMT_PDF.
  MarkupRun(FormatType format, const Bytes& document, std::uint32_t unitFlags = UNIT_BODY,
            std::uint32_t unitLevel = kUnitLevelNoBreaks, CharacterSetCode set = kTestLatin1);

  HRESULT OpenResult() const { return openResult_; }
  // Every token up to the end (at most `limit` calls).
  std::vector<Token> Tokens(int limit = 100000);
  std::vector<std::string> Words(int limit = 100000);
  MemoryItemSource& Source() { return source_; }

 private:
  WordStreamParams params_;
  FakeCharacterInfo info_;
  MemoryItemSource source_;
  TestStream stream_;
  WordFilterPtr filter_;
  HRESULT openResult_;
};

// A word with its document field.
struct FieldWord {
  std::string text;
  std::uint32_t field;
  bool operator==(const FieldWord&) const = default;
};
std::ostream& operator<<(std::ostream& out, const FieldWord& word);

// The words of a run, with their fields.
std::vector<FieldWord> FieldWordsOf(MarkupRun& run);

// A fixture of tests/data, whole.
Bytes ReadFixture(const std::string& name);
