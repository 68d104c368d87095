/*
 * Tests the word list and its block index by writing them to memory streams and reading them back.
 * WriteList feeds words to WordListAddWord, which fills both streams. ListReader then decodes the
 * word list, while a WordBlockReader decodes the index that tells where blocks begin. Entries
 * store a word as a count of characters shared with the previous word plus the rest, so they must
 * be read in order from a block head. Hand-made byte sequences cover the inputs that the reader
 * has to refuse.
 */
#include "common/word_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "memory_streams.h"

namespace {

using Bytes = std::vector<BYTE>;

// Has no posting offset, because WriteList derives it from the lengths of the words before. With
// the defaults a word takes up one byte of postings.
struct Word {
  std::u16string text;
  ULONG flags = 0;
  ULONG postingCount = 1;
  ULONG postingLength = 1;
  ULONG fieldValue = 0;
};

// Once WriteList has returned, use only the counters in state: its stream pointers referred to
// records local to that function.
struct WrittenList {
  Bytes words;
  Bytes blocks;
  WordListState state;
};

BufferedStreamPtr Wrap(MemoryStream& stream) {
  BufferedStream* record = nullptr;
  EXPECT_EQ(BufferedStreamOpen(&stream, 64, &record), BSTREAM_S_OK);
  return BufferedStreamPtr(record);
}

// The word buffer must hold one unit more than the text, for the terminator that wordLength leaves
// out. Nothing here checks the size.
void SetWord(WordEntry* entry, const std::u16string& text) {
  std::copy(text.begin(), text.end(), entry->word.begin());
  entry->word[text.size()] = 0;
  entry->wordLength = static_cast<ULONG>(text.size());
}

// Writes the words with contiguous posting lists; stops at the first refusal.
HRESULT WriteList(const std::vector<Word>& words, WrittenList* out,
                  ULONG budget = kWordBlockBudget) {
  MemoryStream wordStream;
  MemoryStream blockStream;
  BufferedStreamPtr wordRecord = Wrap(wordStream);
  BufferedStreamPtr blockRecord = Wrap(blockStream);
  WordListState& state = out->state;
  state.stream = wordRecord.get();
  state.blockStream = blockRecord.get();
  state.blockBudget = budget;
  ULONG offset = 0;
  HRESULT hr = WORDLIST_S_OK;
  for (const Word& word : words) {
    SetWord(&state.entry, word.text);
    state.entry.flags = word.flags;
    state.entry.postingCount = word.postingCount;
    // Posting lists lie end to end: lengths 1 and 2 give offsets 0 and 1, and the next list would
    // start at 3. The continuity test of the reader relies on this.
    state.entry.postingOffset = offset;
    state.entry.postingLength = word.postingLength;
    state.entry.fieldValue = word.fieldValue;
    hr = WordListAddWord(&state);
    if (FAILED(hr)) break;
    offset += word.postingLength;
  }
  // Both records are flushed before the bytes are taken, or output still held in a buffer would be
  // missing. This also happens after a refusal, so the entries accepted earlier can be examined.
  EXPECT_EQ(BufferedStreamFlush(wordRecord.get()), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamFlush(blockRecord.get()), BSTREAM_S_OK);
  out->words = wordStream.Bytes();
  out->blocks = blockStream.Bytes();
  return hr;
}

// A reader over a word list held in `stream`, with `postings` bytes of section 6.
class ListReader {
 public:
  // record_ is made from stream_ and state_ points into record_, so the members must stay declared
  // in this order. The continuity test is off unless a caller sets expectedPostingOffset.
  ListReader(const Bytes& words, ULONG postings) : stream_(words), record_(Wrap(stream_)) {
    state_.stream = record_.get();
    state_.wordListSize = static_cast<ULONG>(words.size());
    state_.postingSectionSize = postings;
  }
  WordListState& State() { return state_; }
  MemoryStream& Stream() { return stream_; }
  std::u16string Word() const {
    return std::u16string(state_.entry.word.data(), state_.entry.wordLength);
  }

 private:
  MemoryStream stream_;
  BufferedStreamPtr record_;
  WordListState state_;
};

// The second entry starts with 0x08 for the eight bytes that follow. Its posting offset is 1, the
// length of the first list, and it shares one character with "ab", so only 'c' is stored, high
// byte first. The entries take 11 and 9 bytes, 20 in all.
TEST(WordList, WritesTheDrawnBytes) {
  WrittenList list;
  ASSERT_EQ(WriteList({{u"ab", 0, 1, 1, 0}, {u"ac", 0x04, 2, 2, 3}}, &list), WORDLIST_S_OK);
  // length | flags count offset length field | shared | characters
  EXPECT_EQ(list.words, (Bytes{0x0A, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x61, 0x00,
                               0x62, 0x08, 0x04, 0x02, 0x01, 0x02, 0x03, 0x01, 0x00, 0x63}));
  // length | block offset | entry number | the first word in full
  EXPECT_EQ(list.blocks, (Bytes{0x06, 0x00, 0x01, 0x00, 0x61, 0x00, 0x62}));
  EXPECT_EQ(list.state.bytesWritten, 20U);
  EXPECT_EQ(list.state.blockBytesWritten, 7U);
  EXPECT_EQ(list.state.entriesWritten, 2U);
  EXPECT_EQ(list.state.blockEntriesWritten, 1U);
  EXPECT_EQ(list.state.postingTotal, 3U);
}

TEST(WordList, RandomListsRoundTripThroughBlocks) {
  std::mt19937 random(3);
  std::vector<std::u16string> texts;
  for (int k = 0; k < 600; ++k) {
    std::u16string text;
    ULONG length = 1 + random() % 40;
    // Three letters make neighbouring words share long prefixes once sorted, which exercises the
    // prefix coding.
    for (ULONG c = 0; c < length; ++c) text += static_cast<char16_t>(u'a' + random() % 3);
    // A character with two non-zero bytes shows that the high byte is kept too.
    if (k % 50 == 0) text += u'\x4E2D';
    texts.push_back(text);
  }
  std::sort(texts.begin(), texts.end());
  std::vector<Word> words;
  ULONG postings = 0;
  for (const std::u16string& text : texts) {
    Word word{text, static_cast<ULONG>(random() % 0x80000), static_cast<ULONG>(1 + random() % 9000),
              static_cast<ULONG>(1 + random() % 300), static_cast<ULONG>(random() % 5)};
    postings += word.postingLength;
    words.push_back(word);
  }
  WrittenList list;
  ASSERT_EQ(WriteList(words, &list), WORDLIST_S_OK);
  // Several blocks are needed for the jumps to block heads below to prove anything.
  EXPECT_GT(list.state.blockEntriesWritten, 3U);

  // Sequentially, with the continuity test from offset 0.
  ListReader reader(list.words, postings);
  reader.State().expectedPostingOffset = 0;
  ULONG offset = 0;
  for (const Word& word : words) {
    ASSERT_EQ(ReadWordEntry(&reader.State()), WORDLIST_S_OK);
    const WordEntry& entry = reader.State().entry;
    ASSERT_EQ(reader.Word(), word.text);
    EXPECT_EQ(entry.flags, word.flags);
    EXPECT_EQ(entry.fieldMask, FieldMaskOf(word.flags));
    EXPECT_EQ(entry.postingCount, word.postingCount);
    EXPECT_EQ(entry.postingOffset, offset);
    EXPECT_EQ(entry.fieldValue, word.fieldValue);
    offset += word.postingLength;
  }
  EXPECT_EQ(ReadWordEntry(&reader.State()), WORDLIST_E_END);

  // From each block head, as the block index tells.
  MemoryStream blockStream(list.blocks);
  BufferedStreamPtr blockRecord = Wrap(blockStream);
  WordBlockReader blocks;
  blocks.stream = blockRecord.get();
  blocks.indexSize = static_cast<ULONG>(list.blocks.size());
  ULONG previousEntry = 0;
  for (ULONG block = 0; block < list.state.blockEntriesWritten; ++block) {
    ASSERT_EQ(ReadWordBlockEntry(&blocks), WORDLIST_S_OK);
    ASSERT_GT(blocks.entry.entryNumber, previousEntry);
    previousEntry = blocks.entry.entryNumber;
    // Entry numbers count from 1, the vector from 0.
    const Word& first = words[blocks.entry.entryNumber - 1];
    EXPECT_EQ(std::u16string(blocks.entry.word.data(), blocks.entry.wordLength), first.text);
    // The reader has just reached the end with the continuity test on, so the seek must make it
    // readable again at an offset that does not follow the last entry.
    ASSERT_EQ(SeekWordBlock(&reader.State(), 0, blocks.entry.blockOffset, blocks.entry.entryNumber),
              WORDLIST_S_OK);
    ASSERT_EQ(ReadWordEntry(&reader.State()), WORDLIST_S_OK);
    // A block head shares nothing with the word before it; otherwise it could not be decoded
    // without reading the previous block.
    EXPECT_EQ(reader.State().entry.shared, 0U);
    EXPECT_EQ(reader.Word(), first.text);
  }
  EXPECT_EQ(ReadWordBlockEntry(&blocks), WORDLIST_E_END);
}

TEST(WordList, EntriesOfOneWordStayInOneBlock) {
  // With no budget every entry would begin a block, but one word's entries stay together.
  WrittenList list;
  ASSERT_EQ(WriteList({{u"same", 0, 1, 1, 1},
                       {u"same", 0, 1, 1, 2},
                       {u"same", 0, 1, 1, 3},
                       {u"samf", 0, 1, 1, 0},
                       {u"samg", 0, 1, 1, 0}},
                      &list, 0),
            WORDLIST_S_OK);
  EXPECT_EQ(list.state.blockEntriesWritten, 3U);
  MemoryStream blockStream(list.blocks);
  BufferedStreamPtr blockRecord = Wrap(blockStream);
  WordBlockReader blocks;
  blocks.stream = blockRecord.get();
  blocks.indexSize = static_cast<ULONG>(list.blocks.size());
  std::vector<ULONG> numbers;
  while (ReadWordBlockEntry(&blocks) == WORDLIST_S_OK) numbers.push_back(blocks.entry.entryNumber);
  // Entries 1 to 3 all hold "same" and fill one block, although the budget is 0. "samf" and "samg"
  // then each begin their own, as entries 4 and 5.
  EXPECT_EQ(numbers, (std::vector<ULONG>{1, 4, 5}));
}

// The first index entry is only three bytes long, 02 00 01. A reader that fetches more than that
// at once must not lose the surplus, since those bytes begin the second entry.
TEST(WordList, BlockEntriesShorterThanTheLookAheadLeaveTheNextWhole) {
  // An empty first word, then "a" at offset 7 as entry 2.
  const Bytes index = {0x02, 0x00, 0x01, 0x04, 0x07, 0x02, 0x00, 0x61};
  MemoryStream stream(index);
  BufferedStreamPtr record = Wrap(stream);
  WordBlockReader blocks;
  blocks.stream = record.get();
  blocks.indexSize = static_cast<ULONG>(index.size());
  ASSERT_EQ(ReadWordBlockEntry(&blocks), WORDLIST_S_OK);
  EXPECT_EQ(blocks.entry.wordLength, 0U);
  EXPECT_EQ(blocks.entry.entryNumber, 1U);
  ASSERT_EQ(ReadWordBlockEntry(&blocks), WORDLIST_S_OK);
  EXPECT_EQ(blocks.entry.blockOffset, 7U);
  EXPECT_EQ(blocks.entry.entryNumber, 2U);
  EXPECT_EQ(std::u16string(blocks.entry.word.data(), blocks.entry.wordLength), u"a");
  EXPECT_EQ(ReadWordBlockEntry(&blocks), WORDLIST_E_END);
}

// A word of exactly kMaxWordLength is accepted and one unit more is refused. The refused word must
// leave the counters alone, so both still stand at 1.
TEST(WordList, WordLengthLimitsAndLongSharedPrefixes) {
  std::u16string longest(kMaxWordLength, u'x');
  WrittenList list;
  ASSERT_EQ(WriteList({{longest}, {longest + u'y'}}, &list), WORDLIST_E_TOO_LONG);
  EXPECT_EQ(list.state.entriesWritten, 1U);
  EXPECT_EQ(list.state.postingTotal, 1U);

  std::u16string base(300, u'p');
  WrittenList shared;
  ASSERT_EQ(WriteList({{base + u'a'}, {base + u'b'}}, &shared), WORDLIST_S_OK);
  ListReader reader(shared.words, 10);
  ASSERT_EQ(ReadWordEntry(&reader.State()), WORDLIST_S_OK);
  ASSERT_EQ(ReadWordEntry(&reader.State()), WORDLIST_S_OK);
  // The two words have 300 characters in common, but the shared count is a single byte and stops
  // at 255. The other 45 and the final 'b' are stored again.
  EXPECT_EQ(reader.State().entry.shared, 255U);
  EXPECT_EQ(reader.Word(), base + u'b');
}

TEST(WordList, ReaderChecksContinuityAndTheEnd) {
  WrittenList list;
  ASSERT_EQ(WriteList({{u"a"}, {u"b"}}, &list), WORDLIST_S_OK);
  // Shift every posting offset by one: the first list no longer starts at 0.
  list.words[3] = 0x01;
  // The first entry takes nine bytes, so the second starts at index 9 and its posting offset is at
  // 12, after length, flags and count.
  list.words[12] = 0x02;
  ListReader strict(list.words, 10);
  strict.State().expectedPostingOffset = 0;
  EXPECT_EQ(ReadWordEntry(&strict.State()), WORDLIST_E_INCONSISTENT);
  ListReader loose(list.words, 10);
  ASSERT_EQ(ReadWordEntry(&loose.State()), WORDLIST_S_OK);
  ASSERT_EQ(ReadWordEntry(&loose.State()), WORDLIST_S_OK);
  // The counts are noted first to show that the end is recognised from the list size alone,
  // without another read or seek on the stream.
  int reads = loose.Stream().reads;
  int seeks = loose.Stream().seeks;
  EXPECT_EQ(ReadWordEntry(&loose.State()), WORDLIST_E_END);
  EXPECT_EQ(loose.Stream().reads, reads);
  EXPECT_EQ(loose.Stream().seeks, seeks);
}

// The bytes may begin with good entries, as the test reads on until something other than success
// comes back.
struct DamagedEntry {
  const char* what;
  Bytes words;
  ULONG listSize;  // 0: the bytes' size
  HRESULT expected;
};

TEST(WordList, DamagedEntriesFailCleanly) {
  // A good first entry "ab": 0A 00 01 00 01 00 00 00 61 00 62.
  const Bytes good = {0x0A, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62};
  // Puts the damaged entry behind a good one, for faults that need a previous word. The tail used
  // below claims 3 shared characters where "ab" has only 2.
  auto after = [&](Bytes tail) {
    Bytes bytes = good;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  };
  // The last case has offset 0xFFFFFFFF and length 2. Their 32-bit sum wraps to 1, which would
  // pass a plain comparison with the section size of 10, so the overflow has to be caught.
  const DamagedEntry kCases[] = {
      {"length 0", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0, WORDLIST_E_BAD_LENGTH},
      {"length above the entry buffer",
       {0x46, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00},
       0,
       WORDLIST_E_BAD_LENGTH},
      {"huge length", {0xC0, 0xFF, 0xFF, 0xFF, 0xF0, 0x00, 0x00}, 0, WORDLIST_E_BAD_LENGTH},
      {"length past the section", good, 8, WORDLIST_E_BAD_LENGTH},
      {"length past the stream", {0x0A, 0x00, 0x01, 0x00, 0x01}, 11, WORDLIST_E_BAD_LENGTH},
      {"length field cut short", {0x4A}, 0, WORDLIST_E_BAD_LENGTH},
      {"fields past the entry", {0x03, 0x00, 0x01, 0xC0, 0x00, 0x00}, 0, WORDLIST_E_BAD_LENGTH},
      {"no shared byte", {0x05, 0x00, 0x01, 0x00, 0x01, 0x00}, 0, WORDLIST_E_BAD_LENGTH},
      {"shared beyond the previous word",
       after({0x08, 0x00, 0x01, 0x01, 0x01, 0x00, 0x03, 0x00, 0x63}), 0, WORDLIST_E_INCONSISTENT},
      {"posting list past section 6",
       {0x06, 0x00, 0x01, 0x00, 0x0B, 0x00, 0x00},
       0,
       WORDLIST_E_INCONSISTENT},
      {"posting offset past 32 bits",
       {0x10, 0x00, 0x01, 0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
        0x00, 0x61},
       0,
       WORDLIST_E_INCONSISTENT},
  };
  for (const DamagedEntry& c : kCases) {
    ListReader reader(c.words, 10);
    if (c.listSize != 0) reader.State().wordListSize = c.listSize;
    HRESULT hr = WORDLIST_S_OK;
    while (hr == WORDLIST_S_OK) hr = ReadWordEntry(&reader.State());
    EXPECT_EQ(hr, c.expected) << c.what;
  }
}

// Both oversized words are built by hand: 255 shared plus 300 stored characters make 555 in the
// list entry, and the block entry holds 550.
TEST(WordList, WordsLongerThanAWriterMakesAreRefused) {
  // 255 shared characters after a 300-character word, plus 300 more stored.
  std::u16string base(300, u'p');
  WrittenList list;
  ASSERT_EQ(WriteList({{base}}, &list), WORDLIST_S_OK);
  Bytes body = {0x00, 0x01, 0x01, 0x01, 0x00, 0xFF};
  body.insert(body.end(), 600, 0x00);
  // Writes the two-byte length form directly. The body has 606 bytes, 0x25E, which gives 0x42
  // 0x5E; this form holds sizes up to 0x3FFF.
  Bytes entry = {static_cast<BYTE>(0x40 | (body.size() >> 8)), static_cast<BYTE>(body.size())};
  entry.insert(entry.end(), body.begin(), body.end());
  Bytes words = list.words;
  words.insert(words.end(), entry.begin(), entry.end());
  ListReader reader(words, 10);
  ASSERT_EQ(ReadWordEntry(&reader.State()), WORDLIST_S_OK);
  EXPECT_EQ(ReadWordEntry(&reader.State()), WORDLIST_E_BAD_LENGTH);

  // A block entry whose word has 550 characters.
  Bytes block = {0x44, 0x4E, 0x00, 0x01};
  block.insert(block.end(), 1100, 0x00);
  MemoryStream blockStream(block);
  BufferedStreamPtr blockRecord = Wrap(blockStream);
  WordBlockReader blocks;
  blocks.stream = blockRecord.get();
  blocks.indexSize = static_cast<ULONG>(block.size());
  EXPECT_EQ(ReadWordBlockEntry(&blocks), WORDLIST_E_BAD_LENGTH);
}

// The rows sit on both sides of a switch: a total of 65536 against 65537, and 99 documents against
// 100.
TEST(WordList, FrequencyClassesFollowTheKindOfIndex) {
  struct Case {
    ULONG total;
    ULONG documents;
    ULONG unitLevel;
    FrequencyThresholds expected;
  };
  const Case kCases[] = {
      {65536, 1, 1, {512, 64, 8}},
      {65537, 1, 1, {256, 16, 1}},
      {160000, 99, 256, {140000, 80000, 10000}},
      {160000, 100, 256, {80000, 40000, 5000}},
      {160000, 400, 256, {40000, 20000, 2500}},
  };
  for (const Case& c : kCases) {
    FrequencyThresholds t = FrequencyThresholdsFor(c.total, c.documents, c.unitLevel);
    EXPECT_EQ(t.t0, c.expected.t0) << c.total << " " << c.documents;
    EXPECT_EQ(t.t1, c.expected.t1);
    EXPECT_EQ(t.t2, c.expected.t2);
  }
  // A count equal to a threshold already belongs to the more frequent class, so 10 gives class 2
  // and 9 gives class 3. Class 0 is the most frequent.
  FrequencyThresholds t{100, 50, 10};
  EXPECT_EQ(FrequencyClass(9, t), 3U);
  EXPECT_EQ(FrequencyClass(10, t), 2U);
  EXPECT_EQ(FrequencyClass(50, t), 1U);
  EXPECT_EQ(FrequencyClass(100, t), 0U);
  // Class 2 replaces the old class in bits 2 and 3, turning 0xFF into 0xFB; the other flags stay
  // as they were.
  EXPECT_EQ(WithFrequencyClass(0xFF, 10, t), 0xFBU);
}

}  // namespace
