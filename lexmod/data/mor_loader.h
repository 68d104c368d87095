// Loading a data file's tables into the instance when it is opened.
#pragma once

#include <cstdint>

#include "mor_tables.h"
#include "portable_file.h"

// The header of a data file: LXM_ST_OK, LXM_ST_BAD_MAGIC or LXM_ST_BAD_VERSION.
std::uint16_t MorCheckHeader(const std::uint8_t* header);

// Reads every table that lives in memory, selects the dialect (`requestedCountry` is a
// country code, or mor::kDialectBoth for both dialects) and computes the capability flags and
// the character maps. A table that does not fit the file, or whose sizes and indices
// contradict each other, answers LXM_ST_READ_ERROR.
std::uint16_t MorLoadTables(LxmFileRecord& file, std::uint16_t language,
                            std::uint16_t requestedCountry, MorTables& tables);
