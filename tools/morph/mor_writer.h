// Lays a parsed morphology source out as a data file.
#pragma once

#include "mor_source.h"

namespace morphc {

// The bytes of the data file; throws SourceError or std::runtime_error when a table
// outgrows the format's limits.
Bytes WriteMorFile(const Source& source);

}  // namespace morphc
