// Positions a buffered stream at a 32-bit file offset. Offsets in an index are unsigned 32-bit
// values, while a buffered-stream seek takes a signed move, so offsets past 2^31 are reached
// in two steps.
#pragma once

#include "common/buffered_stream.h"

HRESULT SeekToFileOffset(BufferedStream* stream, ULONG offset);
