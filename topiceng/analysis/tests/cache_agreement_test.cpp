// A long word list streamed through the word cache, so that its maintenance evicts and
// compacts entries, gives every known word the classes and lemma that the morphology module
// gives it directly.
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "lookup_fixture.h"

namespace lookup_test {
namespace {

constexpr const char* kKnownWords[] = {"the",     "dog",     "dogs",   "walk",  "walks", "walked",
                                       "walking", "jump",    "jumped", "green", "war",   "wars",
                                       "author",  "authors", "they",   "it",    "up",    "let"};

// Letters-only words that the lexicon does not know, distinct and without a listed ending.
std::string UnknownWord(int n) {
  std::string word = "qz";
  for (int k = 0; k < 3; ++k) {
    word += static_cast<char>('a' + n % 26);
    n /= 26;
  }
  return word + "x";
}

TEST(CacheAgreement, WordsAfterEvictionsAgreeWithDirectAnswers) {
  LookupEngine streamed;
  std::string text;
  constexpr int kUnknownWords = 6000;
  for (int n = 0; n < kUnknownWords; ++n) {
    text += UnknownWord(n) + " ";
    if (n % 7 == 0) text += std::string(kKnownWords[n % std::size(kKnownWords)]) + " ";
    if (n % 12 == 11) text += ".\n";
  }
  text += ".";
  const std::vector<Looked> words = streamed.Words(text);
  // Far more distinct words than the cache holds went through it.
  ASSERT_GT(words.size(), static_cast<std::size_t>(kUnknownWords));
  std::uint16_t position = 0;
  EXPECT_EQ(streamed.analyzer.CacheFind(UnknownWord(0).c_str(), position), 0);
  EXPECT_NE(streamed.analyzer.CacheFind(UnknownWord(kUnknownWords - 1).c_str(), position), 0);

  std::map<std::string, Looked> direct;
  for (const char* word : kKnownWords) {
    LookupEngine fresh;
    const std::vector<Looked> one = fresh.First(std::string(word) + " qqq");
    ASSERT_FALSE(one.empty());
    direct[word] = one[0];
    WordClass w0;
    WordClass2 w2;
    WordClass3 w1;
    std::uint16_t caseWord = 0;
    ASSERT_EQ(fresh.analyzer.LookupClasses(word, w0, w2, w1, caseWord), 0) << word;
    EXPECT_EQ(one[0].wordClass, w0) << word;
  }
  std::set<std::string> seen;
  for (const Looked& w : words) {
    const auto known = direct.find(w.text);
    if (known == direct.end()) continue;
    seen.insert(w.text);
    EXPECT_EQ(w.wordClass, known->second.wordClass) << w.text;
    EXPECT_EQ(w.wordClass2 & ~SENTENCE_END, known->second.wordClass2 & ~SENTENCE_END) << w.text;
    EXPECT_EQ(w.lemma, known->second.lemma) << w.text;
  }
  EXPECT_EQ(seen.size(), std::size(kKnownWords));
}

// Lets every cached word but `goes` outlast the next trimming.
void SetUseCounts(SentenceAnalyzer& a, const char* goes) {
  for (std::uint16_t slot = 1; slot < a.entryCount; ++slot) {
    WordCacheEntry& e = a.cacheEntries[a.cacheIndex[slot]];
    e.useCount = std::strcmp(a.PoolText(e.wordOffset), goes) == 0 ? 100 : 200;
  }
}

TEST(CacheAgreement, WordWhoseReadingsFillTheStoreKeepsThem) {
  LookupEngine engine;
  SentenceAnalyzer& a = engine.analyzer;
  engine.First("We met today.");
  SetUseCounts(a, "met");
  // "bill" takes the last two records: its plain reading and its name.
  engine.Start("Bill walked.");
  a.PrepareSentence();
  a.storeCount = kCacheLimit - 2;
  a.BeginSentence();
  a.ReadSentence();
  // The store is trimmed before the next sentence, whose first word is looked up again.
  SetUseCounts(a, "we");
  const std::vector<Looked> got = engine.First("We met Bill today.");
  ASSERT_GE(got.size(), 3u);
  EXPECT_TRUE(got[2].wordClass2.Has(WC2_NAME));
  const WordCacheEntry& bill = a.cacheEntries[a.Record(3).cacheIndex];
  for (std::uint16_t r = bill.firstRecord; r >= 1 && r < a.storeCount; ++r) {
    EXPECT_FALSE(IsEngineMade(a.cacheStore[r])) << "record " << r << " is another word's";
    if ((a.cacheStore[r].tag.caseWord & kRecordContinues) == 0) break;
  }
}

}  // namespace
}  // namespace lookup_test
