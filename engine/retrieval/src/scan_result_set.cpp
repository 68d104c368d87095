/*
 * Scans data items one at a time for the words of a compiled query. Next pulls items through
 * NextItem, which hands out those that ScanItem accepts; a verifier has no enumerator and is used
 * through ScanItem instead. Block, token, parameters and context serve one item after another, so
 * ScanItem clears their scan state before it opens a stream. The scan reports to the sink through
 * the watch, and IsRefusal compares a scan's result with the refusal recorded there.
 */
#include "scan_result_set.h"

namespace {

// The n-gram length a scan asks of the word streams.
constexpr std::uint16_t kScanNgramLength = 4;
constexpr ULONG kSummaryField = static_cast<ULONG>(DocumentFieldId::FIELD_SUMMARY);
constexpr ULONG kLowCodeMask = 0xFFFF;

ULONG LowCode(HRESULT code) {
  return static_cast<ULONG>(code) & kLowCodeMask;
}

}  // namespace

HRESULT ScanResultSet::RefusalWatch::Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) {
  const HRESULT answer = target->Notify(event, a, b);
  // A later success does not erase the refusal; ScanItem resets it at the start of each item.
  if (FAILED(answer)) lastRefusal = answer;
  return answer;
}

HRESULT ScanResultSet::Create(CompiledQueryPtr query, IDocumentSource* source,
                              ICharacterInfo* characters, IDataItemEnum* items, IStatusSink* sink,
                              ScanResultSet** out) {
  *out = nullptr;
  ComPtr<ScanResultSet> set = Make();
  if (!set) return RETRIEVER_E_OUT_OF_MEMORY;
  // Start keeps the plain pointer, which stays good after the move below because the block itself
  // does not move.
  set->Start(query.get(), source, characters, sink);
  set->base_.ownedQuery = std::move(query);
  set->items_ = ComPtr<IDataItemEnum>::Share(items);
  *out = set.Detach();
  return S_OK;
}

HRESULT ScanResultSet::CreateVerifier(CompiledQuery* query, IDocumentSource* source,
                                      ICharacterInfo* characters, IStatusSink* sink,
                                      ScanResultSet** out) {
  *out = nullptr;
  ComPtr<ScanResultSet> set = Make();
  if (!set) return RETRIEVER_E_OUT_OF_MEMORY;
  // ownedQuery stays null, so the index result set must keep the block alive as long as this
  // verifier scans.
  set->Start(query, source, characters, sink);
  *out = set.Detach();
  return S_OK;
}

void ScanResultSet::Start(CompiledQuery* query, IDocumentSource* source, ICharacterInfo* characters,
                          IStatusSink* sink) {
  base_.query = query;
  base_.source = ComPtr<IDocumentSource>::Share(source);
  base_.sink = ComPtr<IStatusSink>::Share(sink);
  characters_ = ComPtr<ICharacterInfo>::Share(characters);
  watch_.target = sink;
  // The node flags tell the word stream which text to deliver (body, first pages, fields);
  // the unit mask asks it for the breaks of the units the nodes use.
  params_.unitFlags = query->nodes->flags;
  params_.unitLevel = query->unitGroups->unitMask;
  params_.ngramLength = kScanNgramLength;
  params_.filterFlags = 0;
  context_.query = query;
  // The context points into this object and at the block, so it is valid just as long as both stay
  // in place.
  context_.params = &params_;
  context_.sink = &watch_;
  context_.characters = characters;
}

bool ScanResultSet::IsRefusal(HRESULT failure) const {
  // The FAILED test matters: lastRefusal is S_OK when nothing was refused, and a successful scan
  // would otherwise compare equal to it.
  return FAILED(failure) && failure == watch_.lastRefusal;
}

HRESULT ScanResultSet::Next(ULONG count, IDataItem** items, ULONG* fetched) {
  return FillResults(count, items, fetched, [this](IDataItem** item) {
    // The guard wraps each item rather than the whole fill, so that running out of memory reaches
    // FillResults as a result and the count of items already stored is still reported.
    return GuardedResults([&] { return NextItem(item); });
  });
}

HRESULT ScanResultSet::Reset() {
  return RESULTS_S_NOT_RESTARTED;
}

HRESULT ScanResultSet::NextItem(IDataItem** out) {
  for (;;) {
    ComPtr<IDataItem> item;
    ULONG fetched = 0;
    const HRESULT got = items_->Next(1, item.Out(), &fetched);
    // Any success other than S_OK from the enumerator is taken as the end of the items.
    if (got != S_OK) return FAILED(got) ? got : S_FALSE;
    if (!item) return E_UNEXPECTED;
    const HRESULT scanned = ScanItem(item.Get());
    if (SUCCEEDED(scanned)) {
      *out = item.Detach();
      return S_OK;
    }
    // The sink's refusal stops the scan; it must not pass for the end of the items.
    if (IsRefusal(scanned)) return scanned;
    // A failure whose low 16 bits are zero passes over the item without telling the sink; any
    // other is reported, and the sink may end the enumeration by answering with a failure.
    if (LowCode(scanned) != 0) {
      const HRESULT answer = base_.sink->Notify(EVENT_SCAN_FAILURE, static_cast<ULONG>(scanned), 0);
      if (FAILED(answer)) return answer;
    }
  }
}

HRESULT ScanResultSet::ScanItem(IDataItem* item) {
  watch_.lastRefusal = S_OK;
  const HRESULT progress = Progress();
  if (FAILED(progress)) return progress;
  const ULONG termFlags = base_.query->terms->flags;
  // Such a query accepts the item before any stream is opened, so no score is set on it.
  if ((termFlags & TERMS_MATCH_EVERYTHING) != 0) return SCAN_S_MATCH;
  ClearScanState();

  bool streamOpened = false;
  if ((termFlags & TERMS_SOME_SUMMARY_FIELD) != 0) {
    const HRESULT summary = ScanSummaryTerms(item, &streamOpened);
    // Anything but S_FALSE settles the item here, failures included, and the other terms are then
    // not tried.
    if (summary != S_FALSE) return summary;
  }
  if ((termFlags & TERMS_SOME_NOT_SUMMARY_FIELD) != 0) {
    const HRESULT other = ScanOtherTerms(item);
    if (other != S_FALSE) return other;
  }
  constexpr ULONG kBothKinds = TERMS_SOME_SUMMARY_FIELD | TERMS_SOME_NOT_SUMMARY_FIELD;
  if ((termFlags & kBothKinds) == kBothKinds && !streamOpened) return NoWordStream(item);
  return SCAN_E_NO_MATCH;
}

void ScanResultSet::ClearScanState() {
  ResetScanState(base_.query);
  context_.score = 0;
  token_->fieldId = 0;
  token_->flags = 0;
  token_->wordNumber = 0;
  token_->wordFlags = 0;
  token_->position = 0;
  // The parameters outlive the item, so these bits must not carry over from one scan to the next.
  params_.unitLevel &= ~kScanExtraBreaks;
}

HRESULT ScanResultSet::ScanSummaryTerms(IDataItem* item, bool* streamOpened) {
  ComPtr<IWordStream> stream;
  const HRESULT opened =
      item->OpenPlainWordStream(&params_, token_.get(), base_.sink.Get(), nullptr, stream.Out());
  if (FAILED(opened)) return opened;
  // Progress only: the scan that follows asks again and heeds the answer.
  base_.sink->Notify(EVENT_PROGRESS, 0, 0);
  if (!stream) return S_FALSE;
  *streamOpened = true;
  const HRESULT scanned = ScanWordStream(stream.Get(), token_.get(), &context_, kSummaryField);
  // The one refusal that leaves the item to its other terms.
  if (FAILED(scanned) && LowCode(scanned) == kSummaryRefusalCode) return S_FALSE;
  return scanned;
}

HRESULT ScanResultSet::ScanOtherTerms(IDataItem* item) {
  // The token is shared with the summary scan, which may have run just before on the same item.
  token_->wordFlags = 0;
  ComPtr<IWordStream> stream;
  const HRESULT opened =
      item->OpenWordStream(&params_, token_.get(), base_.sink.Get(), nullptr, stream.Out());
  if (FAILED(opened)) return opened;
  if (!stream) return S_FALSE;
  const HRESULT scanned = ScanWordStream(stream.Get(), token_.get(), &context_, 0);
  stream.Reset();
  // The score is stored whatever the scan answered, so an item that did not match gets one too.
  item->SetScore(context_.score);
  return scanned;
}

HRESULT ScanResultSet::NoWordStream(IDataItem* item) {
  // This goes to the sink directly and not through the watch, so the refusal is not recorded in
  // lastRefusal.
  const HRESULT answer =
      base_.sink->Notify(EVENT_NO_WORD_STREAM, reinterpret_cast<std::uintptr_t>(item), 0);
  if (!FAILED(answer)) return SCAN_E_NO_MATCH;
  // The upper half of the sink's answer is replaced: 0x80041234 becomes 0x80861234.
  return static_cast<HRESULT>(LowCode(answer) | static_cast<ULONG>(kScanRefusedBits));
}
