/*
 * Checks the lexicon file builder against bytes. Source text goes through ParseSource and
 * WriteMorFile, and the tests then follow offsets in the result: a fixed field leads to a block,
 * and that block leads to its tables. Small sources are compared with bytes worked out by hand,
 * larger ones are read back by BlockWalker or checked for the order of their tables. Bad sources
 * have to throw an error that names the line. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "data/mor_format.h"
#include "lexicon_packer.h"
#include "mor_source.h"
#include "mor_writer.h"

namespace morphc {
namespace {

// The name given here becomes the start of every parse message, so the texts expected in the error
// test depend on it.
Bytes Build(const std::string& text) {
  return WriteMorFile(ParseSource(text, "t.morsrc"));
}

// Offsets count from the start of the file, as the ones stored in the file do, so a loaded value
// can be passed back as the next position. The caller must keep the whole field inside the file.
std::uint32_t At32(const Bytes& file, std::size_t at) {
  return mor::Load32(&file[at]);
}
std::uint16_t At16(const Bytes& file, std::size_t at) {
  return mor::Load16(&file[at]);
}

// Takes the half-open range from at to at + size, which must lie within the file. A size of 0
// gives an empty result, which is how an empty table compares equal to Bytes{}.
Bytes Slice(const Bytes& file, std::size_t at, std::size_t size) {
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(at),
               file.begin() + static_cast<std::ptrdiff_t>(at + size));
}

// Field constants are relative to their own block; this and Directory turn them into file offsets.
// A table therefore takes two steps: load the offset from the field, then read at that offset.
std::size_t Language(std::size_t field) {
  return mor::language::kOffset + field;
}
std::size_t Directory(std::size_t field) {
  return mor::directory::kOffset + field;
}

// Worked out by hand from the nibble coding, so that the builder and the reader cannot share a
// misreading: a block of 20 bytes holding a, ab (value 9), ab (another record) and B (its
// record inline, first letter capital).
TEST(MorphcLexicon, TinyBlockMatchesHandEncoding) {
  // The entries are given out of order on purpose: the builder has to sort them to a, ab, ab, B,
  // with the two equal words staying in source order, value=9 before paradigm=5.
  Bytes file = Build(R"(format short
block-size 20
topic-value 0x1234
[alphabet]
a 0x0061
b 0x0062
[lexicon]
ab value=9
a
ab paradigm=5
B inline
)");
  EXPECT_EQ(Slice(file, mor::header::kTopicValueOffset, 2), (Bytes{0x34, 0x12}));
  std::uint32_t lexicon = At32(file, Language(mor::language::kLexiconBlockOffset));
  EXPECT_EQ(At16(file, lexicon + mor::lexicon::kBlockCountOffset), 1);
  EXPECT_EQ(At16(file, lexicon + mor::lexicon::kBlockSizeOffset), 20);
  // 0 | 1 0 8 | 1 2 0 0 8 9 | 2 0 9 | 0 2 0 A 0001 3000 0000 0000 | F...
  Bytes block{0x01, 0x08, 0x12, 0x00, 0x89, 0x20, 0x90, 0x20, 0xA0, 0x00,
              0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0xFF, 0xFF, 0xFF};
  // In 1 2 0 0 8 9, one letter is shared with "a", letter 2 is added, 0 ends the word, flag 0
  // means record 0 with a value, and 8 9 is (8 & 3) * 16 + 9 = 9. In 2 0 9, both letters are
  // shared and flag 9 means record 1 without a value.
  EXPECT_EQ(Slice(file, At32(file, Language(mor::language::kFirstLexiconBlockOffset)), 20), block);

  // Record 0 is the one used twice; B's record is inline, so R is 2.
  EXPECT_EQ(At16(file, Directory(mor::directory::kRecordCountOffset)), 2);
  EXPECT_EQ(At16(file, Directory(mor::directory::kRecordsInMemoryOffset)), 2);
  // Eight bytes a record, low byte first: the word 0x3000 is stored as 00 30 here, while the
  // inline record in the block writes it high nibble first as 3 0 0 0. The paradigm 5 shows up in
  // the second record as 0x3005.
  Bytes records{0, 0, 0x00, 0x30, 0, 0, 0, 0, 0, 0, 0x05, 0x30, 0, 0, 0, 0};
  EXPECT_EQ(Slice(file, At32(file, Directory(mor::directory::kRecordTableOffset)), 16), records);

  // Each letter takes four bytes, with its own code in the last one. Code 0 is an empty entry
  // because 0 ends a word in the blocks, so real letters start at 1 and two letters give a count
  // of 3.
  Bytes alphabet{0, 0, 0, 0, 0x61, 0, 0, 1, 0x62, 0, 0, 2};
  EXPECT_EQ(At16(file, Directory(mor::directory::kAlphabetSizeOffset)), 12);
  EXPECT_EQ(Slice(file, At32(file, Directory(mor::directory::kAlphabetOffset)), 12), alphabet);
  EXPECT_EQ(At16(file, Directory(mor::directory::kLetterCountOffset)), 3);
  EXPECT_EQ(Slice(file, At32(file, Directory(mor::directory::kLetterTableOffset)), 3),
            (Bytes{0, 1, 2}));
  // The index has one more offset than there are blocks, so a key's length is the next offset
  // minus its own: 1 - 0 = 1 letter for the single block.
  EXPECT_EQ(Slice(file, At32(file, lexicon + mor::lexicon::kBlockIndexOffset), 4),
            (Bytes{0, 0, 1, 0}));
  EXPECT_EQ(Slice(file, At32(file, lexicon + mor::lexicon::kBlockKeysOffset), 1), Bytes{1});
}

// One code and the nibbles it must produce, in reading order. The field what is printed on failure
// to tell the cases apart.
struct NibbleCase {
  const char* what;
  std::function<void(NibbleWriter&)> write;
  std::vector<unsigned> nibbles;
};

TEST(MorphcLexicon, NibbleCodes) {
  // The cases sit at the edges where a code grows by a nibble. Letter 12 is the last to fit in
  // one, 13 to 28 take 13 plus a nibble, 29 to 44 take 14 plus a nibble, and above that two
  // nibbles follow 15: 254 = 45 + 0xD1. Value 0x1FFF is kept as an escape, so 0x1FFE is the
  // largest value that needs no extra 16 bits.
  const NibbleCase cases[] = {
      {"letter 12", [](NibbleWriter& w) { w.PutLetter(12); }, {12}},
      {"letter 13", [](NibbleWriter& w) { w.PutLetter(13); }, {13, 0}},
      {"letter 44", [](NibbleWriter& w) { w.PutLetter(44); }, {14, 15}},
      {"letter 254", [](NibbleWriter& w) { w.PutLetter(254); }, {15, 0xD, 0x1}},
      {"index 3, no value", [](NibbleWriter& w) { w.PutIndexAndFlag(3, false); }, {0xB}},
      {"index 31", [](NibbleWriter& w) { w.PutIndexAndFlag(31, true); }, {0x5, 0xF}},
      {"index 255", [](NibbleWriter& w) { w.PutIndexAndFlag(255, true); }, {0x6, 0xF, 0xF}},
      {"index 4095", [](NibbleWriter& w) { w.PutIndexAndFlag(4095, false); }, {0xF, 0xF, 0xF, 0xF}},
      {"value 7", [](NibbleWriter& w) { w.PutValue(7); }, {0x7}},
      {"value 63", [](NibbleWriter& w) { w.PutValue(63); }, {0xB, 0xF}},
      {"value 511", [](NibbleWriter& w) { w.PutValue(511); }, {0xD, 0xF, 0xF}},
      {"value 0x1FFE", [](NibbleWriter& w) { w.PutValue(0x1FFE); }, {0xF, 0xF, 0xF, 0xE}},
      {"value 0x1FFF + 5",
       [](NibbleWriter& w) { w.PutValue(0x1FFF + 5); },
       {0xF, 0xF, 0xF, 0xF, 0, 0, 0, 5}},
  };
  for (const NibbleCase& c : cases) {
    NibbleWriter writer;
    c.write(writer);
    // Rounds up to whole bytes: 3 nibbles need 2 bytes. The loop below compares just the expected
    // nibbles, so the filler in the last half byte does not matter.
    Bytes packed = writer.Packed((c.nibbles.size() + 1) / 2);
    std::vector<unsigned> got;
    for (std::size_t i = 0; i < c.nibbles.size(); ++i) {
      got.push_back(i % 2 == 0 ? packed[i / 2] >> 4 : packed[i / 2] & 0xF);
    }
    EXPECT_EQ(got, c.nibbles) << c.what;
  }
}

// An independent walk over the lexicon blocks, for checks over many blocks.
struct DecodedEntry {
  // The letters are internal codes from the letter table, not the codes used in the nibbles.
  Word word;
  unsigned index = 0;
  unsigned value = 0;
};

class BlockWalker {
 public:
  // Keeps references to the block and the letter table, so both must outlive the walker; a
  // temporary passed here would be gone before the first call of Next.
  BlockWalker(const Bytes& block, const Bytes& letter_table, unsigned record_count)
      : block_(block), letters_(letter_table), record_count_(record_count) {}

  // Decodes one entry and returns false at the end of the block, before anything is written to
  // entry. Call it in sequence, because each word is built on the one before it.
  bool Next(DecodedEntry& entry) {
    // A block's first entry has no shared count, since it must be readable without the block
    // before it. Position 1 can stand for that state because position_ grows with every nibble
    // read.
    if (position_ == 1) {
      previous_.clear();
    } else {
      if (position_ >= 2 * block_.size()) return false;
      unsigned shared = Nibble();
      // Padding can be read as a shared count here, so the count is cut to the previous word's
      // length instead of growing the word.
      previous_.resize(std::min<std::size_t>(shared, previous_.size()));
    }
    Word word = previous_;
    for (;;) {
      if (position_ >= 2 * block_.size()) return false;
      unsigned code = Letter();
      if (code == 0) break;
      // Has to come before the table lookup: a run of F padding reads as 45 + 0xFF = 300, which is
      // an end mark and no index into letters_.
      if (code >= mor::nibble::kEndOfBlockCode) return false;
      word.push_back(letters_[code]);
    }
    unsigned flag = Nibble();
    // The low three bits choose the index form, the top bit says that no value follows. Below 4
    // the bits are the index; 4 and 5 add one nibble (5, F gives 16 + 15 = 31); 6 takes two
    // nibbles and 7 takes three.
    unsigned bits = flag & 7;
    entry.index = bits < 4    ? bits
                  : bits < 6  ? (bits & 1) * 16 + Nibble()
                  : bits == 6 ? Nibbles(2)
                              : Nibbles(3);
    // An index equal to the record count means that the record stands inline, eight bytes in 16
    // nibbles. They are read just to move past them; the value that Nibbles returns cannot hold
    // them all and is dropped.
    if (entry.index == record_count_) Nibbles(16);
    entry.value = 0;
    if ((flag & 8) == 0) {
      unsigned first = Nibble();
      if (first < 8) {
        entry.value = first;
      } else if (first < 12) {
        // The first nibble gives both the form and the top bits: 8 to 11 carry two bits, then 12
        // and 13 one bit before two nibbles, then 14 and 15 one bit before three. So B, F is 3 *
        // 16 + 15 = 63.
        entry.value = ((first & 3) << 4) | Nibble();
      } else if (first < 14) {
        entry.value = ((first & 1) << 8) | Nibbles(2);
      } else {
        entry.value = ((first & 1) << 12) | Nibbles(3);
        // 0x1FFF is an escape, and the next 16 bits are added to it: F F F F 0 0 0 5 gives 0x1FFF
        // + 5.
        if (entry.value == 0x1FFF) entry.value += Nibbles(4);
      }
    }
    entry.word = word;
    previous_ = word;
    return true;
  }

 private:
  unsigned Nibble() {
    // The position moves on even past the end, where padding is returned. Next relies on that to
    // stop at a cut-off code without reading outside the block.
    std::size_t p = position_++;
    if (p >= 2 * block_.size()) return mor::nibble::kPadding;
    return p % 2 == 0 ? block_[p / 2] >> 4 : block_[p / 2] & 0xF;
  }
  unsigned Nibbles(int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i) value = (value << 4) | Nibble();
    return value;
  }
  unsigned Letter() {
    unsigned n = Nibble();
    if (n <= 12) return n;
    if (n == 13) return 13 + Nibble();
    if (n == 14) return 29 + Nibble();
    // The ranges follow on without overlap: 13 + 15 = 28, 29 + 15 = 44, then 45 and up.
    return 45 + Nibbles(2);
  }

  const Bytes& block_;
  const Bytes& letters_;
  unsigned record_count_;
  // Starts at 1 because the first nibble of a block is a fixed 0 that belongs to no entry.
  std::size_t position_ = 1;
  Word previous_;
};

// Lists the letters in order, which gives a to z the internal codes 1 to 26. The readback test
// turns codes into characters on that basis.
std::string LetterSource() {
  std::string text = "[alphabet]\n";
  for (char c = 'a'; c <= 'z'; ++c) {
    char line[16];
    std::snprintf(line, sizeof line, "%c 0x%04X\n", c, static_cast<unsigned>(c));
    text += line;
  }
  return text;
}

// Many words over many small blocks: every word comes back in order, homographs are never
// split and the keys are the first words.
TEST(MorphcLexicon, ManyBlocksReadBackInOrder) {
  // A fixed seed keeps the generated words the same from run to run.
  std::mt19937 random(7);
  std::set<std::string> distinct;
  while (distinct.size() < 3000) {
    std::string word;
    int length = 1 + static_cast<int>(random() % 20);
    // The first two letters come from a, b and c alone, so that many neighbours share a beginning
    // and the shared counts get used.
    for (int j = 0; j < length; ++j) word += static_cast<char>('a' + random() % (j < 2 ? 3 : 26));
    distinct.insert(word);
  }
  std::vector<std::string> words;
  for (const std::string& word : distinct) {
    words.push_back(word);
    // The copy counts towards the size as well, so the next one comes when the list reaches 100,
    // not after fifty more new words.
    if (words.size() % 50 == 0) words.push_back(word);  // a homograph
  }
  std::shuffle(words.begin(), words.end(), random);
  std::string text = "format short\nblock-size 64\n" + LetterSource() + "[lexicon]\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Values run up to 8999 and so pass 0x1FFF = 8191: entry 222 gets 8214, written as the escape
    // plus 23. The 300 prefixes aim at record indices above 255, which need the longest index
    // form.
    text += words[i] + " value=" + std::to_string(i * 37 % 9000) +
            " prefix=" + std::to_string(i % 300) + "\n";
  }
  Bytes file = Build(text);
  std::sort(words.begin(), words.end());

  std::uint32_t lexicon = At32(file, Language(mor::language::kLexiconBlockOffset));
  std::uint16_t blocks = At16(file, lexicon + mor::lexicon::kBlockCountOffset);
  // Stops the test here if the words fill too few blocks, since the checks below are about block
  // borders.
  ASSERT_GT(blocks, 100);
  Bytes letter_table = Slice(file, At32(file, Directory(mor::directory::kLetterTableOffset)),
                             At16(file, Directory(mor::directory::kLetterCountOffset)));
  unsigned records = At16(file, Directory(mor::directory::kRecordCountOffset));
  std::uint32_t first = At32(file, Language(mor::language::kFirstLexiconBlockOffset));
  std::uint32_t index = At32(file, lexicon + mor::lexicon::kBlockIndexOffset);
  std::uint32_t keys = At32(file, lexicon + mor::lexicon::kBlockKeysOffset);
  std::vector<std::string> decoded;
  std::string last_of_previous_block;
  for (std::uint16_t b = 0; b < blocks; ++b) {
    Bytes block = Slice(file, first + 64u * b, 64);
    BlockWalker walker(block, letter_table, records);
    DecodedEntry entry;
    bool first_entry = true;
    while (walker.Next(entry)) {
      std::string word;
      for (std::uint8_t code : entry.word) word += static_cast<char>('a' + code - 1);
      if (first_entry) {
        // Offsets b and b + 1 enclose the key of block b; the last block works too because of the
        // extra offset at the end of the index.
        Bytes key = Slice(file, keys + At16(file, index + 2u * b),
                          At16(file, index + 2u * b + 2) - At16(file, index + 2u * b));
        EXPECT_EQ(key, entry.word) << "block " << b;
        // At the first entry this still holds the last word of the block before; it is updated
        // further down. For block 0 it is empty, which no word equals.
        EXPECT_NE(word, last_of_previous_block) << "a homograph run split at block " << b;
        first_entry = false;
      }
      // Equality is allowed, as it marks an inline record.
      EXPECT_LE(entry.index, records);
      decoded.push_back(word);
      last_of_previous_block = word;
    }
  }
  EXPECT_EQ(decoded, words);
}

Bytes BuildExample(const std::string& name) {
  // MORPH_EXAMPLES_DIR is set by the build. A file that cannot be opened yields an empty source
  // here and shows up in the later checks.
  std::ifstream in(std::string(MORPH_EXAMPLES_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return WriteMorFile(ParseSource(text.str(), name));
}

// The end of the last ending table that the reader takes, which is where it then stands.
std::size_t EndOfEndingTables(const Bytes& file, bool long_format) {
  std::uint32_t ending = At32(file, Language(mor::language::kEndingBlockOffset));
  std::size_t end = 0;
  for (std::size_t t = 0; t < (long_format ? mor::ending::kLongTables : mor::ending::kShortTables);
       ++t) {
    std::uint16_t count = At16(file, ending + mor::ending::CountOffset(t));
    // Empty tables are skipped because they take no space, so their offsets say nothing about
    // where the reader stands. If every table is empty the result is 0.
    if (count == 0) continue;
    // Overwritten on each turn, not maximised: what counts is the last filled table in table
    // order.
    end = At32(file, ending + mor::ending::TableOffset(long_format, t)) +
          count * mor::ending::kRecordSize[t];
  }
  return end;
}

TEST(MorphcLayout, EveryExampleKeepsTheReaderContract) {
  for (const char* name : {"english.morsrc", "german.morsrc", "dutch.morsrc", "french.morsrc",
                           "russian.morsrc", "spanish.morsrc", "italian.morsrc"}) {
    SCOPED_TRACE(name);
    Bytes file = BuildExample(name);
    EXPECT_EQ(Slice(file, 0, 4), (Bytes{0xFF, 'V', 'U', 'D'}));
    EXPECT_EQ(Slice(file, 8, 4), (Bytes{1, 0x0B, 3, 5}));
    bool long_format = file[Directory(mor::directory::kFormatOffset)] != mor::kShortFormat;
    std::uint32_t ending = At32(file, Language(mor::language::kEndingBlockOffset));
    EXPECT_NE(At16(file, ending + mor::ending::CountOffset(mor::ending::kEndingStrings)), 0);
    std::uint32_t features = At32(file, ending + mor::ending::FeatureTableOffset(long_format));
    std::size_t end_of_tables = EndOfEndingTables(file, long_format);
    // In the long format the tag masks lie directly before the feature table; in both the
    // feature table follows where the reader stands.
    EXPECT_EQ(features - (long_format ? mor::tag_mask::kTableSize : 0), end_of_tables);
    std::uint16_t feature_count = At16(file, ending + mor::ending::FeatureCountOffset(long_format));
    if (long_format) {
      // Every reading's first feature record carries a category that a mask names.
      for (std::uint16_t f = 0; f < feature_count; ++f) {
        std::uint32_t word0 = At32(file, features + 16u * f);
        // Bit 0 is set on the first record of a reading; records without it continue one and need
        // no category.
        if ((word0 & 1) == 0) continue;
        bool has_category = false;
        for (std::size_t record = 0; record < 4; ++record) {
          std::uint32_t mask = At32(file, end_of_tables + 16 * record);
          // An unused mask is 0 and would match any word, so it has to be left out.
          has_category = has_category || (mask != 0 && (word0 & mask) == mask);
        }
        EXPECT_TRUE(has_category) << "feature " << f;
      }
    }
    // Behind the features: the letter block, then the generation tables.
    std::size_t letters = features + 16u * feature_count;
    EXPECT_LT(letters + mor::letter_block::kSize + 4, file.size());
  }
}

TEST(MorphcLayout, EnglishMasksLettersAndLinks) {
  Bytes file = BuildExample("english.morsrc");
  std::size_t masks = EndOfEndingTables(file, true);
  // File record 0 holds mask 1 (verbs, tag bit 2) and record 1 mask 0 (nouns, bit 1).
  EXPECT_EQ(At32(file, masks), 1u << 2);
  EXPECT_EQ(At32(file, masks + 16), 1u << 1);
  std::uint32_t ending = At32(file, Language(mor::language::kEndingBlockOffset));
  std::size_t letters = At32(file, ending + mor::ending::FeatureTableOffset(true)) +
                        16u * At16(file, ending + mor::ending::FeatureCountOffset(true));
  // F1 ".", F2 "_", F3 "+" are internal 28, 31, 29.
  EXPECT_EQ(Slice(file, letters, 4), (Bytes{28, 31, 29, 0}));
  EXPECT_EQ(At16(file, letters + 4), 1);  // generation groups
  EXPECT_EQ(At16(file, letters + 6), 2);  // sub-lists, the first unnamed

  // One derived link, one derivation link, then go and be; values from the threshold name
  // them.
  std::uint32_t link = At32(file, Language(mor::language::kLinkBlockOffset));
  // These fields store one less than the number meant, hence the + 1. With a threshold of 3, go
  // and be are 3 and 4, and the upper bound 5 is one past the last.
  EXPECT_EQ(At16(file, link + mor::link::kThresholdOffset) + 1, 3);
  EXPECT_EQ(At16(file, link + mor::link::kUpperBoundOffset) + 1, 5);
  EXPECT_EQ(At16(file, link + mor::link::kDerivationBoundOffset) + 1, 2);
  EXPECT_EQ(At16(file, link + mor::link::kLowerBoundOffset) + 1, 3);
}

// Linked entries worked by hand: 0 | head | separator, shared count, letters | ... | 0.
TEST(MorphcLinks, EntryMatchesHandEncoding) {
  Bytes file = Build(R"(format short
separator /
link-block-size 8
[alphabet]
a 0x0061
b 0x0062
/ 0x002F
[links]
x: ab abb b
[lexicon]
ab link=x
)");
  // Letter uses over the lexicon and the links: b 5, a 3, the separator 2.
  std::uint32_t link = At32(file, Language(mor::language::kLinkBlockOffset));
  EXPECT_EQ(At16(file, link + mor::link::kBlockCountOffset), 1);
  EXPECT_EQ(Slice(file, At32(file, link + mor::link::kLinkIndexOffset), 4), (Bytes{0, 0, 1, 0}));
  // Codes: b 1, a 2, / 3. 0 | 2 1 | 3 2 1 | 3 0 1 | 0, padded.
  Bytes block{0x02, 0x13, 0x21, 0x30, 0x10, 0xFF, 0xFF, 0xFF};
  // The head ab is 2 1. After separator 3, shared count 2 and letter b give abb; after the next
  // separator, count 0 and b give b. The count refers to the word just before, not to the head.
  EXPECT_EQ(Slice(file, At32(file, Language(mor::language::kFirstLinkedBlockOffset)), 8), block);
  EXPECT_EQ(At16(file, link + mor::link::kThresholdOffset) + 1, 1);
  EXPECT_EQ(file[link + mor::link::kSeparatorOffset], 3);
}

TEST(MorphcExceptions, BucketsByLength) {
  Bytes file = Build(R"(format short
[alphabet]
a 0x0061
b 0x0062
[exceptions]
ba Ab a aa
)");
  std::uint32_t lexicon = At32(file, Language(mor::language::kLexiconBlockOffset));
  // Buckets are numbered by word length from 0, so a longest word of two letters makes three, the
  // first of them empty.
  EXPECT_EQ(At16(file, lexicon + mor::lexicon::kBucketCountOffset), 3);
  // Sorted by length and then by letter code, ignoring case: a, then aa, ab, ba. The capital of
  // "Ab" is kept apart in the case bits, where word 1 of its bucket sets bit 1, value 2.
  EXPECT_EQ(Slice(file, At32(file, lexicon + mor::lexicon::kExceptionWordsOffset), 7),
            (Bytes{1, 1, 1, 1, 2, 2, 1}));
  EXPECT_EQ(Slice(file, At32(file, lexicon + mor::lexicon::kExceptionLengthIndexOffset), 6),
            (Bytes{0, 0, 0, 0, 1, 0}));
  // One byte for the one-letter bucket, one for the two-letter bucket: "Ab" is word 1.
  EXPECT_EQ(Slice(file, At32(file, lexicon + mor::lexicon::kExceptionCaseBitsOffset), 2),
            (Bytes{0, 2}));
  EXPECT_EQ(Slice(file, At32(file, lexicon + mor::lexicon::kExceptionCaseIndexOffset), 6),
            (Bytes{0, 0, 0, 0, 1, 0}));
}

// The ending tables worked by hand: the endings grouped by last letter (b before s, the
// source's order kept within a group), shared tails, strings with their context patterns,
// and the paradigm's indices after the regrouping.
TEST(MorphcEndings, TablesMatchHandEncoding) {
  Bytes file = Build(R"(format short
[alphabet]
a 0x0061
b 0x0062
s 0x0073
[class-ranges]
r: 1-2 5
[context-classes]
c: ab/s
[endings]
x: as - ranges=r value=1
y: b a ranges=r context=c pe=ab pb=a
z: bs - ranges=r
[paradigms]
p 2: y x
)");
  std::uint32_t ending = At32(file, Language(mor::language::kEndingBlockOffset));
  auto table = [&](std::size_t t) {
    std::uint16_t count = At16(file, ending + mor::ending::CountOffset(t));
    return Slice(file, At32(file, ending + mor::ending::TableOffset(false, t)),
                 count * mor::ending::kRecordSize[t]);
  };
  // Pairs of letter code and first ending: endings in b (code 2) start at 0, those in s (code 3)
  // at 1.
  EXPECT_EQ(table(mor::ending::kEndingIndex), (Bytes{2, 0, 0, 0, 3, 0, 1, 0}));
  EXPECT_EQ(table(mor::ending::kEndingTable),
            (Bytes{1,  0, 6, 0, 0, 0, 0, 0, 1, 0,     // y: context group 1
                   10, 0, 0, 0, 0, 0, 1, 0, 0, 0,     // x: value 1
                   13, 0, 0, 0, 0, 0, 0, 0, 0, 1}));  // z: shares "s" with x
  // Each string is a length followed by its letters, and offset 0 is the empty string that "-"
  // refers to. The patterns have no offsets of their own but follow their string: b at 1 with
  // pe=ab at 3, a at 6 with pb=a at 8.
  EXPECT_EQ(table(mor::ending::kEndingStrings),
            (Bytes{0, 1, 2, 2, 1, 2, 1, 1, 1, 1, 2, 1, 3, 2, 2, 3, 2, 1, 2}));
  EXPECT_EQ(table(mor::ending::kContextClassTable), (Bytes{16, 0, 3, 0}));
  // A single number is stored as a range with equal ends, 5 to 5.
  EXPECT_EQ(table(mor::ending::kClassRangeTable), (Bytes{1, 0x80, 2, 0, 5, 0, 5, 0}));
  // Paradigms 0 and 1 are not defined and hold 0xFFFF; paradigm 2 starts at item 0.
  EXPECT_EQ(table(mor::ending::kParadigmStart), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
  // The list y x becomes 0, 1 because the regrouping moved y ahead of x; by source order it would
  // have been 1, 0.
  EXPECT_EQ(table(mor::ending::kParadigmEndingList), (Bytes{0, 0x80, 1, 0}));
  EXPECT_EQ(At16(file, ending + mor::ending::CountOffset(mor::ending::kSpellingPairTable)), 0);
}

// Appends each word low byte first. Width is 1 to 4 bytes, and higher bits of the word are
// dropped.
void PutWords(Bytes& out, std::initializer_list<std::uint32_t> words, std::size_t width) {
  for (std::uint32_t word : words) {
    for (std::size_t i = 0; i < width; ++i)
      out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
  }
}

// Derivation rules, generation tables and the phonetic lists, worked by hand.
TEST(MorphcTables, DerivationGenerationAndPhoneticMatchHandEncoding) {
  Bytes file = Build(R"(format long
[alphabet]
a 0x0061
b 0x0062
c 0x0063
[tags]
t0 0
t33 33
[features]
f: t0
g: t33
[tag-pairs]
p: f g
[derivation]
suffix ab - tags=p
prefix ba tags=p
suffix cb b tags=p
prefix bc tags=p
conversion tags=p
[generation]
group n t0
sublist s include: t33 exclude: t0
rule n sublist=s include: t0
rule n include: t33
[phonetic]
vowels a
consonants b=1 c=2
sequence bc a
initial 1: b
later 0: c
)");
  std::uint32_t ending = At32(file, Language(mor::language::kEndingBlockOffset));
  auto table = [&](std::size_t t) {
    std::uint16_t count = At16(file, ending + mor::ending::CountOffset(t));
    return Slice(file, At32(file, ending + mor::ending::TableOffset(true, t)),
                 count * mor::ending::kRecordSize[t]);
  };
  // Suffix rules share the tail "b"; prefix rules the head "b".
  EXPECT_EQ(table(mor::ending::kDerivationA),
            (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 7, 0, 1, 0, 0, 1}));
  EXPECT_EQ(table(mor::ending::kDerivationB), (Bytes{9, 0, 1, 0, 0, 0, 12, 0, 1, 0, 0, 1}));
  EXPECT_EQ(table(mor::ending::kDerivationC), Bytes{});
  EXPECT_EQ(table(mor::ending::kDerivationD), (Bytes{1, 0}));
  EXPECT_EQ(table(mor::ending::kEndingTagTable), (Bytes{0, 0, 1, 0}));
  EXPECT_EQ(table(mor::ending::kEndingStrings),
            (Bytes{0, 2, 1, 2, 2, 3, 2, 1, 2, 2, 2, 1, 2, 2, 3}));

  Bytes generation;
  PutWords(generation, {1, 2}, 2);  // one group, two sub-lists (the first never named)
  generation.insert(generation.end(), 24, 0);
  PutWords(generation, {1, 0, 0, 0}, 4);
  PutWords(generation, {0, 1}, 2);
  generation.insert(generation.end(), 36, 0);
  // Tag bits are spread over 32-bit words: t33 is bit 1 of the second word, hence 0, 2, and t0 is
  // bit 0 of the first, hence 1.
  PutWords(generation, {0, 2, 0, 0, 1, 0, 0, 0}, 4);
  // Two rules in the group, then the sub-list number of the first rule. The second rule names no
  // sub-list and carries 0 further down.
  PutWords(generation, {2, 1}, 2);
  generation.insert(generation.end(), 36, 0);
  PutWords(generation, {1, 0, 0, 0, 0, 0, 0, 0}, 4);
  PutWords(generation, {0}, 2);
  generation.insert(generation.end(), 36, 0);
  PutWords(generation, {0, 2, 0, 0, 0, 0, 0, 0}, 4);
  // The feature table holds two records of 16 bytes, f and g; the letter block follows, and the
  // generation tables come after that.
  std::size_t letters = At32(file, ending + mor::ending::FeatureTableOffset(true)) + 2 * 16;
  EXPECT_EQ(Slice(file, letters + mor::letter_block::kSize, generation.size()), generation);

  EXPECT_EQ(At32(file, Directory(mor::directory::kLetterClassListsPresentOffset)), 1u);
  Bytes phonetic;
  // Each list starts with its size in bytes, not counting the size field itself: 4 for the letter
  // a and the 0xFFFF that ends the list. Since initial is given for number 1, an empty list of
  // size 2 is written for number 0.
  for (const Bytes& part : {
           Bytes{4, 0, 0x61, 0, 0xFF, 0xFF},                                      // vowels: a
           Bytes{9, 0, 0x62, 0, 1, 0x63, 0, 2, 0xFF, 0xFF, 0},                    // b=1 c=2
           Bytes{10, 0, 0x62, 0, 0x63, 0, 0, 0, 0x61, 0, 0xFF, 0xFF},             // bc as a
           Bytes{2, 0, 0xFF, 0xFF, 6, 0, 0x62, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},  // initial
           Bytes{6, 0, 0x63, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},                    // later
       }) {
    phonetic.insert(phonetic.end(), part.begin(), part.end());
  }
  EXPECT_EQ(
      Slice(file, At32(file, Directory(mor::directory::kLetterClassListsOffset)), phonetic.size()),
      phonetic);
}

struct ErrorCase {
  const char* source;
  const char* message;
};

TEST(MorphcErrors, NameTheLine) {
  // Each message is the expected beginning, with the line where the fault is noticed. That is not
  // always where it starts: an unknown section is reported at its first content line, 2, and not
  // at the heading.
  const ErrorCase cases[] = {
      {"format medium\n", "t.morsrc:1: the format is short, long or long-all"},
      {"[alphabet]\na 0x61\n\n[lexicon]\nabc\n", "t.morsrc:5: 'abc' holds a letter"},
      {"[alphabet]\na 0x61\na 0x62\n", "t.morsrc:3: the letter 'a' is already"},
      {"[alphabet]\na 0x61\n[lexicon]\na tags=nothing\n", "t.morsrc:4: unknown feature run"},
      {"[nowhere]\nx\n", "t.morsrc:2: unknown section [nowhere]"},
      {"[alphabet]\na 0x61\n[lexicon]\na link=missing\n", "t.morsrc:4: unknown linked entry"},
      {"separator %\n[alphabet]\na 0x61\n", "t.morsrc:1: '%' is not a letter"},
      {"[tags]\nx 31\n", "t.morsrc:2: bit 31 marks the continuation"},
      {"[tags]\nx 3\n[masks]\n0: x\n", "t.morsrc:4: tag masks need the long format"},
      {"[alphabet]\na 0x61\n[class-ranges]\nr: 1\n[endings]\na - ranges=r context=none\n",
       "t.morsrc:6: unknown context class"},
      {"[alphabet]\na 0x61\n[class-ranges]\nr: 1\n[context-classes]\nc: a\n[endings]\n"
       "a - ranges=r context=c\n",
       "t.morsrc:8: a context rule needs both patterns"},
      {"separator /\n[alphabet]\na 0x61\n/ 0x2F\n[links]\nx: a a\n[lexicon]\na value=3\n",
       "t.morsrc:8: value 3 would name a linked entry"},
      {"block-size 16\n[alphabet]\na 0x61\n[lexicon]\naaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n",
       "t.morsrc:5: the entry does not fit"},
      {"[alphabet]\na 0x61\n[links]\nx: a a\n", "t.morsrc:4: linked entries need a separator"},
      {"separator /\n[alphabet]\na 0x61\n/ 0x2F\n[links]\nx: a a/a\n",
       "t.morsrc:6: a word of a linked entry holds the separator"},
      {"[alphabet]\na 0x61\n[derivation]\nsuffix a a tags=x\n", "t.morsrc:4: unknown tag pair"},
  };
  for (const ErrorCase& c : cases) {
    try {
      Build(c.source);
      // Reached when Build does not throw; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "no error for: " << c.source;
    } catch (const std::exception& error) {
      // A search limited to position 0 tests for a prefix, so the rest of a message can change
      // without breaking the test.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u)
          << "got: " << error.what() << "\nwanted: " << c.message;
    }
  }
}

}  // namespace
}  // namespace morphc
