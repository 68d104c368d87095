// rulec: compiles a rule source into a rule file.
//
//   rulec SOURCE OUTPUT
//
// A fault in the source is reported as "file:line: what", and no output is written.
#include <string>

#include "compile_main.h"
#include "rule_source.h"
#include "rule_writer.h"

int main(int argc, char** argv) {
  return tool_files::CompileSourceFile<rulec::SourceError>(
      "rulec", argc, argv, [](const std::string& text, const char* path) {
        return rulec::WriteRuleFile(rulec::ParseRuleSource(text, path));
      });
}
