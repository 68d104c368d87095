/*
 * Steps through the word list of one index stream and reports numbers for each entry. Init opens
 * the reader, loads the header into descriptor_ and seeks to the word section; Next and Skip then
 * advance the same entries_ state through ReadEntry, and Reset rewinds it from the stored
 * descriptor. A null reader_ marks an enumerator without a usable index, for which these three
 * answer E_UNEXPECTED.
 */
#include "word_list_enum.h"

#include <new>

#include "common/index_file_header_reader.h"
#include "common/index_parameters.h"
#include "common/section_seek.h"
#include "framework/guarded.h"

namespace {

constexpr EntryGuard GuardedEnum{WLENUM_E_OUT_OF_MEMORY};

// The low half of every code that says the word list has no further entry.
constexpr HRESULT kEndOfListCode = 0xF04B;

// Only the low 16 bits are compared, so 0x8004F04B counts as the end whatever its upper half,
// provided it is a failure code.
bool IsEndOfList(HRESULT hr) {
  return FAILED(hr) && (hr & 0xFFFF) == kEndOfListCode;
}

}  // namespace

WordListEnum::~WordListEnum() {
  CloseReader();
}

HRESULT WordListEnum::Init(IStream* index, DWORD, DWORD, IStatusSink* sink) {
  return GuardedEnum([&] {
    result_ = WLENUM_S_OK;
    sink_ = ComPtr<IStatusSink>::Share(sink);
    CloseReader();
    if (index == nullptr) return E_INVALIDARG;
    HRESULT hr = OpenIndex(index);
    if (FAILED(hr)) return hr;
    hr = ReadHeaderAndPosition();
    // Without this, a reader whose header or seek failed would pass the null tests in the other
    // operations.
    if (FAILED(hr)) CloseReader();
    return hr;
  });
}

HRESULT WordListEnum::Next(ULONG, WordListEntry** entries, ULONG* fetched) {
  result_ = WLENUM_S_OK;
  if (fetched != nullptr) *fetched = 0;
  if (reader_ == nullptr) return E_UNEXPECTED;
  const HRESULT hr = ReadEntry();
  // WLENUM_S_END is S_FALSE, a success code, so FAILED alone would let the end through as an
  // entry.
  if (hr == WLENUM_S_END || FAILED(hr)) return hr;
  if (entries == nullptr || *entries == nullptr) return E_INVALIDARG;
  WordListEntry* record = *entries;
  // After a read the state holds the number of the entry to come; StartWalk sets it to 1, so the
  // first entry is reported as 1.
  record->entryNumber = entries_.entryNumber - 1;
  record->postingCount = entries_.entry.postingCount;
  record->entryTotal = descriptor_.Value(PARAM_WORD_ENTRIES);
  if (fetched != nullptr) *fetched = 1;
  return hr;
}

// Counts of 0 and 1 read nothing. After a Reset, a count of 3 reads entries 1 and 2, and Next then
// gives entry 3.
HRESULT WordListEnum::Skip(ULONG count) {
  result_ = WLENUM_S_OK;
  if (reader_ == nullptr) return E_UNEXPECTED;
  // A skip of n lands on entry n: the entries before it are read, not n of them.
  for (ULONG n = 1; n < count; ++n) {
    const HRESULT hr = ReadEntry();
    if (hr == WLENUM_S_END || FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT WordListEnum::Reset() {
  result_ = WLENUM_S_OK;
  if (reader_ == nullptr) return E_UNEXPECTED;
  if (FAILED(SeekToFileOffset(reader_->Record(), descriptor_.Role(ROLE_WORDS).offset))) {
    result_ = WLENUM_E_SEEK;
  }
  StartWalk();
  return result_;
}

HRESULT WordListEnum::Clone(IWordListEnum** clone) {
  if (clone != nullptr) *clone = nullptr;
  return E_NOTIMPL;
}

HRESULT WordListEnum::OpenIndex(IStream* index) {
  reader_.reset(new (std::nothrow) IndexFileReader);
  if (reader_ == nullptr) return WLENUM_E_OUT_OF_MEMORY;
  const HRESULT hr = reader_->Open(index, 0);
  if (FAILED(hr)) reader_.reset();
  return hr;
}

HRESULT WordListEnum::ReadHeaderAndPosition() {
  entries_ = WordListState{};
  descriptor_ = IndexDescriptor{};
  if (FAILED(ReadIndexHeader(reader_->Record(), &descriptor_))) return WLENUM_E_BAD_HEADER;
  if (FAILED(SeekToFileOffset(reader_->Record(), descriptor_.Role(ROLE_WORDS).offset))) {
    return WLENUM_E_SEEK;
  }
  StartWalk();
  return S_OK;
}

// Does not move the stream: the caller has already sought to the word section, and the position of
// 0 set here is counted from that place.
void WordListEnum::StartWalk() {
  entries_ = WordListState{};
  entries_.stream = reader_->Record();
  entries_.position = 0;
  entries_.wordListSize = descriptor_.Role(ROLE_WORDS).size;
  entries_.postingSectionOffset = descriptor_.Role(ROLE_POSTINGS).offset;
  entries_.postingSectionSize = descriptor_.Role(ROLE_POSTINGS).size;
  entries_.version = descriptor_.version;
  entries_.scramble = descriptor_.Value(PARAM_SCRAMBLE) != 0;
  entries_.reducedFlags = (descriptor_.Value(PARAM_INDEX_FLAGS) & kReducedFlagsBit) != 0;
  entries_.entryNumber = 1;
  entries_.previousWordLength = 0;
  // The first list of a word list starts at the beginning of the postings.
  entries_.expectedPostingOffset = 0;
}

HRESULT WordListEnum::ReadEntry() {
  const HRESULT hr = ReadWordEntry(&entries_);
  // Tested before the general failure, since the end arrives as a failure code too and would
  // otherwise become WLENUM_E_BAD_ENTRY.
  if (IsEndOfList(hr)) return WLENUM_S_END;
  if (FAILED(hr)) return WLENUM_E_BAD_ENTRY;
  return hr;
}

void WordListEnum::CloseReader() {
  if (reader_ == nullptr) return;
  reader_->Close(0);
  reader_.reset();
}
