/*
 * Converts document records to and from little-endian bytes, maps units to the records that cover
 * them, and tests and sets bits in the deletion bitmap. Units, records and documents are numbered
 * from 1, and the functions that look up a unit or document treat 0 as no match.
 */
#include "common/section_records.h"

#include <cstdint>

#include "common/index_byte_order.h"
#include "common/index_parameters.h"

namespace {

constexpr ULONG kBuildValueAt = 4;
constexpr ULONG kItemOffsetAt = 8;
constexpr BYTE kFirstBitMask = 0x80;

}  // namespace

bool IsDocumentRecordSize(ULONG size, BYTE version) {
  return size ==
         (version == kIndexVersionOne ? kVersionOneDocumentRecordSize : kDocumentRecordSize);
}

bool DocumentSectionSize(ULONG records, ULONG size, ULONG* bytes) {
  std::uint64_t total = std::uint64_t{records} * size;
  if (total > UINT32_MAX) return false;
  *bytes = static_cast<ULONG>(total);
  return true;
}

void EncodeDocumentRecord(const DocumentRecord& record, BYTE* bytes) {
  StoreLe32(bytes, record.documentNumber);
  StoreLe32(bytes + kBuildValueAt, record.buildValue);
  StoreLe32(bytes + kItemOffsetAt, record.itemOffset);
}

DocumentRecord DecodeDocumentRecord(const BYTE* bytes) {
  return {LoadLe32(bytes), LoadLe32(bytes + kBuildValueAt), LoadLe32(bytes + kItemOffsetAt)};
}

// Each record covers 2^shift consecutive units: with shift 3, units 1 to 8 give record 1 and unit
// 9 gives record 2.
ULONG RecordOfUnit(ULONG unit, ULONG shift) {
  if (unit == 0 || shift > kMaxUnitShift) return 0;
  return ((unit - 1) >> shift) + 1;
}

bool LastUnitOfRecords(ULONG records, ULONG shift, ULONG* lastUnit) {
  if (shift > kMaxUnitShift) return false;
  std::uint64_t last = std::uint64_t{records} << shift;
  if (last > UINT32_MAX) return false;
  *lastUnit = static_cast<ULONG>(last);
  return true;
}

// Document 10 is bit 9, so byte 1 with mask 0x40. Document 0 would wrap around, so callers must
// rule it out first.
DeletionBit DeletionBitOf(ULONG document) {
  ULONG bit = document - 1;
  return {bit / 8, static_cast<BYTE>(kFirstBitMask >> (bit % 8))};
}

// Documents beyond the end of the bitmap count as not deleted.
bool IsDocumentDeleted(const BYTE* bitmap, ULONG size, ULONG document) {
  if (document == 0) return false;
  DeletionBit bit = DeletionBitOf(document);
  return bit.byte < size && (bitmap[bit.byte] & bit.mask) != 0;
}

bool MarkDocumentDeleted(BYTE* bitmap, ULONG size, ULONG document) {
  if (document == 0) return false;
  DeletionBit bit = DeletionBitOf(document);
  if (bit.byte >= size) return false;
  bitmap[bit.byte] |= bit.mask;
  return true;
}

ULONG EmptyDeletionBitmapSize(ULONG items) {
  // Never 0; a multiple of 8 gets a spare byte, so 16 items take 3 bytes.
  return items / 8 + 1;
}
