/*
 * Runs UnicodeTextFilter over short byte strings and checks characters, positions and class flags,
 * first alone and then under the word filter that OpenCharSourceFilter builds on it. Open makes a
 * new filter for one byte string and Characters drains it, so Open must come first. The fixture
 * owns the stream, the parameters and the fake host, which have to outlive the filter.
 */
#include "unicode_text_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_character_info.h"
#include "filter_factory.h"
#include "test_streams.h"
#include "token_reader.h"

namespace {

class UnicodeTextFilterTest : public testing::Test {
 protected:
  void Open(const Bytes& bytes) {
    // The old filter was built on the old stream, so it goes before that stream is replaced.
    filter_.reset();
    stream_ = std::make_unique<TestStream>(bytes);
    filter_ =
        std::make_unique<UnicodeTextFilter>(kTestLatin1, &params_, stream_.get(), &info_, nullptr);
    ASSERT_EQ(filter_->Open(), S_OK);
  }
  std::vector<CharRecord> Characters() {
    std::vector<CharRecord> records;
    // One record serves every call; what the end of the text writes into it is not collected.
    CharRecord record{};
    while (filter_->NextChar(&record) == 0) records.push_back(record);
    return records;
  }

  WordStreamParams params_{0x1, 0xE, 4, 0};
  FakeCharacterInfo info_;
  std::unique_ptr<TestStream> stream_;
  // Declared last so that it is destroyed first, while the stream and host it was given still
  // exist.
  std::unique_ptr<UnicodeTextFilter> filter_;
};

TEST_F(UnicodeTextFilterTest, ByteOrderMarks) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::u16string text;
    std::uint32_t firstPosition;
  };
  const Case cases[] = {
      {"big-endian mark", {0xFE, 0xFF, 0x00, 0x41, 0x4E, 0x9C}, u"A\u4E9C", 2},
      {"little-endian mark is a character", {0xFF, 0xFE, 0x41, 0x00}, u"\uFEFFA", 0},
      {"no mark", {0x41, 0x00, 0x9C, 0x4E}, u"A\u4E9C", 0},
      {"an odd last byte ends the text", {0x41, 0x00, 0x42}, u"A", 0},
      {"a lone mark", {0xFE, 0xFF}, u"", 0},
  };
  for (const Case& c : cases) {
    Open(c.bytes);
    const std::vector<CharRecord> records = Characters();
    std::u16string text;
    for (const CharRecord& record : records) text += record.character;
    EXPECT_EQ(text, c.text) << c.name;
    // The lone mark yields no records, so its firstPosition is not compared.
    if (!records.empty()) {
      EXPECT_EQ(records[0].position, c.firstPosition) << c.name;
    }
  }
}

TEST_F(UnicodeTextFilterTest, TheEndIsABlankWithoutClass) {
  Open({0x41, 0x00});
  CharRecord record{};
  ASSERT_EQ(filter_->NextChar(&record), 0);
  EXPECT_EQ(record.classFlags, 0x02u);
  // The same record is passed again, so the blank and the zero flags show that the end overwrote
  // the A and its 0x02.
  EXPECT_EQ(filter_->NextChar(&record), 1);
  EXPECT_EQ(record.character, u' ');
  EXPECT_EQ(record.classFlags, 0u);
  EXPECT_EQ(record.position, 0u);
}

// Both byte orders make the same words, with byte positions.
TEST_F(UnicodeTextFilterTest, WordsInBothByteOrders) {
  const std::u16string text = u"Zwei W\u00F6rter.\r\n\r\n\u4E9C\u4E00";
  for (bool bigEndian : {true, false}) {
    Bytes bytes;
    if (bigEndian) bytes = {0xFE, 0xFF};
    for (char16_t c : text) {
      // U+4E9C goes out as 4E 9C in the big-endian pass and as 9C 4E in the other.
      const auto high = static_cast<std::uint8_t>(c >> 8);
      const auto low = static_cast<std::uint8_t>(c & 0xFF);
      bytes.push_back(bigEndian ? high : low);
      bytes.push_back(bigEndian ? low : high);
    }
    stream_ = std::make_unique<TestStream>(bytes);
    WordFilterPtr filter;
    ASSERT_EQ(OpenCharSourceFilter(
                  MakeUnicodeTextFilter(kTestLatin1, &params_, stream_.get(), &info_, nullptr),
                  &params_, &info_, nullptr, &filter),
              S_OK);
    TokenReader reader;
    const std::vector<Token> tokens = reader.All(*filter);
    ASSERT_EQ(TextsOf(tokens),
              (std::vector<std::u16string>{u"Zwei", u"W\u00F6rter", u"\u4E9C\u4E00"}));
    // The mark shifts positions by its two bytes. The second word follows five UTF-16 units and so
    // starts at byte 10, the third follows sixteen and starts at byte 32.
    const std::uint32_t origin = bigEndian ? 2 : 0;
    EXPECT_EQ(tokens[1].position, origin + 10);
    EXPECT_EQ(tokens[1].flags, TOKEN_WORD_COMPLETE | TOKEN_SENTENCE_BREAK | TOKEN_LINE_BREAK |
                                   TOKEN_PARAGRAPH_BREAK);
    EXPECT_EQ(tokens[2].position, origin + 32);
    EXPECT_EQ(tokens[2].charClass, 0x10u);
    EXPECT_EQ(tokens[2].flags, TOKEN_WORD_COMPLETE | TOKEN_END);
  }
}

}  // namespace
