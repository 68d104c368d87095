// rulec: compiles a rule source into a rule file.
//
//   rulec SOURCE OUTPUT
//
// A fault in the source is reported as "file:line: what", and no output is written.
#include <exception>
#include <iostream>
#include <string>

#include "exit_code.h"
#include "output_file.h"
#include "rule_source.h"
#include "rule_writer.h"

using tool_files::kExitError;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: rulec SOURCE OUTPUT\n";
    return kExitError;
  }
  std::string text;
  if (!tool_files::ReadWholeFile(argv[1], text)) {
    std::cerr << "rulec: cannot read " << argv[1] << "\n";
    return kExitError;
  }
  try {
    rulec::Bytes bytes = rulec::WriteRuleFile(rulec::ParseRuleSource(text, argv[1]));
    if (!tool_files::WriteAtomically(argv[2], bytes)) {
      std::cerr << "rulec: cannot write " << argv[2] << "\n";
      return kExitError;
    }
  } catch (const rulec::SourceError& error) {
    std::cerr << error.what() << "\n";
    return kExitError;
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return kExitError;
  }
  return 0;
}
