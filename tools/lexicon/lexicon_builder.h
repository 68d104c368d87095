// Builds the English lexicon from the lexical database, the word lists and the hand-written
// word sources: every spelling with its readings, its lemmas and its paradigm classes.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "class_names.h"
#include "word_lists.h"
#include "wordnet_reader.h"

namespace lexicon {

enum class FormKind : std::uint8_t {
  kBase,
  kPlural,
  kThirdSingular,
  kPast,  // past tense and past participle alike
  kIng,
  kComparative,
  kSuperlative,
  kPossessive,
};

// One regular ending: the inflected ending, the end of the lemma it replaces, the part of
// speech it inflects and the form it makes.
struct EndingRule {
  std::string label;
  std::string ending;
  std::string base;
  Pos pos;
  FormKind kind;
};

// The endings in the order the analysis tries them.
const std::vector<EndingRule>& EndingRules();

struct Reading {
  TagWords tags{};
  std::uint16_t paradigm = 0;  // 0: no forms of its own
  bool noRoot = false;
  bool abbreviation = false;  // written with a period
};

struct Spelling {
  std::vector<Reading> readings;
  // The lemmas the roots request gives: empty when the spelling is only its own lemma.
  std::vector<std::string> lemmas;
  // Set when the readings name a linked entry: the spelling whose link they use.
  std::string link;
  std::uint8_t dialects = kBothDialects;
};

struct Lexicon {
  std::map<std::string, Spelling> spellings;  // keyed by the spelling as written
  // Paradigm class to its ending labels.
  std::map<std::uint16_t, std::vector<std::string>> paradigms;
  std::vector<std::string> exceptions;
};

struct BuildInput {
  WordNet net;
  ListedWords lists;
  std::vector<std::string> handWords;   // lines of the hand-written word source
  std::vector<std::string> exceptions;  // short words for two-word splits
  std::set<std::string> glyphs;         // the letters of the alphabet, UTF-8, both cases
  // Spellings of the first dialect and the second ("or", "our").
  std::vector<std::pair<std::string, std::string>> spellingPairs;
};

// Builds the lexicon; throws std::runtime_error naming the hand-written line at fault.
Lexicon BuildLexicon(const BuildInput& input);

}  // namespace lexicon
