/*
 * Builds small Word 97 compound files in memory and checks which words the filter reads from them.
 * Word97Document lays out a main stream and a table stream that refer to each other by offset, so
 * a test either takes File() as it is or overwrites chosen bytes in copies of the two streams and
 * packs those. The fixture opens the result and gathers the texts of its tokens. Further tests cut
 * or change streams and require that reading still comes to an end, and two work from a document
 * on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fake_character_info.h"
#include "filter_factory.h"
#include "storage_filters.h"
#include "storage_fixtures.h"
#include "storage_results.h"

namespace {

using Words = std::vector<std::u16string>;

// Set in a descriptor's offset field when the piece has one byte to a character; the field then
// holds twice the file offset. A piece at 0x200 is stored as 0x40000400 if single-byte and as
// 0x200 if wide.
constexpr std::uint32_t kSingleBytePiece = 0x40000000;
constexpr std::uint32_t kTextArea = 0x200;
constexpr std::uint32_t kPieceTableAt = 16;
constexpr std::uint16_t kUsesTable1 = 0x200;

struct Piece {
  std::u16string text;
  // True only suits text whose characters are all below 0x100, because MainStream keeps just the
  // low byte of each.
  bool singleByte;
};

// A Word 97 storage built from its pieces: the main stream holds their characters from
// kTextArea on, the table stream (named `tableName`) the piece table, after one formatting run.
struct Word97Document {
  std::vector<Piece> pieces;
  std::u16string tableName = u"1Table";
  std::uint16_t flags = kUsesTable1;
  bool withTable = true;
  std::string unpiecedText;  // the text between the offsets at 24 and 64, without a table

  // The text is appended first and the limits are written afterwards, since both are taken from
  // the size reached so far. The limit at 24 comes after the pieces, so a reader that falls back
  // to the limits sees unpiecedText and none of the piece text.
  ByteVector MainStream() const {
    ByteVector main(kTextArea, 0);
    main[0] = 0xEC;
    main[1] = 0xA5;
    main[2] = 0xC1;
    // Stored low byte first, so the 0x200 flag lands in byte 11 and a value such as 0x00F0 in byte
    // 10.
    SetU16(main, 10, flags);
    for (const Piece& piece : pieces) {
      for (const char16_t c : piece.text) {
        if (piece.singleByte) {
          main.push_back(static_cast<std::uint8_t>(c));
        } else {
          PutU16(main, c);
        }
      }
    }
    SetU32(main, 24, static_cast<std::uint32_t>(main.size()));
    PutText(main, unpiecedText);
    SetU32(main, 64, static_cast<std::uint32_t>(main.size()));
    // One byte past the text keeps the end limit at 64 inside the stream even when there is no
    // text at all.
    main.push_back(0);
    SetU32(main, 418, kPieceTableAt);
    return main;
  }

  // Must walk the pieces in the same order and with the same widths as MainStream, or the
  // descriptors point at the wrong text. Tests that patch this stream count from kPieceTableAt: 6
  // bytes of formatting run, 5 bytes of tag and length, the positions, then the descriptors.
  ByteVector TableStream() const {
    ByteVector table = {0x12, 0x00, 0x0F, 0x00, 0x0A, 0x00, 0x01, 0x00};
    // Pads up to the offset that the main stream stores at 418, so the two must change together.
    table.resize(kPieceTableAt, 0);
    table.push_back(1);  // a formatting run, passed over
    PutU16(table, 3);
    PutText(table, "xyz");
    table.push_back(2);
    // Each piece takes a 4-byte position and an 8-byte descriptor, and one more position closes
    // the list. Two pieces give 28: three positions (12) and two descriptors (16).
    PutU32(table, 4 + 12 * static_cast<std::uint32_t>(pieces.size()));
    std::uint32_t position = 0;
    for (const Piece& piece : pieces) {
      PutU32(table, position);
      // Positions count characters whatever the width, while the descriptors' offsets below count
      // bytes.
      position += static_cast<std::uint32_t>(piece.text.size());
    }
    PutU32(table, position);
    std::uint32_t offset = kTextArea;
    for (const Piece& piece : pieces) {
      PutU16(table, 0);
      PutU32(table, piece.singleByte ? (offset * 2) | kSingleBytePiece : offset);
      PutU16(table, 0);
      // With "ab " single-byte and "cd" wide, the pieces start at 0x200 and 0x203, and the offset
      // ends at 0x207.
      offset += static_cast<std::uint32_t>(piece.text.size()) * (piece.singleByte ? 1 : 2);
    }
    return table;
  }

  ByteVector File() const { return File(MainStream(), TableStream()); }
  // Takes the streams as arguments so that a test can pass damaged ones; the table argument is
  // ignored when withTable is false.
  ByteVector File(const ByteVector& main, const ByteVector& table) const {
    std::vector<CompoundElement> root = {CompoundElement::Stream(u"WordDocument", main)};
    if (withTable) root.push_back(CompoundElement::Stream(tableName, table));
    root.push_back(CompoundElement::Stream(u"Data", BytesOf("unrelated")));
    return WriteCompoundFile(root);
  }
};

class Word97FilterTest : public ::testing::Test {
 protected:
  HRESULT Open(const ByteVector& file) {
    // The old filter goes before the storage it was opened on is replaced. The member order gives
    // the same sequence at teardown: filter_ is declared last and so is destroyed first.
    filter_.reset();
    storage_ = OpenCompoundBytes(file);
    if (!storage_) return E_FAIL;
    return OpenCharSourceFilter(
        MakeWord97Filter(kTestLatin1, &params_, storage_.Get(), &info_, nullptr, &detect_),
        &params_, &info_, nullptr, &filter_);
  }
  Words Read(const ByteVector& file) {
    EXPECT_EQ(Open(file), S_OK);
    // EXPECT_EQ does not stop the test, so a failed open still gets here. It then yields no words,
    // and the failed expectation tells it apart from a document without text.
    return filter_ ? TextsOf(ReadAllTokens(*filter_)) : Words{};
  }

  WordStreamParams params_{0x3, 0xE, 4, 0};
  FakeCharacterInfo info_;
  SignatureDetect detect_;
  ComPtr<IStorage> storage_;
  WordFilterPtr filter_;
};

TEST_F(Word97FilterTest, ReadsPiecesOfEitherWidthInOrder) {
  Word97Document document;
  // The wide piece holds U+00E9 as two bytes, the empty piece adds nothing between its neighbours,
  // and 0x1E is expected to come out as a hyphen inside the word.
  document.pieces = {{u"Single bytes, ", true},
                     {u"then caf\u00e9 wide", false},
                     {u"", true},
                     {u" and well\x1Eknown", true}};
  EXPECT_EQ(Read(document.File()),
            (Words{u"Single", u"bytes", u"then", u"caf\u00e9", u"wide", u"and", u"well-known"}));
}

TEST_F(Word97FilterTest, WideCharactersOfThePunctuationRowLoseTheirHighByte) {
  Word97Document document;
  document.pieces = {{u"\u2014x\u2014 can\x92t", false}};
  filter_.reset();
  ASSERT_EQ(Open(document.File()), S_OK);
  // U+2014 arrives as U+0014, which the host does not class as a word character.
  EXPECT_EQ(TextsOf(ReadAllTokens(*filter_)), (Words{u"x", u"can't"}));
}

// An empty piece gives no character: its file position, which here holds "Z", is not read.
TEST_F(Word97FilterTest, AnEmptyPieceGivesNothing) {
  Word97Document document;
  document.pieces = {{u"ab", true}, {u"", true}, {u"cd", true}};
  ByteVector table = document.TableStream();
  // The empty piece's descriptor points at a "Z" placed after the text.
  ByteVector main = document.MainStream();
  const std::uint32_t zAt = static_cast<std::uint32_t>(main.size());
  main.push_back('Z');
  // Skips the run (6), the tag and length (5), four positions (16), the first descriptor (8) and
  // the 2 bytes before the offset field, which gives byte 53. The "Z" is at 517, so the value is
  // 1034 with the single-byte bit set.
  SetU32(table, kPieceTableAt + 6 + 5 + 4 * 4 + 8 + 2, zAt * 2 | kSingleBytePiece);
  EXPECT_EQ(Read(document.File(main, table)), (Words{u"abcd"}));
}

// A piece beyond the main stream ends the text at once; nothing is read from where the reader
// happened to stand.
TEST_F(Word97FilterTest, APieceBeyondTheMainStreamEndsTheText) {
  Word97Document document;
  document.pieces = {{u"text", true}};
  ByteVector main = document.MainStream();
  // These bytes directly follow the four-byte table offset at 418, so a reader that failed to move
  // would pick them up as text.
  std::copy_n("Oops", 4, main.begin() + 422);
  ByteVector table = document.TableStream();
  // Doubled offsets make this byte 0x80000, far past the end of the main stream.
  SetU32(table, kPieceTableAt + 6 + 5 + 2 * 4 + 2, 0x100000 | kSingleBytePiece);
  EXPECT_EQ(Read(document.File(main, table)), Words{});
}

TEST_F(Word97FilterTest, ChoosesTheTableStreamByTheFlagAndWhatExists) {
  struct Case {
    std::u16string name;
    std::uint16_t flags;
    bool read;
  };
  // With 0x200 set and only "0Table" present, "0Table" is read; a quick-save count in the low
  // byte does not select "1Table".
  const std::vector<Case> cases = {{u"1Table", kUsesTable1, true},
                                   {u"0Table", kUsesTable1, true},
                                   {u"0Table", 0x00F0, true},
                                   {u"1Table", 0x00F0, false}};
  // The fallback text shows which way was taken: it appears only if the piece table was not used,
  // as when the flag is clear and only "1Table" exists.
  for (const Case& test : cases) {
    Word97Document document;
    document.pieces = {{u"piece text", false}};
    document.unpiecedText = "fallback";
    document.tableName = test.name;
    document.flags = test.flags;
    const Words expected = test.read ? Words{u"piece", u"text"} : Words{u"fallback"};
    EXPECT_EQ(Read(document.File()), expected) << static_cast<int>(test.flags);
  }
}

TEST_F(Word97FilterTest, WithoutTableStreamReadsTheTextBetweenTheLimits) {
  Word97Document document;
  document.withTable = false;
  document.unpiecedText = "plain old text";
  EXPECT_EQ(Read(document.File()), (Words{u"plain", u"old", u"text"}));
}

TEST_F(Word97FilterTest, OpenFailsWithoutMainStream) {
  const ByteVector file = WriteCompoundFile({CompoundElement::Stream(u"Other", BytesOf("text"))});
  EXPECT_EQ(Open(file), STORAGE_FILTER_E_NO_TEXT);
  Word97Document document;
  document.withTable = false;
  ByteVector main = document.MainStream();
  // The main stream has just 513 bytes here, and without a table stream the limits are the only
  // way to the text.
  SetU32(main, 64, 0x10000);  // beyond the stream
  EXPECT_EQ(Open(document.File(main, {})), STORAGE_FILTER_E_NO_TEXT);
}

// A piece table whose length runs past the table stream is a short read, not an allocation of
// what the length claims.
TEST_F(Word97FilterTest, APieceTableLongerThanItsStreamFailsToOpen) {
  Word97Document document;
  document.pieces = {{u"text", true}};
  ByteVector table = document.TableStream();
  // Overwrites the length field, which follows the 6-byte run and the tag byte.
  SetU32(table, kPieceTableAt + 6 + 1, 0xFFFFFFF0);
  EXPECT_EQ(Open(document.File(document.MainStream(), table)), STORAGE_FILTER_E_SHORT_READ);
}

TEST_F(Word97FilterTest, DamagedStreamsEndWithoutFault) {
  Word97Document document;
  document.pieces = {{u"ab ", true}, {u"cd", false}};
  const ByteVector main = document.MainStream();
  const ByteVector table = document.TableStream();
  // A damaged file may be refused at opening. If it opens, the last token must carry a nonzero
  // result, which shows that the filter reached an end and was not merely stopped by the call
  // limit.
  const auto check = [&](const ByteVector& file) {
    if (Open(file) != S_OK) return;
    EXPECT_NE(ReadAllTokens(*filter_, 10000).back().result, 0);
  };
  ForEachDamagedCopy(table, [&](const ByteVector& copy) { check(document.File(main, copy)); });
  // The main stream's header and text; the zeros between them only matter at the offsets read.
  for (const std::size_t at : {10u, 11u, 24u, 64u, 418u, 419u, 421u, 512u, 514u}) {
    for (const std::uint8_t value : {0x00, 0x7F, 0xFF}) {
      ByteVector changed = main;
      changed[at] = value;
      check(document.File(changed, table));
    }
  }
  // The stream is 520 bytes long, so the cuts fall at 0, 7, 14 and so on up to 518, through the
  // header as well as the text.
  for (std::size_t length = 0; length <= main.size(); length += 7) {
    check(document.File(ByteVector(main.begin(), main.begin() + static_cast<long>(length)), table));
  }
}

ByteVector FixtureBytes(const std::string& name) {
  // Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that
  // cannot be opened gives an empty vector, not an error.
  std::ifstream file(std::string(TESSARY_STORAGE_FIXTURES) + "/" + name, std::ios::binary);
  return ByteVector(std::istreambuf_iterator<char>(file), {});
}

// A document that LibreOffice wrote from our own text.
TEST_F(Word97FilterTest, ReadsADocumentWrittenByAWordProcessor) {
  const Words words = Read(FixtureBytes("winter_garden.doc"));
  const Words expected = {u"The",   u"hellebores", u"opened", u"early",     u"this",
                          u"year",  u"before",     u"the",    u"snowdrops", u"Mulch",
                          u"the",   u"roses",      u"in",     u"November",  u"and",
                          u"prune", u"them",       u"in",     u"March"};
  EXPECT_EQ(words, expected);
}

// The content of one stream of a compound file.
ByteVector StreamBytes(IStorage* storage, const char16_t* name) {
  ComPtr<IStream> stream;
  // Compound storages require exclusive sharing for their streams. A stream that cannot be opened
  // gives the same empty result as one without content, so callers have to check for it.
  if (FAILED(
          storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out()))) {
    return {};
  }
  ByteVector bytes;
  std::uint8_t buffer[4096];
  ULONG read = 0;
  // A short read still succeeds and its bytes are kept; the loop ends when a read brings nothing.
  while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0) {
    bytes.insert(bytes.end(), buffer, buffer + read);
  }
  return bytes;
}

TEST_F(Word97FilterTest, TheWordProcessorsStreamsCutAndChangedEndWithoutFault) {
  const ComPtr<IStorage> original = OpenCompoundBytes(FixtureBytes("winter_garden.doc"));
  ASSERT_TRUE(original);
  const ByteVector main = StreamBytes(original.Get(), u"WordDocument");
  const ByteVector table = StreamBytes(original.Get(), u"1Table");
  ASSERT_FALSE(main.empty());
  ASSERT_FALSE(table.empty());
  const auto check = [&](const ByteVector& mainCopy, const ByteVector& tableCopy) {
    // Rebuilt from only the two streams under test, one of them intact each time, so a failure
    // points to the stream that was changed.
    const ByteVector file = WriteCompoundFile({CompoundElement::Stream(u"WordDocument", mainCopy),
                                               CompoundElement::Stream(u"1Table", tableCopy)});
    if (Open(file) != S_OK) return;
    EXPECT_NE(ReadAllTokens(*filter_, 100000).back().result, 0);
  };
  ForEachDamagedCopy(table, [&](const ByteVector& copy) { check(main, copy); });
  ForEachDamagedCopy(main, [&](const ByteVector& copy) { check(copy, table); });
}

}  // namespace
