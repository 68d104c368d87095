// Which streams of a compound document the host lets the engine read.
#pragma once

#include "api/format_type.h"
#include "platform/stream.h"

// True for a stream with no text for the engine (an unsupported format; binary content alone is
// still read), and for the stream named "Data", where a Word document keeps its pictures and
// embedded objects.
bool SkipsSubStream(IStream* stream, FormatType format);
