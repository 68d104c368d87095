// Merging two word lists entry by entry, and with them the posting lists. Entries are taken in
// collation order; an entry of the second list gets its postings after a jump to the base, the
// first unit number that the second index's numbers follow, and an entry in both lists gets
// the first list's postings, the codes that move to the base, and the second list's postings.
#include <cstdint>
#include <memory>

#include "common/index_file_results.h"
#include "common/section_records.h"
#include "common/section_seek.h"
#include "common/word_collation.h"
#include "merge_indexes.h"
#include "merge_posting_join.h"
#include "merge_shared.h"

namespace {

// Progress ticks before the 1st, 33rd, 65th ... step.
constexpr ULONG kStepTickPeriod = 32;
constexpr ULONG kStepTickOffset = 1;

enum class Take { kFirst, kSecond, kBoth };

// One input's list: its reading state and whether it is used up.
struct ListSide {
  MergeInput* input = nullptr;
  std::unique_ptr<WordListState> state = std::make_unique<WordListState>();
  bool ended = false;
};

Take Choose(const ListSide& first, const ListSide& second) {
  if (first.ended) return Take::kSecond;
  if (second.ended) return Take::kFirst;
  const int order = CompareWordEntries(first.state->entry, second.state->entry);
  if (order < 0) return Take::kFirst;
  return order > 0 ? Take::kSecond : Take::kBoth;
}

HRESULT Advance(ListSide* side) {
  const HRESULT hr = ReadWordEntry(side->state.get());
  if (hr == WORDLIST_E_END) {
    side->ended = true;
    return S_OK;
  }
  return hr;
}

// Places the input's posting reader at the list of its current entry.
HRESULT SeekPostings(ListSide* side) {
  const MergeInput& input = *side->input;
  const ULONG at = input.descriptor.Role(ROLE_POSTINGS).offset + side->state->entry.postingOffset;
  if (BufferedStreamTell(input.postings.get()) == at) return S_OK;
  return SeekToFileOffset(input.postings.get(), at);
}

class WordListMerge {
 public:
  WordListMerge(MergeContext* context, IStatusSink* sink) : context_(context), sink_(sink) {
    first_.input = &context->first;
    second_.input = &context->second;
  }

  HRESULT Run() {
    HRESULT hr = Open();
    if (FAILED(hr)) return hr;
    for (ULONG step = 1; !first_.ended || !second_.ended; ++step) {
      if (FAILED(hr = NotifyEvery(sink_, step, kStepTickPeriod, kStepTickOffset))) return hr;
      if (FAILED(hr = TakeNext())) return hr;
    }
    Store();
    return MERGE_S_OK;
  }

 private:
  HRESULT Open() {
    const IndexDescriptor& first = context_->first.descriptor;
    const IndexDescriptor& second = context_->second.descriptor;
    if (!FirstUnitAfter(first, &base_)) return INDEX_E_INCONSISTENT;
    thresholds_ = MergeThresholds(first, second);
    OpenWordListWriter(context_->words.get(), context_->blocks.get(), second.version,
                       IsScrambled(second), writer_.get());
    HRESULT hr = OpenWordListReader(context_->first.stream, first, first_.state.get());
    if (FAILED(hr)) return hr;
    if (FAILED(hr = OpenWordListReader(context_->second.stream, second, second_.state.get()))) {
      return hr;
    }
    if (FAILED(hr = Advance(&first_))) return hr;
    return Advance(&second_);
  }

  HRESULT TakeNext() {
    switch (Choose(first_, second_)) {
      case Take::kFirst:
        return TakeFirst();
      case Take::kSecond:
        return TakeSecond();
      case Take::kBoth:
        return TakeBoth();
    }
    return S_OK;
  }

  // The first list's postings are copied as they stand.
  HRESULT TakeFirst() {
    const WordEntry& entry = first_.state->entry;
    HRESULT hr = SeekPostings(&first_);
    if (FAILED(hr)) return hr;
    hr = CopyExactly(context_->first.postings.get(), documents(), entry.postingLength,
                     INDEX_E_INCONSISTENT);
    if (FAILED(hr)) return hr;
    CopyWordEntryFields(*first_.state, writer_.get());
    if (FAILED(hr = AddEntry(entry.postingCount, entry.postingLength))) return hr;
    return Advance(&first_);
  }

  HRESULT TakeSecond() {
    const WordEntry& entry = second_.state->entry;
    ULONG written = 0;
    HRESULT hr = WriteJumpCodes(documents(), base_, &written);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = CopySecondPostings(&written))) return hr;
    CopyWordEntryFields(*second_.state, writer_.get());
    if (FAILED(hr = AddEntry(entry.postingCount, written))) return hr;
    return Advance(&second_);
  }

  HRESULT TakeBoth() {
    const WordEntry& entry = first_.state->entry;
    ULONG count = entry.postingCount;
    if (!AddWithin32Bits(&count, second_.state->entry.postingCount)) return INDEX_E_INCONSISTENT;
    HRESULT hr = SeekPostings(&first_);
    if (FAILED(hr)) return hr;
    PostingListEnd end;
    hr = CopyPostingCodes(context_->first.postings.get(), entry.postingLength, documents(), &end);
    if (FAILED(hr)) return hr;
    ULONG written = 0;
    if (FAILED(hr = WriteJoinCodes(documents(), end, base_, &written))) return hr;
    if (!AddWithin32Bits(&written, entry.postingLength)) return INDEX_E_INCONSISTENT;
    if (FAILED(hr = CopySecondPostings(&written))) return hr;
    CopyWordEntryFields(*first_.state, writer_.get());
    if (FAILED(hr = AddEntry(count, written))) return hr;
    if (FAILED(hr = Advance(&first_))) return hr;
    return Advance(&second_);
  }

  HRESULT CopySecondPostings(ULONG* written) {
    const ULONG length = second_.state->entry.postingLength;
    HRESULT hr = SeekPostings(&second_);
    if (FAILED(hr)) return hr;
    hr = CopyExactly(context_->second.postings.get(), documents(), length, INDEX_E_INCONSISTENT);
    if (FAILED(hr)) return hr;
    return AddWithin32Bits(written, length) ? S_OK : INDEX_E_INCONSISTENT;
  }

  // Writes the entry now in the writer with its new posting figures and frequency class.
  HRESULT AddEntry(ULONG count, ULONG length) {
    WordEntry& entry = writer_->entry;
    entry.postingCount = count;
    entry.postingOffset = offset_;
    entry.postingLength = length;
    entry.flags = WithFrequencyClass(entry.flags, count, thresholds_);
    if (!AddWithin32Bits(&offset_, length)) return INDEX_E_INCONSISTENT;
    return WordListAddWord(writer_.get());
  }

  void Store() {
    TakeWordListTotals(*writer_, &context_->totals);
    context_->totals.postingsSize = offset_;
  }

  BufferedStream* documents() const { return context_->documents.get(); }

  MergeContext* context_;
  IStatusSink* sink_;
  ListSide first_;
  ListSide second_;
  std::unique_ptr<WordListState> writer_ = std::make_unique<WordListState>();
  ULONG base_ = 0;
  FrequencyThresholds thresholds_;
  ULONG offset_ = 0;  // where the next posting list starts in the new section 6
};

}  // namespace

HRESULT MergeWordLists(MergeContext* context, IStatusSink* sink) {
  WordListMerge merge(context, sink);
  return merge.Run();
}
