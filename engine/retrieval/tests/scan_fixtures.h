// A word stream that plays back records written by the test, and a bench that compiles a
// query for the text scan and scans such streams with it, one document after another.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "api/word_stream.h"
#include "memory_streams.h"
#include "query_fixture.h"
#include "text_scan.h"

struct ScriptedRecord {
  std::u16string text;  // empty: a record without a word
  std::uint32_t flags = 0;
  std::uint32_t field = 0;
  HRESULT result = S_OK;  // what Next answers with this record
};

// Words separated by blanks. A word ending in '.' is followed by a sentence break, the word
// "|" puts a paragraph break after the word before it, and "field:word" gives the word that
// field. The last word comes with TOKEN_END and the answer 1, as a plain stream ends.
std::vector<ScriptedRecord> PlainDocument(const std::string& text);
// One document of several streams, as the compound-document stream delivers it: each stream's
// last word carries TOKEN_END with the answer 0, and an empty record with TOKEN_DOCUMENT_END
// and the answer 1 ends the document.
std::vector<ScriptedRecord> CompoundDocument(const std::vector<std::string>& streams);
class ScriptedWordStream final : public IWordStream {
 public:
  ScriptedWordStream(TokenBuffer* token, const WordStreamParams* params,
                     std::vector<ScriptedRecord> records)
      : token_(token), params_(params), records_(std::move(records)) {}

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Init(WordStreamInit*) override { return S_OK; }
  // Past the last record: an empty record with TOKEN_END, answered with `afterEnd`.
  HRESULT Next() override;
  HRESULT Reserved(std::uintptr_t a, std::uintptr_t, std::uintptr_t) override {
    requests.push_back(static_cast<std::uint32_t>(a));
    return E_NOTIMPL;
  }

  int reads = 0;
  HRESULT afterEnd = WORDSTREAM_S_END;
  std::vector<std::uint32_t> requests;

 private:
  TokenBuffer* token_;
  const WordStreamParams* params_;
  std::vector<ScriptedRecord> records_;
  std::size_t next_ = 0;
  std::uint32_t wordNumber_ = 0;
};

struct ScanRun {
  HRESULT result = 0;
  ULONG score = 0;
  int reads = 0;  // calls of Next
  std::vector<std::uint32_t> requests;
};

// One compiled query and the scan state of a result set over it.
class ScanBench {
 public:
  // `level` 0 compiles for a scan without index; a verifier scans with the block compiled
  // for its index.
  explicit ScanBench(const std::string& query, std::uint32_t callerFlags = 0,
                     ICharacterInfo* characters = nullptr, std::uint16_t level = 0);
  explicit ScanBench(const std::u16string& query, std::uint32_t callerFlags = 0,
                     ICharacterInfo* characters = nullptr, std::uint16_t level = 0);
  ~ScanBench();
  ScanBench(const ScanBench&) = delete;
  ScanBench& operator=(const ScanBench&) = delete;

  // Resets the scan state and scans one document, as a result set scans each item.
  ScanRun Scan(std::vector<ScriptedRecord> records, ULONG forcedField = 0);
  ScanRun Scan(const std::string& text) { return Scan(PlainDocument(text)); }
  bool Matches(const std::string& text) { return Scan(text).result == SCAN_S_MATCH; }

  CompiledQuery* Query() const { return compiled_.block; }
  CountingSink sink;

 private:
  CompiledBlock compiled_;
  WordStreamParams params_{};
  ScanContext context_;
  std::unique_ptr<TokenBuffer> token_;
};
