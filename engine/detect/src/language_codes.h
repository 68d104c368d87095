// Two-letter language codes to language numbers.
#pragma once

#include "api/language_id.h"
#include "platform/types.h"

// The language of the code's first two characters, compared exactly (lower case only); 0 when
// none matches, which is no failure. E_INVALIDARG for a null argument.
HRESULT LanguageFromCode(const char* code, LanguageId* language);
