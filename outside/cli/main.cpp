// tessary: the command line. Each command creates the components it needs and
// calls their operations; no search or language logic lives here.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "character_set_names.h"
#include "detect_command.h"
#include "exit_code.h"
#include "index_command.h"
#include "inspect_command.h"
#include "interruption.h"
#include "morphology_command.h"
#include "search_command.h"
#include "topics_command.h"
#include "words_command.h"

namespace {

// Shared by the five commands that take --charset, so that they describe the default alike.
constexpr const char* kCharsetHelp =
    "Character set of the documents (default: UTF-8 for a file that is valid UTF-8, else "
    "Windows-1252)";

// The set that --charset names, when it was given; false for a name without a set.
bool ResolveCharset(const std::string& name, std::optional<CharacterSetCode>* set) {
  // An option that was not given leaves its text empty. The set then stays without a value, which
  // is how the commands learn that they must choose one themselves.
  if (name.empty()) return true;
  *set = CharacterSetFromName(name);
  if (*set) return true;
  std::cerr << "tessary: cannot use character set " << name << ": no such character set\n";
  return false;
}

// The numbers listed here must agree with the range 0 to 7 that the --mode option accepts.
constexpr const char* kTopicModeHelp =
    "0 topics, then ranked sentences (default); 1 topics merged over documents; 2 topics as "
    "indexing takes them; 3 a query per sentence; 4 queries as a list; 5 topics by the "
    "alternative rules; 6 queries by the word-check rules; 7 key terms per sentence";

// Ends the help of the commands that follow the common exit codes. The commands `verify`,
// `detect`, `words` and `spell` give 1 a meaning of their own and write their own text instead.
constexpr const char* kExitFooter =
    "Exit code: 0 done, 1 nothing found, 2 an error. Results go to standard output, errors\n"
    "and progress to standard error.";

// The commands that change or read an index, with what they were given.
struct IndexCommands {
  // The parser writes straight into the requests. The level and character set are kept as text
  // beside them, because they have to be translated after parsing.
  IndexRequest index;
  std::string indexLevel;
  std::string indexCharset;
  // The subcommand pointers are owned by the CLI::App and are null until AddIndexCommands has run;
  // RunIndexCommand uses them without a test.
  CLI::App* indexCommand = nullptr;

  std::string removeIndex;
  std::vector<std::string> removePaths;
  CLI::App* removeCommand = nullptr;

  std::string compactIndex;
  CLI::App* compactCommand = nullptr;
  std::string verifyIndex;
  CLI::App* verifyCommand = nullptr;
  std::string infoIndex;
  CLI::App* infoCommand = nullptr;

  SearchRequest search;
  CLI::App* searchCommand = nullptr;
  ScanRequest scan;
  std::string scanCharset;
  CLI::App* scanCommand = nullptr;
};

// Options are bound to the members of `c` by reference and filled only when the command line is
// parsed. `c` must therefore stay where it is, alive, until the parse is over.
void AddIndexCommands(CLI::App& app, IndexCommands& c) {
  c.indexCommand = app.add_subcommand("index", "Create an index, or add new and changed files");
  // Positional arguments are filled in the order they are added: the first word is the index
  // folder, and the list that follows takes the remaining ones.
  c.indexCommand->add_option("INDEX", c.index.index, "The index folder")->required();
  c.indexCommand->add_option("PATH", c.index.paths, "Files and folders to index")->required();
  // Without the option the text stays empty, which is later passed on as no level at all rather
  // than as "position".
  c.indexCommand->add_option("--level", c.indexLevel, "position (default) or document")
      ->check(CLI::IsMember({"position", "document"}));
  c.indexCommand->add_flag("--roots", c.index.roots, "Index the roots of words");
  c.indexCommand->add_flag("--phonetic", c.index.phonetic, "Index phonetic keys");
  c.indexCommand->add_flag("--topics", c.index.topics, "Index topic phrases");
  c.indexCommand->add_flag("--refresh", c.index.refresh, "Drop what is not under the paths");
  c.indexCommand->add_option("--memory", c.index.memoryMegabytes, "Memory for a batch, in MB");
  c.indexCommand->add_option("--charset", c.indexCharset, kCharsetHelp);
  c.indexCommand->footer(
      "Prints a summary: added, replaced, removed, unchanged and unreadable documents, one\n"
      "line each. A file that cannot be read is named and left out.\n" +
      std::string(kExitFooter));

  c.removeCommand = app.add_subcommand("remove", "Remove documents from an index");
  c.removeCommand->add_option("INDEX", c.removeIndex, "The index folder")->required();
  c.removeCommand->add_option("PATH", c.removePaths, "Files, or folders and all under them")
      ->required();
  c.removeCommand->footer("Prints the number of documents removed.\n" + std::string(kExitFooter));

  c.compactCommand = app.add_subcommand(
      "compact", "Purge deleted documents and fold the incremental index into the main one");
  c.compactCommand->add_option("INDEX", c.compactIndex, "The index folder")->required();
  c.compactCommand->footer(
      "Prints two lines, name and number separated by a tab: the documents left and those "
      "purged.\n" +
      std::string(kExitFooter));

  c.verifyCommand = app.add_subcommand("verify", "Run every check on an index");
  c.verifyCommand->add_option("INDEX", c.verifyIndex, "The index folder")->required();
  c.verifyCommand->footer(
      "Prints one line a finding: file, code, what is wrong, record. Exit code: 0 no finding,\n"
      "1 findings, 2 an error.");

  c.infoCommand = app.add_subcommand("info", "Show an index's settings and counts");
  c.infoCommand->add_option("INDEX", c.infoIndex, "The index folder")->required();
  c.infoCommand->footer("Prints one line a setting or count: name and value, separated by tabs.\n" +
                        std::string(kExitFooter));

  c.searchCommand = app.add_subcommand("search", "Search an index, best first");
  c.searchCommand->add_option("INDEX", c.search.index, "The index folder")->required();
  c.searchCommand->add_option("QUERY", c.search.query, "The query")->required();
  // The validator sees the text before it is converted, and a non-empty answer is its error
  // message. "20" answers an empty string and passes, while "-1" is refused as a usage error.
  c.searchCommand->add_option("--limit", c.search.limit, "Most hits shown (default 20; 0 all)")
      ->check(CLI::Validator(
          [](const std::string& value) {
            // An unsigned option would otherwise take "-1" as the largest number.
            return value.starts_with('-') ? std::string("a number of hits is 0 or more")
                                          : std::string();
          },
          "", "hit count"));
  c.searchCommand->add_flag("--roots", c.search.roots, "The terms are roots");
  c.searchCommand->footer("Prints one line a hit: score and absolute path.\n" +
                          std::string(kExitFooter));

  c.scanCommand = app.add_subcommand("scan", "Search files without an index");
  // The query comes first here, since no index folder is named; everything after it is a path.
  c.scanCommand->add_option("QUERY", c.scan.query, "The query")->required();
  c.scanCommand->add_option("PATH", c.scan.paths, "Files and folders to read")->required();
  c.scanCommand->add_option("--charset", c.scanCharset, kCharsetHelp);
  c.scanCommand->footer("Prints one line a hit: score and absolute path.\n" +
                        std::string(kExitFooter));
}

// Runs the index command that was parsed; nullopt when none was.
std::optional<int> RunIndexCommand(IndexCommands& c) {
  std::optional<CharacterSetCode> characterSet;
  // The commands that write stop cleanly at an interrupt; the others just end.
  if (c.indexCommand->parsed() || c.removeCommand->parsed() || c.compactCommand->parsed()) {
    // Done before the command starts its work, so that an interrupt during its first steps is
    // remembered as well.
    CatchInterrupts();
  }
  if (c.indexCommand->parsed()) {
    // An unknown name ends the command with its message already printed, before the index is
    // touched.
    if (!ResolveCharset(c.indexCharset, &characterSet)) return kExitError;
    c.index.characterSet = characterSet;
    if (!c.indexLevel.empty()) {
      // The option's check lets only two words through, so whatever is not "document" is
      // "position".
      c.index.level = c.indexLevel == "document" ? IndexLevel::kDocument : IndexLevel::kPosition;
    }
    return RunIndex(c.index, std::cout, std::cerr);
  }
  if (c.removeCommand->parsed())
    return RunRemove(c.removeIndex, c.removePaths, std::cout, std::cerr);
  if (c.compactCommand->parsed()) return RunCompact(c.compactIndex, std::cout, std::cerr);
  if (c.verifyCommand->parsed()) return RunVerify(c.verifyIndex, std::cout, std::cerr);
  if (c.infoCommand->parsed()) return RunInfo(c.infoIndex, std::cout, std::cerr);
  if (c.searchCommand->parsed()) return RunSearch(c.search, std::cout, std::cerr);
  if (c.scanCommand->parsed()) {
    if (!ResolveCharset(c.scanCharset, &characterSet)) return kExitError;
    c.scan.characterSet = characterSet;
    return RunScan(c.scan, std::cout, std::cerr);
  }
  // No value means that the command parsed belongs to another group, and the caller goes on
  // looking.
  return std::nullopt;
}

// `spell`, `roots`, `forms` and `phonetic`, which share their options.
struct MorphologyCommands {
  // One request serves all four commands, since only one of them runs in a process. Its command
  // field is not set by an option but by RunMorphologyCommand.
  MorphologyRequest request;
  std::vector<std::pair<CLI::App*, MorphologyCommand>> commands;
};

// Adds one subcommand for each row of a table, all with the same three options. A further command
// of this kind needs only a row, because the pair stored at the end is what RunMorphologyCommand
// searches.
void AddMorphologyCommands(CLI::App& app, MorphologyCommands& c) {
  struct Row {
    const char* name;
    const char* does;
    const char* prints;
    MorphologyCommand command;
  };
  const Row rows[] = {
      {"spell", "Check the spelling of words",
       "the word, then ok, or wrong and the suggestions.\n"
       "Exit code: 0 every word is right, 1 a word is wrong, 2 an error.",
       MorphologyCommand::kSpell},
      {"roots", "Show the roots of words", "the word, then its roots.\n",
       MorphologyCommand::kRoots},
      {"forms", "Show the forms of words", "the word, then each root followed by its forms.\n",
       MorphologyCommand::kForms},
      {"phonetic", "Show the phonetic keys of words",
       "the word, then its phonetic key in hexadecimal.\n", MorphologyCommand::kPhonetic},
  };
  for (const Row& row : rows) {
    CLI::App* command = app.add_subcommand(row.name, row.does);
    command->add_option("WORD", c.request.words, "Words (default: one a line from standard input)");
    command->add_option("--language", c.request.language, "Two-letter language code (default en)");
    command->add_option("--data", c.request.dataFile,
                        "The morphology data file (default: HV40 and the language code, .mor, "
                        "beside the modules)");
    // The text of `spell` in the table already lists its exit codes, and the common footer would
    // contradict it: there 1 means that a word is wrong.
    const bool ownExitCodes = row.command == MorphologyCommand::kSpell;
    command->footer("Prints one line a word, separated by tabs: " + std::string(row.prints) +
                    (ownExitCodes ? std::string() : std::string(kExitFooter)));
    c.commands.emplace_back(command, row.command);
  }
}

// Runs the morphology command that was parsed; nullopt when none was.
std::optional<int> RunMorphologyCommand(MorphologyCommands& c) {
  for (const auto& [command, kind] : c.commands) {
    if (!command->parsed()) continue;
    // The shared request cannot tell which subcommand filled it, so the kind is written in just
    // before the run.
    c.request.command = kind;
    return RunMorphology(c.request, std::cin, std::cout, std::cerr);
  }
  return std::nullopt;
}

// Works in three stages: every command is described to the parser, the line is parsed once, and
// the groups are asked in turn whether the parsed command is theirs. Nothing is opened or read
// before the parse has succeeded. The answer is the exit code of the process.
int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Tessary: document search and language tools.", "tessary"};
  // Exactly one command is required, so at most one of the parsed() tests further down holds.
  app.require_subcommand(1);
  IndexCommands indexCommands;
  AddIndexCommands(app, indexCommands);
  MorphologyCommands morphologyCommands;
  AddMorphologyCommands(app, morphologyCommands);

  // These locals, like the request structures above, are written by the parser through references,
  // so they are declared at function level and not in a narrower block.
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

  TopicsRequest topicsRequest;
  std::string topicsOptions;
  std::string topicsCharset;
  CLI::App* topics = app.add_subcommand("topics", "Find the topics of text files");
  topics->add_option("FILE", topicsRequest.files, "Text files, read together as one run")
      ->required();
  topics->add_option("--mode", topicsRequest.mode, kTopicModeHelp)->check(CLI::Range(0, 7));
  // The option itself is kept, because its text alone cannot show whether it was given: an empty
  // argument and no argument both leave an empty string.
  CLI::Option* topicsOptionText = topics->add_option(
      "--options", topicsOptions,
      "The engine's option text, as one argument (-H5: five topics; -DS: ranked sentences)");
  topics->add_option("--charset", topicsCharset, kCharsetHelp);
  topics->footer(
      "Prints one line an entry, separated by tabs: topic, subtopic, sentence or query, its\n"
      "weight (a sentence's score; - for a query line written by modes 3 and 7), its text.\n"
      "A file that cannot be read is named and left out.\n" +
      std::string(kExitFooter));

  try {
    // A request for help also leaves the parser as a ParseError, so the handler below deals with
    // more than mistakes.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A word or an option that names no command would otherwise be reported as a missing
    // command.
    if (app.get_subcommands().empty() && !app.remaining().empty()) {
      // For "tessary serch x" no subcommand was matched and the words are left over, so the
      // message names "serch". A leading '-' makes it an option instead.
      const std::string first = app.remaining().front();
      std::cerr << "tessary: no " << (first.starts_with('-') ? "option" : "command") << " named "
                << first << "\nRun with --help for the commands.\n";
      return kExitError;
    }
    // A request for help answers 0; a usage error prints its message and answers 2.
    return app.exit(error) == 0 ? kExitDone : kExitError;
  }

  // The condition tests whether there is a value, not what it is: exit code 0 from a finished
  // command still returns here.
  if (const std::optional<int> code = RunIndexCommand(indexCommands)) return *code;
  if (const std::optional<int> code = RunMorphologyCommand(morphologyCommands)) return *code;
  std::optional<CharacterSetCode> characterSet;
  if (detect->parsed()) {
    if (!ResolveCharset(detectCharset, &characterSet)) return kExitError;
    return RunDetect(detectFiles, characterSet, std::cout, std::cerr);
  }
  if (words->parsed()) {
    if (!ResolveCharset(wordsCharset, &characterSet)) return kExitError;
    return RunWords(wordsFile, characterSet, std::cout, std::cerr);
  }
  if (topics->parsed()) {
    if (!ResolveCharset(topicsCharset, &characterSet)) return kExitError;
    topicsRequest.characterSet = characterSet;
    // Set only when the option was on the line, so that an empty option text is passed on as given
    // and a missing one leaves the request's own default.
    if (topicsOptionText->count() != 0) topicsRequest.options = topicsOptions;
    return RunTopics(topicsRequest, std::cout, std::cerr);
  }
  // Reached only by a command that was added to the parser without a branch above; it would end
  // with 2 and no message.
  return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  // Parse errors are answered inside RunCommandLine. Other standard exceptions, such as a failed
  // allocation, end here with a message and exit code 2 instead of terminating the process.
  try {
    return RunCommandLine(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "tessary: " << error.what() << '\n';
    return kExitError;
  }
}
