// Where the pattern matcher stands in a rule and in the sentence, shared by the matching of
// rules, of operator elements and of token tests.
#pragma once

#include <cstddef>

#include "analysis/rule_base.h"
#include "topiceng_api/token.h"

// Tokens past this index are never tested: the sentence holds at most 149.
inline constexpr int kLastTestedIndex = 148;

// Where the matching of one rule stands.
struct RuleBase::Cursor {
  std::size_t element = 0;     // the element being matched
  std::size_t elementEnd = 0;  // one past the rule's last element
  int position = 0;            // the token the next element tests
  int lastTested = 0;
  int adviceStart = -1;
  int adviceEnd = -1;
};

// The next token, passing over a hidden token after it.
inline int NextPosition(Token token) {
  Token next = token.After();
  if (next.IsHidden()) next = next.After();
  return next.Index();
}
