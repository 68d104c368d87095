// Format detection over a document's first bytes.
#pragma once

#include "api/format_type.h"
#include "sniff_buffer.h"

// Runs the signature chain over the bytes read (at least one). The first signature that
// matches decides; plain text is the last thing tried and FMT_UNKNOWN the answer after it.
FormatType ClassifyFirstBytes(const SniffBuffer& b);
