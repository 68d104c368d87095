/*
 * Writes compound storages in memory whose streams hold tagged blocks and continuation runs, reads
 * them through the structured-text filter and compares the words. TextBlock, TaggedBlock and
 * ContinuationRun make the pieces, Joined puts several into one block, and BlockStream or
 * NoteStream adds the stream header. SignatureDetect stands in for the detect component, so a
 * stream counts as structured text by its first eight bytes. Numbers are written high byte first;
 * characters follow the order the builder asks for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_character_info.h"
#include "filter_factory.h"
#include "storage_filters.h"
#include "storage_fixtures.h"
#include "storage_results.h"

namespace {

using Words = std::vector<std::u16string>;

constexpr std::uint32_t kBlockSize = 512;
constexpr std::size_t kRunHeadSkip = 148;
// A block number beyond every block ends the continuation runs.
const ByteVector kNoMoreRuns = {0xFF, 0xFF};

void PutCharacters(ByteVector& bytes, std::u16string_view text, bool lowFirst) {
  for (const char16_t c : text) lowFirst ? PutU16(bytes, c) : PutU16BE(bytes, c);
}

ByteVector TextBlock(std::u16string_view text) {
  ByteVector block;
  PutText(block, "TextV.01");
  // The length counts characters, not bytes: "found" is stored as 5 and takes 10 bytes after the
  // 12-byte head.
  PutU32BE(block, static_cast<std::uint32_t>(text.size()));
  PutCharacters(block, text, false);
  return block;
}

ByteVector TaggedBlock(std::string_view tag) {
  ByteVector block;
  PutText(block, tag);
  // A zero length lets the same builder make a block of another kind or, with the text tag, a text
  // block that is empty.
  PutU32BE(block, 0);
  return block;
}

// A continuation run of block `number`: its characters end L bytes after the length field.
ByteVector ContinuationRun(std::uint16_t number, std::u16string_view text, bool lowFirst) {
  ByteVector run;
  PutU16BE(run, number);
  // The length spans the skipped head and the characters but not itself: "goes on" gives 148 + 14
  // = 162, and the whole run takes 168 bytes.
  PutU32BE(run, static_cast<std::uint32_t>(kRunHeadSkip + 2 * text.size()));
  run.resize(run.size() + kRunHeadSkip, 0);
  PutCharacters(run, text, lowFirst);
  return run;
}

ByteVector Joined(std::initializer_list<ByteVector> parts) {
  ByteVector joined;
  for (const ByteVector& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// A block-structured stream of blocks of kBlockSize, every one of them used unless `used` says
// otherwise.
ByteVector BlockStream(const std::vector<ByteVector>& blocks, int used = -1,
                       std::uint32_t blockSize = kBlockSize) {
  ByteVector stream;
  PutText(stream, "SsmgV.01");
  PutU32BE(stream, static_cast<std::uint32_t>(blocks.size()));
  PutU32BE(stream, blockSize);
  // Zero is a real value here, a stream with no used blocks; a negative `used` asks for the full
  // count.
  PutU32BE(stream, used < 0 ? static_cast<std::uint32_t>(blocks.size()) : used);
  for (ByteVector block : blocks) {
    // Pads a short block with zeros but silently cuts a long one, so test blocks must fit. The
    // header takes 20 bytes, which puts the second block of 512 at offset 532.
    block.resize(blockSize, 0);
    stream.insert(stream.end(), block.begin(), block.end());
  }
  return stream;
}

// The Note stream: its data end overlaps the signature, so its runs are read to the stream's
// end.
ByteVector NoteStream(const std::vector<std::u16string>& runs) {
  ByteVector stream;
  PutText(stream, "SsmgV.01");
  PutU16BE(stream, static_cast<std::uint16_t>(runs.size()));
  for (const std::u16string& run : runs) {
    // Note characters are written low byte first, unlike those of the block streams.
    const ByteVector bytes = ContinuationRun(0, run, true);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  return stream;
}

class SsmgFilterTest : public ::testing::Test {
 protected:
  HRESULT Open(const std::vector<CompoundElement>& streams) {
    // Lets go of the old filter before the storage it was reading is replaced.
    filter_.reset();
    storage_ = OpenCompoundBytes(WriteCompoundFile(streams));
    if (!storage_) return E_FAIL;
    return OpenCharSourceFilter(
        MakeSsmgFilter(kTestLatin1, &params_, storage_.Get(), &info_, nullptr, &detect_), &params_,
        &info_, nullptr, &filter_);
  }
  Words Read(const std::vector<CompoundElement>& streams) {
    EXPECT_EQ(Open(streams), S_OK);
    return filter_ ? TextsOf(ReadAllTokens(*filter_)) : Words{};
  }

  WordStreamParams params_{0x3, 0xE, 4, 0};
  FakeCharacterInfo info_;
  SignatureDetect detect_;
  ComPtr<IStorage> storage_;
  // Declared after everything it was opened with, so that it is destroyed before them.
  WordFilterPtr filter_;
};

CompoundElement Stream(std::u16string name, ByteVector bytes) {
  return CompoundElement::Stream(std::move(name), std::move(bytes));
}

// The storage lists its streams out of reading order, and the words must still come as body,
// footnote, note, header. "Fonts" lacks the signature and adds nothing. The first block's text and
// run take 202 bytes of its 512, and the texts carry their own blanks where one run meets the
// next.
TEST_F(SsmgFilterTest, ReadsTheTextStreamsInTheirOrder) {
  const std::vector<CompoundElement> storage = {
      Stream(u"Header", BlockStream({TextBlock(u"header words")})),
      Stream(u"Fonts", BytesOf("FontV.01 not text")),
      Stream(u"DocumentText",
             BlockStream({Joined({TextBlock(u"body text "), ContinuationRun(1, u"goes on", false),
                                  kNoMoreRuns}),
                          TaggedBlock("QLSTV.01"), TaggedBlock("QLSTV.01")})),
      Stream(u"Note", NoteStream({u"a note", u" second"})),
      Stream(u"Footnote", BlockStream({TextBlock(u"foot")})),
  };
  EXPECT_EQ(Read(storage), (Words{u"body", u"text", u"goes", u"on", u"foot", u"a", u"note",
                                  u"second", u"header", u"words"}));
}

TEST_F(SsmgFilterTest, PassesOverBlocksWithoutText) {
  // The text block comes after one of another kind and one with the text tag but no characters, so
  // neither may end the search.
  const ByteVector text = BlockStream({TaggedBlock("QLSTV.01"), TaggedBlock("TextV.01"),
                                       TextBlock(u"found"), TaggedBlock("QLSTV.01")});
  EXPECT_EQ(Read({Stream(u"DocumentText", text)}), (Words{u"found"}));
}

// An empty side stream does not hide the streams after it.
TEST_F(SsmgFilterTest, AnEmptySideStreamIsPassedOver) {
  const std::vector<CompoundElement> storage = {
      Stream(u"DocumentText", BlockStream({TextBlock(u"body")})),
      Stream(u"LayoutBoxText", BlockStream({TextBlock(u"unused")}, 0)),
      Stream(u"Note", NoteStream({})),
      Stream(u"Header", BlockStream({TextBlock(u"header")})),
  };
  EXPECT_EQ(Read(storage), (Words{u"body", u"header"}));
}

// A parenthesis reads as a blank, and the text goes on after it.
TEST_F(SsmgFilterTest, ParenthesesSeparateWords) {
  EXPECT_EQ(Read({Stream(u"DocumentText", BlockStream({TextBlock(u"one(two)three")}))}),
            (Words{u"one", u"two", u"three"}));
}

TEST_F(SsmgFilterTest, OpenNeedsADocumentTextWithARun) {
  // The element name fits, but the bytes lack the signature, so SignatureDetect answers FMT_TEXT.
  EXPECT_EQ(Open({Stream(u"DocumentText", BytesOf("not a text stream"))}),
            STORAGE_FILTER_E_NO_TEXT);
  // The stream is recognised here and its header is whole, but no block has the text tag. The
  // answer is the end of the text, not an error.
  EXPECT_EQ(Open({Stream(u"DocumentText", BlockStream({TaggedBlock("QLSTV.01")}))}), kEndOfText);
  // A stream that ends inside its header is cut short, not empty.
  EXPECT_EQ(Open({Stream(u"DocumentText", BytesOf("SsmgV.01"))}), STORAGE_FILTER_E_SHORT_READ);
  // A block size too small for a tag, zero included, holds no text.
  for (const std::uint32_t size : {0u, 8u, 11u}) {
    EXPECT_EQ(Open({Stream(u"DocumentText", BlockStream({TextBlock(u"x")}, -1, size))}),
              kEndOfText);
  }
}

TEST_F(SsmgFilterTest, DamagedStreamsEndWithoutFault) {
  // The first block fills 176 of its 200 bytes, so nothing is cut. The small size keeps the number
  // of damaged copies down, since it grows with the stream's length.
  const ByteVector text =
      BlockStream({Joined({TextBlock(u"ab"), ContinuationRun(1, u"cd", false), kNoMoreRuns}),
                   TaggedBlock("QLSTV.01"), TextBlock(u"ef")},
                  -1, 200);
  const ByteVector note = NoteStream({u"gh"});
  const auto check = [&](const ByteVector& document, const ByteVector& side) {
    // Compared with S_OK because kEndOfText is 1, which FAILED would let through to the reading
    // below.
    if (Open({Stream(u"DocumentText", document), Stream(u"Note", side)}) != S_OK) return;
    EXPECT_NE(ReadAllTokens(*filter_, 10000).back().result, 0);
  };
  // Damages one stream at a time and leaves the other whole, so the change of streams is also
  // tried next to a damaged one.
  ForEachDamagedCopy(text, [&](const ByteVector& copy) { check(copy, note); });
  ForEachDamagedCopy(note, [&](const ByteVector& copy) { check(text, copy); });
}

}  // namespace
