// Reads an index's header, directory and parameter block into an IndexDescriptor.
#pragma once

#include "common/buffered_stream.h"
#include "common/index_file_descriptor.h"
#include "common/index_file_results.h"

// 0 when `stream` holds an index of version 1, 2 or 4 whose sections lie within the stream and
// whose figures fit them; INDEX_E_READER_MEMORY when a buffer cannot be had;
// INDEX_E_NOT_AN_INDEX for anything else. The descriptor is cleared first, and the stream is
// left at offset 0.
HRESULT ReadIndexHeader(BufferedStream* stream, IndexDescriptor* descriptor);
