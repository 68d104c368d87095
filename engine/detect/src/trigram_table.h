// The trigram score table: for each known word ending of one to three letters, the scores of the
// languages that use it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "api/language_id.h"

// The entry of a language that does not use a trigram.
inline constexpr std::int8_t kNoScore = -99;

// A word's last three letters in reading order (fewer for a shorter word), the rest 0, and a
// terminating 0.
using Trigram = std::array<char16_t, 4>;

// One signed score per language, by the identifier's language index.
using TrigramScores = std::array<std::int8_t, kIdentifiedLanguageCount>;

// A key's three 8-bit letter codes and its scores, kNoScore for the languages without it.
struct TrigramRow {
  std::uint8_t c1;
  std::uint8_t c2;
  std::uint8_t c3;
  TrigramScores scores;
};

// Writes the scores the table holds for the trigram into the entries of its languages and leaves
// the others as they are; an unknown trigram writes nothing. The match is exact on all three
// codes, and codes above 00FF are in no key.
void ScoreTrigram(const Trigram& trigram, TrigramScores& scores);

// Every row, sorted by key.
std::span<const TrigramRow> TrigramTableRows();
