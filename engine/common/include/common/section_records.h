// The document records of section 5 and the deletion bitmaps of sections 20 and 21.
//
// Document record of a current file (12 bytes, little-endian):
//
//   u32 document number (1-based) | u32 value kept from the build | u32 offset of the
//   document's item record in section 4
//
// Without the unit bit in PARAM_UNIT_LEVEL record n belongs to document n and a posting is a
// record number. With it, record n covers the units (n - 1) * 2^shift + 1 .. n * 2^shift and a
// document takes one or more whole records.
//
// Deletion bitmap: document n owns bit n - 1, byte (n - 1) / 8, mask 0x80 >> ((n - 1) % 8); a
// set bit marks a deleted document.
#pragma once

#include "platform/types.h"

struct DocumentRecord {
  ULONG documentNumber = 0;
  ULONG buildValue = 0;
  ULONG itemOffset = 0;
};

// Whether a file of `version` may have records of `size` bytes (12; 8 in version 1). Readers
// take the size from the parameter block and check it here before they step by it.
bool IsDocumentRecordSize(ULONG size, BYTE version);

// The bytes of `records` records of `size` bytes; false when they would pass 32 bits.
bool DocumentSectionSize(ULONG records, ULONG size, ULONG* bytes);

void EncodeDocumentRecord(const DocumentRecord& record, BYTE* bytes);
DocumentRecord DecodeDocumentRecord(const BYTE* bytes);

// The largest unit shift: a block of 2^shift units must keep unit numbers within 32 bits.
inline constexpr ULONG kMaxUnitShift = 31;

// The document record (1-based) that holds posting `unit` of a position-level index with
// `shift`; 0 for unit 0 or a shift above kMaxUnitShift.
ULONG RecordOfUnit(ULONG unit, ULONG shift);

// The largest unit number that `records` records of 2^shift units can hold; false when it
// would pass 32 bits.
bool LastUnitOfRecords(ULONG records, ULONG shift, ULONG* lastUnit);

struct DeletionBit {
  ULONG byte;
  BYTE mask;
};

// Where document `document` (1-based, not 0) keeps its bit.
DeletionBit DeletionBitOf(ULONG document);

// Whether the bitmap of `size` bytes marks `document` deleted; a document past the bitmap is
// not marked.
bool IsDocumentDeleted(const BYTE* bitmap, ULONG size, ULONG document);

// Sets the document's bit; false when it lies past the bitmap.
bool MarkDocumentDeleted(BYTE* bitmap, ULONG size, ULONG document);

// The bytes of the all-clear bitmap that stands in for an empty section 20.
ULONG EmptyDeletionBitmapSize(ULONG items);
