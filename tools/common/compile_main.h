// The command line that every source compiler shares:
//
//   TOOL SOURCE OUTPUT
//
// A fault in the source is reported as "file:line: what", and no output is written.
#pragma once

#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "exit_code.h"
#include "output_file.h"

namespace tool_files {

// Reads SOURCE, compiles it with `compile(text, path)` and writes the bytes to OUTPUT. A
// `SourceError` already names its file and line; any other failure is put after the path.
template <typename SourceError, typename Compile>
int CompileSourceFile(const char* tool, int argc, char** argv, Compile compile) {
  if (argc != 3) {
    std::cerr << "usage: " << tool << " SOURCE OUTPUT\n";
    return kExitError;
  }
  std::string text;
  if (!ReadWholeFile(argv[1], text)) {
    std::cerr << tool << ": cannot read " << argv[1] << "\n";
    return kExitError;
  }
  try {
    const std::vector<std::uint8_t> bytes = compile(text, argv[1]);
    if (!WriteAtomically(argv[2], bytes)) {
      std::cerr << tool << ": cannot write " << argv[2] << "\n";
      return kExitError;
    }
  } catch (const SourceError& error) {
    std::cerr << error.what() << "\n";
    return kExitError;
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return kExitError;
  }
  return 0;
}

}  // namespace tool_files
