// The merge of three indexes behind IIndexer::Merge. It reads what a merge of the main, the
// incremental and the given index would need — headers, word lists, posting sections,
// document records, catalogues and deletion bitmaps — and then reports that it writes nothing,
// whatever the reads found.
#include "merge_indexes.h"

#include <array>
#include <memory>

#include "catalogue_table.h"
#include "common/global_memory.h"
#include "common/index_file_bitmaps.h"
#include "common/index_file_header_reader.h"
#include "common/posting_decoder.h"
#include "common/section_seek.h"
#include "merge_shared.h"

namespace {

constexpr ULONG kMergeBufferSize = 40960;
constexpr ULONG kHandleBufferSize = 10240;

// One index as the merge reads it: a reader on its word list, one on its posting lists, a
// scratch stream of its own, and the decoders' states.
struct PreparedIndex {
  IndexFileReader words;
  IndexFileReader postings;
  IndexFileWriter scratch;
  IndexDescriptor descriptor;
  std::unique_ptr<WordListState> wordList = std::make_unique<WordListState>();
  PostingDecoderState decoder{};
  SectionBitmaps bitmaps;
  ~PreparedIndex() { FreeSectionBitmaps(&bitmaps); }
};

HRESULT MakeHandles(IndexFileReader* handle, IStorageProvider* provider, PreparedIndex* index) {
  if (FAILED(index->words.CloneFrom(*handle, kHandleBufferSize)) ||
      FAILED(index->postings.CloneFrom(*handle, kHandleBufferSize)) ||
      FAILED(index->scratch.Create("", "", 0, kTemporaryMode, kHandleBufferSize, provider))) {
    return MERGE_E_NO_HANDLE;
  }
  return S_OK;
}

HRESULT Position(IndexFileReader* handle, PreparedIndex* index) {
  if (ReadIndexHeader(index->words.Record(), &index->descriptor) != S_OK) return MERGE_E_NO_HEADER;
  const IndexDescriptor& descriptor = index->descriptor;
  HRESULT hr = OpenWordListReader(index->words.Record(), descriptor, index->wordList.get());
  if (FAILED(hr)) return hr;
  hr = SeekToFileOffset(index->postings.Record(), descriptor.Role(ROLE_POSTINGS).offset);
  if (FAILED(hr)) return hr;
  return SeekToFileOffset(handle->Record(), descriptor.Role(ROLE_DOCUMENTS).offset);
}

// Reads every record of one table.
template <typename Record, typename ReadFunction>
HRESULT ReadTable(BufferedStream* stream, const IndexDescriptor& descriptor, SectionRole role,
                  ULONG count, ReadFunction read) {
  const SectionExtent& extent = descriptor.Role(role);
  CatalogueTablePtr table;
  HRESULT hr = CatalogueTableOpen(stream, extent.offset, extent.size, kTableFormatVersion,
                                  IsScrambled(descriptor) ? kTableScrambled : 0, &table);
  if (FAILED(hr)) return hr;
  for (ULONG n = 0; n < count; ++n) {
    Record record;
    if (FAILED(hr = read(table.get(), &record))) return hr;
  }
  return S_OK;
}

HRESULT LoadCatalogue(PreparedIndex* index) {
  BufferedStream* stream = index->postings.Record();
  const IndexDescriptor& descriptor = index->descriptor;
  HRESULT hr = ReadTable<GroupRecord>(stream, descriptor, ROLE_GROUPS,
                                      descriptor.Value(PARAM_GROUPS), GroupsTableRead);
  if (FAILED(hr)) return hr;
  hr = ReadTable<ItemRecord>(stream, descriptor, ROLE_ITEMS, descriptor.Value(PARAM_ITEMS),
                             ItemsTableRead);
  if (FAILED(hr)) return hr;
  return LoadSectionBitmaps(stream, &descriptor, &index->bitmaps);
}

}  // namespace

HRESULT MergeIndexes(IndexFileReader* main, IndexFileReader* incremental, IndexFileReader* target,
                     IStatusSink* /*sink*/, IStorageProvider* provider,
                     IKeyComparer* /*comparer*/) {
  const std::array<GlobalBytes, 2> buffers = {AllocateGlobalBytes(kMergeBufferSize),
                                              AllocateGlobalBytes(kMergeBufferSize)};
  if (!buffers[0] || !buffers[1]) return MERGE_E_OUT_OF_MEMORY;
  std::array<IndexFileReader*, 3> handles = {main, incremental, target};
  std::array<std::unique_ptr<PreparedIndex>, 3> indexes;
  // Whether each index could be read as far as its readers' places.
  std::array<bool, 3> positioned{};
  for (std::size_t k = 0; k < handles.size(); ++k) {
    if (handles[k] == nullptr) continue;
    indexes[k] = std::make_unique<PreparedIndex>();
    const HRESULT hr = MakeHandles(handles[k], provider, indexes[k].get());
    if (FAILED(hr)) return hr;
    positioned[k] = SUCCEEDED(Position(handles[k], indexes[k].get()));
  }
  IndexFileWriter output;
  if (FAILED(output.Create("", "", 0, kTemporaryMode, kHandleBufferSize, provider))) {
    return MERGE_E_NO_HANDLE;
  }
  // The catalogues and bitmaps of the pair that the given index would be merged into. Nothing
  // is written whatever they hold, so what the reads find does not change the answer.
  for (std::size_t k = 0; k < 2; ++k) {
    if (positioned[k]) LoadCatalogue(indexes[k].get());
  }
  return MERGE_E_NOT_WRITTEN;
}
