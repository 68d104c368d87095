// How close a candidate is to the typed word: both are compared from their second letter on
// (the first letters are equal), allowing one or two edits: a replaced letter, two
// neighbouring letters swapped, a letter added or dropped.
#pragma once

#include <cstddef>
#include <cstdint>

// One edit. `difference` is the typed word's length minus the candidate's: 0, -1 (the
// candidate has one letter more) or 1 (one letter less).
bool OneEditMatch(const std::uint8_t* typed, const std::uint8_t* candidate, int difference);
// Two edits; the caller limits the length difference to 2.
bool TwoEditMatch(const std::uint8_t* typed, const std::uint8_t* candidate);

// The edit tolerance of the suggestions: two edits from 8 letters on, else one.
bool CloseToTyped(const std::uint8_t* typed, std::size_t typedLength, const std::uint8_t* candidate,
                  std::size_t candidateLength);
