// Character sets by name, for the command line's --charset: any name or alias that ICU knows
// for the converter of a set the host serves ("windows-1251", "cp1251", "sjis", "latin1").
#pragma once

#include <optional>
#include <string>

#include "api/character_set.h"

// The set a name stands for. ISO-8859-1 is read as Windows-1252, its superset.
std::optional<CharacterSetCode> CharacterSetFromName(const std::string& name);
