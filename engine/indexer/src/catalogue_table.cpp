/*
 * Reads, appends and patches variable-length records in a section of a buffered stream. Reading
 * goes through a cursor: CatalogueTableSeek sets it, and a successful read moves it past the
 * record. Appends go to the table's end and field updates to a given offset, and neither moves the
 * cursor. Every access seeks the stream first, so several tables can share one stream.
 */
#include "catalogue_table.h"

#include <array>
#include <limits>

#include "catalogue_codes.h"
#include "common/index_byte_order.h"

namespace {

constexpr ULONG kLengthFieldSize = 2;
constexpr ULONG kFieldSize = 4;

HRESULT SeekStream(CatalogueTable* table, ULONG offset) {
  // The sum is made in 64 bits so that it cannot wrap, and it must fit the signed offset of the
  // seek. A base of 2147483000 plus an offset of 1000 exceeds 2147483647 and is refused.
  const std::uint64_t at = std::uint64_t{table->sectionBase} + offset;
  if (at > std::numeric_limits<LONG>::max()) return CATALOGUE_E_BAD_RECORD;
  const HRESULT hr =
      BufferedStreamSeek(table->stream, static_cast<LONG>(at), STREAM_SEEK_SET, nullptr);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT ReadExactly(BufferedStream* stream, BYTE* bytes, ULONG count) {
  ULONG read = 0;
  const HRESULT hr = BufferedStreamRead(stream, bytes, count, &read);
  if (FAILED(hr)) return hr;
  return read == count ? S_OK : CATALOGUE_E_BAD_RECORD;
}

HRESULT WriteExactly(BufferedStream* stream, const BYTE* bytes, ULONG count) {
  ULONG written = 0;
  const HRESULT hr = BufferedStreamWrite(stream, bytes, count, &written);
  if (FAILED(hr)) return hr;
  return written == count ? S_OK : BSTREAM_E_SHORT_WRITE;
}

// The raw record at the cursor, bounded by the table's size and by `maxLength`.
HRESULT ReadRaw(CatalogueTable* table, ULONG minLength, ULONG maxLength, std::vector<BYTE>* bytes) {
  if (table == nullptr || table->stream == nullptr) return CATALOGUE_E_MISSING;
  const ULONG at = table->cursor;
  // The size is tested first because the subtraction would wrap in a table of less than two bytes.
  // With size 100, a cursor of 98 passes and 99 is refused.
  if (table->size < kLengthFieldSize || at > table->size - kLengthFieldSize) {
    return CATALOGUE_E_BAD_RECORD;
  }
  HRESULT hr = SeekStream(table, at);
  if (FAILED(hr)) return hr;
  std::array<BYTE, kLengthFieldSize> lengthField{};
  hr = ReadExactly(table->stream, lengthField.data(), kLengthFieldSize);
  if (FAILED(hr)) return hr;
  const ULONG length = LoadLe16(lengthField.data());
  // The stored length is checked against the rest of the table before anything is allocated or
  // read by it. minLength must be at least 2, since the length field is subtracted below.
  if (length < minLength || length > maxLength || length > table->size - at) {
    return CATALOGUE_E_BAD_RECORD;
  }
  bytes->resize(length);
  (*bytes)[0] = lengthField[0];
  (*bytes)[1] = lengthField[1];
  hr = ReadExactly(table->stream, bytes->data() + kLengthFieldSize, length - kLengthFieldSize);
  if (FAILED(hr)) return hr;
  // The cursor moves once the whole record is in, so after a failed read it still stands at the
  // same record.
  table->previousCursor = at;
  table->cursor = at + length;
  return S_OK;
}

HRESULT AppendRaw(CatalogueTable* table, const std::vector<BYTE>& bytes, ULONG* offset) {
  if (table == nullptr || table->stream == nullptr) return CATALOGUE_E_MISSING;
  const auto length = static_cast<ULONG>(bytes.size());
  // Offsets are 32 bits wide, so a table that would outgrow them is refused before anything is
  // written.
  if (table->size > std::numeric_limits<ULONG>::max() - length) return CATALOGUE_E_BAD_RECORD;
  HRESULT hr = SeekStream(table, table->size);
  if (FAILED(hr)) return hr;
  hr = WriteExactly(table->stream, bytes.data(), length);
  if (FAILED(hr)) return hr;
  *offset = table->size;
  // The size grows after a complete write. Bytes left by a failed write lie beyond the end, and
  // the next append starts at the same offset.
  table->size += length;
  return S_OK;
}

HRESULT ReadField(CatalogueTable* table, ULONG at, ULONG* value) {
  HRESULT hr = SeekStream(table, at);
  if (FAILED(hr)) return hr;
  std::array<BYTE, kFieldSize> field{};
  hr = ReadExactly(table->stream, field.data(), kFieldSize);
  if (FAILED(hr)) return hr;
  *value = LoadLe32(field.data());
  return S_OK;
}

HRESULT WriteField(CatalogueTable* table, ULONG at, ULONG value) {
  HRESULT hr = SeekStream(table, at);
  if (FAILED(hr)) return hr;
  std::array<BYTE, kFieldSize> field{};
  StoreLe32(field.data(), value);
  return WriteExactly(table->stream, field.data(), kFieldSize);
}

// Fields of earlier records are rewritten only inside the table.
bool FieldInside(const CatalogueTable& table, ULONG recordOffset, ULONG fieldAt) {
  // The sum is made in 64 bits. In a table of 100 bytes, a field at 6 in a record at 90 ends at
  // exactly 100 and is allowed.
  return std::uint64_t{recordOffset} + fieldAt + kFieldSize <= table.size;
}

}  // namespace

CatalogueTable::~CatalogueTable() {
  // Catches an owned stream that was not closed through CatalogueTableClose, which sets the
  // pointer to null and so prevents a second close here.
  if ((flags & kTableOwnsStream) != 0 && stream != nullptr) {
    BufferedStreamClose(stream, BSTREAM_CLOSE_DELETE | BSTREAM_CLOSE_DISCARD);
  }
}

HRESULT CatalogueTableCreateScratch(const char* name, IStorageProvider* provider,
                                    CatalogueTablePtr* out) {
  auto table = std::make_unique<CatalogueTable>();
  const HRESULT hr = BufferedStreamCreate(name, "", kCreateNewItem, kScratchMode,
                                          kScratchBufferSize, provider, &table->stream);
  if (FAILED(hr)) return hr;
  // Ownership is recorded once the stream exists, so after a failed create the destructor leaves
  // the pointer alone.
  table->flags = kTableOwnsStream;
  *out = std::move(table);
  return S_OK;
}

HRESULT CatalogueTableOpen(BufferedStream* stream, ULONG sectionOffset, ULONG size, WORD version,
                           BYTE flags, CatalogueTablePtr* out) {
  if (stream == nullptr) return CATALOGUE_E_MISSING;
  auto table = std::make_unique<CatalogueTable>();
  table->stream = stream;
  // The ownership bit is stripped from the caller's flags; with it set, the destructor would close
  // and delete a stream that belongs to the caller.
  table->flags = static_cast<BYTE>(flags & ~kTableOwnsStream);
  table->version = version;
  table->sectionBase = sectionOffset;
  table->size = size;
  *out = std::move(table);
  return S_OK;
}

// Takes the table over and destroys it on return. Closing here rather than in the destructor lets
// the caller see the result of the close.
HRESULT CatalogueTableClose(CatalogueTablePtr table) {
  if (!table) return S_OK;
  HRESULT hr = S_OK;
  if ((table->flags & kTableOwnsStream) != 0 && table->stream != nullptr) {
    hr = BufferedStreamClose(table->stream, BSTREAM_CLOSE_DELETE | BSTREAM_CLOSE_DISCARD);
  }
  table->stream = nullptr;
  return hr;
}

void CatalogueTableSetScramble(CatalogueTable* table, bool scrambled) {
  table->flags = static_cast<BYTE>(scrambled ? table->flags | kTableScrambled
                                             : table->flags & ~kTableScrambled);
}

// Copies the bytes as they are, without decoding records. Offsets stored inside them count from
// the section's start, so they stay valid when the section is loaded into an empty table.
HRESULT CatalogueTableLoad(CatalogueTable* table, BufferedStream* source, ULONG sourceOffset,
                           ULONG count) {
  if (table == nullptr || table->stream == nullptr || source == nullptr) {
    return CATALOGUE_E_MISSING;
  }
  if (count == 0) return S_OK;
  if (sourceOffset > static_cast<ULONG>(std::numeric_limits<LONG>::max()) ||
      table->size > std::numeric_limits<ULONG>::max() - count) {
    return CATALOGUE_E_BAD_RECORD;
  }
  HRESULT hr =
      BufferedStreamSeek(source, static_cast<LONG>(sourceOffset), STREAM_SEEK_SET, nullptr);
  if (FAILED(hr)) return hr;
  hr = SeekStream(table, table->size);
  if (FAILED(hr)) return hr;
  ULONG copied = 0;
  hr = BufferedStreamCopy(source, table->stream, nullptr, count, &copied);
  if (FAILED(hr)) return hr;
  // After a short copy the size is unchanged, so the partial bytes are not part of the table.
  if (copied != count) return CATALOGUE_E_BAD_RECORD;
  table->size += count;
  return S_OK;
}

// Moves the cursor without touching the stream or checking the offset. An offset outside the table
// is reported by the next read.
HRESULT CatalogueTableSeek(CatalogueTable* table, ULONG offset, ULONG mode) {
  if (table == nullptr) return CATALOGUE_E_MISSING;
  switch (mode) {
    case kSeekToOffset:
      table->previousCursor = table->cursor;
      table->cursor = offset;
      return S_OK;
    case kSeekToStart:
      table->previousCursor = table->cursor;
      table->cursor = 0;
      return S_OK;
    case kSeekToCursor:
      return S_OK;
    default:
      return CATALOGUE_E_BAD_SEEK_MODE;
  }
}

// Texts of version-4 tables pass the scramble hook unchanged, so a scrambled table reads and
// writes its keys and data as they stand.

HRESULT GroupsTableRead(CatalogueTable* table, GroupRecord* record) {
  std::vector<BYTE> bytes;
  const HRESULT hr = ReadRaw(table, kGroupRecordMin, kGroupRecordMax, &bytes);
  if (FAILED(hr)) return hr;
  return DecodeGroupRecord(bytes.data(), bytes.size(), record);
}

HRESULT ItemsTableRead(CatalogueTable* table, ItemRecord* record) {
  std::vector<BYTE> bytes;
  const HRESULT hr = ReadRaw(table, kItemRecordMin, kItemRecordMax, &bytes);
  if (FAILED(hr)) return hr;
  return DecodeItemRecord(bytes.data(), bytes.size(), record);
}

HRESULT ItemsTableReadNext(CatalogueTable* table, const ItemRecord& current, ItemRecord* next) {
  // Links point forward, so no link can lead to offset 0, and 0 is free to mark the end of a
  // chain.
  if (current.nextItem == 0) return CATALOGUE_E_MISSING;
  const HRESULT hr = CatalogueTableSeek(table, current.nextItem, kSeekToOffset);
  if (FAILED(hr)) return hr;
  return ItemsTableRead(table, next);
}

HRESULT GroupsTableAppend(CatalogueTable* table, const GroupRecord& record, ULONG* offset) {
  std::vector<BYTE> bytes;
  // Encoding comes first, so a record that breaks the length limits is refused before the table
  // changes.
  const HRESULT hr = EncodeGroupRecord(record, &bytes);
  if (FAILED(hr)) return hr;
  return AppendRaw(table, bytes, offset);
}

HRESULT ItemsTableAppend(CatalogueTable* table, const ItemRecord& record, ULONG* offset) {
  std::vector<BYTE> bytes;
  const HRESULT hr = EncodeItemRecord(record, &bytes);
  if (FAILED(hr)) return hr;
  return AppendRaw(table, bytes, offset);
}

// Rewrites fields of an existing record in place. With a stored count of 2 and 3 added items, the
// count becomes 5, the last item is replaced and the first item stays.
HRESULT GroupsTableUpdate(CatalogueTable* table, ULONG offset, ULONG addedItems, ULONG firstItem,
                          ULONG lastItem) {
  if (table == nullptr || table->stream == nullptr) return CATALOGUE_E_MISSING;
  if (!FieldInside(*table, offset, kGroupLastItemAt)) return CATALOGUE_E_BAD_RECORD;
  ULONG count = 0;
  HRESULT hr = ReadField(table, offset + kGroupItemCountAt, &count);
  if (FAILED(hr)) return hr;
  hr = WriteField(table, offset + kGroupItemCountAt, count + addedItems);
  if (FAILED(hr)) return hr;
  // This tests the count from before the update; zero means that the batch starts the chain, so
  // its first item must be recorded too.
  if (count == 0) {
    hr = WriteField(table, offset + kGroupFirstItemAt, firstItem);
    if (FAILED(hr)) return hr;
  }
  return WriteField(table, offset + kGroupLastItemAt, lastItem);
}

HRESULT ItemsTableSetLink(CatalogueTable* table, ULONG offset, ULONG nextItem) {
  if (table == nullptr || table->stream == nullptr) return CATALOGUE_E_MISSING;
  // A target at or before the item is not written, yet the call succeeds. GroupItemsLoadChain
  // relies on links that point forward to be sure that its walk ends.
  if (nextItem <= offset) return S_OK;
  if (!FieldInside(*table, offset, kItemNextAt)) return CATALOGUE_E_BAD_RECORD;
  return WriteField(table, offset + kItemNextAt, nextItem);
}
