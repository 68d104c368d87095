// The English names of the language numbers, as `tessary detect` prints them.
#pragma once

#include <string_view>

#include "api/language_id.h"

// "English" to "Polish", or an empty view for LANGUAGE_NONE and numbers without a language.
std::string_view LanguageName(LanguageId language);
