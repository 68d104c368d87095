#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/buffered_stream.h"
#include "lzw_writer.h"
#include "markup_test_support.h"
#include "pdf_lzw.h"

namespace {

using Texts = std::vector<std::string>;

std::string LzwStream(const std::string& content, const std::string& dictionary,
                      const std::string& lineEnd = "\r\n") {
  const Bytes coded = LzwEncode(BytesOf(content));
  return "<< " + dictionary + " /Length " + std::to_string(coded.size()) + " >>\nstream" + lineEnd +
         std::string(coded.begin(), coded.end()) + "\nendstream\n";
}

std::string Pdf(const std::vector<std::string>& streams) {
  std::string pdf = "%PDF-1.2\n";
  int object = 1;
  for (const std::string& stream : streams) {
    pdf += std::to_string(object++) + " 0 obj\n" + stream + "endobj\n";
  }
  return pdf + "%%EOF\n";
}

Texts Words(const std::string& pdf) {
  MarkupRun run(FMT_PDF, BytesOf(pdf));
  EXPECT_EQ(run.OpenResult(), S_OK);
  return run.Words();
}

TEST(PdfFilterTest, StringsOfLzwContentStreamsGiveTheWords) {
  const struct {
    const char* content;
    Texts words;
  } cases[] = {
      {"BT (Hello world) Tj ET", {"Hello", "world"}},
      {"[(Hel)-20(lo)] TJ\n[(world)] TJ", {"Hello", "world"}},
      // An array after exactly this text continues the word before it.
      {"[(Hel)] TJ 0 Td\r0 Tc\r[(lo)] TJ", {"Hello"}},
      {"(caf\\351 noir)", {"caf", "noir"}},
      {"(\\(1997\\) a\\nb)", {"1997", "a", "b"}},
      {"(nested (parens) kept )(1,000 x-ray)", {"nested", "parens", "kept", "1,000", "x-ray"}},
      {"(caf\xE9)", {"caf\u00e9"}},
      {"<48656c6c6f> Tj (only)", {"only"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Words(Pdf({LzwStream(c.content, "/Filter /LZWDecode")})), c.words) << c.content;
  }
}

TEST(PdfFilterTest, OnlyLzwStreamsThatAreNoXObjectsAreRead) {
  const std::string pdf = Pdf({LzwStream("(flate)", "/Filter /FlateDecode"),
                               LzwStream("(image)", "/Type /XObject /Filter /LZWDecode"),
                               LzwStream("(first)", "/Filter /LZWDecode"),
                               LzwStream("(second)", "/Filter /LZWDecode", "\n")});
  MarkupRun run(FMT_PDF, BytesOf(pdf));
  const std::vector<Token> tokens = run.Tokens();
  ASSERT_EQ(TextsOf(tokens).size(), 2u);
  EXPECT_EQ(Utf8(tokens[0].text), "first");
  EXPECT_EQ(Utf8(tokens[1].text), "second");
  // Positions are offsets in each stream's text.
  EXPECT_EQ(tokens[0].position, 0u);
  EXPECT_EQ(tokens[1].position, 0u);
  for (const std::string& name : run.Source().itemNames) {
    EXPECT_TRUE(name == "filter" || name == "object" || name == "decomp" || name == "adobe");
  }
}

TEST(PdfFilterTest, APdfWithoutLzwTextCannotBeOpened) {
  MarkupRun flate(FMT_PDF, BytesOf(Pdf({LzwStream("(x)", "/Filter /FlateDecode")})));
  EXPECT_EQ(flate.OpenResult(), E_UNEXPECTED);
  MarkupRun empty(FMT_PDF, BytesOf(""));
  EXPECT_EQ(empty.OpenResult(), E_UNEXPECTED);
}

TEST(PdfFilterTest, LongTextReachesTwelveBitCodesAndTableClears) {
  std::string content;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string word = "w" + std::to_string(i * 7919 % 10007);
    content += "(" + word + ") Tj\n[";
    expected.push_back(word);
  }
  const Bytes coded = LzwEncode(BytesOf(content));
  ASSERT_GT(CountClears(coded), 1);
  EXPECT_EQ(Words(Pdf({LzwStream(content, "/Filter /LZWDecode")})), expected);
}

// Codes that no table holds end the data; what came before them stays.
TEST(PdfFilterTest, ImpossibleCodesEndTheStream) {
  MemoryProvider provider;
  BufferedStream* codes = nullptr;
  BufferedStream* decoded = nullptr;
  ASSERT_EQ(BufferedStreamCreate("c", "", 0, 0, 64, &provider, &codes), BSTREAM_S_OK);
  ASSERT_EQ(BufferedStreamCreate("d", "", 0, 0, 64, &provider, &decoded), BSTREAM_S_OK);
  for (const std::uint16_t code :
       {std::uint16_t{'a'}, std::uint16_t{'b'}, std::uint16_t{4000}, std::uint16_t{'c'}}) {
    const BYTE bytes[2] = {static_cast<BYTE>(code & 0xFF), static_cast<BYTE>(code >> 8)};
    BufferedStreamWrite(codes, bytes, 2, nullptr);
  }
  BufferedStreamSeek(codes, 0, STREAM_SEEK_SET, nullptr);
  EXPECT_EQ(ExpandLzwCodes(codes, decoded), S_OK);
  EXPECT_EQ(BufferedStreamTell(decoded), 2u);
  BufferedStreamClose(codes, 0);
  BufferedStreamClose(decoded, 0);
}

}  // namespace
