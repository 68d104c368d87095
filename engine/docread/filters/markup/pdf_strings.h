// The text of a decoded content stream: the bytes of its string operands, in order.
//
// A string "(...)" gives its bytes; an escape \ddd (octal) gives a blank, \n \r \t \b \f their
// control characters, a backslash before a line end nothing, and any other escaped byte
// itself. Parentheses inside a string pair up. An array "[" that does not follow "0 Td\r0 Tc\r"
// starts on a new line, so that its text starts a new word. Everything else, hexadecimal
// strings included, gives nothing.
#pragma once

#include "common/buffered_stream.h"

// Reads `decoded` from its current position to its end and writes the text into `text`. A
// failure to write is returned.
HRESULT ExtractPdfText(BufferedStream* decoded, BufferedStream* text);
