// morphc: compiles a morphology source into a data file.
//
//   morphc SOURCE OUTPUT
//
// A fault in the source is reported as "file:line: what", and no output is written.
#include <string>

#include "compile_main.h"
#include "mor_source.h"
#include "mor_writer.h"

int main(int argc, char** argv) {
  return tool_files::CompileSourceFile<morphc::SourceError>(
      "morphc", argc, argv, [](const std::string& text, const char* path) {
        return morphc::WriteMorFile(morphc::ParseSource(text, path));
      });
}
