// The prefix header of the 0xFF "KVZ" document family, as format detection reads it.
#pragma once

#include <optional>

#include "api/format_type.h"
#include "sniff_buffer.h"

// The format of a document that begins with the family's prefix header, or nothing when the
// buffer does not begin with one.
std::optional<FormatType> ClassifyPrefixHeader(const SniffBuffer& b);
