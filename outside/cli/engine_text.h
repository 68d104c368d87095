// The topic engine reads and writes 8-bit text in Windows-1252; the command line reads documents
// in their own character set and prints UTF-8. These are the two crossings.
#pragma once

#include <string>
#include <string_view>

#include "api/character_set.h"

// A document's bytes as the text the engine is given: each character as its Windows-1252 byte,
// a character without one (and NUL, which would end the text) as a blank. A UTF-8 byte-order
// mark is dropped. Bytes the set has no character for count as characters without a byte.
// Bytes that open with a UTF-16 byte-order mark are read as UTF-16, up to a NUL character.
std::string EngineTextOf(std::string_view bytes, CharacterSetCode characterSet);

// How an engine text is shown on one line of UTF-8.
enum class ShownText {
  kPlain,  // a phrase or a sentence
  kQuery,  // a generated query, whose marker bytes are no characters
};

// The engine's bytes as UTF-8 on one line: line ends and tabs as single blanks, the ends
// trimmed, and a byte that is no printable character (a control, a byte without a character,
// and in a query a marker byte) as \xHH.
std::string ShownUtf8(std::string_view engineText, ShownText kind);
