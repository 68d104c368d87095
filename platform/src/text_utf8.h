// What other platform code needs to know of UTF-8 form.
#pragma once

#include <cstddef>
#include <string_view>

// Shared between the platform's own files only, never exported.
#pragma GCC visibility push(hidden)

namespace utf8 {

// The length of the well-formed UTF-8 sequence that starts at `text[at]`, or 0
// when the bytes there form none (overlong, surrogate, past U+10FFFF, cut short).
int WellFormedLength(std::string_view text, std::size_t at);

}  // namespace utf8

#pragma GCC visibility pop
