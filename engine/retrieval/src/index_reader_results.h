// Result codes of the retriever's index readers.
#pragma once

#include "common/index_file_results.h"
#include "platform/types.h"

// A document number or position beyond the document table (or 0, which names nothing).
inline constexpr HRESULT READER_E_BEYOND_TABLE = MakeResult(0x8081F0CE);
// No document start for the document asked for: past the last one, or a document that has no
// block of the table.
inline constexpr HRESULT READER_E_NO_DOCUMENT_START = MakeResult(0x8081F063);
// A record buffer cannot be had.
inline constexpr HRESULT READER_E_OUT_OF_MEMORY = MakeResult(0x8081F000);
// A document record whose document number lies outside 1 to the document count, or a table
// whose document numbers fall.
inline constexpr HRESULT READER_E_DAMAGED_TABLE = INDEX_E_INCONSISTENT;
// A catalogue record whose length or key and data offsets do not fit its kind.
inline constexpr HRESULT READER_E_BAD_CATALOGUE_RECORD = MakeResult(0x8004F041);
