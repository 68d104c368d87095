#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_character_info.h"
#include "filter_factory.h"
#include "storage_filters.h"
#include "storage_fixtures.h"
#include "test_streams.h"

namespace {

constexpr std::uint32_t kPropertiesUnitFlags = 0x4;

using Words = std::vector<std::u16string>;

// A version-section document, written as its sections appear in the file.
std::string Document(std::initializer_list<std::string> sections) {
  std::string text = "[ver]\r\n";
  for (const std::string& section : sections) text += section;
  return text;
}

// The twenty lines of a description, each with its own text.
std::string Description() {
  std::string text = "[desc]\r\n";
  for (int line = 0; line < 20; ++line) text += "line" + std::string(1, 'a' + line) + "\r\n";
  return text;
}

class VerSectionFilterTest : public ::testing::Test {
 protected:
  HRESULT Open(const std::string& text) { return Open(BytesOf(text)); }
  HRESULT Open(const Bytes& bytes) {
    filter_.reset();
    stream_ = std::make_unique<TestStream>(bytes);
    return OpenCallbackFilter(kTestLatin1, &params_, FMT_VER_SECTION, stream_.get(), &info_,
                              nullptr, kVerSectionFilter, &filter_);
  }
  std::vector<Token> Read(const std::string& text) {
    EXPECT_EQ(Open(text), S_OK);
    return filter_ ? ReadAllTokens(*filter_) : std::vector<Token>{};
  }
  std::vector<std::u16string> WordsOf(const std::string& text) { return TextsOf(Read(text)); }

  WordStreamParams params_{0x3, 0x46, 4, 0};
  FakeCharacterInfo info_;
  std::unique_ptr<TestStream> stream_;
  WordFilterPtr filter_;
};

TEST_F(VerSectionFilterTest, ReadsOnlyTheTextSections) {
  EXPECT_EQ(WordsOf(Document({"outside words [edoc]Inside the text> after [txt]second part>"})),
            (Words{u"Inside", u"the", u"text", u"second", u"part"}));
}

TEST_F(VerSectionFilterTest, MarkupShapesTheText) {
  struct Case {
    std::string text;
    Words words;
  };
  const std::vector<Case> cases = {
      // Formatting markup opens a level that its '>' closes; the text inside is read.
      {"[edoc]one <:Fbold> two>", {u"one", u"bold", u"two"}},
      // An unmatched <:F leaves the next '>' closing it, so the text goes on.
      {"[edoc]one <:F two> three> four", {u"one", u"two", u"three"}},
      // Escapes name upper-half bytes: \i is 0xE9.
      {"[edoc]caf<\\i>s>", {u"caf\u00e9s"}},
      // Other markup is passed over; ;, [ and << separate words.
      {"[edoc]al<:x skipped>pha be<;x>ta ga<<mma>", {u"alpha", u"be", u"ta", u"ga", u"mma"}},
      {"[edoc]new<:Nrest of line\nline>>", {u"new", u"line"}},
      {"[edoc]it's 3,5 km, u.s.a.>", {u"it's", u"3,5", u"km", u"u.s.a"}},
  };
  for (const Case& test : cases) EXPECT_EQ(WordsOf(Document({test.text})), test.words) << test.text;
}

TEST_F(VerSectionFilterTest, ParagraphMarkupEndsTheLineAndParagraph) {
  const std::vector<Token> tokens = Read(Document({"[edoc]one<:p>two>"}));
  ASSERT_GE(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].text, u"one");
  EXPECT_EQ(tokens[0].flags & (TOKEN_LINE_BREAK | TOKEN_PARAGRAPH_BREAK),
            TOKEN_LINE_BREAK | TOKEN_PARAGRAPH_BREAK);
  EXPECT_EQ(tokens[1].text, u"two");
}

// The data of a table is read where the text refers to it, and the text goes on after it.
std::string TableDocument(const std::string& reference) {
  return Document({"[tbl][data\r\n\t\t\t        1 row head\r\ncell words>\t\t[end\r\n",
                   "[edoc]before " + reference + " after>"});
}

TEST_F(VerSectionFilterTest, ReferencedDataIsReadInPlace) {
  EXPECT_EQ(WordsOf(TableDocument("<:t0>")), (Words{u"before", u"cell", u"words", u"after"}));
  // A number that was not recorded is passed over.
  EXPECT_EQ(WordsOf(TableDocument("<:t7>")), (Words{u"before", u"after"}));
}

TEST_F(VerSectionFilterTest, AReferenceInsideReferencedDataIsNotFollowed) {
  const std::string text = Document(
      {"[tbl][data\r\n\t\t\t        1 head\r\nloop <:t0> cell>\t\t[end\r\n", "[edoc]a <:t0> b>"});
  EXPECT_EQ(WordsOf(text), (Words{u"a", u"loop", u"cell", u"b"}));
}

TEST_F(VerSectionFilterTest, DescriptionLinesBecomeFields) {
  params_.unitFlags = kPropertiesUnitFlags;
  const std::vector<Token> tokens = Read(Document({Description(), "[edoc]body>"}));
  std::vector<std::pair<std::u16string, std::uint32_t>> fields;
  for (const Token& token : tokens) {
    if (!token.text.empty()) fields.emplace_back(token.text, token.fieldId);
    if (!token.text.empty() && token.fieldId != 0) {
      EXPECT_EQ(token.flags & TOKEN_FIELD_END, TOKEN_FIELD_END) << Utf8(token.text);
      EXPECT_EQ(token.flags & 0x800, 0u);
    }
  }
  const std::vector<std::pair<std::u16string, std::uint32_t>> expected = {
      {u"linea", 1},   {u"lineb", 101}, {u"linec", 102}, {u"lined", 103},
      {u"linee", 104}, {u"lineo", 26},  {u"linep", 5},   {u"lineq", 105},
      {u"liner", 106}, {u"lines", 107}, {u"linet", 108}, {u"body", 0},
  };
  EXPECT_EQ(fields, expected);
}

// A reference in a description line is not followed: the description would read the data to
// the end of the stream and never come back.
TEST_F(VerSectionFilterTest, AReferenceInTheDescriptionIsNotFollowed) {
  params_.unitFlags = kPropertiesUnitFlags;
  const std::string text = Document({"[tbl][data\r\n\t\t\t        1 head\r\ncell>\t\t[end\r\n",
                                     "[desc]\r\nsummary <:t0> line\r\n"});
  std::vector<std::pair<std::u16string, std::uint32_t>> fields;
  for (const Token& token : Read(text)) {
    if (!token.text.empty()) fields.emplace_back(token.text, token.fieldId);
  }
  const std::vector<std::pair<std::u16string, std::uint32_t>> expected = {{u"summary", 1},
                                                                          {u"line", 1}};
  EXPECT_EQ(fields, expected);
}

TEST_F(VerSectionFilterTest, DescriptionIsReadOnlyWhenPropertiesAreAsked) {
  EXPECT_EQ(WordsOf(Document({Description(), "[edoc]body>"})), (Words{u"body"}));
}

TEST_F(VerSectionFilterTest, DamagedDocumentsEndWithoutFault) {
  params_.unitFlags = kPropertiesUnitFlags;
  const std::string text = Document({"[tbl][frm][data\r\n\t\t\t        1 h\r\nc <:t1> d>\t\t[e\r\n",
                                     "[desc]\r\nab\r\ncd\r\n", "[edoc]x <:F<\\i><:t0><:N\n> y>"});
  ForEachDamagedCopy(BytesOf(text), [&](const ByteVector& copy) {
    ASSERT_EQ(Open(copy), S_OK);
    EXPECT_NE(ReadAllTokens(*filter_, 10000).back().result, 0);
  });
}

}  // namespace
