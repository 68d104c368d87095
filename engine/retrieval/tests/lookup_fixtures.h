// The lookup tests' index, opened for a search, and the host's case folding.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "api/host.h"
#include "api_testing/character_info_stub.h"
#include "index_reader_fixtures.h"
#include "lookup_index_writer.h"
#include "memory_streams.h"
#include "retrieval_fixtures.h"
#include "term_lookup.h"

// Folds A-Z and the accented capitals of Latin-1 to small letters, as a host would.
class LatinCharacterInfo final : public CharacterInfoStub {
 public:
  int foldings = 0;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT ConvertByte(CharacterSetCode, BYTE, WORD*) override { return E_NOTIMPL; }
  HRESULT Convert(CharacterSetCode, WORD, const BYTE*, WORD*) override { return E_NOTIMPL; }
  HRESULT ToLower(WORD character, WORD* out) override;
  HRESULT Classify(WORD, DWORD*) override { return E_NOTIMPL; }
  INT TrailByteCount(CharacterSetCode, BYTE) override { return 0; }
  INT CharsetKind(CharacterSetCode) override { return CHARSET_SINGLE_BYTE; }
};

// A written index opened for term lookups, with the status sink of the search.
class LookupIndex {
 public:
  explicit LookupIndex(const WordIndexPlan& plan, ICharacterInfo* characters = nullptr);
  // The index file as given, perhaps damaged; `plan` tells its kind and documents.
  LookupIndex(const Bytes& bytes, const WordIndexPlan& plan, ICharacterInfo* characters = nullptr);
  ~LookupIndex();
  LookupIndex(const LookupIndex&) = delete;
  LookupIndex& operator=(const LookupIndex&) = delete;

  // The documents of the term's list; the lookup must succeed.
  Values Documents(const std::u16string& term, ULONG termFlags = 0,
                   LONG fieldValue = kAnyFieldValue);
  // LookupTerm as it stands, the list (or null) in `*list`.
  HRESULT Lookup(const std::u16string& term, ULONG termFlags, LONG fieldValue, HitListPtr* list);

  OpenIndexInfo& Info() { return info_; }
  MemoryStream& Stream() { return opened_.stream(); }
  CountingSink& Sink() { return sink_; }
  HRESULT OpenResult() const { return openResult_; }

 private:
  std::unique_ptr<DocTable> table_;
  OpenedIndex opened_;
  HRESULT openResult_ = S_OK;
  CountingSink sink_;
  OpenIndexInfo info_;
  RankSettings rank_;
  TermLookupState state_;
};
