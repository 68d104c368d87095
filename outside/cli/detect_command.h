// `tessary detect FILE...`: each file's format, language and encoding.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "api/character_set.h"
#include "exit_code.h"

// Prints one line for each file that can be read,
//
//   absolute path \t format name \t language or - \t Japanese encoding or -
//
// and a message on `errors` for each that cannot; the rest go on. A file is read in `characterSet`
// when given (see ChooseCharacterSet). The Japanese encoding is told for text and HTML files: JIS
// always (and then no language), EUC and Shift-JIS only for a file not read as UTF-8 whose language
// was not identified. Answers kExitError when any file failed, kExitNothingFound when no file's
// format was recognised, kExitDone otherwise.
ExitCode RunDetect(const std::vector<std::string>& files,
                   const std::optional<CharacterSetCode>& characterSet, std::ostream& out,
                   std::ostream& errors);
