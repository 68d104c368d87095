#include <gtest/gtest.h>

#include "legacy_filters.h"
#include "legacy_fixture.h"

namespace {

constexpr std::uint8_t kProduct = 1;
constexpr std::uint8_t kType44 = 44;
constexpr std::uint8_t kType58 = 58;
constexpr WordStreamParams kAllParams{UNIT_BODY | UNIT_SUBDOCUMENTS | UNIT_SUMMARY, 0x1CE, 4, 0};

void PrefixHeader(DocumentBuilder& document, std::uint32_t documentArea, std::uint8_t type) {
  document.U8(0xFF).Text("KVZ").U32(documentArea).U8(kProduct).U8(type).U8(3).U8(1).U16(0).U16(16);
}

// A type-44 variable-length function: code, subcode, big-endian length, then `data` and the
// four-byte trailer. Offsets inside `data` are counted from P + 3, P being behind the code.
void Function44(DocumentBuilder& document, std::uint8_t code, std::uint8_t subcode,
                const Bytes& data) {
  const auto length = static_cast<std::uint16_t>(data.size() + 4);
  document.U8(code).U8(subcode).U16BigEndian(length);
  for (std::uint8_t byte : data) document.U8(byte);
  document.U16BigEndian(length).U8(subcode).U8(code);
}

// `text` at data offset `at`, in a function whose sub-document ends with it.
Bytes DataWithTextAt(std::size_t at, const std::string& text) {
  DocumentBuilder data;
  data.PadTo(at).Text(text);
  return data.Get();
}

Bytes Type44Document() {
  DocumentBuilder document;
  PrefixHeader(document, 16, kType44);
  document.Text("Hello well");
  Function44(document, 0xDC, 12, {0, 0, 0, 0});  // a hyphen code
  document.Text("known caf").U8(0xC0).U8(0).U8(1).U8(0x29).U8(0xC0);
  document.Text(" don").U8(0xC0).U8(0xD5).U8(0).U8(0).U8(0xC0).Text("t ");
  // A footnote: no entries, its text at P + 32.
  Function44(document, 0xD6, 0, DataWithTextAt(29, "footnote text"));
  // A box: caption and text behind K = 0 eight-byte marks.
  DocumentBuilder box;
  box.PadTo(77).U8(0).U16BigEndian(7).Text("Caption").U16BigEndian(8).Text("Box body");
  Function44(document, 0xDA, 1, box.Get());
  // Run-coded text: runs "foot" and "note" joined, then "apart" behind a space.
  DocumentBuilder runs;
  runs.PadTo(10).U8(4).Text("foot").Fill(3).U8('x').U8(4).Text("note");
  runs.Fill(3).U8(' ').U8(5).Text("apart");
  Function44(document, 0xE0, 0, runs.Get());
  document.Text("End");
  // A field end between two words.
  Function44(document, 0xDE, 0, {5});
  document.Text("last");
  return document.Get();
}

TEST(Kvz44Filter, ReadsTheBodyThenItsSubDocuments) {
  const std::vector<Token> tokens =
      ReadCallbackTokens(Type44Document(), FMT_KVZ_TYPE44, kKvz44Filter, kAllParams);
  EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"Hello", "well", "known", "café", "don't",
                                                     "End", "last", "footnote", "text", "Caption",
                                                     "Box", "body", "footnote", "apart"}));
  for (const Token& token : tokens) {
    EXPECT_EQ(token.fieldId, 0u);
    // The field-end mark behind "End" belongs to it.
    if (Utf8(token.text) == "End") {
      EXPECT_NE(token.flags & TOKEN_FIELD_END, 0u);
    }
  }
}

TEST(Kvz44Filter, WithoutSubDocumentsOnlyTheBody) {
  EXPECT_EQ(Texts(ReadCallbackTokens(Type44Document(), FMT_KVZ_TYPE44, kKvz44Filter)),
            (std::vector<std::string>{"Hello", "well", "known", "café", "don't", "End", "last"}));
}

TEST(Kvz44Filter, RunCodedTextDropsHighBytesAndEndsAtAnEmptyRun) {
  DocumentBuilder document;
  PrefixHeader(document, 16, kType44);
  document.Text("well").U8(150).Text("known ");  // byte 150 is the hyphen
  DocumentBuilder runs;
  runs.PadTo(10).U8(5).Text("ab").U8(0xC1).Text("cd");
  runs.Fill(3).U8(' ').U8(0).Text("never more");
  Function44(document, 0xE0, 0, runs.Get());
  document.Text("end");
  EXPECT_EQ(Texts(ReadCallbackTokens(document.Get(), FMT_KVZ_TYPE44, kKvz44Filter, kAllParams)),
            (std::vector<std::string>{"well-known", "end", "abcd"}));
}

TEST(Kvz44Filter, SurvivesDamage) {
  ExpectSurvivesDamage(Type44Document(), FMT_KVZ_TYPE44, kKvz44Filter, kAllParams);
}

// ASCII as type-58 text: printable characters as pairs of row 0x21, the rest as single bytes.
Bytes Plain(const std::string& text) {
  Bytes bytes;
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x21 && byte <= 0x7E) bytes.push_back(0x21);
    bytes.push_back(byte);
  }
  return bytes;
}

// A type-58 document: the prefix header, one index block pointing at the summary packet, the
// packet, then the text.
Bytes Type58Document(const Bytes& text,
                     const std::vector<std::string>& fields = {"1997", "Title", "Subject", "Author",
                                                               "Typist", "Abstract"}) {
  DocumentBuilder summary;
  for (const std::string& field : fields) {
    for (std::uint8_t byte : Plain(field)) summary.U8(byte);
    summary.U8(0);
  }
  const std::uint32_t packet = 16 + 10 + 10;
  const auto documentArea = static_cast<std::uint32_t>(packet + summary.Size());
  DocumentBuilder document;
  PrefixHeader(document, documentArea, kType58);
  document.U16(0xFFFB).U16(1).U16(20).U32(0);
  document.U16(1).U32(static_cast<std::uint32_t>(summary.Size())).U32(packet);
  for (std::uint8_t byte : summary.Get()) document.U8(byte);
  for (std::uint8_t byte : text) document.U8(byte);
  return document.Get();
}

// JIS: two kanji (rows 0x32 and 0x3B, sets 43 and 48), plain letters of row 0x21, and digits.
// A soft break between the kanji does not split them, though 0x3B alone would be a separator.
const Bytes kJisText = {0x32, 0x21, 0xD4, 0,    4,   0,   0,    0,   0,    0,  0x3B,
                        0x21, 0x21, 'a',  0x21, 'b', ' ', 0x21, '4', 0x21, '2'};

TEST(Kvz58Filter, JisPairsAreCharactersAndRowOneIsPlain) {
  const std::vector<Token> tokens =
      ReadCallbackTokens(Type58Document(kJisText), FMT_KVZ_TYPE58, kKvz58Filter);
  ASSERT_EQ(TextsOf(tokens).size(), 3u);
  EXPECT_EQ(tokens[0].doubleByteCount, 2u);
  EXPECT_EQ(TextsOf(tokens)[0][0], u'\u4E9C');
  // The script changes from ideographs to Latin letters between the pairs.
  EXPECT_EQ(Utf8(TextsOf(tokens)[1]), "ab");
  // Digits of double-byte text are kept.
  EXPECT_EQ(Utf8(TextsOf(tokens)[2]), "42");
}

// Body text around a box whose text (at P + 21) is read after the body.
Bytes TextWithBox() {
  const Bytes box = Plain("box");
  DocumentBuilder text;
  for (std::uint8_t byte : Plain("xy ")) text.U8(byte);
  const auto length = static_cast<std::uint16_t>(18 + box.size() + 4);
  text.U8(0xD5).U8(0).U16(length).Fill(18);
  for (std::uint8_t byte : box) text.U8(byte);
  text.U16(length).U8(0).U8(0xD5);
  for (std::uint8_t byte : Plain(" zz")) text.U8(byte);
  return text.Get();
}

TEST(Kvz58Filter, TheSummaryComesFirstInItsFields) {
  const std::vector<Word> expected = {{"1997", 14},  {"Title", 17},  {"Subject", 46},
                                      {"Author", 5}, {"Typist", 48}, {"Abstract", 1},
                                      {"xy", 0},     {"zz", 0},      {"box", 0}};
  EXPECT_EQ(Words(ReadCallbackTokens(Type58Document(TextWithBox()), FMT_KVZ_TYPE58, kKvz58Filter,
                                     kAllParams)),
            expected);
}

TEST(Kvz58Filter, TheDescriptiveNameEndsAfter68Bytes) {
  // Thirteen words of five bytes, then "b3xyz": the name stops behind "b3", and the subject
  // goes on where it stopped.
  std::string name;
  for (const char* word :
       {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "b0", "b1", "b2"}) {
    name += std::string(word) + " ";
  }
  const std::vector<Token> tokens =
      ReadCallbackTokens(Type58Document(Plain("zz"), {"1997", name + "b3xyz", "Subject", "Author"}),
                         FMT_KVZ_TYPE58, kKvz58Filter, kAllParams);
  std::vector<Word> words = Words(tokens);
  ASSERT_EQ(words.size(), 19u);
  EXPECT_EQ(words[14], (Word{"b3", 17}));
  EXPECT_EQ(words[15], (Word{"xyz", 46}));
  EXPECT_EQ(words[16], (Word{"Subject", 5}));
  EXPECT_EQ(words[17], (Word{"Author", 48}));
  EXPECT_EQ(words[18], (Word{"zz", 0}));
}

TEST(Kvz58Filter, SurvivesDamage) {
  ExpectSurvivesDamage(Type58Document(kJisText), FMT_KVZ_TYPE58, kKvz58Filter, kAllParams);
}

}  // namespace
