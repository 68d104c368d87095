#include "sample_lexicon.h"

SampleWord Word(std::initializer_list<std::uint8_t> letters) {
  SampleWord word(letters);
  word.push_back(0);
  return word;
}

MorFileImage SampleImage() {
  MorFileImage image;
  image.country1 = LxmLetterPair('U', 'S');
  image.country2 = LxmLetterPair('U', 'K');
  image.alphabet = {0x0001, u'\'', u'a', u'b', u'e', u'h', u'o',
                    u's',   u't',  u'u', u'+', u'.', u'!', 0x0117};
  // Lexicon letter codes: the frequent letters take one nibble, t takes the 13 escape, the
  // sharp s the 29 escape and '!' the byte escape.
  image.lexiconCodes = {0, 9, 1, 2, 3, 4, 5, 6, 13, 7, 8, 10, 60, 30};
  image.letterTable.assign(61, 0);
  for (std::size_t i = 0; i < image.alphabet.size(); ++i) {
    image.letterTable[image.lexiconCodes[i]] = static_cast<std::uint8_t>(i);
  }
  image.letterTable[0] = 0;
  image.records = {
      0, 0x3000, 10, 0,       // 0
      1, 0x3000, 11, 0,       // 1: first letter capital
      0, 0x2000, 12, 0x8000,  // 2: first dialect, abbreviation
      3, 0x1000, 13, 0,       // 3: from the file, second dialect
      0, 0x3000, 14, 0,       // 4: from the file
  };
  image.recordsInMemory = 3;
  image.caseMasks = {0x5, 0};  // case code 3: letters 0 and 2

  image.blockSize = 16;
  image.blockKeys = {{kA}, {kH, kO, kU, kS, kE}};
  image.blocks = {
      PackNibbles(
          {
              0x0,                 // not interpreted
              0x1, 0x0, 0x8,       // "a", record 0, no value
              0x1, 0x2, 0x0, 0xB,  // L=1 "b": "ab", record 3, no value
              0x2, 0x0, 0x4, 0x4,  // L=2 no letters: "ab" again, record 4 in two nibbles,
              0xF, 0xF, 0xF, 0xF, 0x0, 0x0, 0x0, 0x5,  // value 0x1FFF + 5
          },
          16),
      PackNibbles(
          {
              0x0, 0x4, 0x5, 0x7, 0x6, 0x3, 0x0,  // "house"
              0x6, 0x0, 0x5,                      // record 5 = R: inline
              0x0, 0x0, 0x0, 0x3,                 // case word 3
              0x3, 0x0, 0x0, 0x0,                 // class word 0x3000
              0x0, 0x0, 0x0, 0x7,                 // feature index 7
              0x0, 0x0, 0x0, 0x0,                 // prefix word 0
              0x2,                                // value 2
              0x5, 0x6, 0x0,                      // L=5 "s": "houses"
              0xF, 0x0, 0x0, 0x1,                 // record 1 in three nibbles, no value
              0x1, 0x7, 0xD, 0x0, 0x0,            // L=1 "ut": "hut"
              0x0, 0x9, 0x4,                      // record 0, value 20 in two nibbles
          },
          24),
  };
  image.blockSize = 24;
  image.blocks[0].resize(24, 0xFF);

  // Exceptions of 2 and 3 letters: "ab", "Be" | "hoe".
  image.exceptionWords = {kA, kB, kB, kE, kH, kO, kE};
  image.exceptionLengthIndex = {0, 0, 0, 4};
  image.exceptionCaseBits = {0x02, 0x00};
  image.exceptionCaseIndex = {0, 0, 0, 1};

  image.linkedBlockSize = 16;
  image.linkedBlocks = {PackNibbles(
      {
          0x0, 0x1, 0x2, 0x8, 0x0, 0x4, 0x7, 0xD, 0x0, 0x0,                 // ab+hut
          0x0, 0x4, 0x5, 0x7, 0x6, 0x3, 0x8, 0x0, 0x1, 0x2, 0x8, 0x1, 0x3,  // house+ab+a·e
          0x0,
      },
      16)};
  image.linkIndex = {0, 2};
  image.separatorLetter = kPlus;
  image.threshold = 100;
  image.letters[0] = kS;
  image.letters[1] = kE;
  image.letters[2] = kT;
  return image;
}
