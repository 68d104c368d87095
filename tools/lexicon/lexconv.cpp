// lexconv: builds the English morphology source from the lexical database, the two word
// lists and the hand-written sources.
//
//   lexconv SOURCES WORDNET AMERICAN BRITISH OUTPUT
//
// SOURCES holds grammar.morsrc, words.txt and exceptions.txt. A fault is reported on standard
// error and no output is written; the exit code is then 2.
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "exit_code.h"
#include "output_file.h"
#include "source_writer.h"

namespace {

using tool_files::kExitError;

// Blank and comment lines stay in the result, so an element's index plus one is its line in the
// text, which faults in the hand-written words report. A newline at the end of the text adds no
// empty element.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (const std::string& line : Lines(text)) {
    // Without a '#', find gives npos and substr keeps the whole line; "a b # c" gives "a" and "b".
    std::istringstream fields(line.substr(0, line.find('#')));
    for (std::string word; fields >> word;) words.push_back(word);
  }
  return words;
}

int Fail(const std::string& message) {
  std::cerr << "lexconv: " << message << '\n';
  return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return Fail("usage: lexconv SOURCES WORDNET AMERICAN BRITISH OUTPUT");
  const std::string sources = argv[1];
  std::string grammar_text, words_text, exceptions_text;
  if (!tool_files::ReadWholeFile(sources + "/grammar.morsrc", grammar_text) ||
      !tool_files::ReadWholeFile(sources + "/words.txt", words_text) ||
      !tool_files::ReadWholeFile(sources + "/exceptions.txt", exceptions_text)) {
    return Fail(sources + ": grammar.morsrc, words.txt or exceptions.txt cannot be read");
  }
  lexicon::BuildInput input;
  std::string error;
  if (!lexicon::ReadWordNet(argv[2], input.net, error)) return Fail(error);
  // The argument order fixes the dialects: the builder derives a word marked only with the second,
  // such as "harbour", from the first dialect's "harbor". With the paths swapped it would look for
  // "our" in the American words.
  for (const auto& [path, dialect] :
       {std::pair{argv[3], lexicon::kFirstDialect}, std::pair{argv[4], lexicon::kSecondDialect}}) {
    std::ifstream list(path);
    if (!list) return Fail(std::string(path) + ": cannot be read");
    lexicon::ReadWordList(list, dialect, input.lists);
  }
  const lexicon::Grammar grammar = lexicon::SplitGrammar(grammar_text);
  input.glyphs = lexicon::AlphabetGlyphs(grammar);
  input.spellingPairs = lexicon::SpellingPairs(grammar);
  // Passed on with their comments, which the builder strips itself while it counts the lines.
  input.handWords = Lines(words_text);
  input.exceptions = Words(exceptions_text);
  // A bad hand-written line, an exception word with a letter outside the alphabet or too many
  // paradigm classes throws from BuildLexicon, before the writing of the output starts.
  try {
    const lexicon::Lexicon lexicon = lexicon::BuildLexicon(input);
    const std::string output = argv[5];
    const tool_files::WriteResult written = tool_files::WriteAtomically(
        output, [&](std::ostream& out) { lexicon::WriteSource(grammar, lexicon, out); });
    // The message names the path that failed: the ".part" file here, the output itself below.
    if (written == tool_files::WriteResult::kPartialNotWritten)
      return Fail(output + ".part: cannot be written");
    if (written == tool_files::WriteResult::kNotRenamed)
      return Fail(output + ": cannot be written");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return 0;
}
