// `tessary detect FILE...`: each file's format, language and encoding.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "exit_code.h"

// Prints one line for each file that can be read,
//
//   absolute path \t format name \t language or - \t encoding or -
//
// and a message on `errors` for each that cannot; the rest go on. The
// language and the encoding are not told yet and are always "-". Answers
// kExitError when any file failed, kExitNothingFound when no file's format
// was recognised, kExitDone otherwise.
ExitCode RunDetect(const std::vector<std::string>& files, std::ostream& out, std::ostream& errors);
