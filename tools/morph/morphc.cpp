// morphc: compiles a morphology source into a data file.
//
//   morphc SOURCE OUTPUT
//
// A fault in the source is reported as "file:line: what", and no output is written.
#include <exception>
#include <iostream>
#include <string>

#include "exit_code.h"
#include "mor_source.h"
#include "mor_writer.h"
#include "output_file.h"

using tool_files::kExitError;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: morphc SOURCE OUTPUT\n";
    return kExitError;
  }
  std::string text;
  if (!tool_files::ReadWholeFile(argv[1], text)) {
    std::cerr << "morphc: cannot read " << argv[1] << "\n";
    return kExitError;
  }
  try {
    morphc::Bytes bytes = morphc::WriteMorFile(morphc::ParseSource(text, argv[1]));
    if (!tool_files::WriteAtomically(argv[2], bytes)) {
      std::cerr << "morphc: cannot write " << argv[2] << "\n";
      return kExitError;
    }
  } catch (const morphc::SourceError& error) {
    std::cerr << error.what() << "\n";
    return kExitError;
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return kExitError;
  }
  return 0;
}
