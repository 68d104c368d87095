// lexconv: builds the English morphology source from the lexical database, the two word
// lists and the hand-written sources.
//
//   lexconv SOURCES WORDNET AMERICAN BRITISH OUTPUT
//
// SOURCES holds grammar.morsrc, words.txt and exceptions.txt. A fault is reported on standard
// error and no output is written; the exit code is then 2.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "source_writer.h"

namespace {

constexpr int kExitError = 2;

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (const std::string& line : Lines(text)) {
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
  if (!ReadText(sources + "/grammar.morsrc", grammar_text) ||
      !ReadText(sources + "/words.txt", words_text) ||
      !ReadText(sources + "/exceptions.txt", exceptions_text)) {
    return Fail(sources + ": grammar.morsrc, words.txt or exceptions.txt cannot be read");
  }
  lexicon::BuildInput input;
  std::string error;
  if (!lexicon::ReadWordNet(argv[2], input.net, error)) return Fail(error);
  for (const auto& [path, dialect] :
       {std::pair{argv[3], lexicon::kFirstDialect}, std::pair{argv[4], lexicon::kSecondDialect}}) {
    std::ifstream list(path);
    if (!list) return Fail(std::string(path) + ": cannot be read");
    lexicon::ReadWordList(list, dialect, input.lists);
  }
  const lexicon::Grammar grammar = lexicon::SplitGrammar(grammar_text);
  input.glyphs = lexicon::AlphabetGlyphs(grammar);
  input.spellingPairs = lexicon::SpellingPairs(grammar);
  input.handWords = Lines(words_text);
  input.exceptions = Words(exceptions_text);
  try {
    const lexicon::Lexicon lexicon = lexicon::BuildLexicon(input);
    const std::string output = argv[5];
    const std::string partial = output + ".part";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      lexicon::WriteSource(grammar, lexicon, out);
      if (!out.flush()) return Fail(partial + ": cannot be written");
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0)
      return Fail(output + ": cannot be written");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return 0;
}
