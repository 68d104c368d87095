// The text functions that docsite's path handling shares. Positions are 1-based, 0 meaning
// "not found", as the callers count them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends `separator` when the text does not end with it; an empty text becomes the separator.
std::string EnsureTrailing(std::string text, char separator = '\\');
// Drops one trailing `separator`.
std::string RemoveTrailing(std::string text, char separator = '\\');
// The first occurrence of `what` at or after `from`.
std::size_t FindTextFrom(std::string_view text, std::size_t from, std::string_view what);
// Every occurrence of `what`, scanning on behind each replacement.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view by);
// Equal ignoring ASCII case.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
