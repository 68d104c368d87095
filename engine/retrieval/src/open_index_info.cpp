/*
 * Checks the headers of the index, or pair of indexes, that a search is to read, and copies the
 * section places and figures of the main one into a flat OpenIndexInfo. From the second index only
 * the place of its exclusion bitmap is taken. The second header is read first, into the same
 * descriptor that then receives the main one. PostingSectionOf narrows the filled info to the
 * values that posting decoding needs, so it must follow a successful read.
 */
#include "open_index_info.h"

#include "common/index_file_descriptor.h"
#include "common/index_file_header_reader.h"
#include "common/index_file_results.h"

namespace {

// The header of a current-version index, or INDEX_E_NOT_CURRENT.
HRESULT ReadCurrentHeader(IndexFileReader* reader, IndexDescriptor* descriptor) {
  // A missing reader, an unreadable header and another version all give the same code, so a caller
  // cannot tell them apart, and the read error itself is dropped.
  if (reader == nullptr || reader->Record() == nullptr) return INDEX_E_NOT_CURRENT;
  if (FAILED(ReadIndexHeader(reader->Record(), descriptor))) return INDEX_E_NOT_CURRENT;
  if (descriptor->version != kIndexVersionCurrent) return INDEX_E_NOT_CURRENT;
  return S_OK;
}

void CopyFigures(const IndexDescriptor& header, OpenIndexInfo* info) {
  info->itemsOffset = header.Role(ROLE_ITEMS).offset;
  info->groupsOffset = header.Role(ROLE_GROUPS).offset;
  info->kind = header.Value(PARAM_UNIT_LEVEL);
  info->flags = header.Value(PARAM_INDEX_FLAGS);
  info->version = header.version;
  info->scramble = header.Value(PARAM_SCRAMBLE);
  info->wordBlocksOffset = header.Role(ROLE_WORD_BLOCKS).offset;
  info->wordBlocks = header.Value(PARAM_WORD_BLOCKS);
  info->wordBlocksLength = header.Role(ROLE_WORD_BLOCKS).size;
  info->documentRecordSize = header.Value(PARAM_DOCUMENT_RECORD_SIZE);
  info->documentTableOffset = header.Role(ROLE_DOCUMENTS).offset;
  info->wordEntries = header.Value(PARAM_WORD_ENTRIES);
  info->wordListOffset = header.Role(ROLE_WORDS).offset;
  info->wordListLength = header.Role(ROLE_WORDS).size;
  info->postingsLength = header.Role(ROLE_POSTINGS).size;
  info->documentRecords = header.Value(PARAM_DOCUMENT_RECORDS);
  info->postingsOffset = header.Role(ROLE_POSTINGS).offset;
  info->ownBitmapOffset = header.Role(ROLE_DELETED_EXTRA).offset;
  info->ownBitmapLength = header.Role(ROLE_DELETED_EXTRA).size;
  info->blockShift = header.Value(PARAM_UNIT_SHIFT);
  info->proximityThreshold = header.Value(PARAM_POSITION_BITS);
  info->documents = header.Value(PARAM_ITEMS);
  info->ngramLength = header.Value(PARAM_NGRAM_LENGTH);
}

}  // namespace

HRESULT ReadOpenIndexInfo(IndexFileReader* main, IndexFileReader* second, IStatusSink* sink,
                          OpenIndexInfo* info) {
  *info = OpenIndexInfo{};
  info->main = main;
  info->second = second;
  info->sink = sink;
  // A search over a pair excludes by the incremental index's bitmap of the main documents.
  IndexDescriptor header;
  if (second != nullptr) {
    HRESULT hr = ReadCurrentHeader(second, &header);
    if (FAILED(hr)) return hr;
  }
  // A copy, not a reference: the next read overwrites `header` with the main index's figures.
  // Without a second index this is the extent of an unread descriptor and is not used.
  const SectionExtent exclusion = header.Role(ROLE_DELETED);
  HRESULT hr = ReadCurrentHeader(main, &header);
  if (FAILED(hr)) return hr;
  CopyFigures(header, info);
  const SectionExtent& chosen = second != nullptr ? exclusion : header.Role(ROLE_DELETED);
  info->exclusionOffset = chosen.offset;
  info->exclusionLength = chosen.size;
  return S_OK;
}

PostingSection PostingSectionOf(const OpenIndexInfo& info) {
  PostingSection section;
  // The unit kind is reduced to two cases: kind 1 gives INDEX_KIND_POSITION and kind 256
  // INDEX_KIND_DOCUMENT.
  section.kind = IsPositionLevel(info) ? INDEX_KIND_POSITION : INDEX_KIND_DOCUMENT;
  section.postingsOffset = info.postingsOffset;
  section.documentRecords = info.documentRecords;
  section.documents = info.documents;
  section.proximityThreshold = info.proximityThreshold;
  return section;
}
