#include "lexicon.h"

#include <gtest/gtest.h>

#include "lexmod_fixture.h"
#include "sample_lexicon.h"

namespace {

class Lexicon : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(file_.Open(SampleImage().Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
  }

  std::uint16_t Find(const SampleWord& word, LexiconFindMode mode = LexiconFindMode::kReadings) {
    LexiconContext context = file_.lexicon();
    return LexiconFind(context, word.data(), mode);
  }
  const std::vector<LexiconItem>& items() { return file_.state().lexicon.items; }

  // The words the sequential reader hands out from where it stands.
  std::vector<SampleWord> Remaining() {
    std::vector<SampleWord> words;
    LexiconContext context = file_.lexicon();
    std::uint8_t buffer[kMaxWordLetters + 1];
    while (LexiconNextWord(context, buffer) == 1) {
      words.emplace_back(buffer, buffer + std::strlen(reinterpret_cast<char*>(buffer)) + 1);
    }
    return words;
  }

  OpenedFile file_;
};

TEST_F(Lexicon, FindsEveryReadingOfAWord) {
  struct Expected {
    std::uint16_t caseWord, classWord, featureIndex, prefixWord, entryValue;
  };
  struct Row {
    SampleWord word;
    std::vector<Expected> readings;
  };
  const Row rows[] = {
      {Word({kA}), {{0, 0x3000, 10, 0, 0}}},
      // Homographs: record 3 in one nibble, record 4 in two with the escaped value.
      {Word({kA, kB}), {{3, 0x1000, 13, 0, 0}, {0, 0x3000, 14, 0, 0x1FFF + 5}}},
      // The inline record, then a record index in three nibbles, then a two-nibble value.
      {Word({kH, kO, kU, kS, kE}), {{3, 0x3000, 7, 0, 2}}},
      {Word({kH, kO, kU, kS, kE, kS}), {{1, 0x3000, 11, 0, 0}}},
      {Word({kH, kU, kT}), {{0, 0x3000, 10, 0, 20}}},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(Find(row.word), LXM_ST_OK);
    ASSERT_EQ(items().size(), row.readings.size());
    for (std::size_t i = 0; i < row.readings.size(); ++i) {
      const LexiconItem& item = items()[i];
      const Expected& expected = row.readings[i];
      EXPECT_EQ(item.caseWord, expected.caseWord);
      EXPECT_EQ(item.classWord, expected.classWord);
      EXPECT_EQ(item.featureIndex, expected.featureIndex);
      EXPECT_EQ(item.prefixWord, expected.prefixWord);
      EXPECT_EQ(item.entryValue, expected.entryValue);
    }
  }
}

TEST_F(Lexicon, WordsThatAreNotThereAreNotFound) {
  for (const SampleWord& word :
       {Word({kApostrophe}), Word({kB}), Word({kH, kO, kU}), Word({kH, kO, kU, kS, kE, kS, kA}),
        Word({kU, kU}), Word({kA, kA})}) {
    EXPECT_EQ(Find(word), LXM_ST_BAD_WORD);
    EXPECT_TRUE(items().empty());
  }
}

TEST_F(Lexicon, PositionsTheReaderForAnEnumeration) {
  const SampleWord a = Word({kA}), ab = Word({kA, kB}), house = Word({kH, kO, kU, kS, kE}),
                   houses = Word({kH, kO, kU, kS, kE, kS}), hut = Word({kH, kU, kT});
  // A match is handed out first, then every word behind it, across the blocks.
  EXPECT_EQ(Find(ab, LexiconFindMode::kPosition), LXM_ST_OK);
  EXPECT_EQ(Remaining(), (std::vector<SampleWord>{ab, ab, house, houses, hut}));
  // Before the first key: not found, and the reader stands at the lexicon's first entry.
  EXPECT_EQ(Find(Word({kApostrophe}), LexiconFindMode::kPosition), LXM_ST_BAD_WORD);
  EXPECT_EQ(Remaining(), (std::vector<SampleWord>{a, ab, ab, house, houses, hut}));
  // Not found: the reader stands at the first entry behind the word.
  EXPECT_EQ(Find(Word({kB}), LexiconFindMode::kPosition), LXM_ST_BAD_WORD);
  EXPECT_EQ(Remaining(), (std::vector<SampleWord>{house, houses, hut}));
  EXPECT_EQ(Find(Word({kH, kO, kU}), LexiconFindMode::kPosition), LXM_ST_BAD_WORD);
  EXPECT_EQ(Remaining(), (std::vector<SampleWord>{house, houses, hut}));
}

// The forms the sample does not use: a record index in two nibbles behind 110, a value of
// nine bits behind 110x.
TEST(LexiconCodes, ReadsTheEightBitIndexAndTheNineBitValue) {
  MorFileImage image = SampleImage();
  image.blocks = {PackNibbles({0x0, 0x1, 0x0, 0x6, 0x0, 0x4, 0xD, 0x2, 0x3}, image.blockSize)};
  image.blockKeys = {{kA}};
  OpenedFile file;
  ASSERT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
  LexiconContext context = file.lexicon();
  ASSERT_EQ(LexiconFind(context, Word({kA}).data(), LexiconFindMode::kReadings), LXM_ST_OK);
  ASSERT_EQ(file.state().lexicon.items.size(), 1u);
  EXPECT_EQ(file.state().lexicon.items[0].featureIndex, 14);  // record 4
  EXPECT_EQ(file.state().lexicon.items[0].entryValue, 0x123);
}

// While a suggestion search runs, a word that differs from the word being corrected in its
// second letter and in its last is passed over; a one-letter word has no second letter.
TEST_F(Lexicon, TheSuggestionFilterPassesOverWordsUnlikeTheTarget) {
  const SampleWord hose = Word({kH, kO, kS, kE}), house = Word({kH, kO, kU, kS, kE}),
                   houses = Word({kH, kO, kU, kS, kE, kS}), hoe = Word({kH, kO, kE});
  ASSERT_EQ(Find(Word({kApostrophe}), LexiconFindMode::kPosition), LXM_ST_BAD_WORD);
  file_.state().lexicon.filterWord = hose.data();
  EXPECT_EQ(Remaining(), (std::vector<SampleWord>{house, houses}));
  // A word of three letters filters nothing.
  ASSERT_EQ(Find(Word({kApostrophe}), LexiconFindMode::kPosition), LXM_ST_BAD_WORD);
  file_.state().lexicon.filterWord = hoe.data();
  EXPECT_EQ(Remaining().size(), 6u);
  file_.state().lexicon.filterWord = nullptr;
}

// A block is read from the file once: going back and forth between the blocks answers as the
// first lookups did, with no file left to read (for words whose records are in memory).
TEST_F(Lexicon, SearchesBlocksItHasReadWithoutTheFile) {
  const SampleWord a = Word({kA}), house = Word({kH, kO, kU, kS, kE}), hut = Word({kH, kU, kT});
  ASSERT_EQ(Find(house), LXM_ST_OK);
  ASSERT_EQ(Find(a), LXM_ST_OK);
  LexiconContext context = file_.lexicon();
  context.file = nullptr;
  for (const SampleWord* word : {&hut, &a, &house}) {
    ASSERT_EQ(LexiconFind(context, word->data(), LexiconFindMode::kReadings), LXM_ST_OK);
    EXPECT_EQ(items().size(), 1u);
  }
  EXPECT_EQ(items()[0].featureIndex, 7);
  EXPECT_EQ(items()[0].entryValue, 2);
}

TEST_F(Lexicon, RecordIndicesBeyondTheFileAreReadErrors) {
  LexiconContext context = file_.lexicon();
  LexiconItem item;
  EXPECT_EQ(LexiconRecordOf(context, 4, nullptr, item), 1);
  EXPECT_EQ(item.featureIndex, 14);
  EXPECT_EQ(LexiconRecordOf(context, kSampleRecordCount, nullptr, item), LXM_ST_READ_ERROR);
  EXPECT_EQ(LexiconRecordOf(context, 4095, nullptr, item), LXM_ST_READ_ERROR);
}

TEST_F(Lexicon, LooksUpExceptionsWithinTheirLengthBucket) {
  const MorTables& tables = file_.state().tables;
  CaseMasks masks;
  EXPECT_EQ(ExceptionLookup(tables, Word({kA, kB}).data(), kCapitalsNone, masks), 1);
  EXPECT_EQ(masks, (CaseMasks{0, 0}));
  EXPECT_EQ(ExceptionLookup(tables, Word({kB, kE}).data(), kCapitalsNone, masks), 2);
  EXPECT_EQ(masks, (CaseMasks{1, 0}));
  EXPECT_EQ(ExceptionLookup(tables, Word({kB, kE}).data(), kCapitalFirst, masks), 1);
  EXPECT_EQ(ExceptionLookup(tables, Word({kH, kO, kE}).data(), kCapitalsNone, masks), 1);
  EXPECT_EQ(ExceptionLookup(tables, Word({kA, kB, kE}).data(), kCapitalsNone, masks), 0);
  EXPECT_EQ(ExceptionLookup(tables, Word({kA}).data(), kCapitalsNone, masks), 0);
  // Four letters: no bucket.
  EXPECT_EQ(ExceptionLookup(tables, Word({kH, kO, kE, kS}).data(), kCapitalsNone, masks), 0);
}

TEST_F(Lexicon, ReadsLinkedEntriesWithoutTheirHeadWord) {
  LexiconContext context = file_.lexicon();
  const LexiconState& state = file_.state().lexicon;
  auto word = [&] {
    return SampleWord(
        state.linkedWord,
        state.linkedWord + std::strlen(reinterpret_cast<const char*>(state.linkedWord)) + 1);
  };
  ASSERT_EQ(LinkedEntryNext(context, 2, false), 1);
  EXPECT_EQ(word(), Word({kA, kB}));
  ASSERT_EQ(LinkedEntryNext(context, 2, true), 1);
  EXPECT_EQ(word(), Word({kA, kE}));
  EXPECT_EQ(LinkedEntryNext(context, 2, true), 0);

  ASSERT_EQ(LinkedEntryNext(context, 1, false), 1);
  EXPECT_EQ(word(), Word({kH, kU, kT}));
  EXPECT_EQ(LinkedEntryNext(context, 1, true), 0);
  EXPECT_EQ(LinkedEntryNext(context, 0, false), 0);
  EXPECT_EQ(LinkedEntryNext(context, 9, false), 0);
}

TEST_F(Lexicon, CaseMasksComeFromTheCaseCode) {
  LexiconContext context = file_.lexicon();
  const CaseMasks& masks = file_.state().lexicon.caseMasks;
  ASSERT_EQ(CaseMasksOf(context, 0), LXM_ST_OK);
  EXPECT_EQ(masks, (CaseMasks{0, 0}));
  ASSERT_EQ(CaseMasksOf(context, 0x8001), LXM_ST_OK);  // the flag bits are not the code
  EXPECT_EQ(masks, (CaseMasks{1, 0}));
  ASSERT_EQ(CaseMasksOf(context, 2), LXM_ST_OK);
  EXPECT_EQ(masks, (CaseMasks{0xFFFFFFFF, 0xFFFFFFFF}));
  ASSERT_EQ(CaseMasksOf(context, 3), LXM_ST_OK);
  EXPECT_EQ(masks, (CaseMasks{5, 0}));
  EXPECT_EQ(CaseMasksOf(context, 0x3FFF), LXM_ST_READ_ERROR);  // past the end of the file
}

// Runs every reader over a damaged file: each must end, whatever it answers.
void ExerciseReaders(OpenedFile& file) {
  LexiconContext context = file.lexicon();
  for (const SampleWord& word : {Word({kA, kB}), Word({kH, kU, kT}), Word({kB})}) {
    LexiconFind(context, word.data(), LexiconFindMode::kReadings);
    LexiconFind(context, word.data(), LexiconFindMode::kPosition);
    std::uint8_t buffer[kMaxWordLetters + 1];
    for (int i = 0; i < 100 && LexiconNextWord(context, buffer) == 1; ++i) {
    }
    CaseMasks masks;
    ExceptionLookup(file.state().tables, word.data(), kCapitalsNone, masks);
  }
  CaseMasksOf(context, 3);
  for (std::uint32_t link : {1u, 2u}) {
    for (int i = 0; i < 100 && LinkedEntryNext(context, link, i > 0) == 1; ++i) {
    }
  }
}

// Every byte of the lexicon's blocks changed, one at a time: searches answer a status and
// end.
TEST(LexiconDamage, MutatedBlocksNeverCrashOrHang) {
  const MorFileImage sample = SampleImage();
  for (std::size_t block = 0; block < sample.blocks.size(); ++block) {
    for (std::size_t byte = 0; byte < sample.blockSize; ++byte) {
      for (std::uint8_t value : {0x00, 0x5A, 0xF0, 0x0F, 0xFF}) {
        MorFileImage image = sample;
        image.blocks[block][byte] = value;
        image.linkedBlocks[0][byte % image.linkedBlockSize] = value;
        OpenedFile file;
        ASSERT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
        ExerciseReaders(file);
      }
    }
  }
}

// A shared count of 15 stands for 15 or more: the entry stores its letters from 15 on.
TEST(LexiconLongPrefix, ComparesFromLetterFifteenAfterALongerMatch) {
  MorFileImage image = SampleImage();
  std::vector<std::uint8_t> nibbles = {0x0};
  for (int i = 0; i < 17; ++i) nibbles.push_back(0x1);                         // a x 17
  for (std::uint8_t n : {0x2, 0x0, 0x8}) nibbles.push_back(n);                 // b: record 0
  for (std::uint8_t n : {0xF, 0x1, 0x1, 0x3, 0x0, 0x9}) nibbles.push_back(n);  // 15: aae, record 1
  image.blockSize = 32;
  image.blocks = {PackNibbles(nibbles, 32)};
  image.blockKeys = {std::vector<std::uint8_t>(17, kA)};
  image.blockKeys[0].push_back(kB);
  OpenedFile file;
  ASSERT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
  LexiconContext context = file.lexicon();
  auto word = [](std::uint8_t last) {
    SampleWord letters(17, kA);
    letters.push_back(last);
    letters.push_back(0);
    return letters;
  };
  ASSERT_EQ(LexiconFind(context, word(kB).data(), LexiconFindMode::kReadings), LXM_ST_OK);
  EXPECT_EQ(file.state().lexicon.items[0].featureIndex, 10);
  ASSERT_EQ(LexiconFind(context, word(kE).data(), LexiconFindMode::kReadings), LXM_ST_OK);
  EXPECT_EQ(file.state().lexicon.items[0].featureIndex, 11);
  EXPECT_EQ(LexiconFind(context, word(kH).data(), LexiconFindMode::kReadings), LXM_ST_BAD_WORD);
  // A word greater than every key is searched in the last block.
  EXPECT_EQ(LexiconFind(context, Word({kU}).data(), LexiconFindMode::kReadings), LXM_ST_BAD_WORD);
}

// The item list grows one item at a time, 12 bytes for each, so the largest the portable layer
// gives holds 5461 readings of one word; the next one answers LXM_ST_NO_MEMORY.
TEST(LexiconItems, AWordHasAtMost5461Readings) {
  constexpr std::size_t kMostItems = 5461;
  for (const std::size_t homographs : {kMostItems, kMostItems + 1}) {
    MorFileImage image = SampleImage();
    std::vector<std::uint8_t> nibbles = {0x0, 0x1, 0x0, 0x8};  // "a", record 0, no value
    for (std::size_t i = 1; i < homographs; ++i) {
      for (std::uint8_t n : {0x1, 0x0, 0x8}) nibbles.push_back(n);  // L=1, "a" again
    }
    image.blockSize = static_cast<std::uint16_t>(nibbles.size() / 2 + 2);
    image.blocks = {PackNibbles(nibbles, image.blockSize)};
    image.blockKeys = {{kA}};
    OpenedFile file;
    ASSERT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
    LexiconContext context = file.lexicon();
    const std::uint16_t status =
        LexiconFind(context, Word({kA}).data(), LexiconFindMode::kReadings);
    if (homographs == kMostItems) {
      EXPECT_EQ(status, LXM_ST_OK);
      EXPECT_EQ(file.state().lexicon.items.size(), kMostItems);
    } else {
      EXPECT_EQ(status, LXM_ST_NO_MEMORY);
    }
  }
}

// Every byte of a whole file changed, one at a time: opening answers a status, and whatever
// opens can be searched without a crash or a hang.
TEST(LexiconDamage, MutatedFilesGiveAStatus) {
  const std::vector<std::uint8_t> good = SampleImage().Build();
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (std::uint8_t value :
         {std::uint8_t{0x00}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(good[at] ^ 0x55)}) {
      std::vector<std::uint8_t> bytes = good;
      bytes[at] = value;
      OpenedFile file;
      if (file.Open(bytes, LxmLetterPair('E', 'N')) == LXM_ST_OK) ExerciseReaders(file);
    }
  }
}

}  // namespace
