// The generation-6 document filter and the bare generation-6 text filter.
#include <gtest/gtest.h>

#include <algorithm>

#include "api/word_records.h"
#include "kvz_fixture.h"
#include "kvz_v6_fixture.h"
#include "prefix_filters.h"

namespace {

using Words = std::vector<std::string>;

// Generation-6 text without a character map: blanks are the one-byte code 0x80, since the
// built-in map reads the bytes 1 to 32 as extended characters.
std::string V6(std::string text) {
  for (char& character : text) {
    if (character == ' ') character = static_cast<char>(0x80);
  }
  return text;
}

FilterRun RunDoc2(const Bytes& document, std::uint32_t units = kAllUnits) {
  return RunFilter(kKvzDoc2Filter, FMT_KVZ_DOC_2, document, units);
}

TEST(KvzDoc2FilterTest, BodyCodesAndBreaks) {
  ByteBuilder body;
  body.Text("soft").Append(V6Function(0xD0, 20, {})).Text(V6("ware "));  // a soft line end
  body.Text("gone").Raw({0xF1, 0, 0, 0, 0}).Text(V6("deleted words")).Raw({0xF1, 1, 0, 0, 0});
  body.Text(V6(" kept ")).Raw({0xF0, 0x29, 0x01, 0xF0}).Text(V6("t 3,5 x-ray "));
  body.Raw({0xF0, '4', 0, 0xF0, 0xF0, '2', 0, 0xF0})
      .Text(V6(" end."))
      .Append(V6Function(0xD0, 3, {}));
  body.Text("line").Append(V6Function(0xDE, 10, {})).Text("after");
  const FilterRun run = RunDoc2(KvzV6Document().Body(body.bytes()).Build(), UNIT_BODY);
  ASSERT_EQ(run.opened, S_OK);
  EXPECT_EQ(WordsOf(run), (Words{"software", "gone", "kept", "\u00E9t", "3,5", "x-ray", "42", "end",
                                 "line", "after"}));
  const std::vector<Token>& tokens = run.tokens;
  ASSERT_GE(tokens.size(), 10u);
  EXPECT_EQ(tokens[0].flags & TOKEN_LINE_BREAK, 0u);
  EXPECT_EQ(tokens[6].digitCount, 2u);
  EXPECT_NE(tokens[7].flags & TOKEN_SENTENCE_BREAK, 0u);
  EXPECT_NE(tokens[8].flags & TOKEN_FIELD_END, 0u);
  for (const Token& token : tokens) EXPECT_EQ(token.flags & 0x800, 0u);
}

TEST(KvzDoc2FilterTest, AChangeOfScriptEndsTheWord) {
  // An ideograph, then katakana: two words; an ideograph, then hiragana: one.
  ByteBuilder body;
  body.Raw({0xF0, 0x5E, 0x2B, 0xF0, 0xF0, 0x10, 0x26, 0xF0, 0x80});
  body.Raw({0xF0, 0x5E, 0x2B, 0xF0, 0xF0, 0x60, 0x25, 0xF0});
  const FilterRun run = RunDoc2(KvzV6Document().Body(body.bytes()).Build(), UNIT_BODY);
  EXPECT_EQ(WordsOf(run), (Words{"\u4E9C", "\uFFFD", "\u4E9C\uFFFD"}));

  // A joiner before a change of script ends the word instead of staying at its end.
  ByteBuilder joined;
  joined.Text("abc-").Raw({0xF0, 0x5E, 0x2B, 0xF0});
  EXPECT_EQ(WordsOf(RunDoc2(KvzV6Document().Body(joined.bytes()).Build(), UNIT_BODY)),
            (Words{"abc", "\u4E9C"}));
}

TEST(KvzDoc2FilterTest, CharacterMapsAndDoubleByteText) {
  // A map that reads 'q' as 'k'.
  ByteBuilder map;
  map.U16(128).U8(0).U8(0).U8(0).U16(7);
  for (int byte = 1; byte < 128; ++byte) map.U16(byte == 'q' ? 'k' : byte);
  KvzV6Document mapped;
  mapped.Packet(0, 6, map.bytes());
  EXPECT_EQ(WordsOf(RunDoc2(mapped.Body(BytesOf("qite")).Build())), (Words{"kite"}));

  // The double-byte edition: 11 5F is the ideograph 2B 5E.
  ByteBuilder wide;
  wide.U16(128).U8(0x80).U8(0).U8(0).U16(7).Fill(254);
  KvzV6Document doubleByte;
  doubleByte.Packet(0, 6, wide.bytes());
  ByteBuilder body;
  body.Raw({0x11, 0x5F, 0x11, 0x5F, 0x80}).Raw({0x01, 'a', 0x01, 'b'});
  const FilterRun run = RunDoc2(doubleByte.Body(body.bytes()).Build());
  ASSERT_EQ(run.opened, S_OK);
  EXPECT_EQ(WordsOf(run), (Words{"\u4E9C\u4E9C", "ab"}));
  ASSERT_FALSE(run.tokens.empty());
  EXPECT_EQ(run.tokens[0].doubleByteCount, 2u);

  // A double-byte code 0xF0 is a character of set 0, not the extended-character code: nothing
  // behind it is taken as its character and set.
  ByteBuilder notExtended;
  notExtended.Raw({0x11, 0x5F, 0x01, 0xF0, 0x01, 'a', 0x01, 'b'});
  EXPECT_EQ(WordsOf(RunDoc2(doubleByte.Body(notExtended.bytes()).Build())),
            (Words{"\u4E9C", "ab"}));

  ByteBuilder joined;  // the joiner looks ahead at the code 0xF0, not at the bytes behind it
  joined.Raw({0x01, 'a', 0x01, '-', 0x01, 0xF0, 0x01, 'c', 0x01, 'd'});
  EXPECT_EQ(WordsOf(RunDoc2(doubleByte.Body(joined.bytes()).Build())), (Words{"a", "cd"}));

  // Nor does a double-byte 0xF1 end a group of deleted text.
  ByteBuilder deleted;
  deleted.Raw({0xF1, 0, 0, 0, 0, 0x01, 0xF1, 0x01, 'z', 0x01, 'z', 0x01, 'z'});
  deleted.Raw({0xF1, 1, 0, 0, 0, 0x01, 'o', 0x01, 'k'});
  EXPECT_EQ(WordsOf(RunDoc2(doubleByte.Body(deleted.bytes()).Build())), (Words{"ok"}));

  // A map packet that fails its tests fails the open.
  KvzV6Document bad;
  bad.Packet(0, 6, Bytes{1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(RunDoc2(bad.Body(BytesOf("x")).Build()).opened, E_UNEXPECTED);
}

TEST(KvzDoc2FilterTest, WithoutAMapTheLowBytesAreExtendedCharacters) {
  // The built-in map reads byte 15 as the set-1 character 0x29; the bare text filter's map
  // reads it as a blank.
  const Bytes body = BytesOf("caf\x0F");
  EXPECT_EQ(WordsOf(RunDoc2(KvzV6Document().Body(body).Build(), UNIT_BODY)), (Words{"caf\u00E9"}));
}

TEST(KvzDoc2FilterTest, FunctionsThatQueueNotesOrEndWords) {
  KvzV6Document document;
  std::uint16_t packets[6] = {};
  const char* texts[6] = {"one", "two", "three", "four", "five", "six"};
  for (int i = 0; i < 6; ++i) {
    packets[i] = document.Packet(0x02, 8, V6TextPacket(BytesOf(texts[i])));
  }
  // A packet list of four numbers, of which the first three are read.
  ByteBuilder list;
  list.U8(0).U16(5).U16(0);
  for (int i = 0; i < 4; ++i) list.U16(packets[i]);
  ByteBuilder body;
  body.Text("list").Append(V6Function(0xDF, 0, list.bytes())).Text(V6(" a "));
  // The second kind of note is read for its subcodes 0 and 2 only.
  body.Append(V6Function(0xD7, 0, {0, 0, static_cast<std::uint8_t>(packets[4]), 0}));
  body.Append(V6Function(0xD7, 1, {0, 0, static_cast<std::uint8_t>(packets[5]), 0}));
  body.Text("b").Append(V6Function(0xD4, 51, {0, 0})).Text("c");
  body.Append(V6Function(0xDE, 13, {})).Text("d");
  const FilterRun run = RunDoc2(document.Body(body.bytes()).Build());
  EXPECT_EQ(WordsOf(run), (Words{"list", "a", "b", "c", "d", "one", "two", "three", "five"}));
  ASSERT_GE(run.tokens.size(), 4u);
  EXPECT_EQ(run.tokens[2].flags & TOKEN_SECTION_END, 0u);
  EXPECT_NE(run.tokens[3].flags & TOKEN_SECTION_END, 0u);  // "c" ends its section
}

TEST(KvzDoc2FilterTest, SummaryUnitsOfOtherSetsAndNonTextFields) {
  ByteBuilder date;  // a non-text field of another tag holds a 10-byte value
  date.U16(18).U16(14).U16(0x0004).U16(0).Fill(10, 'z');
  ByteBuilder name;  // "co", 0xA9 as a hyphen, "op", then a set-1 character
  name.U16(0).U16(17).U16(0).U16(0);
  for (const int character : {int{'c'}, int{'o'}, 0xA9, int{'o'}, int{'p'}, int{' '}, int{'x'}}) {
    name.U8(character).U8(0);
  }
  name.U8(0x29).U8(1).U16(0);
  name.PatchU16(0, static_cast<std::uint32_t>(name.Size()));
  ByteBuilder summary;
  summary.Append(date.bytes()).Append(name.bytes());
  KvzV6Document document;
  document.Packet(0, 18, summary.bytes());
  const FilterRun run = RunDoc2(document.Body(BytesOf("body")).Build());
  EXPECT_EQ(WordsIn(run, 17), (Words{"co-op", "x\u00E9"}));
  EXPECT_TRUE(WordsIn(run, 14).empty());
  EXPECT_EQ(WordsIn(run, 0), (Words{"body"}));
}

TEST(KvzDoc2FilterTest, OpensThatFail) {
  Bytes beyond = KvzV6Document().Body(BytesOf("text")).Build();
  beyond[4] = 0xFF;  // a document area beyond the stream
  Bytes noIndex = KvzV6Document().Body(BytesOf("text")).Build();
  noIndex[14] = 0xF0;  // an index area beyond the stream
  noIndex[15] = 0x0F;
  for (const Bytes& document : {beyond, noIndex}) {
    EXPECT_EQ(RunDoc2(document).opened, E_UNEXPECTED);
  }
}

TEST(KvzDoc2FilterTest, SummarySubDocumentsAndTheFinalFullStop) {
  KvzV6Document document;
  ByteBuilder summary;
  summary.Append(V6SummaryField(5, "Ann Lee")).Append(V6SummaryField(39, "", 0x0004));
  summary.Append(V6SummaryField(46, "Plan 2024"));
  document.Packet(0, 18, summary.bytes());
  const std::uint16_t note = document.Packet(0x02, 8, V6TextPacket(BytesOf(V6("note text"))));
  const std::uint16_t boxed = document.Packet(0x02, 8, V6TextPacket(BytesOf("referred")));
  ByteBuilder reference;
  reference.U16(0).U16(boxed);
  const std::uint16_t link = document.Packet(0x01, 27, reference.bytes());
  ByteBuilder body;
  body.Text("Body").Append(V6Footnote(note)).Text(V6(" more"));
  ByteBuilder refData;
  refData.U16(0).U16(link);
  body.Append(V6Function(0xD4, 29, refData.bytes())).Text(V6(" end."));
  const FilterRun run = RunDoc2(document.Body(body.bytes()).Build());
  EXPECT_EQ(WordsOf(run), (Words{"Ann", "Lee", "Plan", "2024", "Body", "more", "end", "note",
                                 "text", "referred"}));
  EXPECT_EQ(WordsIn(run, 5), (Words{"Ann", "Lee"}));
  EXPECT_EQ(WordsIn(run, 46), (Words{"Plan", "2024"}));
  EXPECT_EQ(run.tokens.back().flags, TOKEN_END);

  const FilterRun bodyOnly = RunDoc2(document.Build(), UNIT_BODY);
  EXPECT_EQ(WordsOf(bodyOnly), (Words{"Body", "more", "end"}));
}

TEST(KvzDoc2FilterTest, APacketThatNamesItselfIsReadOnce) {
  KvzV6Document document;
  // Packet 1's text holds a footnote naming packet 1.
  ByteBuilder text;
  text.Text("inner").Append(V6Footnote(1)).Text(V6(" loop"));
  document.Packet(0x02, 8, V6TextPacket(text.bytes()));
  ByteBuilder body;
  body.Text("top").Append(V6Footnote(1)).Append(V6Footnote(1));
  const FilterRun run = RunDoc2(document.Body(body.bytes()).Build());
  EXPECT_EQ(WordsOf(run), (Words{"top", "inner", "loop"}));
}

TEST(KvzDoc2FilterTest, ANearlyFullQueueIsReadInTheMiddleOfTheBody) {
  // More footnotes in a row than the queue holds, no word between them: none is lost.
  constexpr int kNotes = 110;
  KvzV6Document document;
  ByteBuilder body;
  body.Text("top");
  for (int i = 0; i < kNotes; ++i) {
    body.Text(V6(" ")).Append(V6Footnote(document.Packet(0x02, 8, V6TextPacket(BytesOf("n")))));
  }
  body.Text(V6(" end"));
  const Words words =
      WordsOf(RunDoc2(document.Body(body.bytes()).Build(), UNIT_BODY | UNIT_SUBDOCUMENTS));
  EXPECT_EQ(std::count(words.begin(), words.end(), "n"), kNotes);
  EXPECT_EQ(std::count(words.begin(), words.end(), "end"), 1);
}

TEST(KvzDoc2FilterTest, ShortLengthsStillMoveOn) {
  ByteBuilder body;
  body.Text("a").Raw({0xE5, 0, 0, 0}).Text(V6(" b")).Raw({0xD0, 1, 1, 0}).Text("c");
  body.Raw({0xDF, 0, 2, 0}).Text("never");
  const FilterRun run = RunDoc2(KvzV6Document().Body(body.bytes()).Build());
  // An 0xDF of impossible length moves to the end of the stream.
  EXPECT_EQ(WordsOf(run), (Words{"a", "b", "c"}));
}

TEST(KvzDoc2FilterTest, TheBareTextFilter) {
  const FilterRun run = RunFilter(kKvzDoc2TextFilter, FMT_KVZ_DOC_2_TEXT,
                                  BytesOf("plain text\x0F"
                                          "b"),
                                  UNIT_BODY);
  ASSERT_EQ(run.opened, S_OK);
  EXPECT_EQ(WordsOf(run), (Words{"plain", "text", "b"}));
  Bytes stopped = BytesOf("before after");
  stopped[6] = 0;
  EXPECT_EQ(WordsOf(RunFilter(kKvzDoc2TextFilter, FMT_KVZ_DOC_2_TEXT, stopped, UNIT_BODY)),
            (Words{"before"}));
}

TEST(KvzDoc2FilterTest, CutAndMutatedDocumentsEnd) {
  KvzV6Document document;
  document.Packet(0, 18, V6SummaryField(5, "Ann"));
  const std::uint16_t note = document.Packet(0x02, 8, V6TextPacket(BytesOf("note")));
  ByteBuilder body;
  body.Text(V6("x.y 1,2")).Append(V6Footnote(note)).Raw({0xF1, 0, 0, 0, 0, 'd', 0xF1, 1, 0, 0, 0});
  body.Raw({0xF0, 'e', 0, 0xF0}).Append(V6Function(0xD0, 4, {})).Text("end.");
  body.Append(V6Function(0xDF, 0, {0, 2, 0, 0, 0, static_cast<std::uint8_t>(note), 0}));
  EXPECT_EQ(RunsThatDidNotEnd(kKvzDoc2Filter, FMT_KVZ_DOC_2, document.Body(body.bytes()).Build()),
            0);
  EXPECT_EQ(RunsThatDidNotEnd(kKvzDoc2TextFilter, FMT_KVZ_DOC_2_TEXT, body.bytes()), 0);
  ByteBuilder wide;
  wide.U16(128).U8(0x81).U8(0).U8(0).U16(7).Fill(254, 0x41);
  KvzV6Document doubleByte;
  doubleByte.Packet(0, 6, wide.bytes());
  ByteBuilder text;
  text.Raw({0x11, 0x5F, 0x80, 0x01, '7', 0x30, 0x21}).Append(body.bytes());
  EXPECT_EQ(RunsThatDidNotEnd(kKvzDoc2Filter, FMT_KVZ_DOC_2, doubleByte.Body(text.bytes()).Build()),
            0);
}

}  // namespace
