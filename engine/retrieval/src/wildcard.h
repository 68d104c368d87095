// Matching index words against a term's pattern, and where in the word collation the words
// that can match a pattern lie.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char16_t kWildcardAny = u'*';  // any run of characters, also none
inline constexpr char16_t kWildcardOne = u'?';  // exactly one character

// The characters of `term` before its first wildcard.
std::u16string_view PatternPrefix(std::u16string_view term);

// Whether the whole of `word` matches `pattern`: every other character of the pattern stands
// for itself. Runs without recursion: a failed character takes the last `*` one further.
bool MatchesPattern(std::u16string_view word, std::u16string_view pattern);

// Whether `word` (zero-terminated), and so every word that follows it in collation order,
// lies past the words that begin with `prefix`. Words of a prefix of two or more characters,
// or of one character above 128, share one bucket and follow each other there; one lower
// character leads words in every bucket of its class, so the range ends only after the class.
bool PastPrefixRange(const char16_t* word, const std::u16string& prefix);
