/*
 * Builds small property sets in memory, opens the property set filter over them and compares the
 * tokens it delivers with expected words, field numbers and flags. PropertySet lays out a
 * well-formed set with one section; the tests then cut it, overwrite its counts or swap its
 * section identifier to reach the error paths. The fixture keeps the stream, character info and
 * parameters alive for as long as the filter that was opened with them. The last test reads a real
 * document from disk instead.
 */
#include "property_set_filter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fake_character_info.h"
#include "filter_factory.h"
#include "storage_fixtures.h"
#include "test_streams.h"

namespace {

constexpr std::uint32_t kStringType = 30;
constexpr std::uint32_t kWideStringType = 31;
constexpr std::uint8_t kSummaryId[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                         0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
constexpr std::uint8_t kOtherId[16] = {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                       0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};

struct Property {
  std::uint32_t id;
  std::uint32_t type;
  std::string text;
};

// A property set of one section: the summary information, or another when `summary` is false.
ByteVector PropertySet(const std::vector<Property>& properties, bool summary = true) {
  // Fixed layout that the tests below patch by offset: section count at 24, section identifier at
  // 28, section offset at 44, and the section itself at 48.
  ByteVector bytes = {0xFE, 0xFF, 0x00, 0x00};
  PutU32(bytes, 0x00020005);
  bytes.resize(24);  // the class identifier, zero
  PutU32(bytes, 1);
  const std::uint8_t* id = summary ? kSummaryId : kOtherId;
  bytes.insert(bytes.end(), id, id + 16);
  // The offset field is not written yet, so its own 4 bytes are added: 44 + 4 = 48.
  const std::uint32_t section = static_cast<std::uint32_t>(bytes.size()) + 4;
  PutU32(bytes, section);

  ByteVector values;
  std::vector<std::uint32_t> offsets;
  // Value offsets count from the start of the section, past its size, its property count and 8
  // bytes per property. Five properties give a head of 48, so the first value lies at 48.
  const std::uint32_t head = 8 + 8 * static_cast<std::uint32_t>(properties.size());
  for (const Property& property : properties) {
    offsets.push_back(head + static_cast<std::uint32_t>(values.size()));
    PutU32(values, property.type);
    // The length includes the closing zero but not the padding: "J. Smith" is stored as 9, and its
    // value takes 4 + 4 + 9 = 17 bytes, padded to 20 so that the next one starts on a multiple of
    // four.
    PutU32(values, static_cast<std::uint32_t>(property.text.size()) + 1);
    PutText(values, property.text);
    values.push_back(0);
    while (values.size() % 4 != 0) values.push_back(0);
  }
  // The section size covers the head as well as the values, and comes before the property count.
  PutU32(bytes, head + static_cast<std::uint32_t>(values.size()));
  PutU32(bytes, static_cast<std::uint32_t>(properties.size()));
  for (std::size_t i = 0; i < properties.size(); ++i) {
    PutU32(bytes, properties[i].id);
    PutU32(bytes, offsets[i]);
  }
  bytes.insert(bytes.end(), values.begin(), values.end());
  return bytes;
}

struct Expected {
  std::u16string text;
  std::uint32_t field;
  std::uint32_t flags;
};

class PropertySetFilterTest : public ::testing::Test {
 protected:
  HRESULT Open(const ByteVector& bytes) {
    // The old filter goes first, because the next line destroys the stream it was opened over.
    filter_.reset();
    stream_ = std::make_unique<TestStream>(bytes);
    return OpenCallbackFilter(kTestLatin1, &params_, FMT_PROPERTY_SET, stream_.get(), &info_,
                              nullptr, kPropertySetFilter, &filter_);
  }
  std::vector<Token> Read(const ByteVector& bytes) {
    EXPECT_EQ(Open(bytes), S_OK);
    // EXPECT_EQ does not stop the test, so a failed Open can leave no filter to read from.
    return filter_ ? ReadAllTokens(*filter_) : std::vector<Token>{};
  }

  // Field ends, sentences and lines.
  WordStreamParams params_{0xF, 0x46, 4, 0};
  FakeCharacterInfo info_;
  std::unique_ptr<TestStream> stream_;
  // Declared last and therefore destroyed first, while the stream and character info still exist.
  WordFilterPtr filter_;
};

// Properties 2, 4, 5 and 6 come out under fields 17, 5, 26 and 13. Property 9 is a string too but
// has no field here, so its text must not appear.
TEST_F(PropertySetFilterTest, GivesEachStringPropertyUnderItsField) {
  const std::vector<Token> tokens = Read(PropertySet({
      {2, kStringType, "Quarterly report"},
      {4, kStringType, "J. Smith"},
      {9, kStringType, "skipped"},
      {5, kStringType, "rock\x92n roll"},
      {6, kStringType, "draft 2,5"},
  }));
  // The last word of a property carries 0x040 in its flags, as "report" and "roll" do, while
  // "Quarterly" and "rock'n" do not. The byte 0x92 inside the word has become a plain apostrophe.
  const std::vector<Expected> expected = {
      {u"Quarterly", 17, 0x001}, {u"report", 17, 0x041}, {u"J", 5, 0x005},
      {u"Smith", 5, 0x041},      {u"rock'n", 26, 0x001}, {u"roll", 26, 0x041},
      {u"draft", 13, 0x001},     {u"2,5", 13, 0x141},
  };
  ASSERT_EQ(tokens.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(tokens[i].text, expected[i].text) << i;
    EXPECT_EQ(tokens[i].fieldId, expected[i].field) << i;
    EXPECT_EQ(tokens[i].flags, expected[i].flags) << i;
  }
  // Token 4 is "rock'n", whose apostrophe stayed inside the word.
  EXPECT_EQ(tokens[4].wordFlags & WORD_KEPT_PUNCTUATION, WORD_KEPT_PUNCTUATION);
  EXPECT_NE(tokens.back().result, 0);
}

TEST_F(PropertySetFilterTest, DeliversNothingWithoutStringsInTheSummary) {
  // Three ways to hold no text: a section with another identifier, a wide string beside an empty
  // one, and no properties at all.
  const std::vector<ByteVector> empty = {
      PropertySet({{2, kStringType, "elsewhere"}}, false),
      PropertySet({{2, kWideStringType, "wide"}, {3, kStringType, ""}}),
      PropertySet({}),
  };
  for (const ByteVector& bytes : empty) {
    const std::vector<Token> tokens = Read(bytes);
    // Even then one token arrives, empty and marked as the end.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_TRUE(tokens[0].text.empty());
    EXPECT_EQ(tokens[0].flags & TOKEN_END, TOKEN_END);
  }
}

TEST_F(PropertySetFilterTest, OpenFailsWhenTheSectionListCannotBeRead) {
  ByteVector bytes = PropertySet({{2, kStringType, "title"}});
  // Keeps the section count at 24 but cuts the list after 2 of the identifier's 16 bytes.
  bytes.resize(30);
  EXPECT_EQ(Open(bytes), E_UNEXPECTED);
}

TEST_F(PropertySetFilterTest, DamagedSetsEndWithoutFault) {
  const ByteVector bytes = PropertySet({{2, kStringType, "A title"}, {4, kStringType, "Ann"}});
  ForEachDamagedCopy(bytes, [&](const ByteVector& copy) {
    // A damaged copy may be refused at Open; one that opens must still reach a token with a
    // non-zero result within the limit of 1000.
    if (Open(copy) != S_OK) return;
    const std::vector<Token> tokens = ReadAllTokens(*filter_, 1000);
    EXPECT_NE(tokens.back().result, 0);
  });
}

// A count or length far beyond the stream neither allocates it nor reads past the end.
TEST_F(PropertySetFilterTest, CountsBeyondTheStreamAreBounded) {
  ByteVector bytes = PropertySet({{2, kStringType, "A title"}});
  SetU32(bytes, 24, 0xFFFFFFFF);  // sections
  EXPECT_EQ(Open(bytes), S_OK);
  bytes = PropertySet({{2, kStringType, "A title"}});
  // The count sits 4 bytes into the section at 48. The one real property must still be read in
  // full.
  SetU32(bytes, 48 + 4, 0x7FFFFFFF);  // properties
  EXPECT_EQ(TextsOf(Read(bytes)), (std::vector<std::u16string>{u"A", u"title"}));
  bytes = PropertySet({{2, kStringType, "A title"}});
  // With one property the head is 16 bytes, so the value starts at 64 and its length field at 68.
  // The text stops where the stream does.
  SetU32(bytes, 48 + 16 + 4, 0xFFFFFFF0);  // the title's length
  EXPECT_EQ(TextsOf(Read(bytes)), (std::vector<std::u16string>{u"A", u"title"}));
}

// The summary information of a document that LibreOffice wrote from our own text.
TEST_F(PropertySetFilterTest, ReadsTheSummaryOfAWordProcessorsDocument) {
  std::ifstream file(std::string(TESSARY_STORAGE_FIXTURES) + "/winter_garden.doc",
                     std::ios::binary);
  const ComPtr<IStorage> storage =
      OpenCompoundBytes(ByteVector(std::istreambuf_iterator<char>(file), {}));
  ASSERT_TRUE(storage);
  ComPtr<IStream> summary;
  ASSERT_EQ(storage->OpenStream(u"\x05SummaryInformation", nullptr,
                                STGM_READ | STGM_SHARE_EXCLUSIVE, 0, summary.Out()),
            S_OK);
  filter_.reset();
  ASSERT_EQ(OpenCallbackFilter(kTestLatin1, &params_, FMT_PROPERTY_SET, summary.Get(), &info_,
                               nullptr, kPropertySetFilter, &filter_),
            S_OK);
  std::vector<std::pair<std::u16string, std::uint32_t>> words;
  for (const Token& token : ReadAllTokens(*filter_)) {
    // Tokens without text, such as the end, carry no word to compare.
    if (!token.text.empty()) words.emplace_back(token.text, token.fieldId);
  }
  const std::vector<std::pair<std::u16string, std::uint32_t>> expected = {
      {u"Winter", 17},     {u"garden", 17},    {u"notes", 17},    {u"Maren", 5}, {u"Holt", 5},
      {u"hellebores", 26}, {u"snowdrops", 26}, {u"Planting", 13}, {u"plan", 13},
  };
  EXPECT_EQ(words, expected);
}

}  // namespace
