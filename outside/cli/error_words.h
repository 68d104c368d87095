// Result codes in words, for the messages the command line prints.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

// A few words for a result code ("no such file"), or "failed" for a code
// without its own words.
std::string_view ErrorWords(HRESULT code);

// "tessary: cannot WHAT: <words> (0x80030002)", without a line end.
std::string ErrorMessage(std::string_view what, HRESULT code);
