// The word cache: sorted insertion, its limits, and the eviction by use counts with the
// compaction of the index, the pool's added region and the records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "rule_source.h"
#include "rule_writer.h"

namespace frame_test {
namespace {

class WordCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(engine.Load(), LOAD_OK);
    a.ResetWordCache();
    a.poolFill = a.addedRegionStart;
    a.tokens.count = 2;  // token 1 carries each word while it is inserted
  }

  // Caches a word with `records` readings (lemma `lemma` on each, shared) and a use count.
  std::uint16_t Insert(const std::string& word, std::uint16_t use, int records = 1,
                       const char* lemma = nullptr) {
    texts_.push_back(word);
    a.Record(1) = TokenRecord{};
    a.Record(1).text = texts_.back().c_str();
    std::uint16_t position = 0;
    if (a.CacheFind(word.c_str(), position) != 0) return 0;
    const std::uint16_t entry = a.freeHead;
    if (entry == kCacheNone) return 0;
    a.cacheEntries[entry].firstRecord = a.storeCount;
    std::uint32_t lemmaRef = 0;
    for (int r = 0; r < records; ++r) {
      AnalysisRecord& record = a.cacheStore[a.storeCount];
      record.tag.caseWord = r + 1 < records ? kRecordContinues : 0;
      if (lemma != nullptr && r == 0) lemmaRef = a.AddLemmaText(lemma, 1);
      record.lemmaRef = lemmaRef;
      ++a.storeCount;
    }
    a.CacheInsert(word.c_str(), 1, static_cast<std::uint16_t>(word.size()), position);
    if (a.Record(1).cacheIndex != entry) return 0;
    a.cacheEntries[entry].useCount = use;
    return entry;
  }

  std::string WordAt(std::uint16_t slot) const {
    return a.PoolText(a.cacheEntries[a.cacheIndex[slot]].wordOffset);
  }
  bool Cached(const std::string& word) const {
    std::uint16_t position = 0;
    return a.CacheFind(word.c_str(), position) != 0;
  }

  Engine engine;
  SentenceAnalyzer& a = engine.analyzer;
  std::vector<std::string> texts_;
};

std::string Word(int n) {
  std::string word;
  for (int i = 0; i < 3; ++i, n /= 26) word += static_cast<char>('a' + n % 26);
  return "q" + word;
}

TEST_F(WordCacheTest, KeepsTheIndexInByteOrderAndSharesRuleFileTexts) {
  for (const char* word : {"pear", "apple", "zebra", "mango", "apples"}) {
    ASSERT_NE(Insert(word, 5), 0) << word;
  }
  const char* expected[] = {"apple", "apples", "mango", "pear", "zebra"};
  ASSERT_EQ(a.entryCount, 6);
  for (std::uint16_t slot = 1; slot < a.entryCount; ++slot) {
    EXPECT_EQ(WordAt(slot), expected[slot - 1]);
  }
  EXPECT_EQ(Insert("mango", 5), 0);  // cached once
  // An insertion that meets the word already in the index changes nothing: the free entry
  // stays on the free list.
  const std::uint16_t freeHead = a.freeHead;
  a.Record(1).cacheIndex = 0;
  a.CacheInsert("mango", 1, 5, 1);
  EXPECT_EQ(a.freeHead, freeHead);
  EXPECT_EQ(a.entryCount, 6);
  EXPECT_EQ(a.Record(1).cacheIndex, 0);
  // A word of the rule file's word table is addressed by the table's own text.
  const std::uint16_t the = Insert("the", 5);
  ASSERT_NE(the, 0);
  EXPECT_NE(a.cacheEntries[the].wordIndex, 0);
  EXPECT_LT(a.cacheEntries[the].wordOffset, a.addedRegionStart);
  EXPECT_EQ(a.cacheEntries[the].wordOffset, a.builtinWords[75]);
}

TEST_F(WordCacheTest, TheFreeListHolds2499Entries) {
  a.poolCapacity = static_cast<std::uint32_t>(a.rules->PoolBufferSize());
  int cached = 0;
  for (int n = 0; n < 2500; ++n) {
    // Each word takes no record, so that the store does not run out first.
    texts_.push_back(Word(n));
    a.Record(1).text = texts_.back().c_str();
    a.Record(1).cacheIndex = 0;
    std::uint16_t position = 0;
    a.CacheFind(texts_.back().c_str(), position);
    a.CacheInsert(texts_.back().c_str(), 1, 4, position);
    if (a.Record(1).cacheIndex != 0) ++cached;
  }
  EXPECT_EQ(cached, 2499);
  EXPECT_FALSE(Cached(Word(2499)));
}

TEST_F(WordCacheTest, EvictsTheLeastUsedWordsAndClosesUp) {
  a.poolCapacity = static_cast<std::uint32_t>(a.rules->PoolBufferSize());
  // 495 words used 3 times, 1980 used more: together above the entry watermark, and the
  // least used are more than the 400 a pass aims at.
  for (int n = 0; n < 2475; ++n) {
    ASSERT_NE(Insert(Word(n), n % 5 == 0 ? 3 : 4 + n % 7, 1, n % 2 == 0 ? "ql" : nullptr), 0) << n;
  }
  const std::uint32_t fillBefore = a.poolFill;
  EXPECT_EQ(a.MaintainWordCache(), 0);
  EXPECT_EQ(a.entryCount, 1981);
  EXPECT_LT(a.poolFill, fillBefore);
  for (int n = 0; n < 2475; ++n) {
    SCOPED_TRACE(Word(n));
    std::uint16_t position = 0;
    const std::uint16_t slot = a.CacheFind(Word(n).c_str(), position);
    ASSERT_EQ(slot != 0, n % 5 != 0);
    if (slot == 0) continue;
    const WordCacheEntry& e = a.cacheEntries[a.cacheIndex[slot]];
    const AnalysisRecord& r = a.cacheStore[e.firstRecord];
    EXPECT_NE(r.tag.caseWord, kRecordEvicted);
    if (n % 2 == 0) {
      EXPECT_STREQ(a.PoolText(r.lemmaRef), "ql");
    }
  }
  EXPECT_EQ(a.storeCount, 1981);
  // Every entry freed is back on the free list.
  int free = 0;
  for (std::uint16_t e = a.freeHead; e != kCacheNone && free <= 2499;
       e = static_cast<std::uint16_t>(a.cacheEntries[e].patternRef)) {
    ++free;
  }
  EXPECT_EQ(free, 2499 - 1980);
}

TEST_F(WordCacheTest, ALemmaSharedByTheReadingsOfAWordIsCopiedOnce) {
  const std::uint32_t start = a.addedRegionStart;
  ASSERT_NE(Insert("books", 50, 3, "qbook"), 0);
  for (int n = 0; n < 400; ++n) ASSERT_NE(Insert(Word(n), 1), 0);
  a.poolCapacity = a.poolFill + 100;  // near the limit: the next pass trims
  ASSERT_EQ(a.MaintainWordCache(), 0);
  ASSERT_EQ(a.entryCount, 2);
  EXPECT_EQ(a.poolFill, start + std::strlen("books") + 1 + std::strlen("qbook") + 1);
  const WordCacheEntry& books = a.cacheEntries[a.cacheIndex[1]];
  EXPECT_STREQ(a.PoolText(books.wordOffset), "books");
  for (int r = 0; r < 3; ++r) {
    EXPECT_STREQ(a.PoolText(a.cacheStore[books.firstRecord + r].lemmaRef), "qbook");
  }
}

TEST_F(WordCacheTest, AResetLeavesThePoolUntilTheNextPassFindsTheCacheEmpty) {
  ASSERT_NE(Insert("lonely", 3), 0);
  a.entryCount = 2500;  // as if full
  EXPECT_EQ(a.MaintainWordCache(), 2);
  const std::uint32_t fill = a.poolFill;
  a.ResetWordCache();
  EXPECT_EQ(a.freeHead, 1);
  EXPECT_EQ(a.poolFill, fill);
  a.poolCapacity = a.poolFill + 100;
  EXPECT_EQ(a.MaintainWordCache(), 0);
  EXPECT_EQ(a.poolFill, a.addedRegionStart);
}

// A word remembers the pattern that accepts it, or minus the last of several.
TEST(WordCachePatternTest, PatternReferenceOfAWord) {
  const std::string source =
      "text patterns\n"
      "words apple\n"
      "pattern ban*\n  rule S apple\n"
      "pattern bana*\n  rule S apple\n"
      "pattern banana\n  rule S apple\n";
  const auto bytes = rulec::WriteRuleFile(rulec::ParseRuleSource(source, "patterns.rulsrc"));
  const std::string rules = WriteFile("patterns.rul", std::string(bytes.begin(), bytes.end()));
  Engine engine;
  engine.mode.language = TOPIC_LANGUAGE_FRENCH;  // no built-in words to bind
  ASSERT_EQ(engine.Load(Data().morphology, rules), LOAD_OK);
  SentenceAnalyzer& a = engine.analyzer;
  a.tokens.count = 2;
  struct Case {
    const char* word;
    int sign;
  };
  for (const Case c : {Case{"banana", -1}, Case{"band", 1}, Case{"cherry", 0}}) {
    SCOPED_TRACE(c.word);
    a.Record(1).text = c.word;
    const std::int16_t ref = a.PatternRefOf(c.word, 1);
    EXPECT_EQ((ref > 0) - (ref < 0), c.sign);
  }
}

}  // namespace
}  // namespace frame_test
