// UTF-16 text in the ANSI code page, which registry paths and values use.
#pragma once

#include <string>
#include <string_view>

// Converts every unit of `text` (an embedded or final zero included).
// Throws std::bad_alloc when the converted text cannot be had.
std::string ToAnsi(std::u16string_view text);
// The reverse, for the module's file name.
std::u16string FromAnsi(std::string_view text);
