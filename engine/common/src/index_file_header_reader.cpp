#include "common/index_file_header_reader.h"

#include <algorithm>

#include "common/global_memory.h"
#include "common/section_records.h"
#include "common/section_seek.h"

namespace {

// Room for the header and the largest directory.
constexpr ULONG kHeaderBufferSize = 200;
static_assert(kIndexHeaderSize + kDirectorySize <= kHeaderBufferSize);
// Slack after the parameter block, so that a value read near its end stays in the buffer.
constexpr ULONG kParameterSlack = 10;

// Every value and the longest text of any version lie in the first 544 bytes of the block, so
// a larger block is read no further.
constexpr ULONG kLongestParameterRead = kParameterBlockSize;

bool ReadExactly(BufferedStream* stream, BYTE* bytes, ULONG count) {
  ULONG got = 0;
  if (count == 0) return true;
  return BufferedStreamRead(stream, bytes, count, &got) == BSTREAM_S_OK && got == count;
}

bool ReadDirectory(BufferedStream* stream, IndexHeader* header, IndexDirectory* directory,
                   HRESULT* failure) {
  GlobalBytes bytes = AllocateGlobalBytes(kHeaderBufferSize);
  if (!bytes) {
    *failure = INDEX_E_READER_MEMORY;
    return false;
  }
  *failure = INDEX_E_NOT_AN_INDEX;
  if (FAILED(BufferedStreamSeek(stream, 0, STREAM_SEEK_SET, nullptr))) return false;
  if (!ReadExactly(stream, bytes.get(), kIndexHeaderSize)) return false;
  if (!DecodeIndexHeader(bytes.get(), header)) return false;
  BYTE* entries = bytes.get() + kIndexHeaderSize;
  if (!ReadExactly(stream, entries, header->directorySize)) return false;
  *directory = DecodeDirectory(*header, entries);
  return true;
}

// The block's bytes as far as the stream holds them; a short block fails in the decoding.
bool ReadParameters(BufferedStream* stream, const IndexDirectory& directory, BYTE version,
                    IndexParameterBlock* block, HRESULT* failure) {
  IndexDirectoryEntry entry =
      FindSection(directory, SECTION_PARAMETERS, ExpectedSectionSlot(SECTION_PARAMETERS));
  ULONG size = std::min(entry.size, kLongestParameterRead);
  GlobalBytes bytes = AllocateGlobalBytes(size + kParameterSlack);
  if (!bytes) {
    *failure = INDEX_E_READER_MEMORY;
    return false;
  }
  *failure = INDEX_E_NOT_AN_INDEX;
  if (FAILED(SeekToFileOffset(stream, entry.offset))) return false;
  ULONG got = 0;
  if (size > 0 && FAILED(BufferedStreamRead(stream, bytes.get(), size, &got))) return false;
  return DecodeParameterBlock(bytes.get(), got, version, block);
}

bool RolesWithinStream(const SectionRoles& roles, ULONG streamSize) {
  return std::all_of(roles.begin(), roles.end(), [&](const SectionExtent& extent) {
    return extent.size == 0 || std::uint64_t{extent.offset} + extent.size <= streamSize;
  });
}

// The figures that readers step by: record count and size against section 5, and the unit
// shift of a position-level index. (The bitmap byte counts are bounded where the bitmaps are
// read: an index written without its catalogue keeps the counts of bitmaps it does not hold.)
bool FiguresFitSections(const IndexParameterBlock& block, BYTE version, const SectionRoles& roles) {
  const auto& values = block.values;
  ULONG records = values[PARAM_DOCUMENT_RECORDS];
  if (records > 0) {
    ULONG bytes = 0;
    if (!IsDocumentRecordSize(values[PARAM_DOCUMENT_RECORD_SIZE], version)) return false;
    if (!DocumentSectionSize(records, values[PARAM_DOCUMENT_RECORD_SIZE], &bytes)) return false;
    if (bytes > roles[ROLE_DOCUMENTS].size) return false;
  }
  if ((values[PARAM_UNIT_LEVEL] & kUnitLevelBit) != 0) {
    ULONG lastUnit = 0;
    if (values[PARAM_UNIT_SHIFT] > kMaxUnitShift) return false;
    if (!LastUnitOfRecords(records, values[PARAM_UNIT_SHIFT], &lastUnit)) return false;
  }
  return true;
}

HRESULT ReadHeaderParts(BufferedStream* stream, IndexDescriptor* descriptor) {
  IndexHeader header;
  IndexDirectory directory;
  HRESULT failure = INDEX_E_NOT_AN_INDEX;
  if (!ReadDirectory(stream, &header, &directory, &failure)) return failure;
  IndexParameterBlock block;
  if (!ReadParameters(stream, directory, header.version, &block, &failure)) return failure;
  SectionRoles roles;
  if (!ResolveSectionRoles(directory, header.version, &block, &roles)) {
    return INDEX_E_NOT_AN_INDEX;
  }
  if (!RolesWithinStream(roles, BufferedStreamSize(stream))) return INDEX_E_NOT_AN_INDEX;
  if (!FiguresFitSections(block, header.version, roles)) return INDEX_E_NOT_AN_INDEX;
  descriptor->directory = directory;
  descriptor->roles = roles;
  descriptor->version = header.version;
  descriptor->values = block.values;
  std::copy_n(block.text.begin(), block.values[PARAM_TEXT_LENGTH], descriptor->text.begin());
  return S_OK;
}

}  // namespace

HRESULT ReadIndexHeader(BufferedStream* stream, IndexDescriptor* descriptor) {
  *descriptor = IndexDescriptor{};
  HRESULT hr = ReadHeaderParts(stream, descriptor);
  if (FAILED(hr)) *descriptor = IndexDescriptor{};
  HRESULT rewound = BufferedStreamSeek(stream, 0, STREAM_SEEK_SET, nullptr);
  if (SUCCEEDED(hr) && FAILED(rewound)) return INDEX_E_NOT_AN_INDEX;
  return hr;
}
