// A copy of a document with the given terms marked, for a browser to show: an HTML page of the
// document's words as its word stream gives them, each followed by the characters that followed
// it, and every word that equals a term (letter case aside) inside <mark>.
//
// The copy is a new file of its own in the host's temporary folder, made so that it cannot
// replace or follow anything already there.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// What Highlight answers when the copy's name would not fit the caller's buffer.
inline constexpr HRESULT HV_E_NAME_TOO_LONG = MakeResult(0x8007006F);

// The file a document names: a file URL ("file://" and an absolute path, with %XX escapes) is
// turned into its path, empty when it names no absolute path; any other text is a path already.
std::string DocumentPathOf(const std::string& document);

// Writes the copy and gives its path.
HRESULT WriteHighlightedCopy(const std::string& path, const std::vector<std::string>& terms,
                             std::string* copy);
