// `tessary spell`, `roots`, `forms` and `phonetic`: words sent to the morphology module.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "exit_code.h"

enum class MorphologyCommand {
  kSpell,     // word \t ok, or word \t wrong \t suggestion...
  kRoots,     // word \t root...
  kForms,     // word \t root \t its forms... for each root
  kPhonetic,  // word \t the phonetic key, two hexadecimal digits a byte
};

struct MorphologyRequest {
  MorphologyCommand command = MorphologyCommand::kSpell;
  std::vector<std::string> words;  // none: one a line from standard input
  std::string language = "en";     // two letters
  std::string dataFile;            // empty: "HV40" + language + ".mor" beside the modules
};

// Prints one tab-separated line a word: the word, then each result. Answers kExitError when the
// module or its data file cannot be used or a word fails; kExitNothingFound when no word has a
// result (for `spell`: when a word is wrong); kExitDone otherwise.
ExitCode RunMorphology(const MorphologyRequest& request, std::istream& in, std::ostream& out,
                       std::ostream& errors);
