#include "common/index_file_assembly.h"

#include <algorithm>

#include "common/global_memory.h"
#include "common/index_byte_order.h"
#include "common/section_crc32.h"
#include "common/section_records.h"
#include "common/section_seek.h"

namespace {

constexpr DWORD kNotifyProgress = 1;
constexpr ULONG kChecksumBufferSize = 4096;
constexpr ULONG kValueBytes = 4;
constexpr ULONG kFrameSize = kFirstSectionOffset;  // header, directory and parameter block

// The longest block the writer can build still fits its section.
static_assert(kTextOffset + kMaxIndexTextLength <= kParameterBlockSize);

// Directory slots (0-based) of the sections kept by role, and of sections 32 to 34.
constexpr std::array<ULONG, kSectionRoleCount> kRoleSlots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14};
constexpr std::array<ULONG, kUncheckedSectionCount> kUncheckedSlots = {11, 12, 13};

// What only an index with its catalogue carries.
constexpr SectionRole kCatalogueRoles[] = {ROLE_LEGACY,  ROLE_GROUPS,        ROLE_ITEMS,
                                           ROLE_DELETED, ROLE_DELETED_EXTRA, ROLE_STORED_STREAM};
constexpr IndexParameter kCatalogueValues[] = {PARAM_GROUPS, PARAM_ITEMS};

// Values copied from the descriptor into the block; the others are the writer's.
constexpr ULONG kLastBuildValue = PARAM_ITEMS;                                       // 0 .. 21
constexpr ULONG kFirstLateValue = PARAM_LANG_CODE, kLastLateValue = PARAM_SCRAMBLE;  // 28 .. 34

HRESULT Notify(IStatusSink* sink) {
  if (sink == nullptr) return S_OK;
  HRESULT hr = sink->Notify(kNotifyProgress, 0, 0);
  return FAILED(hr) ? hr : S_OK;
}

// Clears the catalogue's sizes and counts for a write without the catalogue, and puts the
// caller's figures back whatever the outcome.
class CatalogueWithheld {
 public:
  CatalogueWithheld(IndexWriteDescriptor* descriptor, bool withhold)
      : descriptor_(descriptor), withhold_(withhold) {
    for (std::size_t k = 0; k < std::size(kCatalogueRoles); ++k) {
      sizes_[k] = descriptor->Section(kCatalogueRoles[k]).size;
      if (withhold) descriptor->Section(kCatalogueRoles[k]).size = 0;
    }
    for (std::size_t k = 0; k < std::size(kCatalogueValues); ++k) {
      values_[k] = descriptor->values[kCatalogueValues[k]];
      if (withhold) descriptor->values[kCatalogueValues[k]] = 0;
    }
  }
  ~CatalogueWithheld() {
    if (!withhold_) return;
    for (std::size_t k = 0; k < std::size(kCatalogueRoles); ++k) {
      descriptor_->Section(kCatalogueRoles[k]).size = sizes_[k];
    }
    for (std::size_t k = 0; k < std::size(kCatalogueValues); ++k) {
      descriptor_->values[kCatalogueValues[k]] = values_[k];
    }
  }
  CatalogueWithheld(const CatalogueWithheld&) = delete;
  CatalogueWithheld& operator=(const CatalogueWithheld&) = delete;

 private:
  IndexWriteDescriptor* descriptor_;
  bool withhold_;
  std::array<ULONG, std::size(kCatalogueRoles)> sizes_{};
  std::array<ULONG, std::size(kCatalogueValues)> values_{};
};

// A position-level index addresses 256 units per document record.
void SetPositionLevelFigures(IndexWriteDescriptor* descriptor) {
  if ((descriptor->values[PARAM_UNIT_LEVEL] & kUnitLevelBit) == 0) return;
  descriptor->values[PARAM_UNIT_SHIFT] = kPositionLevelUnitShift;
  descriptor->values[PARAM_POSITION_BITS] = kPositionLevelBits;
}

IndexParameterBlock ParameterBlockOf(const IndexWriteDescriptor& descriptor,
                                     ULONG givenItemsOffset) {
  IndexParameterBlock block;
  const auto& values = descriptor.values;
  std::copy_n(values.begin(), kLastBuildValue + 1, block.values.begin());
  block.values[PARAM_ITEMS_SIZE] = descriptor.Section(ROLE_ITEMS).size;
  block.values[PARAM_ITEMS_OFFSET] = givenItemsOffset;
  block.values[PARAM_BUILD_VALUE_24] = values[PARAM_BUILD_VALUE_24];
  std::copy(values.begin() + kFirstLateValue, values.begin() + kLastLateValue + 1,
            block.values.begin() + kFirstLateValue);
  block.values[PARAM_TEXT_LENGTH] = std::min(values[PARAM_TEXT_LENGTH], kMaxIndexTextLength);
  block.text = descriptor.text;
  return block;
}

// Sets the sizes that the writer decides and places every section after the one before it.
bool LayOut(IndexWriteDescriptor* descriptor,
            std::array<IndexDirectoryEntry, kDirectoryEntries>* entries) {
  ULONG documentBytes = 0;
  if (!DocumentSectionSize(descriptor->values[PARAM_DOCUMENT_RECORDS],
                           descriptor->values[PARAM_DOCUMENT_RECORD_SIZE], &documentBytes)) {
    return false;
  }
  descriptor->Section(ROLE_PARAMETERS).size = kParameterBlockSize;
  descriptor->Section(ROLE_DOCUMENTS).size = documentBytes;
  descriptor->Section(ROLE_RESERVED).size = 0;
  SectionSizes sizes{};
  for (ULONG role = 0; role < kSectionRoleCount; ++role) {
    sizes[kRoleSlots[role]] = descriptor->sections[role].size;
  }
  for (ULONG k = 0; k < kUncheckedSectionCount; ++k) {
    sizes[kUncheckedSlots[k]] = descriptor->unchecked[k].size;
  }
  if (!LayOutSections(sizes, entries)) return false;
  for (ULONG role = 0; role < kSectionRoleCount; ++role) {
    descriptor->sections[role].offset = (*entries)[kRoleSlots[role]].offset;
  }
  for (ULONG k = 0; k < kUncheckedSectionCount; ++k) {
    descriptor->unchecked[k].offset = (*entries)[kUncheckedSlots[k]].offset;
  }
  descriptor->header = {kIndexHeaderSize, 0, 0};
  descriptor->directory = {kDirectorySize, kDirectoryOffset, 0};
  return true;
}

HRESULT WriteFrame(BufferedStream* output,
                   const std::array<IndexDirectoryEntry, kDirectoryEntries>& entries,
                   const IndexParameterBlock& block) {
  std::array<BYTE, kFrameSize> frame{};
  EncodeIndexHeader(IndexHeader{}, frame.data());
  EncodeDirectory(entries, frame.data() + kDirectoryOffset);
  EncodeParameterBlock(block, frame.data() + kParameterBlockOffset);
  HRESULT hr = BufferedStreamSeek(output, 0, STREAM_SEEK_SET, nullptr);
  if (FAILED(hr)) return hr;
  ULONG written = 0;
  return BufferedStreamWrite(output, frame.data(), kFrameSize, &written);
}

HRESULT Append(BufferedStream* source, BufferedStream* output, IStatusSink* sink) {
  if (source == nullptr) return S_OK;
  HRESULT hr = BufferedStreamSeek(source, 0, STREAM_SEEK_SET, nullptr);
  if (FAILED(hr)) return hr;
  hr = BufferedStreamSeek(output, 0, STREAM_SEEK_END, nullptr);
  if (FAILED(hr)) return hr;
  ULONG copied = 0;
  return BufferedStreamCopy(source, output, sink, kCopyToEnd, &copied);
}

struct Streams {
  BufferedStream* groups;
  BufferedStream* items;
  BufferedStream* documents;
  BufferedStream* spare;
  BufferedStream* words;
  BufferedStream* blocks;
  BufferedStream* bitmaps;
  BufferedStream* stored;
};

HRESULT AppendSections(const IndexWriteDescriptor& descriptor, DWORD flags, const Streams& streams,
                       BufferedStream* output, IStatusSink* sink) {
  HRESULT hr = S_OK;
  if ((flags & INDEX_WRITE_CATALOGUE) != 0) {
    if (FAILED(hr = Append(streams.groups, output, sink))) return hr;
    if (FAILED(hr = Append(streams.items, output, sink))) return hr;
  }
  if (FAILED(hr = Notify(sink))) return hr;
  if (descriptor.values[PARAM_DOCUMENT_RECORDS] != 0) {
    if (FAILED(hr = Append(streams.documents, output, sink))) return hr;
  }
  if (FAILED(hr = Notify(sink))) return hr;
  if ((flags & INDEX_WRITE_WORD_LIST) != 0) {
    if (FAILED(hr = Append(streams.spare, output, sink))) return hr;
    if (FAILED(hr = Append(streams.words, output, sink))) return hr;
    if (FAILED(hr = Append(streams.blocks, output, sink))) return hr;
  }
  if (FAILED(hr = Notify(sink))) return hr;
  if (descriptor.Section(ROLE_DELETED).size != 0 ||
      descriptor.Section(ROLE_DELETED_EXTRA).size != 0) {
    if (FAILED(hr = Append(streams.bitmaps, output, sink))) return hr;
  }
  if (FAILED(hr = Notify(sink))) return hr;
  if (descriptor.Section(ROLE_STORED_STREAM).size != 0) {
    if (FAILED(hr = Append(streams.stored, output, sink))) return hr;
  }
  return S_OK;
}

// The directory must describe the bytes written: a stream that holds more or less than its
// sections would otherwise shift every later section away from its offset.
bool OutputMatchesLayout(BufferedStream* output,
                         const std::array<IndexDirectoryEntry, kDirectoryEntries>& entries) {
  const IndexDirectoryEntry& last = entries.back();
  return BufferedStreamSize(output) == std::uint64_t{last.offset} + last.size;
}

HRESULT ComputeChecksums(IndexWriteDescriptor* descriptor, BufferedStream* output,
                         IStatusSink* sink) {
  GlobalBytes buffer = AllocateGlobalBytes(kChecksumBufferSize);
  if (!buffer) return INDEX_E_OUT_OF_MEMORY;
  HRESULT hr = Notify(sink);
  if (FAILED(hr)) return hr;
  for (SectionPlacement& section : descriptor->sections) {
    hr = SectionCrc32(output, false, buffer.get(), kChecksumBufferSize, section.offset,
                      section.size, &section.checksum, sink);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT StoreChecksums(IndexWriteDescriptor* descriptor, BufferedStream* output) {
  std::array<ULONG, kChecksumParameterCount> checksums{};
  for (ULONG role = 0; role < kSectionRoleCount; ++role) {
    ULONG parameter = ChecksumParameterOf(kSectionOrder[kRoleSlots[role]]);
    checksums[parameter - kFirstChecksumParameter] = descriptor->sections[role].checksum;
  }
  std::copy(checksums.begin(), checksums.end(),
            descriptor->values.begin() + kFirstChecksumParameter);
  std::array<BYTE, kParameterBlockSize> block{};
  StoreChecksumSlots(checksums, block.data());
  HRESULT hr = SeekToFileOffset(output, kChecksumSlotsFileOffset);
  if (FAILED(hr)) return hr;
  ULONG written = 0;
  hr = BufferedStreamWrite(output, block.data() + kChecksumSlotsOffset,
                           kChecksumParameterCount * kValueBytes, &written);
  if (FAILED(hr)) return hr;
  return BufferedStreamSeek(output, 0, STREAM_SEEK_END, nullptr);
}

HRESULT WriteWhole(IndexWriteDescriptor* descriptor, DWORD flags, IStatusSink* sink,
                   const Streams& streams, BufferedStream* output) {
  HRESULT hr = Notify(sink);
  if (FAILED(hr)) return hr;
  SetPositionLevelFigures(descriptor);
  const ULONG givenItemsOffset = descriptor->Section(ROLE_ITEMS).offset;
  std::array<IndexDirectoryEntry, kDirectoryEntries> entries{};
  if (!LayOut(descriptor, &entries)) return INDEX_E_INCONSISTENT;
  hr = WriteFrame(output, entries, ParameterBlockOf(*descriptor, givenItemsOffset));
  if (FAILED(hr)) return hr;
  hr = AppendSections(*descriptor, flags, streams, output, sink);
  if (FAILED(hr)) return hr;
  if (!OutputMatchesLayout(output, entries)) return INDEX_E_INCONSISTENT;
  hr = ComputeChecksums(descriptor, output, sink);
  if (FAILED(hr)) return hr;
  return StoreChecksums(descriptor, output);
}

}  // namespace

HRESULT WriteIndexFile(IndexWriteDescriptor* descriptor, DWORD flags, IStatusSink* sink,
                       BufferedStream* groups, BufferedStream* items, BufferedStream* documents,
                       BufferedStream* output, BufferedStream* spare, BufferedStream* words,
                       BufferedStream* blocks, BufferedStream* bitmaps, BufferedStream* stored) {
  if (descriptor == nullptr || output == nullptr) return INDEX_E_NO_STREAM;
  const Streams streams = {groups, items, documents, spare, words, blocks, bitmaps, stored};
  HRESULT hr = S_OK;
  {
    CatalogueWithheld catalogue(descriptor, (flags & INDEX_WRITE_CATALOGUE) == 0);
    hr = WriteWhole(descriptor, flags, sink, streams, output);
  }
  if (FAILED(hr)) return hr;
  hr = Notify(sink);
  return FAILED(hr) ? hr : INDEX_S_OK;
}
