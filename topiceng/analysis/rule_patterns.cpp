// Word patterns: how a pattern of the rule file accepts a token.
#include <cstring>

#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"

namespace {

// A pattern's first character decides how it is read: a test of the token's case or first
// character, a lemma comparison, or a character-by-character match with wildcards. Lemma
// comparison goes through the token's references, which LemmaText turns into text. As with strcmp,
// 0 means a match, and callers compare with 0.
constexpr char kTilde = '~';
constexpr char kLemmaMark = '=';
constexpr char kAnyCharacter = '^';
constexpr char kWildcard = '*';
constexpr char kPluralEnding = '_';
constexpr std::uint8_t kPoundSign = 0xA3;
constexpr std::uint32_t kPatternReference = 0x800000;
constexpr std::uint32_t kNoLemma = 0xFFFF;
constexpr std::uint8_t kEvictedText = 0xFF;

bool TildeMatches(char test, Token token) {
  // A plain char may be signed, and the pound sign would then compare as negative.
  const std::uint8_t first = static_cast<std::uint8_t>(token->text[0]);
  switch (test) {
    case '$':
      return first == '$' || first == kPoundSign;
    case '9':
      return first >= '0' && first <= '9';
    case 'C':
      return token->caseClass == CASE_CAPITALISED;
    case 'M':
      // Relies on the order of the case classes: everything from CASE_MIXED upward counts.
      return token->caseClass >= CASE_MIXED;
    case 'U':
      return token->caseClass == CASE_ALL_CAPITALS;
    case 'l':
      return token->caseClass == CASE_LOWER;
    default:
      return false;
  }
}

// The suffix after a '*' against the end of the text, compared from the end; a second '*' met
// on the way back accepts the rest.
bool SuffixMatches(const char* suffix, const char* rest) {
  int j = static_cast<int>(std::strlen(suffix)) - 1;
  int k = static_cast<int>(std::strlen(rest)) - 1;
  for (; j >= 0; --j, --k) {
    if (suffix[j] == kWildcard) return true;
    // The text is shorter than the suffix. '^' needs a character as well, so this comes before it
    // is examined.
    if (k < 0) return false;
    if (suffix[j] != kAnyCharacter && suffix[j] != rest[k]) return false;
  }
  return true;
}

// Lets "cat_" accept "cat", "cats" and "cates", but not "cattle".
bool PluralRest(const char* rest) {
  return std::strcmp(rest, "") == 0 || std::strcmp(rest, "s") == 0 || std::strcmp(rest, "es") == 0;
}

}  // namespace

const char* RuleBase::LemmaText(Token token, std::uint32_t reference) const {
  if (reference == 0) return token->text;
  if (reference & kPatternReference) {
    const std::uint32_t pattern = reference & ~kPatternReference;
    if (pattern == 0 || pattern > file_sections_.LastPattern()) return token->text;
    const char* text =
        file_sections_.Text(file_sections_.Pattern(static_cast<std::uint16_t>(pattern)).poolOffset);
    // The lemma mark is not part of the word, so "=be" yields "be".
    return *text == kLemmaMark ? text + 1 : text;
  }
  const char* text = file_sections_.Text(reference);
  // The marker byte shows that the stored text is gone; the token's own text stands in.
  if (static_cast<std::uint8_t>(*text) == kEvictedText) return token->text;
  return text;
}

int RuleBase::WordMatches(const char* text, Token token, const char* pattern) const {
  constexpr int kMatch = 0;
  constexpr int kNoMatch = 1;
  if (pattern[0] == kTilde) return TildeMatches(pattern[1], token) ? kMatch : kNoMatch;
  if (pattern[0] == kLemmaMark) {
    const char* word = pattern + 1;
    // The given text counts as its own lemma. Both comparisons are exact, so wildcards have no
    // effect after '='.
    if (std::strcmp(text, word) == 0) return kMatch;
    for (std::uint32_t reference : token->lemmaRefs) {
      if (reference == kNoLemma) break;
      if (reference != 0 && std::strcmp(LemmaText(token, reference), word) == 0) return kMatch;
    }
    return kNoMatch;
  }
  for (std::size_t i = 0;; ++i) {
    const char p = pattern[i];
    const char t = text[i];
    // Must come before the equality test below, which would otherwise run on past both
    // terminators.
    if (p == 0 && t == 0) return kMatch;
    if ((p == kAnyCharacter && t != 0) || (p == t)) continue;
    if (p == kWildcard) {
      // For "w*ing" and "walking" the suffix "ing" is held against "alking" from the end.
      return pattern[i + 1] == 0 || SuffixMatches(pattern + i + 1, text + i) ? kMatch : kNoMatch;
    }
    // Only a final '_' stands for a plural; elsewhere it is an ordinary character.
    if (p == kPluralEnding && pattern[i + 1] == 0) return PluralRest(text + i) ? kMatch : kNoMatch;
    return kNoMatch;
  }
}

// Takes a pattern by number, with 0 for none, and answers 1, no match, when the rule base or rules
// are absent or the number is out of range.
int SentenceAnalyzer::WordMatches(const char* text, std::uint16_t token, std::uint16_t pattern) {
  if (links.ruleBase == nullptr || rules == nullptr || pattern == 0 ||
      pattern > rules->LastPattern()) {
    return 1;
  }
  return links.ruleBase->WordMatches(text, At(token),
                                     rules->Text(rules->Pattern(pattern).poolOffset));
}
