#include "wildcard.h"

#include <algorithm>

#include "common/word_collation.h"

namespace {

// A character above this decides its word's bucket alone.
constexpr char16_t kLastClassifiedFirst = 128;
// A second character that falls in the last class of a first character's buckets.
constexpr char16_t kSecondOfLastClass = 129;

bool StartsWith(const char16_t* word, std::u16string_view prefix) {
  for (char16_t unit : prefix) {
    if (*word != unit) return false;
    ++word;
  }
  return true;
}

}  // namespace

std::u16string_view PatternPrefix(std::u16string_view term) {
  const std::size_t first = term.find_first_of(u"*?");
  return first == std::u16string_view::npos ? term : term.substr(0, first);
}

bool MatchesPattern(std::u16string_view word, std::u16string_view pattern) {
  std::size_t w = 0;
  std::size_t p = 0;
  // Where the last `*` stood, and the word character its run would take next.
  std::size_t star = std::u16string_view::npos;
  std::size_t resume = 0;
  while (w < word.size()) {
    if (p < pattern.size() && pattern[p] == kWildcardAny) {
      star = p++;
      resume = w;
    } else if (p < pattern.size() && (pattern[p] == kWildcardOne || pattern[p] == word[w])) {
      ++p;
      ++w;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      w = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == kWildcardAny) ++p;
  return p == pattern.size();
}

bool PastPrefixRange(const char16_t* word, const std::u16string& prefix) {
  if (prefix.empty()) return false;
  if (prefix.size() == 1 && prefix[0] <= kLastClassifiedFirst) {
    const int lastBucket = WordBucket(prefix[0], kSecondOfLastClass);
    return WordBucket(word[0], word[0] == 0 ? u'\0' : word[1]) > lastBucket;
  }
  // Words equal in their first kCollatedUnits units collate as equal, in any order, so only
  // those units of a longer prefix tell where its range ends.
  const std::u16string_view collated =
      std::u16string_view(prefix).substr(0, std::min<std::size_t>(prefix.size(), kCollatedUnits));
  if (StartsWith(word, collated)) return false;
  return CompareWords(word, prefix.c_str()) > 0;
}
