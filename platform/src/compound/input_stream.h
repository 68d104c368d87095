// A read-only stream over one stream element of a compound file.
#pragma once

#include "gsf_handles.h"
#include "platform/stream.h"

// A new stream (one reference) over `input`, which it shares.
IStream* MakeInputStream(GsfInput* input);
