// tessary: the command line. Each command creates the components it needs and
// calls their operations; no search or language logic lives here.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "detect_command.h"
#include "exit_code.h"

namespace {

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Tessary: document search and language tools.", "tessary"};
  app.require_subcommand(1);

  std::vector<std::string> detectFiles;
  CLI::App* detect = app.add_subcommand("detect", "Tell each file's format, language and encoding");
  detect->add_option("FILE", detectFiles, "Files to look at")->required();
  detect->footer(
      "Prints one line a file: absolute path, format, language or -, encoding or -, separated\n"
      "by tabs. Exit code: 0 done, 1 no format was recognised, 2 a file could not be read.");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help answers 0; a usage error prints its message and answers 2.
    return app.exit(error) == 0 ? kExitDone : kExitError;
  }

  if (detect->parsed()) return RunDetect(detectFiles, std::cout, std::cerr);
  return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return RunCommandLine(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "tessary: " << error.what() << '\n';
    return kExitError;
  }
}
