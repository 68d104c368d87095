// The host's side of a query's text: what it cleans before the query object sees it, where it
// puts the roots marker, and how it shows an error's position.
#pragma once

#include <string>
#include <vector>

// Tabs and line ends become blanks: a query is one line of text to the query language.
std::u16string CleanQueryText(std::u16string text);

// The marker that asks for every later term of its group to be looked up as a root.
inline constexpr char16_t kRootsMarker = u'\u0091';

// The text with the roots marker, after a blank, before each term that begins at one of
// `termStarts` (offsets into the text, as the query object's check found them). The blank keeps
// punctuation before a term from joining the marker.
std::u16string WithRootsMarkers(const std::u16string& text, std::vector<std::size_t> termStarts);

// Two lines: the query, and a caret under the character at `position` (counted in UTF-16 units,
// as the query object counts), each indented by two blanks and ended by a line end.
std::string QueryWithCaret(const std::u16string& text, std::size_t position);
