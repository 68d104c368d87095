// A purge pass as a whole: the catalogue, the document records, the word and posting lists
// and the reset bitmaps go to the temporaries, and the new index is written from them.
#include <vector>

#include "common/index_file_assembly.h"
#include "common/index_file_results.h"
#include "common/section_seek.h"
#include "compact_work.h"
#include "compaction.h"
#include "merge_shared.h"

namespace {

constexpr ULONG kBitsPerByte = 8;

// The input tables lie over sections of the old index; the output tables start empty at offset 0
// of their temporaries.
HRESULT OpenTables(CompactContext* context) {
  CompactWork& work = *context->work;
  const IndexDescriptor& descriptor = context->descriptor;
  // The output tables take the same flag as the input, because DescribePurge carries
  // PARAM_SCRAMBLE over to the new index unchanged.
  const BYTE flags = IsScrambled(descriptor) ? kTableScrambled : 0;
  const SectionExtent& groups = descriptor.Role(ROLE_GROUPS);
  const SectionExtent& items = descriptor.Role(ROLE_ITEMS);
  HRESULT hr = CatalogueTableOpen(context->input, groups.offset, groups.size, kTableFormatVersion,
                                  flags, &work.inputGroups);
  if (FAILED(hr)) return hr;
  hr = CatalogueTableOpen(context->input, items.offset, items.size, kTableFormatVersion, flags,
                          &work.inputItems);
  if (FAILED(hr)) return hr;
  hr = CatalogueTableOpen(context->groups.get(), 0, 0, kTableFormatVersion, flags,
                          &work.outputGroups);
  if (FAILED(hr)) return hr;
  return CatalogueTableOpen(context->items.get(), 0, 0, kTableFormatVersion, flags,
                            &work.outputItems);
}

// Comes after DescribePurge, which still asks the output tables for their sizes, and before
// WriteIndexFile takes the streams beneath them.
void CloseTables(CompactWork* work) {
  work->inputGroups.reset();
  work->inputItems.reset();
  work->outputGroups.reset();
  work->outputItems.reset();
}

// An index beside a main index keeps the main part's bitmap as it is and starts its own part
// with no document deleted; a merged index starts with no bitmaps.
HRESULT ResetBitmaps(CompactContext* context) {
  const IndexDescriptor& descriptor = context->descriptor;
  IndexTotals& totals = context->work->totals;
  if (descriptor.Role(ROLE_DELETED_EXTRA).size == 0) return S_OK;
  const SectionExtent& mainPart = descriptor.Role(ROLE_DELETED);
  HRESULT hr = S_OK;
  // The main part goes into the temporary first and the cleared part after it; the two sizes
  // recorded below tell them apart.
  if (mainPart.size != 0) {
    if (FAILED(hr = SeekToFileOffset(context->input, mainPart.offset))) return hr;
    hr = CopyExactly(context->input, context->bitmaps.get(), mainPart.size, INDEX_E_INCONSISTENT);
    if (FAILED(hr)) return hr;
  }
  // The extra byte makes room for the bit index equal to the document count, as numbers start at
  // 1: 16 documents get 3 bytes, and even 0 documents get one.
  const std::vector<BYTE> clear(totals.itemsWritten / kBitsPerByte + 1, 0);
  const auto clearSize = static_cast<ULONG>(clear.size());
  if (FAILED(hr = WriteExactly(context->bitmaps.get(), clear.data(), clearSize))) return hr;
  totals.deletedSize = mainPart.size;
  totals.deletedExtraSize = clearSize;
  // The main part's bitmap is copied unchanged, so its count of deleted documents carries over,
  // while the cleared part starts again at 0.
  totals.deletedMain = descriptor.Value(PARAM_DELETED_MAIN);
  totals.deletedIncremental = 0;
  return S_OK;
}

// Must run after the catalogue, records, postings and bitmaps are done, since their steps fill the
// totals. The table sizes are added to a copy, so the context stays unchanged.
IndexWriteDescriptor DescribePurge(const CompactContext& context, BufferedStream* stored) {
  const CompactWork& work = *context.work;
  IndexWriteDescriptor out;
  CarryFigures(context.descriptor,
               {PARAM_LOWEST_POSTING, PARAM_UNIT_LEVEL, PARAM_INDEX_FLAGS, PARAM_NGRAM_LENGTH,
                PARAM_FLAG5_SETTING, PARAM_MERGED_COUNT, PARAM_LANG_CODE,
                PARAM_DOCUMENT_RECORD_SIZE, PARAM_BUILD_VALUE_33, PARAM_SCRAMBLE},
               &out);
  IndexTotals totals = work.totals;
  totals.groupsSize = CatalogueTableSize(*work.outputGroups);
  totals.itemsSize = CatalogueTableSize(*work.outputItems);
  DescribeWordsAndRecords(totals, &out);
  DescribeCatalogue(totals, &out);
  DescribeBitmaps(totals, &out);
  if (stored != nullptr) out.Section(ROLE_STORED_STREAM).size = BufferedStreamSize(stored);
  return out;
}

// The steps hand their results on through context->work. The catalogue comes first because it
// makes the ranges, the new document numbers and the item offsets that the later steps use. Any
// failure ends the pass at once and leaves tables and temporaries to CloseCompactContext.
HRESULT Purge(BufferedStream* stored, IStatusSink* sink, CompactContext* context) {
  HRESULT hr = OpenTables(context);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = CompactCatalogue(context, sink))) return hr;
  if (FAILED(hr = NotifyProgress(sink))) return hr;
  // Must precede the postings for two reasons: it gives the ranges the units by which postings are
  // looked up and moved, and both steps append to context->documents, where the records have to
  // come first.
  if (FAILED(hr = CompactDocumentRecords(context, sink))) return hr;
  if (FAILED(hr = CompactPostings(context, sink))) return hr;
  if (FAILED(hr = NotifyProgress(sink))) return hr;
  // The size of the cleared bitmap depends on itemsWritten, which the catalogue step has counted.
  if (FAILED(hr = ResetBitmaps(context))) return hr;
  IndexWriteDescriptor descriptor = DescribePurge(*context, stored);
  CloseTables(context->work.get());
  return WriteIndexFile(&descriptor, INDEX_WRITE_CATALOGUE | INDEX_WRITE_WORD_LIST, sink,
                        context->groups.get(), context->items.get(), context->documents.get(),
                        context->output.get(), nullptr, context->words.get(), context->blocks.get(),
                        context->bitmaps.get(), stored);
}

}  // namespace

// Expects a context that CompactIndex has set up, with descriptor and deletion bitmap loaded.
HRESULT CompactTables(BufferedStream* stored, IStatusSink* sink, CompactContext* context) {
  HRESULT hr = NotifyProgress(sink);
  if (FAILED(hr)) return hr;
  // An index without records ends here, before a table is opened or the output written. One whose
  // documents are all deleted still has records and goes through the whole purge.
  if (context->descriptor.Value(PARAM_DOCUMENT_RECORDS) == 0) return COMPACT_S_EMPTY;
  if (FAILED(hr = Purge(stored, sink, context))) return hr;
  return COMPACT_S_OK;
}
