/*
 * Looks up a trigram's scores by binary search over rows ordered by one packed integer key. Search
 * and row order must agree on that packing, or known trigrams would be missed.
 */
#include "trigram_table.h"

#include <algorithm>

namespace {

// The rows are generated data (data/trigrams/trigram_scores.inc), sorted by key.
constexpr TrigramRow kRows[] = {
#include "trigram_scores.inc"
};

constexpr char16_t kHighestKeyCode = 0xFF;
// A key is three 8-bit letter codes, the first in the highest place.
constexpr std::size_t kKeyLetters = 3;
constexpr int kCodeBits = 8;

std::uint32_t PackKey(std::uint32_t c1, std::uint32_t c2, std::uint32_t c3) {
  // The letters 61, 62, 63 (hex) pack to 0x616263, so comparing keys compares first letters first.
  return c1 << (2 * kCodeBits) | c2 << kCodeBits | c3;
}

std::uint32_t KeyOf(const TrigramRow& row) {
  return PackKey(row.c1, row.c2, row.c3);
}

bool CanBeKey(const Trigram& trigram) {
  return std::all_of(trigram.begin(), trigram.begin() + kKeyLetters,
                     [](char16_t c) { return c <= kHighestKeyCode; });
}

}  // namespace

void ScoreTrigram(const Trigram& trigram, TrigramScores& scores) {
  // A wider code would spill into its neighbour: 0x0161 as second letter would set a bit of the
  // first.
  if (!CanBeKey(trigram)) return;
  const std::uint32_t key = PackKey(trigram[0], trigram[1], trigram[2]);
  const auto* row =
      std::lower_bound(std::begin(kRows), std::end(kRows), key,
                       [](const TrigramRow& r, std::uint32_t k) { return KeyOf(r) < k; });
  // The search stops at the first key not below the wanted one, which may be a different trigram.
  if (row == std::end(kRows) || KeyOf(*row) != key) return;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    if (row->scores[i] != kNoScore) scores[i] = row->scores[i];
  }
}

std::span<const TrigramRow> TrigramTableRows() {
  return kRows;
}
