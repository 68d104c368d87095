// The operator elements of a rule: the modifiers in front of an operator, and the actions,
// windows, repetitions and groups of alternatives that an operator stands for.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"
#include "rule_cursor.h"
#include "rule_letters.h"

namespace {

// An operator text is read in two stages: the modifiers in front change the cursor, match_ and a
// Modifiers record, then the next character selects a token test, an action, a window, a
// repetition or a group. Windows, repetitions and groups call MatchElement again on copies of the
// cursor, so a failed trial leaves the caller's position and advice marks alone. match_ is not
// copied: its anchor and pending head are shared by every trial of the rule. A window leaves the
// place it found in pendingHead for the marks that follow it.
constexpr int kWideWindow = 20;
constexpr int kNearWindowAhead = 10;
// Takes the next character of an alternative literally, so that a ')' can stand inside it.
constexpr char kEscape = '`';

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// The modifiers in front of an operator.
struct RuleBase::Modifiers {
  // Negate applies to the outcome of a token test or action, invert only to the result of a class
  // test.
  bool negate = false;
  bool invert = false;
  bool hasOffset = false;
  int offset = 0;
  bool anchorSet = false;
};

namespace {

// Skips the modifiers of an operator text without acting on them; true when '?' is among them.
bool MarkedNotToBeFound(const char* text) {
  for (const char* p = text;; ++p) {
    switch (*p) {
      case '?':
        return true;
      case '!':
      case '~':
      case 'H':
      case '{':
      case '}':
      case '*':
      case '+':
        break;
      // Stops on the last character of the number, since the loop itself steps on: in "<-12?" it
      // rests on the 2 and then sees the '?'.
      case '<':
        if (p[1] == '-') ++p;
        while (IsDigit(p[1])) ++p;
        break;
      default:
        return false;
    }
  }
}

}  // namespace

// Acts on the modifiers in front of the operator and leaves `p` on the operator; false when
// a head move finds no head.
bool RuleBase::ReadModifiers(const char*& p, Cursor& cursor, Modifiers& m) {
  for (bool more = true; more;) {
    switch (*p) {
      case '!':
        // Toggled rather than set, so two marks cancel each other.
        m.negate = !m.negate;
        ++p;
        break;
      case '~':
        m.invert = !m.invert;
        ++p;
        break;
      case '?':  // read by the window that searches this element
        ++p;
        break;
      case '<': {
        ++p;
        const bool back = *p == '-';
        if (back) ++p;
        int n = 0;
        // Capped at every digit, so a long number cannot overflow the int.
        for (; IsDigit(*p); ++p) n = std::min(n * 10 + (*p - '0'), kLastTestedIndex + 1);
        // A bare '<' means one token back.
        if (n == 0) n = 1;
        m.offset = back ? -n : n;
        m.hasOffset = true;
        break;
      }
      case 'H': {
        ++p;
        const int previous = cursor.position - 1;
        const int head = TokenAt(previous)->phraseHead;
        // A token without a head, or one that is its own head, gives nowhere to move, and the
        // whole element fails.
        if (head == 0 || head == previous) return false;
        if (head < cursor.position && cursor.adviceEnd < 0) {
          cursor.adviceStart = head;
          cursor.adviceEnd = previous;
        }
        // The position moves at once, so modifiers and the operator after the 'H' work from the
        // head.
        cursor.position = head;
        cursor.lastTested = head;
        break;
      }
      case '{': {
        ++p;
        // Right after a window, "<1{" can only pull an existing start further left to the place
        // found. In other cases the offset read so far is subtracted: at position 6, "<2{" starts
        // the advice at 4. The '<' must therefore come before the brace.
        if (cursor.adviceStart >= 0 && match_.pendingHead != 0 && m.offset == 1) {
          cursor.adviceStart = std::min(cursor.adviceStart, match_.pendingHead);
        } else {
          cursor.adviceStart = cursor.position - m.offset;
        }
        break;
      }
      case '}': {
        ++p;
        if (cursor.adviceEnd >= 0 && match_.pendingHead != 0 && !m.hasOffset) {
          cursor.adviceEnd = match_.pendingHead;
        } else {
          // The end lies one before the position, because the position is the next token to test:
          // at position 6 a plain '}' ends the advice at 5.
          cursor.adviceEnd = cursor.position - m.offset - 1;
        }
        // Fixes the start now, otherwise a later window would put it at the place it finds.
        if (cursor.adviceStart < 0) cursor.adviceStart = match_.ruleStart;
        break;
      }
      case '*':
      case '+': {
        ++p;
        if (match_.pendingHead != 0) {
          // The pending head is used up here, so a second anchor mark counts from the position
          // again.
          match_.anchor = match_.pendingHead + kWindowAnchor;
          match_.pendingHead = 0;
        } else {
          match_.anchor = m.hasOffset ? StepBack(cursor.position, m.offset) : cursor.position;
        }
        m.anchorSet = true;
        break;
      }
      default:
        more = false;
    }
  }
  return true;
}

bool RuleBase::MatchElement(const char* text, Cursor& cursor, std::uint16_t rule, int mode) {
  Modifiers m;
  const char* p = text;
  if (!ReadModifiers(p, cursor, m)) return false;
  // Worked out after the modifiers, since a head move changes the position.
  const int tested = m.hasOffset ? StepBack(cursor.position, m.offset) : cursor.position;
  switch (*p) {
    case 0:
      // An element of modifiers alone matches without taking a token; with an anchor mark, the
      // token before the position counts as last tested.
      if (m.anchorSet) cursor.lastTested = cursor.position - 1;
      return true;
    case '"':
    case '$':
    case 'C':
      return TokenTest(p, cursor, m.offset, m.hasOffset, m.negate, m.invert, false);
    case kClassEquals:
    case kClassWithin:
    case kClassHasAll:
    case kClassHasAny:
    case kClassNever:
      return TokenTest(p, cursor, m.offset, m.hasOffset, m.negate, m.invert, true);
    case '#': {
      // The action applies to the token tested last when that lies before the position, otherwise
      // to the tested place.
      const int target = cursor.lastTested < cursor.position ? cursor.lastTested : tested;
      const bool result = RunAction(target, p + 1, rule, mode, false);
      return m.negate ? !result : result;
    }
    case '-':
      if (!IsDigit(p[1])) return false;
      return Window(p, cursor, rule, mode);
    case ':':
      return Window(p, cursor, rule, mode);
    case '/':
      return Repetition(p + 1, cursor, rule, mode);
    case '(':
      return Group(p, cursor, rule, mode);
    default:
      if (IsDigit(*p)) return Window(p, cursor, rule, mode);
      return false;
  }
}

// ---- Windows, repetition and groups ---------------------------------------------------------

bool RuleBase::Window(const char* p, Cursor& cursor, std::uint16_t rule, int mode) {
  // The window searches for the element that follows it in the rule, so it fails as the last
  // element.
  const std::size_t searched = cursor.element + 1;
  if (searched >= cursor.elementEnd) return false;
  const std::uint16_t offset = file_sections_.Element(searched);
  const char* element = file_sections_.Text(offset);
  const bool plain = element[0] != rule_file::kOperatorMark;
  const bool notToBeFound = !plain && MarkedNotToBeFound(element + 1);
  const bool forward = IsDigit(*p);
  const bool near = *p == ':';
  // The digit is added to the position: "3" at position 6 looks at tokens 6 to 9, and '0' stands
  // for the wide window.
  const int width = forward ? (*p == '0' ? kWideWindow : *p - '0') : 0;
  // A '!' after the digit lets a forward window cross into other clauses.
  const bool sameClause = near || (forward && p[1] != '!');
  const std::uint8_t clause = TokenAt(cursor.position - 1)->clauseId;
  const int first = analyzer_->tokens.first;
  const int last = analyzer_->tokens.count - 1;

  std::vector<int> places;
  if (!forward) {
    // Nearest places come first, and the first hit wins. The token just before the position is
    // left out; it supplies the clause to compare with.
    for (int t = cursor.position - 2; t >= first; --t) places.push_back(t);
  }
  if (forward || near) {
    const int ahead = forward ? width : kNearWindowAhead;
    for (int t = cursor.position; t <= cursor.position + ahead && t <= last; ++t)
      places.push_back(t);
  }
  cursor.element = searched;
  for (int t : places) {
    bool found;
    if (plain) {
      found = ElementMatchesToken(t, offset);
    } else {
      // Only the fact that the trial matched is used; its own position and advice marks are
      // dropped.
      Cursor trial = cursor;
      trial.position = t;
      found = MatchElement(element + 1, trial, rule, mode);
    }
    // A hit in another clause is passed over, also for an element that must not be found.
    if (!found || (sameClause && TokenAt(t)->clauseId != clause)) continue;
    if (notToBeFound) return false;
    // A plain word or a '0' window goes on behind the hit; the others stay on it, so the next
    // element can test the same token.
    cursor.position = plain || (forward && *p == '0') ? t + 1 : t;
    cursor.lastTested = t;
    if (cursor.adviceStart < 0) cursor.adviceStart = t;
    if (cursor.adviceEnd < 0) cursor.adviceEnd = t;
    match_.pendingHead = t;
    return true;
  }
  // With '?' an empty search is the success, and the position stays where it was.
  return notToBeFound;
}

// The element again and again while it matches; an element that matches without moving on
// would match for ever, so the repetition stops there.
bool RuleBase::Repetition(const char* p, Cursor& cursor, std::uint16_t rule, int mode) {
  if (*p == rule_file::kOperatorMark) ++p;
  while (cursor.position < analyzer_->tokens.count) {
    Cursor trial = cursor;
    if (!MatchElement(p, trial, rule, mode)) break;
    const bool advanced = trial.position > cursor.position;
    // Keeps the element index, so each round starts from the same element of the rule.
    trial.element = cursor.element;
    cursor = trial;
    if (!advanced) break;
  }
  // No match at all is enough, as long as tokens remain; a run that reaches the token count fails.
  return cursor.position < analyzer_->tokens.count;
}

// Reads "(a)&(b)|(c)" into alternatives and the connectors between them; an unclosed parenthesis
// or a trailing connector fails the group.
bool RuleBase::Group(const char* p, Cursor& cursor, std::uint16_t rule, int mode) {
  std::vector<std::string> alternatives;
  std::vector<char> connectors;
  while (*p == '(') {
    std::string alternative;
    for (++p; *p != 0 && *p != ')'; ++p) {
      if (*p == kEscape && p[1] != 0) ++p;
      alternative += *p;
    }
    if (*p != ')') return false;
    alternatives.push_back(alternative);
    ++p;
    if (*p == 0) break;
    connectors.push_back(*p++);
  }
  if (alternatives.empty() || *p != 0 || connectors.size() + 1 != alternatives.size()) return false;
  const char lead = alternatives.front().empty() ? 0 : alternatives.front()[0];
  if (lead == '/' || lead == 'H' || lead == '?') return false;
  auto evaluate = [&](const std::string& text, Cursor& trial) {
    const char* start = text.c_str();
    if (*start == rule_file::kOperatorMark) ++start;
    return MatchElement(start, trial, rule, mode);
  };
  Cursor kept = cursor;
  bool result = evaluate(alternatives[0], kept);
  // Connectors apply from left to right without precedence: "(a)|(b)&(c)" means (a or b) and c.
  // Each alternative starts from the same cursor and is evaluated even when the result is already
  // settled, so its actions run too.
  for (std::size_t i = 1; i < alternatives.size(); ++i) {
    if (connectors[i - 1] != '&' && connectors[i - 1] != '|') return false;
    Cursor trial = cursor;
    const bool matched = evaluate(alternatives[i], trial);
    result = connectors[i - 1] == '&' ? result && matched : result || matched;
    // The cursor goes on from the last alternative that matched while the whole held.
    if (matched && result) kept = trial;
  }
  if (result) cursor = kept;
  return result;
}
