/*
 * Checks what opening a file accepts and what it leaves in the tables for the readers. Each test
 * starts from the sample image, changes a few fields, builds the bytes and opens them through
 * OpenedFile. It then looks at the returned status, the capabilities or the loaded tables. Images
 * whose counts or indices contradict each other must be refused at opening, before a reader can
 * follow them.
 */
#include <gtest/gtest.h>

#include "lexmod_fixture.h"
#include "sample_lexicon.h"

namespace {

// The first two rows each spoil one letter and still open; only the row with both spoiled is
// refused.
TEST(MorLoader, EitherKindLetterSuffices) {
  struct Row {
    std::uint8_t kind1, kind2;
    std::uint16_t status;
  };
  for (const Row& row :
       {Row{'M', 'X', LXM_ST_OK}, Row{'X', 'S', LXM_ST_OK}, Row{'X', 'X', LXM_ST_BAD_KIND}}) {
    MorFileImage image = SampleImage();
    image.kind1 = row.kind1;
    image.kind2 = row.kind2;
    OpenedFile file;
    EXPECT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N')), row.status);
  }
}

// 0x1000 and 0x2000 are one dialect each and 0x3000 is both. OZ and FR end up with both, the same
// as opening without a country.
TEST(MorLoader, SelectsTheDialect) {
  struct Row {
    char first, second;
    std::uint16_t mask;
  };
  const Row rows[] = {{'O', 'Z', 0x3000}, {'C', 'E', 0x1000}, {'N', 'L', 0x2000},
                      {'U', 'S', 0x2000}, {'U', 'K', 0x1000}, {'F', 'R', 0x3000}};
  const std::vector<std::uint8_t> bytes = SampleImage().Build();
  for (const Row& row : rows) {
    OpenedFile file;
    ASSERT_EQ(file.Open(bytes, LxmLetterPair('E', 'N'), LxmLetterPair(row.first, row.second)),
              LXM_ST_OK);
    EXPECT_EQ(file.state().tables.dialectMask, row.mask) << row.first << row.second;
  }
  OpenedFile both;
  ASSERT_EQ(both.Open(bytes, LxmLetterPair('E', 'N')), LXM_ST_OK);
  EXPECT_EQ(both.state().tables.dialectMask, 0x3000);
}

// All rows share 0x100 and 0x80. The 0x32007F group comes with EN in the short format, or with PO
// in the format that grants it; the plain long format gives PO 0x200 instead.
TEST(MorLoader, CapabilitiesFollowTheLanguageAndTheFormat) {
  struct Row {
    std::uint8_t format;
    char first, second;
    std::uint16_t derivationCount;
    std::uint32_t flags;
  };
  const Row rows[] = {
      {mor::kShortFormat, 'E', 'N', 0, 0x100 | 0x80 | 0x32007F},
      {mor::kShortFormat, 'P', 'O', 0, 0x100 | 0x80},
      {mor::kLongFormatAllCapabilities, 'P', 'O', 0, 0x100 | 0x80 | 0x32007F},
      {mor::kLongFormat, 'P', 'O', 2, 0x100 | 0x80 | 0x200},
  };
  for (const Row& row : rows) {
    MorFileImage image = SampleImage();
    image.format = row.format;
    image.endingCounts[mor::ending::kDerivationB] = row.derivationCount;
    image.endingCounts[mor::ending::kEndingStrings] = 4;
    OpenedFile file;
    ASSERT_EQ(file.Open(image.Build(), LxmLetterPair(row.first, row.second)), LXM_ST_OK);
    // The format is a byte and would print as a character, so it is widened to show as a number.
    EXPECT_EQ(file.capabilities(), row.flags) << int{row.format} << row.first << row.second;
  }
}

TEST(MorLoader, TagMasksLieDirectlyBeforeTheFeatureTable) {
  MorFileImage image = SampleImage();
  image.format = mor::kLongFormat;
  image.endingCounts[mor::ending::kEndingStrings] = 4;
  image.featureCount = 1;
  image.tagMaskBytes.assign(mor::tag_mask::kTableSize, 0);
  // Records are 16 bytes long and stored in the order 1, 0, 2, so bytes 0, 16 and 32 are the first
  // bytes of three different masks. The distinct values reveal any mix-up of that order.
  image.tagMaskBytes[0] = 0x11;   // first record: mask 1
  image.tagMaskBytes[16] = 0x22;  // second record: mask 0
  image.tagMaskBytes[32] = 0x33;  // third record: mask 2
  {
    OpenedFile file;
    ASSERT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
    const auto& masks = file.state().tables.tagMasks;
    EXPECT_EQ(masks[1].words[0], 0x11u);
    EXPECT_EQ(masks[0].words[0], 0x22u);
    EXPECT_EQ(masks[2].words[0], 0x33u);
    // One feature record takes 16 bytes, so this size shows that no mask bytes were counted into
    // the table.
    EXPECT_EQ(file.state().tables.featureTable.size(), 16u);
  }
  // A gap of one byte: the masks would start one byte late.
  image.tagMaskGap = 1;
  OpenedFile misplaced;
  EXPECT_EQ(misplaced.Open(image.Build(), LxmLetterPair('E', 'N')), LXM_ST_READ_ERROR);
}

TEST(MorLoader, ShortFormatHasNoTagMasks) {
  OpenedFile file;
  ASSERT_EQ(file.Open(SampleImage().Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
  for (const LxmTagSet& mask : file.state().tables.tagMasks) {
    // The four words combined are zero only if each of them is.
    EXPECT_EQ(mask.words[0] | mask.words[1] | mask.words[2] | mask.words[3], 0u);
  }
  EXPECT_EQ(file.capabilities() & 0x200u, 0u);
}

TEST(MorLoader, BuildsTheCharacterMapsAndLanguageLetters) {
  OpenedFile file;
  ASSERT_EQ(file.Open(SampleImage().Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
  const MorTables& tables = file.state().tables;
  EXPECT_EQ(tables.internalCodeMap['a'], kA);
  // 0xFF marks a character the alphabet does not have; the missing vowel below is marked the same
  // way.
  EXPECT_EQ(tables.internalCodeMap['z'], 0xFF);
  EXPECT_EQ(tables.letters.plus, kPlus);
  EXPECT_EQ(tables.letters.period, kPeriod);
  EXPECT_EQ(tables.letters.consonants[14], kSharpS);  // another set: found by search
  EXPECT_EQ(tables.letters.vowels[4], kU);
  EXPECT_EQ(tables.letters.vowels[2], 0xFF);  // no i in the sample
  EXPECT_EQ(tables.letters.f1, kS);

  // A letter that the alphabet names twice maps to its later entry.
  MorFileImage twice = SampleImage();
  // The alphabet and the lexicon codes run in parallel, so both must grow by one. The second "a"
  // becomes the last entry, and the map must give its index, the new size less one.
  twice.alphabet.push_back(u'a');
  twice.lexiconCodes.push_back(0);
  OpenedFile again;
  ASSERT_EQ(again.Open(twice.Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
  EXPECT_EQ(again.state().tables.internalCodeMap['a'], twice.alphabet.size() - 1);
}

// Indices and sizes that contradict each other are refused, not followed.
TEST(MorLoader, RefusesInconsistentTables) {
  {
    // Each block spoils one thing in a fresh sample, so the refusal can come from nothing else.
    MorFileImage image = SampleImage();
    image.recordsInMemory = 6;  // more than R
    OpenedFile file;
    EXPECT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N')), LXM_ST_READ_ERROR);
  }
  {
    MorFileImage image = SampleImage();
    // The index is past the end of the sample's alphabet, so following it would read outside the
    // table.
    image.letterTable[3] = 40;  // no such letter
    OpenedFile file;
    EXPECT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N')), LXM_ST_READ_ERROR);
  }
  {
    MorFileImage image = SampleImage();
    // Neighbouring values bound the words of one length, so they may not fall: going from 9 to 4
    // would give a range that ends before it starts.
    image.exceptionLengthIndex = {0, 0, 9, 4};  // beyond the words, and falling
    OpenedFile file;
    EXPECT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N')), LXM_ST_READ_ERROR);
  }
}

}  // namespace
