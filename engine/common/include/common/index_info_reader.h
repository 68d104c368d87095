// Reads the IndexInfo record of an index, for the indexer's and the retriever's information
// calls.
#pragma once

#include "api/index_info.h"
#include "common/buffered_stream.h"
#include "common/index_info_buffer.h"

// Fills `info` from the index in `stream`, its title copied (zero-terminated) into `buffer`;
// without a stream, the defaults. INDEX_S_OK; INDEX_E_NO_STREAM for a null buffer or record;
// INDEX_E_NO_HEADER when the header cannot be read; INDEX_E_NOT_CURRENT for an index of an
// older version; INDEX_E_OUT_OF_MEMORY when the title does not fit and the buffer cannot grow.
// A failed read leaves the defaults.
HRESULT ReadIndexInfo(IndexInfoBuffer* buffer, BufferedStream* stream, IndexInfo* info);

// The linguistic options that the index in `stream` was written with. They are not part of
// the record that ReadIndexInfo gives, but an indexer that reopens the index keeps indexing
// with them. INDEX_S_OK, or INDEX_E_NO_HEADER when the header cannot be read.
HRESULT ReadIndexLinguisticOptions(BufferedStream* stream, ULONG* options);
