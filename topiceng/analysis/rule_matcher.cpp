// The pattern matcher: tries the rules of the rule file at every token of a sentence. A rule
// fires when its elements match one after the other from the token after its trigger; every
// fired rule pushes one advice entry.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"
#include "rule_letters.h"

namespace {

// Tokens past this index are never tested: the sentence holds at most 149.
constexpr int kLastTestedIndex = 148;
constexpr int kWideWindow = 20;
constexpr int kNearWindowAhead = 10;
constexpr std::uint32_t kPatternReference = 0x800000;
constexpr std::uint32_t kNoLemma = 0xFFFF;
constexpr std::size_t kListPatternLimit = 39;
constexpr char kEscape = '`';

enum class RuleResult { kFailed, kFired, kEndList };

bool IsSmall(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// Where the matching of one rule stands.
struct RuleBase::Cursor {
  std::size_t element = 0;     // the element being matched
  std::size_t elementEnd = 0;  // one past the rule's last element
  int position = 0;            // the token the next element tests
  int lastTested = 0;
  int adviceStart = -1;
  int adviceEnd = -1;
};

// ---- The sentence ---------------------------------------------------------------------------

namespace {

const WordCacheEntry* CacheEntryOf(const SentenceAnalyzer& analyzer, Token token) {
  const std::uint16_t index = token->cacheIndex;
  if (index == 0 || index >= kCacheSlots || analyzer.cacheEntries == nullptr) return nullptr;
  return &analyzer.cacheEntries[index];
}

// The next token, passing over a hidden token after it.
int NextPosition(Token token) {
  Token next = token.After();
  if (next.IsHidden()) next = next.After();
  return next.Index();
}

}  // namespace

int RuleBase::MatchSentence(int mode, int argument) {
  if (analyzer_ == nullptr || !analyzer_->Loaded() || !file_sections_.IsLoaded()) return 0;
  const SentenceTokens& tokens = analyzer_->tokens;
  for (int d = tokens.first; d <= tokens.count; ++d) {
    if (TokenAt(d).IsHidden()) ++d;
    if (d > tokens.count || (d == tokens.count && tokens.count == tokens.last + 2)) break;
    const WordCacheEntry* entry = CacheEntryOf(*analyzer_, TokenAt(d));
    if (entry != nullptr && entry->wordIndex != 0 &&
        entry->wordIndex <= file_sections_.WordCount()) {
      if (MatchRules(d, entry->wordIndex, false, mode, argument))
        MatchDefaultRules(d, mode, argument);
    }
    TryLemmaRules(d, mode, argument);
    TryPatternRules(d, mode, argument);
    MatchDefaultRules(d, mode, argument);
  }
  return 0;
}

// The rules of every pattern that names one of the token's lemmas ("=be" for "was").
void RuleBase::TryLemmaRules(int d, int mode, int argument) {
  const auto& references = TokenAt(d)->lemmaRefs;
  for (std::size_t slot = 0; slot < references.size(); ++slot) {
    const std::uint32_t reference = references[slot];
    if (reference == kNoLemma) break;
    if ((reference & kPatternReference) == 0) continue;
    bool repeated = false;
    for (std::size_t earlier = 0; earlier < slot; ++earlier)
      repeated |= references[earlier] == reference;
    const std::uint32_t pattern = reference & ~kPatternReference;
    if (repeated || pattern == 0 || pattern > file_sections_.LastPattern()) continue;
    if (MatchRules(d, static_cast<std::uint16_t>(pattern), true, mode, argument)) {
      MatchDefaultRules(d, mode, argument);
    }
  }
}

// The rules of the patterns the word cache found for the token's text: one, or several below
// the last of them that begin with the same character.
void RuleBase::TryPatternRules(int d, int mode, int argument) {
  Token token = TokenAt(d);
  const WordCacheEntry* entry = CacheEntryOf(*analyzer_, token);
  if (entry == nullptr || entry->patternRef == 0) return;
  const bool single = entry->patternRef > 0;
  for (int i = std::abs(entry->patternRef); i >= 2 && i <= file_sections_.LastPattern(); --i) {
    const char* pattern =
        file_sections_.Text(file_sections_.Pattern(static_cast<std::uint16_t>(i)).poolOffset);
    if (pattern[0] != token->text[0]) break;
    if (WordMatches(token->text, token, pattern) == 0 &&
        MatchRules(d, static_cast<std::uint16_t>(i), true, mode, argument)) {
      break;
    }
    if (single) break;
  }
}

bool RuleBase::MatchDefaultRules(int token, int mode, int argument) {
  if (file_sections_.LastPattern() < rule_file::kDefaultPattern) return false;
  const char* pattern =
      file_sections_.Text(file_sections_.Pattern(rule_file::kDefaultPattern).poolOffset);
  if (std::strncmp(pattern, rule_file::kDefaultPatternText, 2) != 0) return false;
  return MatchRules(token, rule_file::kDefaultPattern, true, mode, argument, true);
}

bool RuleBase::MatchRules(int token, std::uint16_t entry, bool patternTable, int mode, int argument,
                          bool isDefault) {
  const RuleTableEntry list =
      patternTable ? file_sections_.Pattern(entry) : file_sections_.Word(entry);
  bool fired = false;
  for (std::size_t rule = list.firstRule; rule < file_sections_.RuleCount(); ++rule) {
    const RuleResult result = static_cast<RuleResult>(
        RunRule(token, static_cast<std::uint16_t>(rule), mode, argument, isDefault));
    if (result == RuleResult::kEndList) break;
    fired |= result == RuleResult::kFired;
    if (file_sections_.Rule(static_cast<std::uint16_t>(rule)).EndsList()) break;
  }
  return fired;
}

// ---- One rule -------------------------------------------------------------------------------

int RuleBase::RunRule(int d, std::uint16_t ruleIndex, int mode, int argument, bool isDefault) {
  const RuleRecord rule = file_sections_.Rule(ruleIndex);
  match_ = MatchState{};
  // A default rule is triggered by no word: its elements start at the token itself.
  match_.ruleStart = isDefault ? d - 1 : d;
  currentRule_ = ruleIndex;
  Cursor cursor;
  cursor.element = rule.firstElement;
  cursor.elementEnd = rule.firstElement + static_cast<std::size_t>(rule.ElementCount());
  cursor.position = NextPosition(TokenAt(match_.ruleStart));
  cursor.lastTested = match_.ruleStart;
  if (cursor.position > kLastTestedIndex) return static_cast<int>(RuleResult::kEndList);
  for (; cursor.element < cursor.elementEnd; ++cursor.element) {
    if (cursor.position > analyzer_->tokens.count) return static_cast<int>(RuleResult::kFailed);
    if (!MatchElementAt(cursor.element, cursor, ruleIndex, mode)) {
      return static_cast<int>(RuleResult::kFailed);
    }
  }
  const int end = cursor.adviceEnd >= 0 ? cursor.adviceEnd : cursor.lastTested;
  const int start = cursor.adviceStart >= 0 ? cursor.adviceStart : match_.ruleStart;
  if (match_.anchor == kNoAnchor) match_.anchor = start;
  PushAdvice(rule.adviceOffset, start, end, rule.category, match_.flags);
  match_.pendingHead = 0;
  return static_cast<int>(RuleResult::kFired);
}

bool RuleBase::MatchElementAt(std::size_t element, Cursor& cursor, std::uint16_t rule, int mode) {
  const std::uint16_t offset = file_sections_.Element(element);
  const char* text = file_sections_.Text(offset);
  if (text[0] == rule_file::kOperatorMark) return MatchElement(text + 1, cursor, rule, mode);
  if (!ElementMatchesToken(cursor.position, offset)) return false;
  cursor.lastTested = cursor.position;
  cursor.position = NextPosition(TokenAt(cursor.position));
  return true;
}

bool RuleBase::ElementMatchesToken(int index, std::uint16_t element) const {
  Token token = TokenAt(index);
  const WordCacheEntry* entry = analyzer_ ? CacheEntryOf(*analyzer_, token) : nullptr;
  if (entry != nullptr && entry->wordOffset != 0 && entry->wordOffset == element) return true;
  return element <= file_sections_.SortedWordsStart() &&
         WordMatches(token->text, token, file_sections_.Text(element)) == 0;
}

int RuleBase::StepBack(int position, int n) const {
  for (int i = 0; i < n; ++i) {
    const int leaving = position;
    --position;
    if (*TokenAt(leaving)->text == 0 || TokenAt(position).IsHidden()) --position;
    if (*TokenAt(position)->text == 0) --position;
  }
  return position;
}

// ---- Operator elements ----------------------------------------------------------------------

// The modifiers in front of an operator.
struct RuleBase::Modifiers {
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
        for (; IsDigit(*p); ++p) n = std::min(n * 10 + (*p - '0'), kLastTestedIndex + 1);
        if (n == 0) n = 1;
        m.offset = back ? -n : n;
        m.hasOffset = true;
        break;
      }
      case 'H': {
        ++p;
        const int previous = cursor.position - 1;
        const int head = TokenAt(previous)->phraseHead;
        if (head == 0 || head == previous) return false;
        if (head < cursor.position && cursor.adviceEnd < 0) {
          cursor.adviceStart = head;
          cursor.adviceEnd = previous;
        }
        cursor.position = head;
        cursor.lastTested = head;
        break;
      }
      case '{': {
        ++p;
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
          cursor.adviceEnd = cursor.position - m.offset - 1;
        }
        if (cursor.adviceStart < 0) cursor.adviceStart = match_.ruleStart;
        break;
      }
      case '*':
      case '+': {
        ++p;
        if (match_.pendingHead != 0) {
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
  const int tested = m.hasOffset ? StepBack(cursor.position, m.offset) : cursor.position;
  switch (*p) {
    case 0:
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

// ---- Token tests ----------------------------------------------------------------------------

namespace {

bool ListMatches(const RuleBase& rules, const char* list, Token token) {
  std::string text(list);
  text = text.substr(0, text.find('"'));
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t bar = text.find('|', start);
    if (bar == std::string::npos) bar = text.size();
    std::string pattern = text.substr(start, std::min(bar - start, kListPatternLimit));
    if (rules.WordMatches(token->text, token, pattern.c_str()) == 0) return true;
    start = bar + 1;
  }
  return false;
}

std::optional<bool> PhraseTest(char letter, Token token) {
  std::uint32_t bit = 0;
  if (letter == kPhraseQuote) return token->text[0] == '"';
  if (letter == kClauseChangesBefore) return token->clauseId != token.Before()->clauseId;
  if (letter == kClauseChangesAfter) return token.After()->clauseId != token->clauseId;
  if (!FindLetter(kPhraseLetters, letter, bit)) return std::nullopt;
  return token->phraseBits.Has(PhraseBits(bit));
}

std::optional<bool> WordFlagTest(char letter, Token token) {
  std::uint32_t bit = 0;
  if (letter != 0 && std::strchr(kNeverHoldingFlagLetters, letter) != nullptr) return false;
  if (!FindLetter(kWordFlagLetters, letter, bit)) return std::nullopt;
  return token->wordFlags.Has(WordFlags(bit));
}

// The sub-letters that follow a main letter, or nothing when none follows.
template <std::size_t N>
bool SubLetters(const char*& p, const LetterBit (&table)[N], std::uint32_t& mask, bool& bad) {
  std::uint32_t bit = 0;
  bool any = false;
  while (FindLetter(table, *p, bit) || IsSmall(*p)) {
    if (!FindLetter(table, *p, bit)) {
      bad = true;
      return any;
    }
    mask |= bit;
    any = true;
    ++p;
  }
  return any;
}

// Small letters of the second or third class word.
bool LexicalLetters(const char*& p, bool second, std::uint32_t& mask2, std::uint32_t& mask3) {
  if (!IsSmall(*p)) return false;
  for (; IsSmall(*p); ++p) {
    std::uint32_t bit = 0;
    if (second && FindLetter(kSecondClassLetters, *p, bit)) {
      mask2 |= bit;
    } else if (second && FindLetter(kSecondClassThirdLetters, *p, bit)) {
      mask3 |= bit;
    } else if (!second && FindLetter(kThirdClassLetters, *p, bit)) {
      mask3 |= bit;
    } else {
      return false;
    }
  }
  return true;
}

std::optional<bool> ClassTest(const char* p, Token token) {
  const char comparison = *p++;
  std::uint32_t main = 0, mask2 = 0, mask3 = 0;
  bool negateLexical = false;
  while (*p != 0 && *p != kLetterListEnd) {
    const char letter = *p++;
    std::uint32_t bit = 0;
    bool bad = false;
    if (letter == kNounLetter) {
      if (!SubLetters(p, kNounSubLetters, main, bad)) main |= kAnyNoun;
    } else if (letter == kVerbLetter) {
      if (!SubLetters(p, kVerbSubLetters, main, bad)) main |= kAnyVerb;
    } else if (letter == kLexicalNegation) {
      if ((*p != kSecondClassLetter && *p != kThirdClassLetter) || !IsSmall(p[1]))
        return std::nullopt;
      negateLexical = true;
    } else if (letter == kSecondClassLetter || letter == kThirdClassLetter) {
      if (!LexicalLetters(p, letter == kSecondClassLetter, mask2, mask3)) return std::nullopt;
    } else if (FindLetter(kClassLetters, letter, bit)) {
      main |= bit;
    } else {
      return std::nullopt;
    }
    if (bad) return std::nullopt;
  }
  const std::uint32_t chosen = token->chosenClass.Bits();
  const std::uint32_t value =
      ((token->wordClass.Bits() & kLexicalClassesKept) | chosen) & kClassValueMask;
  bool result = true;
  if (main != 0 || (mask2 == 0 && mask3 == 0)) {
    switch (comparison) {
      case kClassEquals:
        result = value == main;
        break;
      case kClassWithin:
        result = (value & ~main) == 0 || (chosen & ~main) == 0;
        break;
      case kClassHasAll:
        result = (value & main) == main;
        break;
      case kClassHasAny:
        result = (value & main) != 0;
        break;
      default:
        result = false;
    }
  } else if (comparison == kClassNever) {
    result = false;
  }
  if (result && mask2 != 0) {
    result = ((token->wordClass2.Bits() & kSecondClassTested & mask2) != 0) != negateLexical;
  }
  if (result && mask3 != 0) {
    result = ((token->wordClass3.Bits() & kThirdClassTested & mask3) != 0) != negateLexical;
  }
  return result;
}

}  // namespace

bool RuleBase::TokenTest(const char* p, Cursor& cursor, int offset, bool hasOffset, bool negate,
                         bool invert, bool classTest) {
  const int tested = hasOffset ? StepBack(cursor.position, offset) : cursor.position;
  if (tested < analyzer_->tokens.first) {
    if (!negate) return false;
    cursor.lastTested = cursor.position - 1;
    return true;
  }
  Token token = TokenAt(tested);
  std::optional<bool> result;
  if (classTest) {
    if (token->wordClass.Has(INSERTED) || token->chosenClass.Has(INSERTED)) return false;
    result = ClassTest(p, token);
    if (result && invert) result = !*result;
  } else if (*p == '"') {
    result = ListMatches(*this, p + 1, token);
  } else if (*p == '$') {
    result = PhraseTest(p[1], token);
  } else {
    result = WordFlagTest(p[1], token);
  }
  if (!result) return false;  // a letter the test does not know
  if (*result == negate) return false;
  cursor.lastTested = hasOffset && offset > 1 ? cursor.position - 1 : tested;
  if (tested < match_.ruleStart && (cursor.adviceStart < 0 || tested < cursor.adviceStart)) {
    cursor.adviceStart = tested;
  }
  if (!hasOffset) {
    cursor.position = NextPosition(token);
    if (cursor.position > kLastTestedIndex) return false;
  }
  return true;
}

// ---- Windows, repetition and groups ---------------------------------------------------------

bool RuleBase::Window(const char* p, Cursor& cursor, std::uint16_t rule, int mode) {
  const std::size_t searched = cursor.element + 1;
  if (searched >= cursor.elementEnd) return false;
  const std::uint16_t offset = file_sections_.Element(searched);
  const char* element = file_sections_.Text(offset);
  const bool plain = element[0] != rule_file::kOperatorMark;
  const bool notToBeFound = !plain && MarkedNotToBeFound(element + 1);
  const bool forward = IsDigit(*p);
  const bool near = *p == ':';
  const int width = forward ? (*p == '0' ? kWideWindow : *p - '0') : 0;
  const bool sameClause = near || (forward && p[1] != '!');
  const std::uint8_t clause = TokenAt(cursor.position - 1)->clauseId;
  const int first = analyzer_->tokens.first;
  const int last = analyzer_->tokens.count - 1;

  std::vector<int> places;
  if (!forward) {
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
      Cursor trial = cursor;
      trial.position = t;
      found = MatchElement(element + 1, trial, rule, mode);
    }
    if (!found || (sameClause && TokenAt(t)->clauseId != clause)) continue;
    if (notToBeFound) return false;
    cursor.position = plain || (forward && *p == '0') ? t + 1 : t;
    cursor.lastTested = t;
    if (cursor.adviceStart < 0) cursor.adviceStart = t;
    if (cursor.adviceEnd < 0) cursor.adviceEnd = t;
    match_.pendingHead = t;
    return true;
  }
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
    trial.element = cursor.element;
    cursor = trial;
    if (!advanced) break;
  }
  return cursor.position < analyzer_->tokens.count;
}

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
  for (std::size_t i = 1; i < alternatives.size(); ++i) {
    if (connectors[i - 1] != '&' && connectors[i - 1] != '|') return false;
    Cursor trial = cursor;
    const bool matched = evaluate(alternatives[i], trial);
    result = connectors[i - 1] == '&' ? result && matched : result || matched;
    if (matched && result) kept = trial;
  }
  if (result) cursor = kept;
  return result;
}
