// Short, readable names for the format numbers that detection reports.
#pragma once

#include <string>
#include <string_view>

#include "api/format_type.h"

// The name of a format number alone ("text", "word-97", "unknown"), or an
// empty view for a number that has none.
std::string_view FormatNumberName(FormatType number);

// What `tessary detect` prints for a detected FormatType: the number's name,
// "compound" for a compound file, "format-N" for a number without a name, and
// "+encrypted" after the name of a protected document.
std::string FormatName(FormatType format);
