/*
 * Compares two UTF-16 texts unit by unit after folding, with no locale or table involved.
 */
#include "ascii_folding.h"

namespace {

int FoldAsciiLetter(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : unit;
}

}  // namespace

int CompareFoldingAsciiLetters(const char16_t* a, const char16_t* b, int count) {
  for (int i = 0; i < count; ++i) {
    const int left = FoldAsciiLetter(a[i]);
    const int right = FoldAsciiLetter(b[i]);
    if (left != right) return left - right;
    // Both units are equal here, so one zero test finds the common end.
    if (left == 0) return 0;
  }
  return 0;
}
