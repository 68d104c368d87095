/*
 * Sets up a document-level list and applies the operators that need no merge of their own. Both
 * Init methods go through Start, which gives the list a document stream and a rank stream that
 * must be read in step. The proximity operators hand their work to And and then mark the result as
 * candidates, a mark that later changes what Not does.
 */
#include "document_hit_list.h"

#include <new>
#include <utility>

#include "rank_arithmetic.h"

HRESULT DocumentHitList::Start(const PostingSection& section, DocTable* documents,
                               RankSettings* rank, ULONG ordering) {
  section_ = section;
  table_ = documents;
  rank_ = rank;
  ordering_ = ordering;
  Streams streams;
  const HRESULT hr = NewStreams(&streams);
  if (FAILED(hr)) return hr;
  // The members take the new streams only once both have opened, so a failure leaves the previous
  // ones in place.
  documents_ = std::move(streams.documents);
  ranks_ = std::move(streams.ranks);
  return S_OK;
}

HRESULT DocumentHitList::NewStreams(Streams* out) const {
  out->documents.reset(new (std::nothrow) DocumentPostingStream);
  out->ranks.reset(new (std::nothrow) RankValueStream);
  if (!out->documents || !out->ranks) return RETR_E_OUT_OF_MEMORY;
  const HRESULT hr = out->documents->OpenForKind(section_);
  if (FAILED(hr)) return hr;
  return out->ranks->Open(0);
}

HRESULT DocumentHitList::InitFromPostings(const PostingSection& section, DocTable* documents,
                                          RankSettings* rank, BufferedStream* index,
                                          ULONG postingOffset, ULONG postingLength,
                                          ULONG initialRankWord, ULONG ordering) {
  HRESULT hr = Start(section, documents, rank, ordering);
  if (FAILED(hr)) return hr;
  hr = documents_->OpenForKindFromIndex(section, index, postingOffset, postingLength);
  if (FAILED(hr)) return hr;
  // One word serves as the starting rank of every document in the term's postings.
  ranks_->Reset(initialRankWord);
  return S_OK;
}

HRESULT DocumentHitList::InitEmpty(const PostingSection& section, DocTable* documents,
                                   RankSettings* rank, ULONG ordering) {
  const HRESULT hr = Start(section, documents, rank, ordering);
  if (FAILED(hr)) return hr;
  return documents_->Rewind();
}

void DocumentHitList::Not() {
  if (!candidates_) {
    // Only the stream's state changes here; the ranks follow when PrepareComplement runs before
    // the next merge or read.
    documents_->Complement();
    return;
  }
  // The complement of candidates: every document, none excluded.
  documents_->Clear();
  documents_->Rewind();
  documents_->Complement();
}

HRESULT DocumentHitList::AndWithin(HitList* other, ULONG /*distance*/) {
  const HRESULT hr = And(other);
  // Set only on success, and never cleared by a later operator.
  if (SUCCEEDED(hr)) candidates_ = true;
  return hr;
}

HRESULT DocumentHitList::OrderedWithin(HitList* other, ULONG /*distance*/) {
  const HRESULT hr = And(other);
  if (SUCCEEDED(hr)) candidates_ = true;
  return hr;
}

void DocumentHitList::PrepareComplement() {
  if (documents_->Complemented()) ranks_->Reset(kComplementRank);
}
