// The token tests of a rule: a list of word patterns, a phrase bit, a word flag, or the letters
// of a class test against the token's class words.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"
#include "rule_cursor.h"
#include "rule_letters.h"

namespace {

// Each token test gives three answers: holds, does not hold, or unknown letter, the last as an
// empty optional. TokenTest picks the token, runs one of the tests, applies invert and negate, and
// only then moves the cursor. Class tests first gather the letters into three masks, one for the
// main classes and two for the lexical class words, and then compare them with the token.
constexpr std::size_t kListPatternLimit = 39;

bool IsSmall(char c) {
  return c >= 'a' && c <= 'z';
}

bool ListMatches(const RuleBase& rules, const char* list, Token token) {
  std::string text(list);
  text = text.substr(0, text.find('"'));
  std::size_t start = 0;
  // The equality lets an empty last entry be tried: "a|" tests "a" and then the empty pattern.
  while (start <= text.size()) {
    std::size_t bar = text.find('|', start);
    if (bar == std::string::npos) bar = text.size();
    // Longer patterns are cut to the limit before they are compared.
    std::string pattern = text.substr(start, std::min(bar - start, kListPatternLimit));
    if (rules.WordMatches(token->text, token, pattern.c_str()) == 0) return true;
    start = bar + 1;
  }
  return false;
}

std::optional<bool> PhraseTest(char letter, Token token) {
  std::uint32_t bit = 0;
  // These three letters have no bit of their own and are answered before the table is searched.
  if (letter == kPhraseQuote) return token->text[0] == '"';
  if (letter == kClauseChangesBefore) return token->clauseId != token.Before()->clauseId;
  if (letter == kClauseChangesAfter) return token.After()->clauseId != token->clauseId;
  if (!FindLetter(kPhraseLetters, letter, bit)) return std::nullopt;
  return token->phraseBits.Has(PhraseBits(bit));
}

std::optional<bool> WordFlagTest(char letter, Token token) {
  std::uint32_t bit = 0;
  // strchr would find the terminator for a zero letter and make a missing letter look like a known
  // one. The listed letters answer false, not unknown, so their negation holds.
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
  // At least one small letter must follow Q or W.
  if (!IsSmall(*p)) return false;
  for (; IsSmall(*p); ++p) {
    std::uint32_t bit = 0;
    if (second && FindLetter(kSecondClassLetters, *p, bit)) {
      // Q letters can fall into both words: "Qah" puts 0x100 into mask2 and 0x4000 into mask3.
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
      // A bare S means any noun, 0x600; "Sp" narrows it to 0x200. V works the same way with its
      // own sub-letters.
      if (!SubLetters(p, kNounSubLetters, main, bad)) main |= kAnyNoun;
    } else if (letter == kVerbLetter) {
      if (!SubLetters(p, kVerbSubLetters, main, bad)) main |= kAnyVerb;
    } else if (letter == kLexicalNegation) {
      if ((*p != kSecondClassLetter && *p != kThirdClassLetter) || !IsSmall(p[1]))
        return std::nullopt;
      // Holds for all lexical letters of the test, wherever the '!' stands among them.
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
  // The kept lexical bits count even when the parser did not choose them; all other classes must
  // come from the chosen ones.
  const std::uint32_t value =
      ((token->wordClass.Bits() & kLexicalClassesKept) | chosen) & kClassValueMask;
  bool result = true;
  // Skipped when only lexical letters were given, which then decide alone. With no letters at all
  // the value is compared with 0.
  if (main != 0 || (mask2 == 0 && mask3 == 0)) {
    switch (comparison) {
      case kClassEquals:
        result = value == main;
        break;
      case kClassWithin:
        // Either the full value or the chosen classes alone may fit: for "^AB" (0x1800), chosen
        // 0x800 passes even if a kept 0x8000 makes the value 0x8800.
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
    // One bit of the mask is enough, or none when negated. When both lexical masks are set, both
    // tests must pass: "Qah" needs a and h, "Qab" either letter.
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
  // No token lies there, so only a negated test can hold, and it leaves the position alone.
  if (tested < analyzer_->tokens.first) {
    if (!negate) return false;
    cursor.lastTested = cursor.position - 1;
    return true;
  }
  Token token = TokenAt(tested);
  std::optional<bool> result;
  if (classTest) {
    // An inserted token fails a class test before negation is applied, so "!" cannot make it pass.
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
  // Comes before negation, otherwise a negated unknown letter would match every token.
  if (!result) return false;  // a letter the test does not know
  if (*result == negate) return false;
  // Looking back more than one token does not pull the default advice end back: at position 8 an
  // offset of 3 leaves 7 as last tested.
  cursor.lastTested = hasOffset && offset > 1 ? cursor.position - 1 : tested;
  // A hit before the rule start widens the advice to the left, unless it already starts there or
  // earlier.
  if (tested < match_.ruleStart && (cursor.adviceStart < 0 || tested < cursor.adviceStart)) {
    cursor.adviceStart = tested;
  }
  // Only a test without an offset takes its token; one with an offset just looks and leaves the
  // position for the next element.
  if (!hasOffset) {
    cursor.position = NextPosition(token);
    if (cursor.position > kLastTestedIndex) return false;
  }
  return true;
}
