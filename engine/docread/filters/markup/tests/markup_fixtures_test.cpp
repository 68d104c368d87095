// Documents that another program wrote from our own text, and what every cut or damaged copy of
// them must not do: crash, hang or read outside the document.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "markup_test_support.h"

namespace {

using Texts = std::vector<std::string>;

const Texts kApiaryBody = {
    "The",     "orchard", "hives",  "The",      "hives",   "stand",     "behind", "the",
    "orchard", "wall",    "facing", "the",      "morning", "sun",       "Each",   "day",
    "the",     "bees",    "visit",  "clover",   "and",     "lavender",  "beside", "the",
    "old",     "granary", "and",    "swallows", "circle",  "above",     "them",   "In",
    "July",    "we",      "lift",   "the",      "frames",  "spin",      "the",    "honey",
    "and",     "pour",    "it",     "into",     "jars",    "Caf\u00e9", "owners", "buy",
    "them",    "at",      "the",    "Saturday", "market"};

// The words after the first `skip` and before the last `drop`.
Texts Slice(const Texts& words, std::size_t skip, std::size_t drop = 0) {
  if (words.size() < skip + drop) return {};
  return Texts(words.begin() + static_cast<std::ptrdiff_t>(skip),
               words.end() - static_cast<std::ptrdiff_t>(drop));
}

TEST(MarkupFixturesTest, HtmlWrittenByAWordProcessorGivesItsWordsAndProperties) {
  MarkupRun run(FMT_HTML, ReadFixture("apiary.html"));
  ASSERT_EQ(run.OpenResult(), S_OK);
  std::vector<Token> tokens = run.Tokens();
  Texts title;
  Texts author;
  Texts body;
  for (const Token& token : tokens) {
    if (token.text.empty()) continue;
    if (token.fieldId == 100) title.push_back(Utf8(token.text));
    if (token.fieldId == 5) author.push_back(Utf8(token.text));
    if (token.fieldId == 0) body.push_back(Utf8(token.text));
  }
  EXPECT_EQ(title, (Texts{"Beekeeping", "Notes"}));
  EXPECT_EQ(author, (Texts{"ingrid", "vasquez"}));
  // The style sheet is text; the body follows it. The file is UTF-8, which the test's host
  // reads byte by byte, so its last sentence is left out.
  ASSERT_GE(body.size(), kApiaryBody.size());
  EXPECT_EQ(Slice(body, body.size() - kApiaryBody.size(), 8), Slice(kApiaryBody, 0, 8));
}

TEST(MarkupFixturesTest, RtfWrittenByAWordProcessorGivesItsWordsAndProperties) {
  MarkupRun bodyRun(FMT_RTF, ReadFixture("apiary.rtf"));
  ASSERT_EQ(bodyRun.OpenResult(), S_OK);
  const Texts body = bodyRun.Words();
  ASSERT_GE(body.size(), kApiaryBody.size());
  EXPECT_EQ(Slice(body, body.size() - kApiaryBody.size()), kApiaryBody);

  MarkupRun summaryRun(FMT_RTF, ReadFixture("apiary.rtf"), UNIT_SUMMARY);
  Texts fields;
  for (const Token& token : summaryRun.Tokens()) {
    // What stands before the information group is read as body text.
    if (token.fieldId != 0)
      fields.push_back(Utf8(token.text) + "/" + std::to_string(token.fieldId));
  }
  EXPECT_EQ(fields, (Texts{"Beekeeping/17", "Notes/17", "Rural/46", "life/46", "honey/26", "A/13",
                           "short/13", "account/13", "of/13", "the/13", "apiary/13", "Ingrid/5",
                           "Vasquez/5", "Ingrid/5", "Vasquez/5"}));
}

Texts ReadWordList(const std::string& name) {
  const Bytes bytes = ReadFixture(name);
  Texts words;
  std::string word;
  for (const std::uint8_t byte : bytes) {
    if (byte == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(byte);
    }
  }
  return words;
}

// Its content stream was coded by another program's LZW coder; long enough for 12-bit codes and
// a table clear.
TEST(MarkupFixturesTest, PdfWithAnLzwContentStreamGivesItsExactWords) {
  MarkupRun run(FMT_PDF, ReadFixture("harbour-log.pdf"));
  ASSERT_EQ(run.OpenResult(), S_OK);
  EXPECT_EQ(run.Words(), ReadWordList("harbour-log.words"));
}

// Runs the filter to its end; a hang shows as a call limit reached.
void RunToTheEnd(FormatType format, const Bytes& document, std::uint32_t unitFlags) {
  MarkupRun run(format, document, unitFlags, 0xE);
  const std::vector<Token> tokens = run.Tokens(20000);
  // Only the word, break and end flags reach a token; nothing of the filters' own.
  constexpr std::uint32_t kTokenFlags = TOKEN_WORD_COMPLETE | TOKEN_LINE_BREAK |
                                        TOKEN_SENTENCE_BREAK | TOKEN_PARAGRAPH_BREAK |
                                        TOKEN_FIELD_END | TOKEN_SECTION_END | TOKEN_END;
  for (const Token& token : tokens) ASSERT_EQ(token.flags & ~kTokenFlags, 0u);
  if (!tokens.empty()) {
    ASSERT_NE(tokens.back().result, 0) << "no end after 20000 words";
  }
}

struct Fixture {
  const char* name;
  FormatType format;
  bool readsSummary;  // whether the summary-only reading differs from the body's
};
constexpr Fixture kFixtures[] = {
    {"apiary.html", FMT_HTML, false},
    {"apiary.rtf", FMT_RTF, true},
    {"harbour-log.pdf", FMT_PDF, false},
};

TEST(MarkupFixturesTest, EveryCutCopyEnds) {
  for (const Fixture& fixture : kFixtures) {
    const Bytes whole = ReadFixture(fixture.name);
    for (std::size_t length = 0; length <= whole.size(); ++length) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      RunToTheEnd(fixture.format, cut, UNIT_BODY);
      if (fixture.readsSummary) RunToTheEnd(fixture.format, cut, UNIT_SUMMARY);
    }
  }
}

TEST(MarkupFixturesTest, EveryDamagedCopyEnds) {
  std::mt19937 random(20240229);
  for (const Fixture& fixture : kFixtures) {
    const Bytes whole = ReadFixture(fixture.name);
    for (int copy = 0; copy < 300; ++copy) {
      Bytes damaged = whole;
      const int changes = 1 + copy % 8;
      for (int change = 0; change < changes; ++change) {
        const std::size_t at = random() % damaged.size();
        // Bytes that matter to the formats are likelier than noise.
        static constexpr std::uint8_t kTelling[] = {'<', '>', '{', '}',  '\\', '(',  ')', '&',
                                                    ';', '!', '-', '\'', 0x00, 0xFF, 0x80};
        damaged[at] = copy % 2 == 0 ? kTelling[random() % sizeof(kTelling)]
                                    : static_cast<std::uint8_t>(random());
      }
      const std::uint32_t unitFlags = copy % 3 == 0 ? UNIT_SUMMARY : UNIT_BODY;
      RunToTheEnd(fixture.format, damaged, unitFlags);
    }
  }
}

}  // namespace
