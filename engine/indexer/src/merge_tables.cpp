// The merge as a whole: the catalogue, the document records, the word and posting lists and
// the deletion bitmaps go to the temporaries, and the new index is written from them.
#include "common/index_file_assembly.h"
#include "common/index_file_results.h"
#include "common/section_records.h"
#include "common/section_seek.h"
#include "merge_indexes.h"
#include "merge_shared.h"
#include "merge_steps.h"

namespace {

// Progress ticks after the 2nd, 34th, 66th ... record of each input.
constexpr ULONG kRecordTickPeriod = 32;
constexpr ULONG kRecordTickOffset = 2;

// A set bit switches a default step off. For MERGE_KEEP_DOCUMENT_NUMBERS that step is the
// renumbering of the second input's records.
bool Skips(const MergeContext& context, DWORD option) {
  return (context.options & option) != 0;
}

// Puts the first input's legacy bytes into the groups temporary, so it must run before
// MergeCatalogues. The second input's section is not carried over, and an empty one leaves
// `legacyBytes` as it was.
HRESULT CopyLegacySection(MergeContext* context) {
  const SectionExtent& legacy = context->first.descriptor.Role(ROLE_LEGACY);
  if (legacy.size == 0) return S_OK;
  HRESULT hr = SeekToFileOffset(context->first.stream, legacy.offset);
  if (FAILED(hr)) return hr;
  hr =
      CopyExactly(context->first.stream, context->groups.get(), legacy.size, MERGE_E_SHORT_SECTION);
  if (FAILED(hr)) return hr;
  context->totals.legacyBytes = legacy.size;
  return S_OK;
}

// How the records of one input are copied: renumbered or as they stand.
struct RecordShift {
  // When false, the records pass through byte for byte and both amounts below are ignored.
  bool apply = false;
  ULONG documents = 0;
  ULONG itemOffsets = 0;
};

// Rewrites one record in place. With shifts of 100 documents and 4000 item bytes, number 5 at
// offset 60 becomes number 105 at offset 4060. Should either sum pass 32 bits, the function fails
// before encoding, so `bytes` keeps its old content.
HRESULT ShiftRecord(const RecordShift& shift, BYTE* bytes) {
  DocumentRecord record = DecodeDocumentRecord(bytes);
  if (!AddWithin32Bits(&record.documentNumber, shift.documents) ||
      !AddWithin32Bits(&record.itemOffset, shift.itemOffsets)) {
    return INDEX_E_INCONSISTENT;
  }
  EncodeDocumentRecord(record, bytes);
  return S_OK;
}

// Appends one input's records to the documents temporary. It is called for the first input and
// then for the second, and `recordsWritten` runs on across both calls.
HRESULT CopyDocumentRecords(MergeContext* context, const MergeInput& input, ULONG recordSize,
                            const RecordShift& shift, IStatusSink* sink) {
  const ULONG records = input.descriptor.Value(PARAM_DOCUMENT_RECORDS);
  // An input without records passes whatever record size its header gives, since nothing of it
  // reaches the output.
  if (records == 0) return S_OK;
  // The new section has a single record size, the first input's, so records of another size cannot
  // be appended. For the first input itself this compares equal.
  if (input.descriptor.Value(PARAM_DOCUMENT_RECORD_SIZE) != recordSize) {
    return INDEX_E_INCONSISTENT;
  }
  // Decoding and encoding work on the full record layout, so the shorter version 1 records can be
  // copied but not renumbered.
  if (shift.apply && recordSize != kDocumentRecordSize) return INDEX_E_NOT_CURRENT;
  HRESULT hr = SeekToFileOffset(input.stream, input.descriptor.Role(ROLE_DOCUMENTS).offset);
  if (FAILED(hr)) return hr;
  // Room for one record of the largest size, hence `recordSize` must not exceed
  // kDocumentRecordSize.
  std::array<BYTE, kDocumentRecordSize> bytes{};
  for (ULONG n = 1; n <= records; ++n) {
    if (FAILED(hr = ReadExactly(input.stream, bytes.data(), recordSize, INDEX_E_INCONSISTENT))) {
      return hr;
    }
    if (shift.apply && FAILED(hr = ShiftRecord(shift, bytes.data()))) return hr;
    if (FAILED(hr = WriteExactly(context->documents.get(), bytes.data(), recordSize))) return hr;
    if (FAILED(hr = NotifyEvery(sink, n, kRecordTickPeriod, kRecordTickOffset))) return hr;
  }
  ULONG bytesTotal = 0;
  // Tested on the running count: after 3 records of the first input and 2 of the second, the size
  // is asked for 5 records. Only the success of DocumentSectionSize matters here; `bytesTotal` is
  // not used further.
  if (!AddWithin32Bits(&context->totals.recordsWritten, records) ||
      !DocumentSectionSize(context->totals.recordsWritten, recordSize, &bytesTotal)) {
    return INDEX_E_INCONSISTENT;
  }
  return S_OK;
}

HRESULT MergeDocumentRecords(MergeContext* context, IStatusSink* sink) {
  // Records are 12 bytes (8 in version 1); the header reader has checked the first's size.
  const ULONG recordSize = context->first.descriptor.Value(PARAM_DOCUMENT_RECORD_SIZE);
  // The first input's documents keep their numbers, and only the second's move up behind them.
  HRESULT hr = CopyDocumentRecords(context, context->first, recordSize, RecordShift{}, sink);
  if (FAILED(hr)) return hr;
  const RecordShift shift{!Skips(*context, MERGE_KEEP_DOCUMENT_NUMBERS), context->documentShift,
                          context->itemOffsetShift};
  return CopyDocumentRecords(context, context->second, recordSize, shift, sink);
}

// The figures of what a commit's merge takes from its caller, in place of its own.
IndexTotals WithAttachments(const MergeContext& context) {
  // Works on a copy, so the totals gathered in the context stay as the steps left them.
  IndexTotals totals = context.totals;
  const MergeAttachments& attached = context.attached;
  if (Skips(context, MERGE_SKIP_CATALOGUE)) {
    // CopyLegacySection does not run when the catalogue is skipped, so the new index gets no such
    // section.
    totals.legacyBytes = 0;
    totals.groupsSize = attached.groupsSize;
    totals.itemsSize = attached.itemsSize;
    totals.groupsWritten = attached.groupCount;
    totals.itemsWritten = attached.itemCount;
  }
  if (Skips(context, MERGE_SKIP_BITMAPS)) {
    totals.deletedSize = attached.deletedSize;
    totals.deletedExtraSize = attached.deletedExtraSize;
    totals.deletedMain = attached.deletedMain;
    totals.deletedIncremental = attached.deletedIncremental;
  }
  return totals;
}

// Must be called after the steps that fill the totals, because section sizes and counts are read
// from them.
IndexWriteDescriptor DescribeMerge(const MergeContext& context) {
  IndexWriteDescriptor out;
  const IndexDescriptor& first = context.first.descriptor;
  // These settings come from the first input alone.
  CarryFigures(first,
               {PARAM_LOWEST_POSTING, PARAM_UNIT_LEVEL, PARAM_INDEX_FLAGS, PARAM_NGRAM_LENGTH,
                PARAM_FLAG5_SETTING, PARAM_LANG_CODE, PARAM_DOCUMENT_RECORD_SIZE,
                PARAM_BUILD_VALUE_33, PARAM_SCRAMBLE},
               &out);
  const IndexTotals totals = WithAttachments(context);
  DescribeWordsAndRecords(totals, &out);
  DescribeCatalogue(totals, &out);
  DescribeBitmaps(totals, &out);
  if (context.attached.stored != nullptr) {
    out.Section(ROLE_STORED_STREAM).size = BufferedStreamSize(context.attached.stored);
  }
  out.values[PARAM_MERGED_COUNT] =
      first.Value(PARAM_MERGED_COUNT) + context.second.descriptor.Value(PARAM_MERGED_COUNT);
  return out;
}

}  // namespace

// The streams chosen here must match the figures that WithAttachments put into the descriptor.
// Both follow the same two options, so a change to one needs the same change in the other.
HRESULT WriteMergedIndex(MergeContext* context, IStatusSink* sink) {
  IndexWriteDescriptor descriptor = DescribeMerge(*context);
  const bool attachedCatalogue = Skips(*context, MERGE_SKIP_CATALOGUE);
  BufferedStream* groups = attachedCatalogue ? context->attached.groups : context->groups.get();
  BufferedStream* items = attachedCatalogue ? context->attached.items : context->items.get();
  BufferedStream* bitmaps =
      Skips(*context, MERGE_SKIP_BITMAPS) ? context->attached.bitmaps : context->bitmaps.get();
  return WriteIndexFile(&descriptor, INDEX_WRITE_CATALOGUE | INDEX_WRITE_WORD_LIST, sink, groups,
                        items, context->documents.get(), context->output.get(), nullptr,
                        context->words.get(), context->blocks.get(), bitmaps,
                        context->attached.stored);
}

// Runs the steps in order and stops at the first failure. `*output` stays null until the index is
// written; the stream handed out still belongs to the context and must not outlive it.
HRESULT MergeIndexTables(MergeContext* context, IStatusSink* sink, BufferedStream** output) {
  *output = nullptr;
  HRESULT hr = S_OK;
  if (!Skips(*context, MERGE_SKIP_CATALOGUE)) {
    if (FAILED(hr = CopyLegacySection(context))) return hr;
    if (FAILED(hr = MergeCatalogues(context, sink))) return hr;
  }
  // Records go before the word lists because both steps append to the documents temporary: first
  // all records, then the posting lists, whose offsets count from the start of their own section.
  if (FAILED(hr = MergeDocumentRecords(context, sink))) return hr;
  if (FAILED(hr = MergeWordLists(context, sink))) return hr;
  if (!Skips(*context, MERGE_SKIP_BITMAPS)) {
    if (FAILED(hr = MergeDeletionBitmaps(context))) return hr;
  }
  if (FAILED(hr = WriteMergedIndex(context, sink))) return hr;
  *output = context->output.get();
  return MERGE_S_OK;
}
