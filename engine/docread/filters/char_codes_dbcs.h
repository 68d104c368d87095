// The numbering of the Far East code pages' double-byte codes as FilterCharCode values.
#pragma once

#include <cstdint>

#include "char_codes.h"

// The FilterCharCode of a double-byte code (lead byte times 256 plus trail byte) of code page
// 932, 936, 949 or 950, or 0 when the code page has no such code or is another one.
FilterCharCode DbcsCodeToFilterCode(std::uint16_t codePage, std::uint16_t code);
