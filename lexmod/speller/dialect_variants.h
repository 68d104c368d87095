// The spellings of a word in the instance's dialect: without or with abbreviation full stops,
// and with the spelling pairs of the data file exchanged.
#pragma once

#include "suggestion.h"

// The first (next = false) or a further variant of the typed word of the lookup state.
Suggestion DialectVariants(Speller& speller, OutputBuffer out, bool next);
