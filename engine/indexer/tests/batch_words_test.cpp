// What a batch makes of the words it is given: entries, fields, weights, numbers, meta fields,
// n-grams and sub-words, read back from the run it writes.
#include <gtest/gtest.h>

#include "batch_fixtures.h"
#include "common/index_info_flags.h"

namespace {

// The weight takes bits 12 to 14, the 0x7000 mask used below; 7 is the highest value that fits.
constexpr ULONG kTitleWeight = 7u << 12;

TEST(BatchWords, RunHoldsWordsInCollationOrderWithTheirDocuments) {
  BatchHarness harness;
  // Without character information the words are not folded to lower case, so "B" and "b" stay two
  // entries. This must be set before Init.
  harness.runtime.characterInfo = nullptr;  // keep the capital
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("b"), Word("a")}, 1, 0), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("ab"), Word("B"), Word("b")}, 2, 40), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  ASSERT_EQ(run.words.size(), 4u);
  EXPECT_EQ(run.words[0].word, u"B");
  EXPECT_EQ(run.words[1].word, u"a");
  EXPECT_EQ(run.words[2].word, u"ab");
  EXPECT_EQ(run.words[3].word, u"b");
  EXPECT_EQ(run.words[3].postings, (std::vector<ULONG>{1, 2}));
  EXPECT_EQ(run.words[2].postings, (std::vector<ULONG>{2}));
  ASSERT_EQ(run.records.size(), 2u);
  EXPECT_EQ(run.records[1].document, 2u);
  EXPECT_EQ(run.records[1].itemOffset, 40u);
  EXPECT_EQ(run.values[PARAM_WORD_ENTRIES], 4u);
  // The sum of the posting list lengths: one each for B, a and ab, and two for b.
  EXPECT_EQ(run.values[PARAM_POSTING_TOTAL], 5u);
  EXPECT_EQ(run.values[PARAM_DOCUMENT_RECORDS], 2u);
  EXPECT_EQ(run.values[PARAM_LOWEST_POSTING], 0u);
  EXPECT_EQ(run.values[PARAM_UNIT_LEVEL], 256u);
  // The two letters are packed with the first in the low byte: 0x55 | 0x53 << 8 = 0x5355.
  EXPECT_EQ(run.values[PARAM_LANG_CODE], ULONG{'U' | ('S' << 8)});
}

TEST(BatchWords, FieldsAndWeightsMakeSeparateEntries) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  FakeToken title = Word("Cat");
  title.attributes = ATTR_TITLE;
  // The four tokens make three entries: the title word is folded to "cat" but differs in weight,
  // the third token differs in field, and the last one falls into the first entry.
  ASSERT_EQ(harness.Add({Word("cat"), title, Word("cat", 26), Word("cat")}, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  auto cats = run.Find(u"cat");
  ASSERT_EQ(cats.size(), 3u);
  EXPECT_EQ(cats[0]->field, 0u);
  EXPECT_EQ(cats[0]->flags & 0x7000, 0u);
  // Entries of one word are ordered by field and, within a field, by weight, so the title entry
  // stands between the two others.
  EXPECT_EQ(cats[1]->flags & 0x7000, kTitleWeight);
  EXPECT_EQ(cats[2]->field, 26u);
  // Counted once for the unit it occurs in twice.
  EXPECT_EQ(cats[0]->postings, (std::vector<ULONG>{1}));
}

TEST(BatchWords, PlainStreamWordsTakeTheSummaryField) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  // Both streams hand over field 0; for the plain stream it is turned into 100, while the full
  // stream's word keeps 0.
  FakeWordStream plain(harness.Plain(), {Word("heading", 0)});
  FakeWordStream full(harness.Full(), {Word("body", 0)});
  ASSERT_EQ(IndexingContextAddDocument(&harness.context, &plain, &full, 0, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  ASSERT_NE(run.Only(u"heading"), nullptr);
  EXPECT_EQ(run.Only(u"heading")->field, 100u);
  EXPECT_EQ(run.Only(u"body")->field, 0u);
  EXPECT_EQ(run.records.size(), 1u);
}

TEST(BatchWords, MetaValueJoinsItsNameAndIsCutTo511Characters) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  const std::string longName(300, 'n');
  const std::string longValue(300, 'v');
  ASSERT_EQ(
      harness.Add(
          {Word("author", 101), Word("smith", 102), Word(longName, 101), Word(longValue, 102)}, 1),
      BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  // The name is indexed as a word of its own besides being joined to its value.
  EXPECT_NE(run.Only(u"author"), nullptr);
  // The joined form is 0xE000, name, 0xE000, value, and it is filed under the value's field 102.
  const std::u16string joined =
      std::u16string(1, 0xE000) + u"author" + std::u16string(1, 0xE000) + u"smith";
  ASSERT_NE(run.Only(joined), nullptr);
  EXPECT_EQ(run.Only(joined)->field, 102u);
  std::u16string cut =
      std::u16string(1, 0xE000) + U(longName) + std::u16string(1, 0xE000) + U(longValue);
  // The full form has 1 + 300 + 1 + 300 = 602 characters. Cutting it to 511 keeps the name whole
  // and leaves 209 characters of the value.
  cut.resize(511);
  EXPECT_NE(run.Only(cut), nullptr);
}

// The expected words are listed in the order of the run, not in that of the tokens.
struct NumberCase {
  ULONG options;
  BYTE digits;
  std::vector<std::u16string> expected;  // of the words 1998 (first), x, 1998
};

// The first 1998 opens the field and is kept whole in each case; the rule acts on the second.
// Where that one is kept whole too, it joins the first entry, so the case with two digits is the
// one that ends up with three words.
TEST(BatchWords, NumbersAreLeftOutOrCutAfterTheFirstTokenOfAField) {
  const NumberCase cases[] = {
      {0, 5, {u"1998", u"x"}},                           // left out after the first
      {INDEX_OPT_SETTING_2, 2, {u"19", u"1998", u"x"}},  // cut to two digits
      {INDEX_OPT_SETTING_2, 0, {u"1998", u"x"}},         // kept whole
      {INDEX_OPT_SETTING_2, 5, {u"1998", u"x"}},         // shorter than the cut
  };
  for (const NumberCase& test : cases) {
    IndexInfo info = BatchHarness::DefaultInfo();
    info.options = test.options;
    info.numberDigits = test.digits;
    BatchHarness harness(info);
    ASSERT_EQ(harness.Init(), BATCH_S_OK);
    ASSERT_EQ(harness.Add({Word("1998"), Word("x"), Word("1998")}, 1), BATCH_S_OK);
    ASSERT_EQ(harness.Flush(), S_OK);
    std::vector<std::u16string> words;
    for (const RunWordEntry& entry : harness.OnlyRun().words) words.push_back(entry.word);
    EXPECT_EQ(words, test.expected) << test.options << " " << int{test.digits};
  }
}

// With the default length of 4, the five start positions give 4 + 4 + 3 + 2 + 1 = 14 entries. The
// whole text, with five characters, is not among them.
TEST(BatchWords, NgramTextGivesEverySubstringUpToTheLength) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  FakeToken token = Word("abcde");
  token.charClass = CHARCLASS_NGRAM;
  ASSERT_EQ(harness.Add({token}, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  std::vector<std::u16string> words;
  for (const RunWordEntry& entry : harness.OnlyRun().words) words.push_back(entry.word);
  const std::vector<std::u16string> expected = {u"a",   u"ab",  u"abc",  u"abcd", u"b",
                                                u"bc",  u"bcd", u"bcde", u"c",    u"cd",
                                                u"cde", u"d",   u"de",   u"e"};
  EXPECT_EQ(words, expected);
}

TEST(BatchWords, SubWordsAreMarked) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  FakeToken token = Word("e-mail");
  // The spans are "e", "mail" and the whole word.
  token.spans = {{0, 1}, {2, 4}, {0, 6}};
  ASSERT_EQ(harness.Add({token}, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  ASSERT_NE(run.Only(u"e-mail"), nullptr);
  // Bit 0x800000 marks a sub-word. The span covering all six characters must not put the mark on
  // the word itself.
  EXPECT_EQ(run.Only(u"e-mail")->flags & 0x800000, 0u);
  ASSERT_NE(run.Only(u"mail"), nullptr);
  EXPECT_NE(run.Only(u"mail")->flags & 0x800000, 0u);
  EXPECT_NE(run.Only(u"e"), nullptr);
}

// Words in collation order, rising and then falling, make the trees too deep again and again;
// each rebuild must keep every entry and their order.
TEST(BatchWords, SortedInsertionsKeepTheDictionaryInOrder) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  std::vector<FakeToken> tokens;
  for (int k = 0; k < 1200; ++k) {
    // The numbers rise from 100000 to 100599 and then fall from 199400 to 198801, so no word
    // occurs twice.
    const int number = k < 600 ? 100000 + k : 200000 - k;
    std::string word = "ab" + std::to_string(number);
    tokens.push_back(Word(word, 0));
    // Index 2 is the first digit, which is 1 in all these numbers, so replacing it loses no
    // difference: ab100000 becomes abq00000.
    tokens.back().text[2] = u'q';  // keep them words of one class, not numbers
  }
  ASSERT_EQ(harness.Add(tokens, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  ASSERT_EQ(run.words.size(), 1200u);
  for (std::size_t k = 1; k < run.words.size(); ++k) {
    // The comparison is strict, so it catches duplicates as well as wrong order.
    EXPECT_LT(run.words[k - 1].word, run.words[k].word);
  }
}

// Collation looks at 256 code units, so longer words that agree that far are one entry, and a
// word one unit shorter is another; both are found again in the next document.
TEST(BatchWords, WordsThatAgreeOnTheirCollatedUnitsShareAnEntry) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  const std::string stem(256, 'k');
  const std::string shorter(255, 'k');
  // The stem fills all 256 collated units, so "first" and "second" lie beyond what is compared.
  ASSERT_EQ(harness.Add({Word(stem + "first"), Word(shorter)}, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word(stem + "second"), Word(shorter)}, 2), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  ASSERT_EQ(run.words.size(), 2u);
  EXPECT_EQ(run.words[0].word, std::u16string(255, u'k'));
  EXPECT_EQ(run.words[0].postings, (std::vector<ULONG>{1, 2}));
  // The shared entry keeps the characters of the word that created it; "second" adds its document
  // and nothing else.
  EXPECT_EQ(run.words[1].word, std::u16string(256, u'k') + u"first");
  EXPECT_EQ(run.words[1].postings, (std::vector<ULONG>{1, 2}));
}

}  // namespace

namespace {

TEST(BatchWords, RunDescribesTheIndexAsItsSettingsSay) {
  // No flag, each of the four bits alone, and all of them together.
  for (std::uint16_t unitFlags : {0, 1, 2, 4, 8, 15}) {
    for (ULONG options : {0u, ULONG{INDEX_OPT_SETTING_2 | INDEX_OPT_SETTING_4}}) {
      IndexInfo info = kIndexInfoDefaults;
      info.unitFlags = unitFlags;
      info.options = options;
      // The remainder makes the kind take the values 0, 1 and 2 over the flag cases without a
      // third loop.
      info.kind = static_cast<std::uint8_t>(unitFlags % 3);
      info.ngramLength = 3;
      BatchHarness harness(info);
      ASSERT_EQ(harness.Init(), BATCH_S_OK);
      ASSERT_EQ(harness.Add({Word("word")}, 1), BATCH_S_OK);
      ASSERT_EQ(harness.Flush(), S_OK);
      RunContents run = harness.OnlyRun();
      // The expected flags are computed from the same settings by IndexFlagsOf, so the run must
      // agree with that function in all twelve combinations.
      EXPECT_EQ(run.values[PARAM_INDEX_FLAGS], IndexFlagsOf(info)) << unitFlags << " " << options;
      EXPECT_EQ(run.values[PARAM_NGRAM_LENGTH], 3u);
      // This setting is 5 with the two options on and 4 without them.
      EXPECT_EQ(run.values[PARAM_FLAG5_SETTING], options != 0 ? 5u : 4u);
    }
  }
}

}  // namespace
