// The document records of a purged index. Each old record is mapped to the range that holds
// its document, which so learns its old units; the kept ranges get new units one after the
// other, and their records are copied with the new document numbers and item offsets.
#include <array>

#include "common/index_file_results.h"
#include "common/section_records.h"
#include "common/section_seek.h"
#include "compact_work.h"
#include "merge_shared.h"

namespace {

constexpr ULONG kRecordTickPeriod = 100;
constexpr ULONG kRangeTickPeriod = 100;
constexpr ULONG kCopyTickPeriod = 10;

// Converts between 1-based record numbers and units. With unitLevel and a shift of 4, record 3
// covers units 33 to 48, and those 16 units count as one record; without unitLevel a record is a
// single unit and the shift plays no part.
struct UnitLayout {
  bool unitLevel = false;
  ULONG shift = 0;

  // The units of record n (1-based).
  ULONG FirstUnit(ULONG n) const { return unitLevel ? ((n - 1) << shift) + 1 : n; }
  ULONG LastUnit(ULONG n) const { return unitLevel ? n << shift : n; }
  ULONG RecordOf(ULONG unit) const { return unitLevel ? RecordOfUnit(unit, shift) : unit; }
  ULONG Records(ULONG units) const { return unitLevel ? units >> shift : units; }
};

UnitLayout LayoutOf(const IndexDescriptor& descriptor) {
  UnitLayout layout;
  layout.unitLevel = (descriptor.Value(PARAM_UNIT_LEVEL) & kUnitLevelBit) != 0;
  layout.shift = layout.unitLevel ? descriptor.Value(PARAM_UNIT_SHIFT) : 0;
  return layout;
}

class RecordRewrite {
 public:
  RecordRewrite(CompactContext* context, IStatusSink* sink)
      : context_(context),
        work_(*context->work),
        sink_(sink),
        layout_(LayoutOf(context->descriptor)),
        recordSize_(context->descriptor.Value(PARAM_DOCUMENT_RECORD_SIZE)) {}

  // Units can be assigned only once MapRecords has found the old unit span of every range, and the
  // copy needs those spans to find the records again.
  HRESULT Run() {
    // The header reader has held the record count, size and unit shift against section 5.
    if (recordSize_ != kDocumentRecordSize) return INDEX_E_NOT_CURRENT;
    HRESULT hr = MapRecords();
    if (FAILED(hr)) return hr;
    if (FAILED(hr = AssignUnits())) return hr;
    return CopyKeptRecords();
  }

 private:
  HRESULT ReadRecord(DocumentRecord* record) {
    // The array fits because Run has refused any record size other than kDocumentRecordSize.
    std::array<BYTE, kDocumentRecordSize> bytes{};
    const HRESULT hr =
        ReadExactly(context_->input, bytes.data(), recordSize_, INDEX_E_INCONSISTENT);
    if (FAILED(hr)) return hr;
    *record = DecodeDocumentRecord(bytes.data());
    return S_OK;
  }

  // The range that holds `document`, searching on from the last one found: records come in
  // the order of their documents, as the ranges do.
  PurgeRange* RangeOf(ULONG document) {
    while (range_ < work_.ranges.size() && work_.ranges[range_].lastOld < document) ++range_;
    // range_ never moves back, so a document that lies before the current range is not found, and
    // neither is one in a gap between ranges.
    if (range_ == work_.ranges.size() || work_.ranges[range_].firstOld > document) return nullptr;
    return &work_.ranges[range_];
  }

  // Records are numbered by their place in the section. Several may name the same document; the
  // range then spans the units of them all.
  HRESULT MapRecords() {
    const ULONG records = context_->descriptor.Value(PARAM_DOCUMENT_RECORDS);
    HRESULT hr =
        SeekToFileOffset(context_->input, context_->descriptor.Role(ROLE_DOCUMENTS).offset);
    if (FAILED(hr)) return hr;
    for (ULONG n = 1; n <= records; ++n) {
      DocumentRecord record;
      if (FAILED(hr = ReadRecord(&record))) return hr;
      if (n == 1 && record.documentNumber != 1) return COMPACT_E_FIRST_RECORD;
      PurgeRange* range = RangeOf(record.documentNumber);
      if (range == nullptr) return COMPACT_E_ITEMS_MISMATCH;
      // Only the first record of a range sets firstUnit, while each one moves lastUnit on. With a
      // shift of 4, a range that holds records 2 and 3 ends up with units 17 to 48.
      if (!range->HasUnits()) range->firstUnit = layout_.FirstUnit(n);
      range->lastUnit = layout_.LastUnit(n);
      if (FAILED(hr = NotifyEvery(sink_, n, kRecordTickPeriod, kRecordTickPeriod))) return hr;
    }
    return S_OK;
  }

  // Kept ranges are packed without gaps from unit 1. If units 1 to 32 are kept, 33 to 48 deleted
  // and 49 to 80 kept, the last range starts at new unit 33, and a posting at unit 50 moves to 34.
  HRESULT AssignUnits() {
    ULONG total = 0;
    ULONG walked = 0;
    for (PurgeRange& range : work_.ranges) {
      if (!range.deleted && range.HasUnits()) {
        range.newFirstUnit = total + 1;
        total += range.lastUnit - range.firstUnit + 1;
      }
      HRESULT hr = NotifyEvery(sink_, ++walked, kRangeTickPeriod, kRangeTickPeriod);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

  // Turns the range's units back into a place in the section: with a shift of 4, units 33 to 64
  // are records 3 and 4, so the seek skips two records and the loop copies two.
  HRESULT CopyRange(const PurgeRange& range) {
    const ULONG first = layout_.RecordOf(range.firstUnit);
    const ULONG count = layout_.Records(range.lastUnit - range.firstUnit + 1);
    const ULONG offset = context_->descriptor.Role(ROLE_DOCUMENTS).offset;
    HRESULT hr = SeekToFileOffset(context_->input, offset + (first - 1) * recordSize_);
    if (FAILED(hr)) return hr;
    for (ULONG k = 0; k < count; ++k) {
      DocumentRecord record;
      if (FAILED(hr = ReadRecord(&record))) return hr;
      // Keeps the subtraction below from wrapping and the index into work_.items inside the range.
      if (record.documentNumber < range.firstOld || record.documentNumber > range.lastOld) {
        return COMPACT_E_ITEMS_MISMATCH;
      }
      // In a range with firstOld 4 and newFirst 3, document 5 has step 1 and becomes document 4.
      const ULONG step = record.documentNumber - range.firstOld;
      const PurgeItem& item = work_.items[range.firstItem + step];
      record.documentNumber = range.newFirst + step;
      // The offset was set by PlaceItems, so the catalogue has to be compacted before the records.
      record.itemOffset = item.outputOffset;
      std::array<BYTE, kDocumentRecordSize> bytes{};
      EncodeDocumentRecord(record, bytes.data());
      if (FAILED(hr = WriteExactly(context_->documents.get(), bytes.data(), recordSize_))) {
        return hr;
      }
      work_.totals.recordsWritten += 1;
      hr = NotifyEvery(sink_, work_.totals.recordsWritten, kCopyTickPeriod, kCopyTickPeriod);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

  // Going through the ranges in order writes the records in the order in which AssignUnits handed
  // out the new units.
  HRESULT CopyKeptRecords() {
    for (const PurgeRange& range : work_.ranges) {
      if (range.deleted || !range.HasUnits()) continue;
      const HRESULT hr = CopyRange(range);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

  CompactContext* context_;
  CompactWork& work_;
  IStatusSink* sink_;
  UnitLayout layout_;
  ULONG recordSize_;
  // Position of RangeOf in work_.ranges; it serves the single pass of MapRecords.
  std::size_t range_ = 0;
};

}  // namespace

HRESULT CompactDocumentRecords(CompactContext* context, IStatusSink* sink) {
  RecordRewrite rewrite(context, sink);
  return rewrite.Run();
}
