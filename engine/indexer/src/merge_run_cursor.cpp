// The cursor over one run: its word list read entry by entry, and each entry's posting list, by
// two readers of the run's stream, so that neither loses its place.
#include <algorithm>

#include "common/index_file_header_reader.h"
#include "common/index_file_results.h"
#include "common/section_records.h"
#include "common/section_seek.h"
#include "merge_cursors.h"
#include "merge_indexes.h"
#include "merge_shared.h"

namespace {

// A posting list above this size gives its memory back once it is passed on, so that the long
// lists of a corpus do not stay allocated at every level of the tree.
constexpr std::size_t kKeptPostingCapacity = std::size_t{1} << 14;
// Every run that a merge reads is open at once, each with two readers: their buffers are small,
// so that a merge of many runs stays within its memory.
constexpr ULONG kRunReaderBufferSize = 16384;

HRESULT CloneReader(BufferedStream* run, BufferedStreamPtr* reader) {
  BufferedStream* clone = nullptr;
  const HRESULT hr = BufferedStreamClone(run, kRunReaderBufferSize, &clone);
  if (FAILED(hr)) return hr;
  reader->reset(clone);
  return S_OK;
}

}  // namespace

void EntryCursor::TakeEntry(const WordEntry& from) {
  entry_.flags = from.flags;
  entry_.fieldMask = from.fieldMask;
  entry_.postingCount = from.postingCount;
  entry_.fieldValue = from.fieldValue;
  entry_.wordLength = from.wordLength;
  std::copy(from.word.begin(), from.word.begin() + from.wordLength + 1, entry_.word.begin());
}

void EntryCursor::ReleaseLongPostings() {
  if (postings_.capacity() > kKeptPostingCapacity) std::vector<BYTE>().swap(postings_);
}

RunCursor::RunCursor() : list_(std::make_unique<WordListState>()) {}

RunCursor::~RunCursor() = default;

HRESULT RunCursor::Open(BufferedStream* run) {
  HRESULT hr = CloneReader(run, &wordReader_);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = CloneReader(run, &postingReader_))) return hr;
  // The readers share the run's stream; the run's own buffer is not needed while they read.
  if (FAILED(hr = BufferedStreamDetach(run))) return hr;
  return ReadIndexHeader(wordReader_.get(), &header_) == S_OK ? S_OK : MERGE_E_NO_HEADER;
}

HRESULT RunCursor::CopyDocumentRecords(BufferedStream* destination) {
  ULONG bytes = 0;
  if (!DocumentSectionSize(header_.Value(PARAM_DOCUMENT_RECORDS),
                           header_.Value(PARAM_DOCUMENT_RECORD_SIZE), &bytes)) {
    return INDEX_E_INCONSISTENT;
  }
  if (bytes == 0) return S_OK;
  const HRESULT hr = SeekToFileOffset(postingReader_.get(), header_.Role(ROLE_DOCUMENTS).offset);
  if (FAILED(hr)) return hr;
  return CopyExactly(postingReader_.get(), destination, bytes, INDEX_E_INCONSISTENT);
}

HRESULT RunCursor::Next() {
  HRESULT hr = S_OK;
  if (!listOpen_) {
    if (FAILED(hr = OpenWordListReader(wordReader_.get(), header_, list_.get()))) return hr;
    listOpen_ = true;
  }
  ReleaseLongPostings();
  hr = ReadWordEntry(list_.get());
  if (hr == WORDLIST_E_END) {
    ended_ = true;
    postings_.clear();
    return S_OK;
  }
  if (FAILED(hr)) return hr;
  TakeEntry(list_->entry);
  return ReadPostings();
}

HRESULT RunCursor::ReadPostings() {
  const WordEntry& entry = list_->entry;
  const ULONG at = header_.Role(ROLE_POSTINGS).offset + entry.postingOffset;
  if (BufferedStreamTell(postingReader_.get()) != at) {
    const HRESULT hr = SeekToFileOffset(postingReader_.get(), at);
    if (FAILED(hr)) return hr;
  }
  postings_.resize(entry.postingLength);
  return ReadExactly(postingReader_.get(), postings_.data(), entry.postingLength,
                     INDEX_E_INCONSISTENT);
}
