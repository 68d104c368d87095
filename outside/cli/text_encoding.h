// How the command line reads a document's bytes as text: the character set it hands to the
// components, and the text it hands to the language identifier.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/character_set.h"

// Whether the bytes are well-formed UTF-8 throughout; a sequence cut off at the very end counts as
// well-formed when `cutOff` allows it (a prefix of a longer file).
bool IsUtf8(std::string_view bytes, bool cutOff = false);

// The character set a file is read in: the one given, else UTF-8 when the whole file is well-formed
// UTF-8, else Windows-1252. A file that cannot be read gets Windows-1252 too; its error comes from
// the component that opens it.
CharacterSetCode ChooseCharacterSet(const std::optional<CharacterSetCode>& given,
                                    const std::string& path);

// At most `limit` bytes from the start of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t limit);

// UTF-16 text with a byte-order mark (FF FE or FE FF) as UTF-16 units, mark dropped, up to the
// first 0 unit; an odd last byte is dropped.
std::u16string DecodeUtf16(std::string_view bytes);
