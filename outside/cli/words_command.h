// `tessary words FILE`: the document's word stream.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "api/character_set.h"
#include "exit_code.h"

// Prints one line for each word of the file's plain word stream (a compound document's word
// stream, stream by stream, when the detector finds one),
//
//   word \t field number
//
// reading the file in `characterSet` when given (see ChooseCharacterSet). Answers kExitError when
// the file cannot be read, kExitNothingFound when it has no words, kExitDone otherwise.
ExitCode RunWords(const std::string& file, const std::optional<CharacterSetCode>& characterSet,
                  std::ostream& out, std::ostream& errors);
