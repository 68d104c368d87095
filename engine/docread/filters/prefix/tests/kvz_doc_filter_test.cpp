// The generation-5 document filter over fixtures built here: body, summary and sub-documents.
#include <gtest/gtest.h>

#include "api/word_records.h"
#include "kvz_fixture.h"
#include "prefix_filters.h"

namespace {

using Words = std::vector<std::string>;
// With this flag alone a run yields just the words of the text stream, so body tests can list
// every expected word without summary or sub-document words among them.
constexpr std::uint32_t kBodyOnly = UNIT_BODY;

// A generation-5 document: header, an index block with a summary packet when `summary` is
// given, then the document area holding `body`.
class KvzV0Document {
 public:
  // Replaces any earlier packet. An empty one means no summary, which Build tests for.
  KvzV0Document& Summary(const Bytes& packet) {
    summary_ = packet;
    return *this;
  }
  KvzV0Document& Body(const Bytes& body) {
    body_ = body;
    return *this;
  }
  // Lays out header (16 bytes), one index block (50), the summary packet, then the body. The
  // packet therefore sits at 16 + 50 = 66, and the document area starts at 66 plus the summary
  // size. Both offsets are worked out before anything is written, so the order of the appends
  // below must match them.
  Bytes Build() const {
    ByteBuilder index;
    // A 10-byte block head plus room for four 10-byte entries, the number looked at per block.
    constexpr std::uint32_t kIndexSize = 10 + 4 * 10;
    const std::uint32_t packetAt = 16 + kIndexSize;
    const auto documentArea = static_cast<std::uint32_t>(packetAt + summary_.size());
    // 0xFFFB is -5 as a signed 16-bit value, the block type the search asks for. The count stays 1
    // even without a summary.
    index.U16(0xFFFB).U16(1).U16(kIndexSize).U32(0);
    if (!summary_.empty()) {
      index.U16(1).U32(static_cast<std::uint32_t>(summary_.size())).U32(packetAt);
    }
    // Zero fill turns unused entries into type 0, the free entry that ends the search. Without a
    // summary the first entry is already such a one.
    index.PadTo(kIndexSize);
    ByteBuilder document;
    document.Append(PrefixHeader(documentArea, 1, 10, 4, 0)).Append(index.bytes());
    document.Append(summary_).Append(body_);
    return document.bytes();
  }

 private:
  Bytes summary_;
  Bytes body_;
};

FilterRun RunDoc(const Bytes& document, std::uint32_t units = kAllUnits,
                 FormatType format = FMT_KVZ_DOC) {
  return RunFilter(kKvzDocFilter, format, document, units);
}

// A comma splits "Three,five" but stays inside "3,5", so only the latter carries the
// kept-punctuation flag.
TEST(KvzDocFilterTest, BodyWordsJoinersAndBreaks) {
  const Bytes body = BytesOf(
      "Three,five 3,5 e.g. it's end.\x0C"
      "Next\x8C"
      "line");
  const FilterRun run = RunDoc(KvzV0Document().Body(body).Build(), kBodyOnly);
  ASSERT_EQ(run.opened, S_OK);
  EXPECT_EQ(WordsOf(run), (Words{"Three", "five", "3,5", "e.g", "it's", "end", "Next", "line"}));
  EXPECT_EQ(run.tokens[2].wordFlags, WORD_KEPT_PUNCTUATION);
  EXPECT_EQ(run.tokens[0].wordFlags, 0u);
  // "end." before a paragraph code ends sentence and paragraph.
  EXPECT_EQ(run.tokens[5].flags & (TOKEN_SENTENCE_BREAK | TOKEN_PARAGRAPH_BREAK),
            TOKEN_SENTENCE_BREAK | TOKEN_PARAGRAPH_BREAK);
  // Token 6 is "Next", the word before the 0x8C code, so the break is reported on the word it
  // follows.
  EXPECT_NE(run.tokens[6].flags & TOKEN_LINE_BREAK, 0u);
  EXPECT_EQ(run.tokens.back().flags, TOKEN_END);
  for (const Token& token : run.tokens) EXPECT_EQ(token.flags & 0x800, 0u);
}

TEST(KvzDocFilterTest, CodesInsideTheText) {
  ByteBuilder body;
  // This function must vanish without ending the word, or "soft" and "ware" would come out apart.
  body.Text("soft").Append(V0Function(0xD4, 0, {})).Text("ware ");
  body.Raw({0xC0, 0x29, 0x01, 0xC0}).Text("t ");  // extended character é of set 1
  // The code byte and ten bytes of X make the 11. A skip that stopped short would leave X letters
  // at the front of "after".
  body.Raw({0xC2}).Fill(10, 'X').Text("after ");  // fixed code of 11 bytes skipped
  body.Text("well").Raw({0xA9}).Text("known ");   // hyphen code as '-'
  // Unlike the 0xD4 function above, this one ends the word, and it marks "one" (token 4) as the
  // end of a field.
  body.Text("one").Append(V0Function(0xDE, 0x31, {})).Text("two");
  const FilterRun run = RunDoc(KvzV0Document().Body(body.bytes()).Build(), kBodyOnly);
  EXPECT_EQ(WordsOf(run), (Words{"software", "\u00E9t", "after", "well-known", "one", "two"}));
  EXPECT_NE(run.tokens[4].flags & TOKEN_FIELD_END, 0u);
}

// The 90 letters beyond the limit are dropped, not handed out as a second word, and reading goes
// on properly with "b".
TEST(KvzDocFilterTest, LongWordsKeepTheirFirst510Bytes) {
  const std::string longWord(600, 'a');
  const FilterRun run = RunDoc(KvzV0Document().Body(BytesOf(longWord + " b")).Build(), kBodyOnly);
  EXPECT_EQ(WordsOf(run), (Words{std::string(510, 'a'), "b"}));
}

// The later layout is a run of zero-terminated strings, whose leading date yields no words. The
// early layout begins with fixed-width fields. Both documents get the same header from Build, so
// the early run is told apart by its format value and its packet.
TEST(KvzDocFilterTest, SummaryFieldsOfBothGenerations) {
  ByteBuilder later;
  later.Text("1997-01-01").U8(0).Text("Plan").U8(0).Text("Budget").U8(0).Text("Ann").U8(0);
  later.Text("Bob").U8(0).Text("Short abstract").U8(0);
  const FilterRun run =
      RunDoc(KvzV0Document().Summary(later.bytes()).Body(BytesOf("body")).Build());
  EXPECT_EQ(WordsOf(run), (Words{"Plan", "Budget", "Ann", "Bob", "Short", "abstract", "body"}));
  EXPECT_EQ(WordsIn(run, 17), (Words{"Plan"}));
  EXPECT_EQ(WordsIn(run, 46), (Words{"Budget"}));
  EXPECT_EQ(WordsIn(run, 5), (Words{"Ann"}));
  EXPECT_EQ(WordsIn(run, 0), (Words{"body"}));

  ByteBuilder early;
  // The date is padded to offset 26, where the name starts. The 68 letters have no zero behind
  // them, so the name can end only by its width; reading on would add "kind" to it.
  early.Text("date").U8(0).PadTo(26).Fill(68, 'n').Text("kind of document typeXY");
  early.Text("Topic").U8(0).Text("Author").U8(0).Text("Typist").U8(0).Text("Abstract").U8(0);
  early.Text("Account").U8(0).Text("Keys").U8(0);
  const FilterRun earlyRun =
      RunDoc(KvzV0Document().Summary(early.bytes()).Body(BytesOf("text")).Build(), kAllUnits,
             FMT_KVZ_DOC_0_1);
  EXPECT_EQ(WordsIn(earlyRun, 17), (Words{std::string(68, 'n')}));
  EXPECT_EQ(WordsIn(earlyRun, 18), (Words{"kind", "of", "document", "type"}));  // cut at 21 bytes
  EXPECT_EQ(WordsIn(earlyRun, 26), (Words{"Keys"}));
  EXPECT_EQ(WordsIn(earlyRun, 2), (Words{"Account"}));
  EXPECT_EQ(WordsIn(earlyRun, 0), (Words{"text"}));
}

// All units are requested here, so a missing summary must neither fail the open nor shift the
// start of the body.
TEST(KvzDocFilterTest, WithoutSummaryPacketTheBodyStartsAtTheDocumentArea) {
  const FilterRun run = RunDoc(KvzV0Document().Body(BytesOf("only body")).Build());
  EXPECT_EQ(WordsOf(run), (Words{"only", "body"}));
}

// Notes and boxes met in the body are put off until the body is done, so "text" and "tail" come
// before "note". With the body unit alone they are left out, and the body words stay the same.
TEST(KvzDocFilterTest, SubDocumentsFollowTheBody) {
  ByteBuilder body;
  body.Text("main").Append(V0Footnote("note one")).Text(" text");
  ByteBuilder box;  // 0xDA: caption and box text, N at P + 118
  // P is the position of the subcode, so the data starts at P + 3 and 115 filler bytes put N at P
  // + 118. N is 7, the length of "Caption"; since no blank follows it, only this count separates
  // the caption from "box".
  box.Fill(117 - 2).U16(7).Text("Caption").Text("box words");
  body.Append(V0Function(0xDA, 0, box.bytes())).Text(" tail");
  const Bytes document = KvzV0Document().Body(body.bytes()).Build();
  EXPECT_EQ(WordsOf(RunDoc(document)),
            (Words{"main", "text", "tail", "note", "one", "Caption", "box", "words"}));
  EXPECT_EQ(WordsOf(RunDoc(document, kBodyOnly)), (Words{"main", "text", "tail"}));
}

// No word stands between the 80 notes, so the queue has to be emptied while the body is still
// being read. "n0" thus comes before "later", while "n79" is still queued when the body ends and
// comes last.
TEST(KvzDocFilterTest, AFullQueueIsReadInTheMiddleOfTheBody) {
  ByteBuilder body;
  for (int i = 0; i < 80; ++i) body.Append(V0Footnote("n" + std::to_string(i)));
  body.Text("later");
  const Words words = WordsOf(RunDoc(KvzV0Document().Body(body.bytes()).Build()));
  ASSERT_EQ(words.size(), 81u);
  EXPECT_EQ(words[0], "n0");
  // The queue is read when it is nearly full, then the body resumes.
  const auto later = std::find(words.begin(), words.end(), "later");
  ASSERT_NE(later, words.end());
  EXPECT_EQ(words.back(), "n79");
}

TEST(KvzDocFilterTest, IndexBlocksInACircleEnd) {
  Bytes document = KvzV0Document().Body(BytesOf("body")).Build();
  ByteBuilder patched;
  patched.Append(document);
  // The block starts at 16, and its next-block field lies behind three 16-bit fields, hence 6
  // bytes in.
  patched.PatchU32(16 + 6, 16);  // the block's next block is itself
  const FilterRun run = RunDoc(patched.bytes());
  EXPECT_EQ(WordsOf(run), (Words{"body"}));
}

TEST(KvzDocFilterTest, AnUnreachableDocumentAreaFailsTheOpen) {
  Bytes document = KvzV0Document().Body(BytesOf("body")).Build();
  // The low byte of the document area goes from 66 to 240, while the whole document is only 70
  // bytes long.
  document[4] = 0xF0;
  EXPECT_EQ(RunDoc(document).opened, E_UNEXPECTED);
}

// The body mixes joiners, a footnote, an extended character, a line code and a 0xDF function, so
// that cuts fall inside each of them. The document has 137 bytes, which gives 138 cuts, the empty
// one included, before the mutations.
TEST(KvzDocFilterTest, CutAndMutatedDocumentsEnd) {
  ByteBuilder summary;
  summary.Text("d").U8(0).Text("Name").U8(0).Text("Subject").U8(0);
  ByteBuilder body;
  body.Text("a,b 1,2 x.y").Append(V0Footnote("foot")).Raw({0xC0, 'e', 0, 0xC0, 0x8C});
  body.Append(V0Function(0xDF, 0, {0, 0, 0, 0, 0, 3, 0, 'a', 'b', 'c'})).Text("end");
  EXPECT_EQ(RunsThatDidNotEnd(kKvzDocFilter, FMT_KVZ_DOC,
                              KvzV0Document().Summary(summary.bytes()).Body(body.bytes()).Build()),
            0);
}

}  // namespace
