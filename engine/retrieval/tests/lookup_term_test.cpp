#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "api/compiled_query.h"
#include "common/index_parameters.h"
#include "common/word_collation.h"
#include "lookup_fixtures.h"
#include "retrieval_results.h"
#include "term_lookup.h"
#include "wildcard.h"
#include "word_list_cursor.h"

namespace {

constexpr ULONG kStar = TERM_HAS_STAR;
constexpr ULONG kQuestion = TERM_HAS_QUESTION;

WordIndexPlan FruitIndex() {
  WordIndexPlan plan;
  plan.words = {
      {u"apple", {1, 3}}, {u"apply", {2}},      {u"apricot", {5}},
      {u"banana", {4}},   {u"bandana", {6, 7}},
  };
  return plan;
}

struct LookupCase {
  std::u16string term;
  ULONG flags;
  Values documents;
};

TEST(TermLookup, ExactAndPatternTermsFindTheirWords) {
  LookupIndex index(FruitIndex());
  const LookupCase cases[] = {
      {u"apple", 0, {1, 3}},
      {u"banana", 0, {4}},
      {u"bandana", 0, {6, 7}},
      {u"app", 0, {}},
      {u"applesauce", 0, {}},
      {u"aardvark", 0, {}},  // before every word
      {u"zebra", 0, {}},     // after every word
      {u"app*", kStar, {1, 2, 3}},
      {u"ap?le", kQuestion, {1, 3}},
      {u"appl?", kQuestion, {1, 2, 3}},
      {u"*", kStar, {1, 2, 3, 4, 5, 6, 7}},
      {u"*an*", kStar, {4, 6, 7}},
      {u"a*y", kStar, {2}},
      {u"b?n*a", kStar | kQuestion, {4, 6, 7}},
      {u"apple*", kStar, {1, 3}},
      // Wildcards allowed but none written: the whole word must match.
      {u"apple", kStar, {1, 3}},
      {u"c*", kStar, {}},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(index.Documents(c.term, c.flags), c.documents)
        << std::string(c.term.begin(), c.term.end());
  }
}

TEST(TermLookup, WithoutWildcardFlagsStarsAndQuestionMarksAreCharacters) {
  WordIndexPlan plan = FruitIndex();
  plan.words.push_back({u"a*b", {9}});
  LookupIndex index(plan);
  EXPECT_EQ(index.Documents(u"a*b"), (Values{9}));
  EXPECT_EQ(index.Documents(u"app*"), Values{});
  EXPECT_EQ(index.Documents(u"a*b", kStar), (Values{9}));
}

// Words whose first characters share a class but not a bucket: a pattern of one character
// must look in every bucket of the class, across words of other first characters.
TEST(TermLookup, OneCharacterPrefixesReachEveryBucketOfTheirClass) {
  WordIndexPlan plan;
  plan.words = {
      {u"A", {1}},
      {u"B", {2}},
      {u"A1", {3}},
      {u"Ab", {4}},
      {u"A\u00e9", {5}},
      {u"a", {6}},
      {u"ab", {7}},
      {u"a\u00e9", {8}},
      {u"b", {9}},
      {u"#1", {10}},
      {u"!b", {11}},
      {u"#b", {12}},
      {u"\u00e9t\u00e9", {13}},
      {u"\u00e9", {14}},
      {u"\u65e5\u672c", {15}},
  };
  plan.documents = 15;
  LookupIndex index(plan);
  const LookupCase cases[] = {
      {u"A*", kStar, {1, 3, 4, 5}},       {u"a*", kStar, {6, 7, 8}},
      {u"#*", kStar, {10, 12}},           {u"!*", kStar, {11}},
      {u"?b", kQuestion, {4, 7, 11, 12}}, {u"\u00e9*", kStar, {13, 14}},
      {u"\u65e5*", kStar, {15}},          {u"B", 0, {2}},
      {u"\u00e9t\u00e9", 0, {13}},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(index.Documents(c.term, c.flags), c.documents)
        << std::string(c.term.begin(), c.term.end());
  }
}

// Many small blocks: every word is found through the block index, and patterns agree with a
// match over the whole word set, in word-list order.
TEST(TermLookup, LookupsOverManyBlocksAgreeWithTheWholeWordSet) {
  WordIndexPlan plan;
  plan.documents = 400;
  plan.blockBudget = 64;
  const std::u16string stems[] = {u"ka", u"ki", u"kab", u"Ka", u"q", u"\u00e9l", u"z9"};
  ULONG document = 1;
  for (const std::u16string& stem : stems) {
    for (char16_t tail = u'a'; tail <= u'z'; tail += 3) {
      plan.words.push_back({stem + tail + u"x", {document}});
      plan.words.push_back({stem + tail, {document + 1}});
      document += 2;
    }
  }
  LookupIndex index(plan);
  ASSERT_GT(index.Info().wordBlocks, 10u);
  for (const TestWord& word : plan.words) {
    EXPECT_EQ(index.Documents(word.text), word.postings)
        << std::string(word.text.begin(), word.text.end());
  }
  const std::u16string patterns[] = {u"ka*",     u"k*",  u"K*",  u"kab?", u"*x", u"?a?",
                                     u"\u00e9*", u"z9?", u"q*x", u"*",    u"kz*"};
  for (const std::u16string& pattern : patterns) {
    std::set<ULONG> expected;
    for (const TestWord& word : plan.words) {
      if (MatchesPattern(word.text, pattern)) expected.insert(word.postings.front());
    }
    EXPECT_EQ(index.Documents(pattern, kStar | kQuestion), Values(expected.begin(), expected.end()))
        << std::string(pattern.begin(), pattern.end());
  }
}

TEST(TermLookup, AnExactTermReadsOnlyTheBlockThatHoldsIt) {
  constexpr ULONG kWords = 3000;
  WordIndexPlan plan;
  plan.documents = kWords;
  for (ULONG n = 0; n < kWords; ++n) {
    std::u16string text;
    for (ULONG v = n + 1000; v != 0; v /= 10) text.insert(text.begin(), u'0' + v % 10);
    plan.words.push_back({u"w" + text + u"-long-enough-tail", {n + 1}});
  }
  LookupIndex index(plan);
  ASSERT_GT(index.Info().wordListLength, 40 * kWordListReaderBuffer);
  EXPECT_EQ(index.Documents(u"w1000-long-enough-tail"), (Values{1}));
  const int before = index.Stream().reads;
  EXPECT_EQ(index.Documents(u"w3998-long-enough-tail"), (Values{2999}));
  EXPECT_EQ(index.Documents(u"w2150-long-enough-tail"), (Values{1151}));
  EXPECT_EQ(index.Documents(u"w2150-long-enough"), Values{});
  // Each one refills the cursor's buffer where its block begins, perhaps once more, and the
  // hit list reads its postings; the rest of the word list is never read.
  EXPECT_LE(index.Stream().reads - before, 9);
}

TEST(TermLookup, FieldValuesFlagsAndFieldMasksFilterTheEntries) {
  constexpr ULONG kMarkedField = 0x10000;
  WordIndexPlan plan;
  plan.words = {
      {u"w", {1}, 0, 0},
      {u"w", {2}, 0, 3},
      {u"w", {3}, 0x10, 0},
      {u"w", {4}, kMarkedField | 0x10, 0},
      {u"w", {5}, kMarkedField, 0},
      {u"w", {6}, kMarkedField | 0x200, 0},
  };
  LookupIndex index(plan);
  // A plain term takes the entries outside the marked fields.
  EXPECT_EQ(index.Documents(u"w"), (Values{1, 2, 3}));
  EXPECT_EQ(index.Documents(u"w", 0, 3), (Values{2}));
  EXPECT_EQ(index.Documents(u"w", 0, 7), Values{});
  EXPECT_EQ(index.Documents(u"w", TERM_MARKER_91 | TERM_MARKER_80), (Values{4}));
  EXPECT_EQ(index.Documents(u"w", TERM_MARKER_91 | TERM_MARKER_84), (Values{6}));
  EXPECT_EQ(index.Documents(u"w", TERM_MARKER_91 | TERM_MARKER_80 | TERM_MARKER_84),
            (Values{4, 6}));
  EXPECT_EQ(index.Documents(u"w", TERM_MARKER_91), (Values{4, 5, 6}));
  EXPECT_EQ(index.Documents(u"w*", kStar | TERM_MARKER_91 | TERM_MARKER_81), Values{});
}

TEST(TermLookup, TermsAreFoldedByTheHostAsTheIndexWordsWere) {
  WordIndexPlan plan;
  plan.words = {{u"\u00e9cole", {1}}, {u"\u00e9t\u00e9", {2}}, {u"ecole", {3}}};
  LatinCharacterInfo characters;
  LookupIndex folding(plan, &characters);
  EXPECT_EQ(folding.Documents(u"\u00c9cole"), (Values{1}));
  EXPECT_EQ(folding.Documents(u"\u00c9T\u00c9"), (Values{2}));
  EXPECT_EQ(folding.Documents(u"\u00c9*", kStar), (Values{1, 2}));
  EXPECT_EQ(folding.Documents(u"ECOLE"), (Values{3}));
  EXPECT_GT(characters.foldings, 0);

  LookupIndex plain(plan);
  EXPECT_EQ(plain.Documents(u"\u00c9cole"), Values{});
}

TEST(TermLookup, APositionLevelIndexGivesPositionLists) {
  WordIndexPlan plan;
  plan.kind = 1;
  plan.documents = 4;
  plan.words = {{u"one", {3, 25}}, {u"two", {12, 13, 35}}};
  LookupIndex index(plan);
  EXPECT_EQ(index.Documents(u"one"), (Values{1, 3}));
  EXPECT_EQ(index.Documents(u"t*", kStar), (Values{2, 4}));
  HitListPtr missing;
  EXPECT_EQ(index.Lookup(u"three", 0, kAnyFieldValue, &missing), S_OK);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->Kind(), INDEX_KIND_POSITION);

  // An index of no kind the retriever knows has no lists.
  index.Info().kind = 7;
  EXPECT_EQ(index.Lookup(u"three", 0, kAnyFieldValue, &missing), RETR_E_OUT_OF_MEMORY);
  EXPECT_FALSE(missing);
}

TEST(TermLookup, ProgressIsReportedAndARefusalStopsTheLookup) {
  WordIndexPlan plan;
  plan.documents = 120;
  for (ULONG n = 0; n < 120; ++n) {
    plan.words.push_back(
        {u"t" + std::u16string(1, u'a' + n / 26) + char16_t(u'a' + n % 26), {n + 1}});
  }
  LookupIndex index(plan);
  EXPECT_EQ(index.Documents(u"t*", kStar).size(), 120u);
  // Twice for the matches (50th and 100th) and once for the entries read (100th).
  EXPECT_EQ(index.Sink().notifications, 3);

  index.Sink().notifications = 0;
  index.Sink().allowed = 0;
  HitListPtr partial;
  EXPECT_EQ(index.Lookup(u"t*", kStar, kAnyFieldValue, &partial), E_ABORT);
  // What was merged so far is handed back for the caller to release.
  ASSERT_TRUE(partial);
  std::vector<Hit> hits;
  EXPECT_EQ(DrainResults(partial.get(), &hits), RETR_S_END);
  EXPECT_EQ(hits.size(), 50u);
}

// What a damaged index does to a lookup: the fault is reported, never taken for no match.
TEST(TermLookup, DamagedWordListsAndFailingStreamsAreReported) {
  const WordIndexPlan plan = FruitIndex();
  const Bytes good = WriteWordIndex(plan).bytes;
  OpenedIndex probe(good);
  const OpenIndexInfo info = InfoOf(probe);

  Bytes zeroLength = good;
  zeroLength[info.wordListOffset] = 0;
  LookupIndex zero(zeroLength, plan);
  HitListPtr list;
  EXPECT_EQ(zero.Lookup(u"apple", 0, kAnyFieldValue, &list), WORDLIST_E_BAD_LENGTH);
  EXPECT_FALSE(list);

  Bytes moreBlocks = good;
  StoreLe32At(&moreBlocks, ParameterAt(PARAM_WORD_BLOCKS), info.wordBlocks + 3);
  LookupIndex blocks(moreBlocks, plan);
  // Noticed once a term needs the blocks that are missing, and from then on.
  EXPECT_EQ(blocks.Lookup(u"zebra", 0, kAnyFieldValue, &list), WORDLIST_E_INCONSISTENT);
  EXPECT_EQ(blocks.Lookup(u"apple", 0, kAnyFieldValue, &list), WORDLIST_E_INCONSISTENT);

  // More entries counted than the list holds: the scan runs off the end of the list.
  Bytes moreEntries = good;
  StoreLe32At(&moreEntries, ParameterAt(PARAM_WORD_ENTRIES), 9);
  LookupIndex entries(moreEntries, plan);
  EXPECT_EQ(entries.Lookup(u"zebra", 0, kAnyFieldValue, &list), WORDLIST_E_END);

  LookupIndex failing(good, plan);
  failing.Stream().readFailure = STG_E_READFAULT;
  EXPECT_EQ(failing.Lookup(u"apple", 0, kAnyFieldValue, &list), STG_E_READFAULT);
}

TEST(WordDirectory, FindBlockTakesTheBlockWhereAWordCanFirstStand) {
  WordIndexPlan plan;
  plan.blockBudget = 16;
  plan.documents = 60;
  for (ULONG n = 0; n < 60; ++n) {
    plan.words.push_back(
        {u"m" + std::u16string(1, u'a' + n / 10) + char16_t(u'0' + n % 10), {n + 1}});
  }
  const Bytes bytes = WriteWordIndex(plan).bytes;
  OpenedIndex opened(bytes);
  OpenIndexInfo info = InfoOf(opened);
  ASSERT_GT(info.wordBlocks, 5u);

  // The blocks as the file lists them.
  WordBlockReader reader;
  reader.stream = opened.reader().Record();
  reader.indexSize = info.wordBlocksLength;
  ASSERT_EQ(BufferedStreamSeek(reader.stream, static_cast<LONG>(info.wordBlocksOffset),
                               STREAM_SEEK_SET, nullptr),
            BSTREAM_S_OK);
  std::vector<WordBlockEntry> blocks;
  while (ReadWordBlockEntry(&reader) == WORDLIST_S_OK) blocks.push_back(reader.entry);
  ASSERT_EQ(blocks.size(), info.wordBlocks);

  WordDirectory directory;
  ASSERT_TRUE(SUCCEEDED(directory.Open(info)));
  ULONG offset = 99;
  ULONG entry = 99;
  ASSERT_EQ(directory.FindBlock(u"a", &offset, &entry), S_OK);
  EXPECT_EQ(offset, 0u);
  EXPECT_EQ(entry, 1u);
  for (const WordBlockEntry& block : blocks) {
    ASSERT_EQ(directory.FindBlock(block.word.data(), &offset, &entry), S_OK);
    EXPECT_EQ(offset, block.blockOffset);
    EXPECT_EQ(entry, block.entryNumber);
    // A word just after a block's first word still starts in that block.
    std::u16string after(block.word.data(), block.wordLength);
    after += u'!';
    ASSERT_EQ(directory.FindBlock(after.c_str(), &offset, &entry), S_OK);
    EXPECT_EQ(offset, block.blockOffset);
  }
  ASSERT_EQ(directory.FindBlock(u"zz", &offset, &entry), S_OK);
  EXPECT_EQ(offset, blocks.back().blockOffset);
}

}  // namespace
