// Scripted answers for the rules that the noun-phrase rules consult but that other files of
// the parser decide: the tests of a noun-phrase flow fix what the agreement, clause-verb and
// determiner tests answer, so that each test shows one path through the phrase rules.
#pragma once

#include <functional>

#include "parser/phrase_parser.h"

namespace parser_test {

struct Collaborators {
  std::function<bool(Token, Token)> determinerAgrees = [](Token, Token) { return true; };
  std::function<bool(Token, Token)> agreesWithSubject = [](Token, Token) { return false; };
  std::function<bool(Token, Token)> canBeClauseVerb = [](Token, Token) { return true; };
  std::function<bool(Token)> determinerChain = [](Token) { return true; };
  bool trialClause = false;
};

// The answers in force; a test sets what it needs and the fixture resets them.
Collaborators& Scripted();

}  // namespace parser_test
