// Lays out small data files for tests: the caller gives the tables (the lexicon blocks as
// bytes encoded by hand), and the image places them one after another and fills in every
// offset, so that a test can then damage any field it names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mor_format.h"

struct MorFileImage {
  std::uint16_t country1 = 0;
  std::uint16_t country2 = 0;
  std::uint8_t kind1 = 'M';
  std::uint8_t kind2 = 'S';
  std::uint8_t characterSet = 0;
  std::uint8_t format = mor::kShortFormat;

  std::vector<char16_t> alphabet;          // entry i: the character of internal code i
  std::vector<std::uint8_t> lexiconCodes;  // per alphabet entry: its lexicon letter code
  std::vector<std::uint8_t> letterTable;   // per lexicon letter code: the internal code
  std::vector<std::uint16_t> records;      // 4 words per record
  std::uint16_t recordsInMemory = 0;
  std::vector<std::uint32_t> caseMasks;  // 2 words per case code from 3 on

  std::vector<std::vector<std::uint8_t>> blockKeys;  // first word of each block
  std::vector<std::vector<std::uint8_t>> blocks;     // each exactly blockSize bytes
  std::uint16_t blockSize = 0;

  std::vector<std::uint8_t> exceptionWords;
  std::vector<std::uint16_t> exceptionLengthIndex;
  std::vector<std::uint8_t> exceptionCaseBits;
  std::vector<std::uint16_t> exceptionCaseIndex;

  std::vector<std::vector<std::uint8_t>> linkedBlocks;
  std::vector<std::uint16_t> linkIndex;  // m + 1 entries
  std::uint16_t linkedBlockSize = 0;
  std::uint8_t separatorLetter = 0;
  std::uint16_t threshold = 0;

  std::vector<std::uint16_t> endingCounts = std::vector<std::uint16_t>(14, 0);
  std::vector<std::uint8_t> tagMaskBytes;  // 368 bytes, long format
  std::uint16_t featureCount = 0;
  std::uint8_t letters[4] = {0, 0, 0, 0};
  // Extra bytes between the ending tables and the tag masks: the misplaced table of a
  // damaged file.
  std::size_t tagMaskGap = 0;

  std::vector<std::uint8_t> Build() const;
};

// Writes the bytes to a fresh file under the test's temporary folder and answers its path.
std::string WriteTestFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

// Nibbles, high first, packed into a block of `size` bytes padded with 0xF.
std::vector<std::uint8_t> PackNibbles(const std::vector<std::uint8_t>& nibbles, std::size_t size);
