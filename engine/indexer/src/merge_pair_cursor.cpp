// The cursor over two cursors: entries are taken in collation order, an entry of the second
// index only gets its postings after a jump to the base, and an entry in both gets the first
// list's postings, the codes that move to the base, and the second list's postings.
#include <cstdint>

#include "common/index_file_results.h"
#include "common/index_parameters.h"
#include "merge_cursors.h"
#include "merge_posting_join.h"
#include "merge_shared.h"

namespace {

enum class Take { kNone, kFirst, kSecond, kBoth };

Take Choose(const EntryCursor& first, const EntryCursor& second) {
  if (first.ended()) return second.ended() ? Take::kNone : Take::kSecond;
  if (second.ended()) return Take::kFirst;
  const int order = CompareWordEntries(first.entry(), second.entry());
  if (order < 0) return Take::kFirst;
  return order > 0 ? Take::kSecond : Take::kBoth;
}

// The header the merge of `first` with `second` writes, as far as a merge above reads it: the
// figures carried from the first, the sums of records, postings and merged counts, no
// catalogue, and the unit shift the writer sets for a position-level index.
bool MergedHeader(const IndexDescriptor& first, const IndexDescriptor& second,
                  IndexDescriptor* merged) {
  *merged = first;
  auto& values = merged->values;
  if (!AddWithin32Bits(&values[PARAM_DOCUMENT_RECORDS], second.Value(PARAM_DOCUMENT_RECORDS))) {
    return false;
  }
  // The writer of the merged list sums the entries' counts, which are the postings.
  values[PARAM_POSTING_TOTAL] += second.Value(PARAM_POSTING_TOTAL);
  values[PARAM_MERGED_COUNT] += second.Value(PARAM_MERGED_COUNT);
  values[PARAM_GROUPS] = 0;
  values[PARAM_ITEMS] = 0;
  values[PARAM_BUILD_COUNTER] = 0;
  const bool positionLevel = (values[PARAM_UNIT_LEVEL] & kUnitLevelBit) != 0;
  values[PARAM_UNIT_SHIFT] = positionLevel ? kPositionLevelUnitShift : 0;
  values[PARAM_POSITION_BITS] = positionLevel ? kPositionLevelBits : 0;
  return true;
}

}  // namespace

PairCursor::PairCursor(std::unique_ptr<EntryCursor> first, std::unique_ptr<EntryCursor> second)
    : first_(std::move(first)), second_(std::move(second)) {}

HRESULT PairCursor::Open() {
  if (!FirstUnitAfter(first_->header(), &base_)) return INDEX_E_INCONSISTENT;
  if (!MergedHeader(first_->header(), second_->header(), &header_)) return INDEX_E_INCONSISTENT;
  return S_OK;
}

HRESULT PairCursor::Next() {
  HRESULT hr = MoveOn();
  if (FAILED(hr)) return hr;
  ReleaseLongPostings();
  switch (Choose(*first_, *second_)) {
    case Take::kNone:
      ended_ = true;
      postings_.clear();
      return S_OK;
    case Take::kFirst:
      TakeFirst();
      return S_OK;
    case Take::kSecond:
      TakeSecond();
      return AppendSecondPostings();
    case Take::kBoth:
      return TakeBoth();
  }
  return S_OK;
}

// Moves the cursors whose entries the last step took.
HRESULT PairCursor::MoveOn() {
  HRESULT hr = S_OK;
  if (firstTaken_ && FAILED(hr = first_->Next())) return hr;
  if (secondTaken_ && FAILED(hr = second_->Next())) return hr;
  firstTaken_ = false;
  secondTaken_ = false;
  return S_OK;
}

// The first list's postings as they stand.
void PairCursor::TakeFirst() {
  TakeEntry(first_->entry());
  postings_.swap(first_->postings());
  firstTaken_ = true;
}

void PairCursor::TakeSecond() {
  TakeEntry(second_->entry());
  postings_.clear();
  AppendJumpCodes(base_, &postings_);
  secondTaken_ = true;
}

HRESULT PairCursor::TakeBoth() {
  TakeEntry(first_->entry());
  if (!AddWithin32Bits(&entry_.postingCount, second_->entry().postingCount)) {
    return INDEX_E_INCONSISTENT;
  }
  postings_.swap(first_->postings());
  firstTaken_ = true;
  secondTaken_ = true;
  PostingListEnd end;
  HRESULT hr = FindPostingListEnd(postings_, &end);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = AppendJoinCodes(end, base_, &postings_))) return hr;
  return AppendSecondPostings();
}

HRESULT PairCursor::AppendSecondPostings() {
  const std::vector<BYTE>& second = second_->postings();
  if (std::uint64_t{postings_.size()} + second.size() > UINT32_MAX) return INDEX_E_INCONSISTENT;
  postings_.insert(postings_.end(), second.begin(), second.end());
  return S_OK;
}
