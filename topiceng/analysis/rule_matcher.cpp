// The pattern matcher: tries the rules of the rule file at every token of a sentence. A rule
// fires when its elements match one after the other from the token after its trigger; every
// fired rule pushes one advice entry.
#include <cstdlib>
#include <cstring>

#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"
#include "rule_cursor.h"

namespace {

// Each visited token is looked up in up to four ways: by its cached word, its lemmas, the patterns
// found for its text, and the default pattern. Each lookup leads to a run of consecutive rules,
// and each rule walks its elements with a fresh Cursor, while match_ holds the state its operators
// share. Plain elements are compared with the token here; elements that begin with the operator
// mark go to MatchElement. MatchSentence checks that the analyzer and the rule file are loaded
// before it touches a token.
constexpr std::uint32_t kPatternReference = 0x800000;
constexpr std::uint32_t kNoLemma = 0xFFFF;

// RunRule hands this back as an int and MatchRules casts it again. kFailed and kFired let the list
// go on; kEndList gives up the rest of it.
enum class RuleResult { kFailed, kFired, kEndList };

const WordCacheEntry* CacheEntryOf(const SentenceAnalyzer& analyzer, Token token) {
  // Index 0 means that the token has no cache entry, so slot 0 is never handed out.
  const std::uint16_t index = token->cacheIndex;
  if (index == 0 || index >= kCacheSlots || analyzer.cacheEntries == nullptr) return nullptr;
  return &analyzer.cacheEntries[index];
}

}  // namespace

// ---- The sentence ---------------------------------------------------------------------------

int RuleBase::MatchSentence(int mode, int argument) {
  if (analyzer_ == nullptr || !analyzer_->Loaded() || !file_sections_.IsLoaded()) return 0;
  const SentenceTokens& tokens = analyzer_->tokens;
  for (int d = tokens.first; d <= tokens.count; ++d) {
    // The step over a hidden token can carry d past the count, so the bound is tested again before
    // d is used.
    if (TokenAt(d).IsHidden()) ++d;
    if (d > tokens.count || (d == tokens.count && tokens.count == tokens.last + 2)) break;
    const WordCacheEntry* entry = CacheEntryOf(*analyzer_, TokenAt(d));
    if (entry != nullptr && entry->wordIndex != 0 &&
        entry->wordIndex <= file_sections_.WordCount()) {
      // Default rules run right after a list in which something fired, and once more for the token
      // after all its lookups.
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
    // Only references with the pattern bit lead to rules: 0x800005 names pattern 5, while a
    // reference without the bit is passed over.
    if ((reference & kPatternReference) == 0) continue;
    bool repeated = false;
    // Two lemma slots can hold the same reference; without this check its rules would run twice
    // and push their advice twice.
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
  // The sign carries the kind of lookup: 7 tries pattern 7 alone, -7 tries 7, 6, 5 and so on down
  // to 2, until the first character differs or a rule fires.
  const bool single = entry->patternRef > 0;
  for (int i = std::abs(entry->patternRef); i >= 2 && i <= file_sections_.LastPattern(); --i) {
    const char* pattern =
        file_sections_.Text(file_sections_.Pattern(static_cast<std::uint16_t>(i)).poolOffset);
    if (pattern[0] != token->text[0]) break;
    // A pattern that matches but whose rules all fail does not end the search; the next lower one
    // still gets its turn.
    if (WordMatches(token->text, token, pattern) == 0 &&
        MatchRules(d, static_cast<std::uint16_t>(i), true, mode, argument)) {
      break;
    }
    if (single) break;
  }
}

// The default pattern is used only when its entry really starts with the expected two characters,
// so a rule file without one simply has no default rules.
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
  // The table entry gives only the first rule. The list runs on until a rule marked as its last,
  // with the rule count as the outer bound.
  for (std::size_t rule = list.firstRule; rule < file_sections_.RuleCount(); ++rule) {
    const RuleResult result = static_cast<RuleResult>(
        RunRule(token, static_cast<std::uint16_t>(rule), mode, argument, isDefault));
    // The position after the trigger is the same for the whole list, so if it is out of range for
    // one rule it is out of range for the rest.
    if (result == RuleResult::kEndList) break;
    fired |= result == RuleResult::kFired;
    if (file_sections_.Rule(static_cast<std::uint16_t>(rule)).EndsList()) break;
  }
  return fired;
}

// ---- One rule -------------------------------------------------------------------------------

int RuleBase::RunRule(int d, std::uint16_t ruleIndex, int mode, int argument, bool isDefault) {
  const RuleRecord rule = file_sections_.Rule(ruleIndex);
  // Anchor, flags and pending head of the previous rule must not leak into this one.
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
  // A window also consumes the element after it by moving cursor.element, so this index can
  // advance by more than one per round.
  for (; cursor.element < cursor.elementEnd; ++cursor.element) {
    if (cursor.position > analyzer_->tokens.count) return static_cast<int>(RuleResult::kFailed);
    if (!MatchElementAt(cursor.element, cursor, ruleIndex, mode)) {
      return static_cast<int>(RuleResult::kFailed);
    }
  }
  // Marks set by the operators win. Without them the advice runs from the rule start to the last
  // token tested; a rule with no elements therefore covers just its start.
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
  // A plain element takes exactly one token: it must match at the position, and the cursor then
  // moves to the next one.
  if (!ElementMatchesToken(cursor.position, offset)) return false;
  cursor.lastTested = cursor.position;
  cursor.position = NextPosition(TokenAt(cursor.position));
  return true;
}

bool RuleBase::ElementMatchesToken(int index, std::uint16_t element) const {
  Token token = TokenAt(index);
  const WordCacheEntry* entry = analyzer_ ? CacheEntryOf(*analyzer_, token) : nullptr;
  // Equal offsets mean the same stored word, which saves the comparison of the text.
  if (entry != nullptr && entry->wordOffset != 0 && entry->wordOffset == element) return true;
  // Elements stored beyond the start of the sorted words can match only through the cached offset
  // above; those up to it are compared as patterns.
  return element <= file_sections_.SortedWordsStart() &&
         WordMatches(token->text, token, file_sections_.Text(element)) == 0;
}

// Counts n tokens back, passing over hidden tokens and tokens with empty text, so the result can
// be lower than position - n. With neither in the way, StepBack(5, 2) gives 3. For n of zero or
// less the position comes back unchanged.
int RuleBase::StepBack(int position, int n) const {
  for (int i = 0; i < n; ++i) {
    const int leaving = position;
    --position;
    if (*TokenAt(leaving)->text == 0 || TokenAt(position).IsHidden()) --position;
    if (*TokenAt(position)->text == 0) --position;
  }
  return position;
}
