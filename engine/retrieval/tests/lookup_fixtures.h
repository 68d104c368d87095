// The lookup tests' index, opened for a search, and the host's case folding.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "api/host.h"
#include "index_reader_fixtures.h"
#include "lookup_index_writer.h"
#include "memory_streams.h"
#include "retrieval_fixtures.h"
#include "term_lookup.h"

// Folds A-Z and the accented capitals of Latin-1 to small letters, as a host would.
// NOLINTBEGIN(cppcoreguidelines-virtual-class-destructor): owned by the test.
class LatinCharacterInfo final : public ICharacterInfo {
 public:
  int foldings = 0;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT ReservedSlot3() override { return E_NOTIMPL; }
  HRESULT ConvertByte(CharacterSetCode, BYTE, WORD*) override { return E_NOTIMPL; }
  HRESULT ReservedSlot5() override { return E_NOTIMPL; }
  HRESULT Convert(CharacterSetCode, WORD, const BYTE*, WORD*) override { return E_NOTIMPL; }
  HRESULT ReservedSlot7() override { return E_NOTIMPL; }
  HRESULT ReservedSlot8() override { return E_NOTIMPL; }
  HRESULT ReservedSlot9() override { return E_NOTIMPL; }
  HRESULT ReservedSlot10() override { return E_NOTIMPL; }
  HRESULT ToLower(WORD character, WORD* out) override;
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }
  HRESULT ReservedSlot13() override { return E_NOTIMPL; }
  HRESULT ReservedSlot14() override { return E_NOTIMPL; }
  HRESULT Classify(WORD, DWORD*) override { return E_NOTIMPL; }
  INT TrailByteCount(CharacterSetCode, BYTE) override { return 0; }
  INT CharsetKind(CharacterSetCode) override { return CHARSET_SINGLE_BYTE; }
};
// NOLINTEND(cppcoreguidelines-virtual-class-destructor)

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
