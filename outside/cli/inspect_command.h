// `tessary verify INDEX` and `tessary info INDEX`: commands that read an index and change
// nothing. Neither takes the writer's lock, so a change going on does not hold them up.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "exit_code.h"
#include "platform/types.h"

// Runs every check on each file of the index and prints one line a finding,
//
//   file (main or incremental) \t code \t what is wrong \t record number or -
//
// where the code is the finding's number, or the hex code a check ended with when it went on
// past damage.
// kExitNothingFound ("findings") when there is any, kExitError when the index cannot be read.
ExitCode RunVerify(const std::string& index, std::ostream& out, std::ostream& errors);

// Prints the index's settings and counts, one "name \t value" line each.
ExitCode RunInfo(const std::string& index, std::ostream& out, std::ostream& errors);

// What a finding's code means; empty for a code without words.
std::string_view FindingWords(std::uint32_t code);
