// Random queries of the query language, held as a tree so that a naive evaluator can answer them
// without the parser: terms (exact or with `*` and `?`, in any case), phrases, AND, OR, NOT, and
// distances (ordered `..`, with or without /WITHIN, and AND within a distance).
//
// The generator keeps to the forms whose meaning the language fixes for every engine alike:
// - a distance group is written in parentheses of its own, so that its switch reaches no other
//   operator, and holds exactly two operands, each a term or a phrase;
// - no two terms of one phrase or one distance group match a common vocabulary word, so that
//   "follows" never has to choose between two readings of one word;
// - no NOT stands inside a distance group (the language refuses it);
// - no pattern holds two `*` in a row.
// Documents have no fields, so no field switch is generated.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "random_prose.h"

struct QueryNode {
  enum class Kind { kTerm, kPhrase, kOrdered, kWithin, kAnd, kOr, kNot };
  Kind kind = Kind::kTerm;
  std::string term;                                  // kTerm: as written
  std::vector<std::unique_ptr<QueryNode>> children;  // kPhrase: terms; operators: operands
  int distance = 0;                                  // kOrdered (0: the default 100), kWithin
};

// The default distance of `..`.
inline constexpr int kDefaultOrderedDistance = 100;

struct RandomQuery {
  std::unique_ptr<QueryNode> root;
  std::string text;
  // Whether it holds a phrase or a distance group.
  bool hasProximity = false;
};

RandomQuery MakeRandomQuery(Random& random);

// Whether a term pattern (`*` any run, `?` one character, case ignored) matches a word.
bool PatternMatches(const std::string& pattern, const std::string& word);
