// The comparison of the term alternatives: only the letters A-Z fold (to a-z).
#pragma once

// Compares at most `count` UTF-16 units, ending where both texts end: the difference of the first
// pair of folded units that differ, else 0.
int CompareFoldingAsciiLetters(const char16_t* a, const char16_t* b, int count);
