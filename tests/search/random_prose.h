// Random prose for the whole-system search tests: documents of plain, unpunctuated words drawn
// from a small vocabulary whose words share prefixes and endings, so that random terms and
// patterns find something, and filler documents whose words no pattern of the vocabulary can
// match, to make the indexer write many runs.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The vocabulary, lower case. None of its words is a keyword of the query language.
const std::vector<std::string>& Vocabulary();

// One document: its words as written (mixed case) and the file name it is stored under.
struct ProseDocument {
  std::string name;
  std::vector<std::string> words;
  // The words on one line, separated by single blanks.
  std::string Text() const;
};

using Random = std::mt19937_64;

// `count` documents of 5 to 60 vocabulary words each, mostly lower case, some capitalised or
// upper case; common words come up far more often than rare ones. Named "<prefix>NNNN.txt".
std::vector<ProseDocument> MakeProse(Random& random, int count, const std::string& prefix);

// `count` documents of `wordsEach` distinct words made only of letters that no vocabulary word
// holds, so that only the pattern "*" matches them.
std::vector<ProseDocument> MakeFiller(Random& random, int count, int wordsEach,
                                      const std::string& prefix);

// ASCII lower case, as the engines fold these words.
std::string Lowered(const std::string& word);
