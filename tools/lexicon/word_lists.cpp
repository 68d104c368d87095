/*
 * Files each non-blank line as a plain word or a possessive and ORs the dialect bit into its
 * entry, so a spelling read under both dialects holds 3.
 */
#include "word_lists.h"

namespace lexicon {

namespace {

bool IsPossessive(const std::string& word) {
  // A line of just "'s" stays a plain word, so the spelling cut from a possessive is never empty.
  return word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0;
}

}  // namespace

void ReadWordList(std::istream& in, std::uint8_t dialect, ListedWords& lists) {
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) continue;
    if (IsPossessive(line)) {
      lists.possessives[line.substr(0, line.size() - 2)] |= dialect;
    } else {
      lists.words[line] |= dialect;
    }
  }
}

}  // namespace lexicon
