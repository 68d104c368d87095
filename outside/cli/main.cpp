// tessary: the command line. Each command creates the components it needs and
// calls their operations; no search or language logic lives here.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "character_set_names.h"
#include "detect_command.h"
#include "exit_code.h"
#include "words_command.h"

namespace {

constexpr const char* kCharsetHelp =
    "Character set of the documents (default: UTF-8 for a file that is valid UTF-8, else "
    "Windows-1252)";

// The set that --charset names, when it was given; false for a name without a set.
bool ResolveCharset(const std::string& name, std::optional<CharacterSetCode>* set) {
  if (name.empty()) return true;
  *set = CharacterSetFromName(name);
  if (*set) return true;
  std::cerr << "tessary: cannot use character set " << name << ": no such character set\n";
  return false;
}

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Tessary: document search and language tools.", "tessary"};
  app.require_subcommand(1);

  std::vector<std::string> detectFiles;
  std::string detectCharset;
  CLI::App* detect = app.add_subcommand("detect", "Tell each file's format, language and encoding");
  detect->add_option("FILE", detectFiles, "Files to look at")->required();
  detect->add_option("--charset", detectCharset, kCharsetHelp);
  detect->footer(
      "Prints one line a file: absolute path, format, language or -, Japanese encoding or -,\n"
      "separated by tabs. Exit code: 0 done, 1 no format was recognised, 2 a file could not be\n"
      "read.");

  std::string wordsFile;
  std::string wordsCharset;
  CLI::App* words = app.add_subcommand("words", "Show the words of a document's word stream");
  words->add_option("FILE", wordsFile, "The document")->required();
  words->add_option("--charset", wordsCharset, kCharsetHelp);
  words->footer(
      "Prints one line a word: the word and its field number, separated by a tab. Exit code:\n"
      "0 done, 1 the document has no words, 2 it could not be read.");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help answers 0; a usage error prints its message and answers 2.
    return app.exit(error) == 0 ? kExitDone : kExitError;
  }

  std::optional<CharacterSetCode> characterSet;
  if (detect->parsed()) {
    if (!ResolveCharset(detectCharset, &characterSet)) return kExitError;
    return RunDetect(detectFiles, characterSet, std::cout, std::cerr);
  }
  if (words->parsed()) {
    if (!ResolveCharset(wordsCharset, &characterSet)) return kExitError;
    return RunWords(wordsFile, characterSet, std::cout, std::cerr);
  }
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
