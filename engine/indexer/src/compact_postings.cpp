// The word list and posting lists of a purged index. Each list is decoded, its postings in
// deleted documents dropped and the others moved to their documents' new units, and what is
// left is encoded again; a word left without postings is dropped. The ranges are ordered by
// old and by new unit alike, so the kept postings come out rising and are encoded as they
// are found, without gathering them per range.
#include <algorithm>
#include <array>
#include <memory>

#include "common/index_file_results.h"
#include "common/posting_encoder.h"
#include "common/posting_list_cursor.h"
#include "common/section_seek.h"
#include "compact_work.h"
#include "merge_shared.h"

namespace {

constexpr ULONG kEntryTickPeriod = 100;
constexpr ULONG kDecodeBatch = 1024;

class PostingPurge {
 public:
  PostingPurge(CompactContext* context, IStatusSink* sink)
      : context_(context), work_(*context->work), sink_(sink) {
    for (const PurgeRange& range : work_.ranges) {
      if (range.HasUnits()) lookup_.push_back(&range);
    }
  }

  HRESULT Run() {
    const IndexDescriptor& descriptor = context_->descriptor;
    thresholds_ =
        FrequencyThresholdsFor(descriptor.Value(PARAM_POSTING_TOTAL), descriptor.Value(PARAM_ITEMS),
                               descriptor.Value(PARAM_UNIT_LEVEL));
    OpenWordListWriter(context_->words.get(), context_->blocks.get(), descriptor.version,
                       IsScrambled(descriptor), writer_.get());
    HRESULT hr = OpenWordListReader(context_->input, descriptor, reader_.get());
    if (FAILED(hr)) return hr;
    for (ULONG entries = 1;; ++entries) {
      hr = ReadWordEntry(reader_.get());
      if (hr == WORDLIST_E_END) break;
      if (FAILED(hr)) return hr;
      if (FAILED(hr = PurgeEntry())) return hr;
      if (FAILED(hr = NotifyEvery(sink_, entries, kEntryTickPeriod, kEntryTickPeriod))) return hr;
    }
    TakeWordListTotals(*writer_, &work_.totals);
    return S_OK;
  }

 private:
  // The range whose old units hold `unit`: the one found last, else a search of the ordered
  // table.
  const PurgeRange* RangeOf(ULONG unit) {
    if (current_ < lookup_.size() && lookup_[current_]->Holds(unit)) return lookup_[current_];
    const auto after = std::upper_bound(
        lookup_.begin(), lookup_.end(), unit,
        [](ULONG wanted, const PurgeRange* range) { return wanted < range->firstUnit; });
    if (after == lookup_.begin()) return nullptr;
    current_ = static_cast<std::size_t>(after - lookup_.begin()) - 1;
    return lookup_[current_]->Holds(unit) ? lookup_[current_] : nullptr;
  }

  HRESULT PurgeEntry() {
    const WordEntry& entry = reader_->entry;
    HRESULT hr =
        SeekToFileOffset(context_->postings.get(),
                         context_->descriptor.Role(ROLE_POSTINGS).offset + entry.postingOffset);
    if (FAILED(hr)) return hr;
    *encoder_ = PostingEncoderState{};
    encoder_->firstCodeAlone = true;
    kept_ = 0;
    written_ = 0;
    held_ = 0;
    PostingListReader postings(context_->postings.get(), entry.postingLength);
    std::array<ULONG, kDecodeBatch> numbers{};
    for (;;) {
      ULONG count = 0;
      if (FAILED(hr = postings.Next(numbers.data(), kDecodeBatch, &count))) return hr;
      if (count == 0) break;
      for (ULONG k = 0; k < count; ++k) {
        if (FAILED(hr = Take(numbers[k]))) return hr;
      }
    }
    if (kept_ == 0) return S_OK;
    encoder_->finish = true;
    if (FAILED(hr = Encode(held_))) return hr;
    return AddEntry();
  }

  // Keeps one posting back, so that the encoder can be told which one is the last.
  HRESULT Take(ULONG unit) {
    const PurgeRange* range = RangeOf(unit);
    if (range == nullptr) return COMPACT_E_POSTING_OUTSIDE;
    if (range->deleted) return S_OK;
    const ULONG moved = unit - range->firstUnit + range->newFirstUnit;
    HRESULT hr = S_OK;
    if (kept_ > 0 && FAILED(hr = Encode(held_))) return hr;
    held_ = moved;
    kept_ += 1;
    return S_OK;
  }

  HRESULT Encode(ULONG unit) {
    HRESULT hr = PostingEncoder(encoder_.get(), unit);
    if (FAILED(hr)) return hr;
    hr = WriteExactly(context_->documents.get(), encoder_->output.data(), encoder_->outputLength);
    if (FAILED(hr)) return hr;
    return AddWithin32Bits(&written_, encoder_->outputLength) ? S_OK : INDEX_E_INCONSISTENT;
  }

  HRESULT AddEntry() {
    CopyWordEntryFields(*reader_, writer_.get());
    WordEntry& entry = writer_->entry;
    entry.postingCount = kept_;
    entry.postingOffset = work_.totals.postingsSize;
    entry.postingLength = written_;
    entry.flags = WithFrequencyClass(entry.flags, kept_, thresholds_);
    if (!AddWithin32Bits(&work_.totals.postingsSize, written_)) return INDEX_E_INCONSISTENT;
    return WordListAddWord(writer_.get());
  }

  CompactContext* context_;
  CompactWork& work_;
  IStatusSink* sink_;
  std::vector<const PurgeRange*> lookup_;  // ranges with units, by first unit
  std::size_t current_ = 0;
  std::unique_ptr<WordListState> reader_ = std::make_unique<WordListState>();
  std::unique_ptr<WordListState> writer_ = std::make_unique<WordListState>();
  std::unique_ptr<PostingEncoderState> encoder_ = std::make_unique<PostingEncoderState>();
  FrequencyThresholds thresholds_;
  ULONG kept_ = 0;
  ULONG written_ = 0;
  ULONG held_ = 0;
};

}  // namespace

HRESULT CompactPostings(CompactContext* context, IStatusSink* sink) {
  PostingPurge purge(context, sink);
  return purge.Run();
}
