/*
 * Reads the item record of a hit and then its group's record, whose offset ReadItem hands out for
 * ReadGroup. Both go through ReadRecord, which seeks inside the table's section, reads the fixed
 * header and lets ReadBody check the header's sizes before any buffer is sized by them. Open has
 * to succeed before a read. Item and group readers keep separate buffers, so the blobs of one item
 * and its group can be used together.
 */
#include "index_reader_catalogue.h"

#include <array>
#include <cstdint>

#include "common/index_byte_order.h"
#include "common/index_parameters.h"
#include "common/section_seek.h"
#include "index_reader_results.h"

namespace {

// Every reader of a hit's entries reads through a small buffer: records are short and far
// apart.
constexpr ULONG kCatalogueBufferSize = 2048;

// Fields of the record header that both tables share.
constexpr ULONG kLengthAt = 0;
constexpr ULONG kKeyOffsetAt = 2;
constexpr ULONG kDataOffsetAt = 4;
// Fields of an item record.
constexpr ULONG kItemNumberAt = 8;
constexpr ULONG kItemGroupAt = 12;

// Room for either header, 20 bytes for an item and 24 for a group; ReadRecord writes headerSize_
// bytes into it unchecked.
constexpr ULONG kLongestHeader = 24;

HRESULT ReadExactly(IndexFileReader* reader, BYTE* bytes, ULONG count) {
  // A record may have no data, its data offset then being equal to its length.
  if (count == 0) return S_OK;
  ULONG got = 0;
  HRESULT hr = reader->Read(bytes, count, &got);
  if (FAILED(hr)) return hr;
  return got == count ? S_OK : BSTREAM_E_END_OF_DATA;
}

// The size fits 16 bits because ReadBody has held the whole record to longest_, 4123 at most.
KeyBlob Describe(std::vector<BYTE>* bytes) {
  return KeyBlob{static_cast<std::uint16_t>(bytes->size()), bytes->data()};
}

}  // namespace

HRESULT CatalogueTableReader::Open(const OpenIndexInfo& info, ULONG sectionOffset) {
  if (info.main == nullptr) return INDEX_E_NO_STREAM;
  HRESULT hr = reader_.CloneFrom(*info.main, kCatalogueBufferSize);
  if (FAILED(hr)) return hr;
  sectionOffset_ = sectionOffset;
  scrambled_ = info.scramble == 1;
  return S_OK;
}

void CatalogueTableReader::Close() {
  reader_.Close(0);
  key_.clear();
  data_.clear();
}

HRESULT CatalogueTableReader::ReadRecord(ULONG offset, BYTE* header, KeyBlob* key, KeyBlob* data) {
  *key = KeyBlob{0, nullptr};
  *data = KeyBlob{0, nullptr};
  if (reader_.Record() == nullptr) return INDEX_E_NO_STREAM;
  // Added in 64 bits so that a large offset cannot wrap: section 0xFFFFFF00 plus offset 0x200
  // gives 0x100000100 and is refused, where 32 bits would give 0x100.
  const std::uint64_t at = std::uint64_t{sectionOffset_} + offset;
  if (at > UINT32_MAX) return READER_E_BAD_CATALOGUE_RECORD;
  HRESULT hr = SeekToFileOffset(reader_.Record(), static_cast<ULONG>(at));
  if (SUCCEEDED(hr)) hr = ReadExactly(&reader_, header, headerSize_);
  if (FAILED(hr)) return hr;
  hr = ReadBody(LoadLe16(header + kLengthAt), LoadLe16(header + kKeyOffsetAt),
                LoadLe16(header + kDataOffsetAt));
  if (FAILED(hr)) return hr;
  *key = Describe(&key_);
  *data = Describe(&data_);
  return S_OK;
}

// The key directly follows the header and is not empty; the data fills the rest.
HRESULT CatalogueTableReader::ReadBody(ULONG length, ULONG keyOffset, ULONG dataOffset) {
  // These checks keep both subtractions below from wrapping. An item with length 50, key offset 20
  // and data offset 32 has a key of 12 bytes and data of 18.
  if (length > longest_ || keyOffset != headerSize_ || dataOffset <= keyOffset ||
      dataOffset > length) {
    return READER_E_BAD_CATALOGUE_RECORD;
  }
  key_.assign(dataOffset - keyOffset, 0);
  data_.assign(length - dataOffset, 0);
  HRESULT hr = ReadExactly(&reader_, key_.data(), static_cast<ULONG>(key_.size()));
  if (SUCCEEDED(hr)) hr = ReadExactly(&reader_, data_.data(), static_cast<ULONG>(data_.size()));
  if (FAILED(hr)) return hr;
  // Key and data are each unscrambled as a text of their own, with their own length; the header is
  // used as read.
  if (scrambled_) {
    ScrambleText(key_.data(), static_cast<ULONG>(key_.size()), static_cast<ULONG>(key_.size()));
    ScrambleText(data_.data(), static_cast<ULONG>(data_.size()), static_cast<ULONG>(data_.size()));
  }
  return S_OK;
}

HRESULT ItemsTableReader::Open(const OpenIndexInfo& info) {
  return table_.Open(info, info.itemsOffset);
}

HRESULT ItemsTableReader::ReadItem(ULONG itemLocator, ULONG* groupOffset, ULONG* itemNumber,
                                   KeyBlob* itemKey, KeyBlob* itemData) {
  std::array<BYTE, kLongestHeader> header{};
  HRESULT hr = table_.ReadRecord(itemLocator, header.data(), itemKey, itemData);
  if (FAILED(hr)) return hr;
  *groupOffset = LoadLe32(header.data() + kItemGroupAt);
  *itemNumber = LoadLe32(header.data() + kItemNumberAt);
  return S_OK;
}

HRESULT GroupsTableReader::Open(const OpenIndexInfo& info) {
  return table_.Open(info, info.groupsOffset);
}

HRESULT GroupsTableReader::ReadGroup(ULONG groupOffset, KeyBlob* groupKey, KeyBlob* groupData) {
  std::array<BYTE, kLongestHeader> header{};
  return table_.ReadRecord(groupOffset, header.data(), groupKey, groupData);
}
