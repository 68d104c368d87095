// Opening rule files: what a sound file gives, and that a damaged one is refused at the open
// with the read-failure code instead of being trusted later.
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "analysis/rule_file_layout.h"
#include "rules_fixture.h"
#include "topiceng_runtime/file_object.h"

namespace rules_test {
namespace {

using namespace rule_file;

// Gives each table an entry to damage. The word table is sorted, so "bank" comes first although
// the source names it last.
constexpr char kSource[] = R"(text Test rules
words of the
word bank
  rule R of @$B
  advice bank|financial institution
pattern =run
  rule - @#1
pattern ba*
  rule S
)";

TEST_F(RulesTest, ASoundFileOpensWithItsSectionsAndHeaderText) {
  ASSERT_EQ(Open(kSource), RuleBase::kOpened);
  const RuleFile& file = rules.File();
  EXPECT_EQ(file.HeaderText(), "Test rules");
  EXPECT_EQ(file.WordCount(), 3);
  EXPECT_STREQ(file.Text(file.Word(1).poolOffset), "bank");
  // The source writes no pattern "0", yet the compiled file holds it as pattern 1, so the patterns
  // of the source start at 2.
  EXPECT_STREQ(file.Text(file.Pattern(1).poolOffset), "0");
  EXPECT_STREQ(file.Text(file.Pattern(file.FirstPattern('b')).poolOffset), "ba*");
  // The word cache appends its texts behind the sorted words, inside the pool buffer.
  EXPECT_EQ(analyzer.rules, &rules.File());
  // The cache may fill the pool only up to kPoolGrowth bytes behind what the file brought, and
  // that limit has to stay below the buffer's size, or appended texts could run past its end.
  EXPECT_EQ(analyzer.poolCapacity, file.PoolFileSize() + kPoolGrowth);
  EXPECT_EQ(analyzer.poolFill, file.SortedWordsEnd() + 102);
  EXPECT_LT(analyzer.poolCapacity, file.PoolBufferSize());
  rules.File().AddToMorphologyCounter(7);
  EXPECT_EQ(rules.File().MorphologyCounter(), 7);
}

TEST_F(RulesTest, AMissingFileIsAnOpenFailure) {
  EXPECT_EQ(rules.Open((folder / "none.rul").string().c_str()), RuleBase::kOpenFailed);
  EXPECT_FALSE(rules.IsOpen());
}

std::uint32_t Field32(const std::vector<std::uint8_t>& file, std::size_t at) {
  return Load32(&file[at]);
}

// Cuts the file at each length from 0 bytes to one short of the tables' end, so that a cut inside
// the header, the pool and each table gets its turn.
TEST_F(RulesTest, EveryTruncationUpToTheEndOfTheTablesIsAReadFailure) {
  const std::vector<std::uint8_t> file = Compile(kSource);
  const std::uint32_t tablesEnd = Field32(file, kElementTableEnd);
  for (std::uint32_t size = 0; size < tablesEnd; ++size) {
    std::vector<std::uint8_t> cut(file.begin(), file.begin() + size);
    ASSERT_EQ(OpenBytes(cut), RuleBase::kReadFailed) << "size " << size;
    // A refused open must also leave nothing loaded, so that no later call works on half a file.
    EXPECT_FALSE(rules.File().IsLoaded());
  }
  // Behind the tables lie only advice lines, read up to the end of the file.
  EXPECT_EQ(OpenBytes(std::vector<std::uint8_t>(file.begin(), file.end() - 3)), RuleBase::kOpened);
}

// A damage: where to write, how wide, and what.
struct Damage {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> apply;
};

// Overwrites in place and never grows the vector, so the four bytes at the offset must already
// exist.
void Put32(std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v) {
  Store32(&f[at], v);
}
void Put16(std::vector<std::uint8_t>& f, std::size_t at, std::uint16_t v) {
  Store16(&f[at], v);
}
// An entry is two 16-bit values: the text's pool offset, then the rule index at +2. Entry 1 thus
// begins 4 bytes behind the table start.
std::size_t WordEntry(const std::vector<std::uint8_t>& f, int i) {
  return Field32(f, kWordTableStart) + 4 * i;
}
std::size_t PatternEntry(const std::vector<std::uint8_t>& f, int i) {
  return Field32(f, kPatternTableStart) + 4 * i;
}
// The damages below write three fields of a record: the 32-bit advice line offset at +0, the
// 16-bit element index at +4, and the byte at +6 that tells the rule's length and whether it ends
// its list.
std::size_t RuleAt(const std::vector<std::uint8_t>& f, int i) {
  return Field32(f, kRuleTableStart) + kRuleRecordSize * i;
}
// The rule table ends where the element table begins, so the gap divided by the record size is the
// count. The last valid index is one less, which makes the count itself the smallest index that
// has to be refused.
std::size_t RuleCount(const std::vector<std::uint8_t>& f) {
  return (Field32(f, kElementTableStart) - Field32(f, kRuleTableStart)) / kRuleRecordSize;
}

TEST_F(RulesTest, DamagedOffsetsIndexesAndTerminatorsAreReadFailures) {
  const Damage damages[] = {
      {"pool inside the header", [](auto& f) { Put32(f, kPoolStart, 100); }},
      {"pool beyond the file",
       [](auto& f) { Put32(f, kPoolEnd, static_cast<std::uint32_t>(f.size() + 1)); }},
      {"empty pool", [](auto& f) { Put32(f, kPoolEnd, Field32(f, kPoolStart)); }},
      {"index beyond the file",
       [](auto& f) { Put32(f, kFirstCharIndexStart, static_cast<std::uint32_t>(f.size() - 100)); }},
      {"word table after the pattern table",
       [](auto& f) { Put32(f, kWordTableStart, Field32(f, kPatternTableStart) + 4); }},
      {"rule table after the element table",
       [](auto& f) { Put32(f, kRuleTableStart, Field32(f, kElementTableStart) + 2); }},
      {"elements beyond the file",
       [](auto& f) { Put32(f, kElementTableEnd, static_cast<std::uint32_t>(f.size() + 10)); }},
      {"sorted words beyond the pool",
       [](auto& f) {
         // The sorted-word bounds count from the pool's start, while the pool's own bounds are
         // file offsets. The limit is therefore the pool's size, and 5 more lies outside it.
         Put32(f, kSortedWordsEnd, Field32(f, kPoolEnd) - Field32(f, kPoolStart) + 5);
       }},
      {"sorted words backwards",
       [](auto& f) { Put32(f, kSortedWordsStart, Field32(f, kSortedWordsEnd) + 1); }},
      {"sorted words start inside a text", [](auto& f) { Put32(f, kSortedWordsStart, 2); }},
      {"word count beyond the table", [](auto& f) { Put16(f, kWordCount, 0xFFFF); }},
      {"pattern count beyond the table", [](auto& f) { Put16(f, kLastPattern, 0xFFFF); }},
      {"header text without its 0 byte",
       [](auto& f) { std::memset(&f[kHeaderTextStart], 0xFF, kHeaderTextEnd - kHeaderTextStart); }},
      {"pool without its final NUL", [](auto& f) { f[Field32(f, kPoolEnd) - 1] = 'x'; }},
      {"word text beyond the pool", [](auto& f) { Put16(f, WordEntry(f, 1), 0xFFFF); }},
      {"word rule beyond the rules", [](auto& f) { Put16(f, WordEntry(f, 1) + 2, 0xFFFF); }},
      {"pattern rule beyond the rules",
       [](auto& f) { Put16(f, PatternEntry(f, 2) + 2, static_cast<std::uint16_t>(RuleCount(f))); }},
      {"first-character entry beyond the patterns",
       [](auto& f) { Put16(f, Field32(f, kFirstCharIndexStart) + 2 * 'b', 0xFFFF); }},
      {"rule elements beyond the element table",
       [](auto& f) { Put16(f, RuleAt(f, 1) + 4, 0xFFFF); }},
      {"rule of length 0", [](auto& f) { f[RuleAt(f, 1) + 6] = 0; }},
      {"last rule ends no list",
       [](auto& f) { f[RuleAt(f, static_cast<int>(RuleCount(f)) - 1) + 6] = 1; }},
      {"advice line beyond the file", [](auto& f) { Put32(f, RuleAt(f, 1), 0x7FFFFFFF); }},
      {"element text beyond the pool",
       [](auto& f) { Put16(f, Field32(f, kElementTableStart), 0xFFFF); }},
  };
  const std::vector<std::uint8_t> sound = Compile(kSource);
  for (const Damage& damage : damages) {
    // Each damage gets a fresh copy; if changes were kept, an earlier damage could cause the later
    // refusals.
    std::vector<std::uint8_t> file = sound;
    damage.apply(file);
    EXPECT_EQ(OpenBytes(file), RuleBase::kReadFailed) << damage.what;
    EXPECT_FALSE(rules.File().IsLoaded()) << damage.what;
  }
}

TEST_F(RulesTest, APoolBeyondTheSixteenBitCapacityIsRefused) {
  std::vector<std::uint8_t> file = Compile(kSource);
  // Grow the pool region over the kept block and the tables: the offsets stay in the file.
  const std::uint32_t start = Field32(file, kPoolStart);
  file.resize(start + kLargestPool + 2000, 0);
  // One byte more than the largest pool, but still 1999 bytes short of the file's new end, so the
  // refusal cannot come from a pool that reaches beyond the file.
  Put32(file, kPoolEnd, static_cast<std::uint32_t>(start + kLargestPool + 1));
  EXPECT_EQ(OpenBytes(file), RuleBase::kReadFailed);
}

TEST(RuleFileAdvice, LinesSplitAtTheBarAndEndAtLineEnds) {
  struct Case {
    // A string object, because the first case holds a 0 byte that ends the advice line but not the
    // stored bytes. Its length of 21 is given by hand, as a plain literal would stop at that byte.
    std::string stored;
    const char* key;
    // Tells a line that begins with a bar from a line without one, as the key is empty in both.
    bool keyEnded;
    const char* text;
  } cases[] = {
      {std::string("bank|money house\0rest", 21), "bank", true, "money house"},
      {"no key here\r\nnext", "", false, "no key here"},
      {"k|t\nx", "k", true, "t"},
      {"|only text", "", true, "only text"},
      {std::string(300, 'x'), "", false, nullptr},
  };
  const auto path = std::filesystem::temp_directory_path() / ("advice_" + std::to_string(getpid()));
  for (const Case& c : cases) {
    {
      // The inner block closes the stream, so the bytes are written out before the file is opened
      // for reading.
      std::ofstream out(path, std::ios::binary);
      // The two leading bytes make the offset 2 below matter: a reader that ignored it would
      // return the key "xxbank".
      out << "xx" << c.stored;
    }
    LxmFileName* name = MakeFileName(path.string().c_str());
    FileObject* file = OpenFileObject(name, FO_READ);
    FreeFileName(name);
    ASSERT_NE(file, nullptr);
    AdviceLine line;
    ASSERT_TRUE(RuleFile::ReadAdviceLine(file, 2, line));
    EXPECT_EQ(line.key, c.key);
    EXPECT_EQ(line.keyEnded, c.keyEnded);
    if (c.text != nullptr) {
      EXPECT_EQ(line.text, c.text);
    } else {
      EXPECT_EQ(line.text, std::string(kAdviceLineLimit, 'x'));  // cut at 255 characters
    }
    CloseFileObject(file);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace rules_test

namespace rules_test {
namespace {

// The word cache looks words up in the file's tables and keeps its own texts behind them: a
// word of the word table is that very text, so rule elements match it by offset.
TEST_F(RulesTest, TheWordCacheFindsTheFilesWordsAndPatterns) {
  ASSERT_EQ(Open("words of the\nword bank\n rule - of\npattern ba*\npattern b^nk\npattern =bank\n"),
            RuleBase::kOpened);
  Sentence({"bank", "of", "banjo"});
  analyzer.ResetWordCache();  // the entries come from the cache itself here
  const RuleFile& file = rules.File();
  for (std::uint16_t token = 1; token <= 3; ++token) {
    std::uint16_t position = 0;
    // The insert takes the position that the find set for the same text, so the two have to run in
    // this order for each token.
    analyzer.CacheFind(T(token).text, position);
    analyzer.CacheInsert(T(token).text, token, T(token).length, position);
  }
  const WordCacheEntry& bank = analyzer.cacheEntries[T(1).cacheIndex];
  // Equal offsets are asked for, not just equal texts: elements match by offset, so a second copy
  // of "bank" in the pool would not do.
  EXPECT_EQ(bank.wordOffset, file.Word(bank.wordIndex).poolOffset);
  EXPECT_STREQ(file.Text(bank.wordOffset), "bank");
  EXPECT_LT(bank.patternRef, 0);  // "ba*" and "b^nk"
  const WordCacheEntry& banjo = analyzer.cacheEntries[T(3).cacheIndex];
  EXPECT_EQ(banjo.wordIndex, 0);
  EXPECT_GE(banjo.wordOffset, file.SortedWordsEnd());
  EXPECT_STREQ(file.Text(banjo.wordOffset), "banjo");
  EXPECT_GT(banjo.patternRef, 0);  // "ba*" alone

  ASSERT_EQ(Process(0), 0);
  const std::vector<Fired> expected = {{1, 2, 0}};  // "bank of": matched by the word's text
  EXPECT_EQ(Entries(), expected);
}

}  // namespace
}  // namespace rules_test
