// A small data file whose lexicon blocks, exception list and linked entries are encoded by
// hand, nibble by nibble, so that the reader is checked against the format itself.
#pragma once

#include <cstdint>
#include <vector>

#include "lexmod_api/request.h"
#include "mor_file_builder.h"

// Internal codes of the sample alphabet.
enum SampleLetter : std::uint8_t {
  kApostrophe = 1,
  kA = 2,
  kB = 3,
  kE = 4,
  kH = 5,
  kO = 6,
  kS = 7,
  kT = 8,
  kU = 9,
  kPlus = 10,
  kPeriod = 11,
  kMark = 12,
  kSharpS = 13,
};

// Internal words of the sample, zero-terminated.
using SampleWord = std::vector<std::uint8_t>;
SampleWord Word(std::initializer_list<std::uint8_t> letters);

// Records: 0-2 in memory, 3-4 read from the file, 5 (= R) inline.
inline constexpr std::uint16_t kSampleRecordCount = 5;

// Two lexicon blocks: "a", "ab", "ab" | "house", "houses", "hut"; exceptions "ab", "Be",
// "hoe"; linked entries 1 = ab+hut and 2 = house+ab+ae.
MorFileImage SampleImage();
