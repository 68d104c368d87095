// The signature chain, one fixture for each way a signature decides.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "text_kinds.h"

namespace {

// One named input and the exact value wanted for it. The tables write that value as a number and
// not by its constant, so a changed constant shows up here as a failure.
struct FormatCase {
  std::string name;
  Fixture bytes;
  FormatType expected;
};

Fixture Kvz(BYTE product, BYTE type, BYTE major, BYTE minor) {
  // Bytes 12 and 13, the protection word, stay 0, so a case is unprotected until it puts something
  // there. Put returns a reference to the temporary; std::move lets the result be moved out of it
  // where a plain return would copy.
  return std::move(Fixture(16).Put(0, {0xFF, 'K', 'V', 'Z'}).Put(8, {product, type, major, minor}));
}

Fixture Text(std::string_view text) {
  // The fixture starts empty and grows with the text, so its size, which becomes the read count,
  // is exactly the text's length.
  return std::move(Fixture().Text(0, text));
}

// Letters of a file's size, with one byte placed among them.
Fixture Letters(std::size_t size, std::size_t offset, BYTE byte) {
  // The offset must lie below the size, or the placed byte would lengthen the fixture and change
  // the read count that the case is about.
  return std::move(Fixture(size, 'x').Put(offset, {byte}));
}

void ExpectFormats(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    // The trace adds the case's name to a failure, and EXPECT_EQ lets the remaining cases run
    // after one has failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.bytes.Classify(), c.expected) << std::hex << "0x" << c.bytes.Classify();
  }
}

// The major version splits product 1: type 11 with major 0 takes the early branch, which does not
// know it, while major 0x81 takes the other branch, where 11 lies in a binary range. Protection is
// combined with the result by OR, so 0x60000028 with 0xC0000000 on top becomes 0xE0000028.
TEST(FormatChain, PrefixHeaders) {
  // Order matters within a branch too: major 2 is tested before minor 1, so a document 2.1 gives 4
  // and not 3. For product 15 the version and not the type separates 0x17 from 0x18, as types 15
  // and 16 are treated alike.
  ExpectFormats({
      {"document", Kvz(1, 10, 0, 0), 0x00000002},
      {"document, minor 1", Kvz(1, 10, 0, 1), 0x00000003},
      {"document, major 2 beats minor 1", Kvz(1, 10, 2, 1), 0x00000004},
      {"graphic 1", Kvz(1, 22, 1, 0), 0x00000005},
      {"graphic 2", Kvz(1, 22, 2, 0), 0x0000000A},
      {"graphic of another major", Kvz(1, 22, 3, 0), 0x400000FB},
      {"type 58 with a minor", Kvz(1, 58, 0, 1), 0x00000010},
      {"type 58 without a minor", Kvz(1, 58, 0, 0), 0x400000FB},
      {"type 44 3.1", Kvz(1, 44, 3, 1), 0x0000000F},
      {"type 44 3.2", Kvz(1, 44, 3, 2), 0x400000FB},
      {"product 1 type 11 major 0", Kvz(1, 11, 0, 0), 0x400000FB},
      {"product 1 type 11 major 0x81", Kvz(1, 11, 0x81, 0), 0x60000028},
      {"product 1 type 10 major 0x81", Kvz(1, 10, 0x81, 0), 0x60000028},
      {"product 1 type 68, between the binary ranges", Kvz(1, 68, 0x81, 0), 0x400000FB},
      {"product 1 type 77, last of the binary ranges", Kvz(1, 77, 0x81, 0), 0x60000028},
      {"product 15 document 2.0", Kvz(15, 14, 2, 0), 0x00000006},
      {"product 15 document 2.1", Kvz(15, 10, 2, 1), 0x400000FB},
      {"product 15 type 16 1.0", Kvz(15, 16, 1, 0), 0x00000017},
      {"product 15 type 15 2.0", Kvz(15, 15, 2, 0), 0x00000018},
      {"product 15 type 50 7.0", Kvz(15, 50, 7, 0), 0x60000030},
      {"product 29 type 11", Kvz(29, 11, 5, 5), 0x60000012},
      {"product 5", Kvz(5, 99, 0, 0), 0x60000028},
      {"product 31", Kvz(31, 1, 0, 0), 0x60000028},
      {"product 11 type 21", Kvz(11, 21, 0, 0), 0x60000028},
      {"product 11 type 23", Kvz(11, 23, 0, 0), 0x400000FB},
      {"product 34 type 12", Kvz(34, 12, 0, 0), 0x60000028},
      {"unknown product", Kvz(2, 10, 0, 0), 0x400000FB},
      {"protected document, minor 1", Kvz(1, 10, 0, 1).Put(12, {0x01, 0x00}), 0xC0000003},
      {"protected by the second byte", Kvz(1, 10, 0, 0).Put(13, {0x01}), 0xC0000002},
      {"protected binary kind", Kvz(5, 0, 0, 0).Put(12, {0x01}), 0xE0000028},
  });
}

TEST(FormatChain, OfficeDocuments) {
  // The base of the sheet cases. Put changes a fixture in place, so each variant first copies this
  // one. Bytes 4 and 5 are a little-endian number: 01 10 reads as 1001 in hex, and putting 02 at
  // offset 4 makes it 1002.
  const Fixture sheet = std::move(Fixture().Put(0, {0x00, 0x00, 0x02, 0x00, 0x01, 0x10}));
  // Sixteen bytes, so that the flag bytes at 10 and 11 exist as zeros. A 1 at offset 11 must give
  // the protected value 0xC0000008, while a 4 at offset 10 must make the signature fail.
  const Fixture word2 = std::move(Fixture(16).Put(0, {0x9B, 0xA5, 0x21, 0x00}));
  // The cases that go on end as 0x00000001, the value of plain text, because these fixtures are
  // shorter than 256 bytes. Some cases fix an order of tests: FE FF 00 00 begins like big-endian
  // Unicode text, yet must be reported as a property set.
  ExpectFormats({
      {"sheet 1001", sheet, 0x00000007},
      {"sheet 1002", Fixture(sheet).Put(4, {0x02}), 0x00000036},
      {"sheet 1007", Fixture(sheet).Put(4, {0x07}), 0x00000019},
      {"protected sheet 1001", Fixture(sheet).Put(6, {0x4B, 0x00, 0x02, 0x00}), 0xC0000007},
      {"protected sheet 1002", Fixture(sheet).Put(4, {0x02}).Put(6, {0x4B, 0x00, 0x02, 0x00}),
       0xC0000036},
      {"protected sheet 1007", Fixture(sheet).Put(4, {0x07}).Put(6, {0x4B, 0x00, 0x02, 0x00}),
       0xC0000019},
      {"sheet of another generation goes on", Fixture(sheet).Put(4, {0x03}), 0x00000001},
      {"word 2", word2, 0x00000008},
      {"word 2, second magic", Fixture(16).Put(0, {0xDB, 0xA5, 0x2D, 0x00}), 0x00000008},
      {"word 2 encrypted", Fixture(word2).Put(11, {0x01}), 0xC0000008},
      {"word 2 with bit 2 goes on", Fixture(word2).Put(10, {0x04}), 0x00000001},
      {"word 6", Fixture().Put(0, {0xDC, 0xA5, 0x65, 0x00}), 0x0000000C},
      {"word 6 japanese", Fixture().Put(0, {0x97, 0xA6, 0, 0, 0, 0, 0x09}), 0x00000037},
      {"word 6 simplified chinese", Fixture().Put(0, {0x99, 0x80, 0, 0, 'a', 0, 0x09}), 0x00000038},
      {"word 6 A6 with I is simplified", Fixture().Put(0, {0x99, 0xA6, 0, 0, 'I', 0, 0x09}),
       0x00000038},
      {"word 6 traditional chinese", Fixture().Put(0, {0x99, 0xA6, 0, 0, '_', 0, 0x09}),
       0x00000039},
      {"word 6 80 with K is neither", Fixture().Put(0, {0x99, 0x80, 0, 0, 'K', 0, 0x09}),
       0x00000001},
      {"word 6 korean", Fixture().Put(0, {0x98, 0xA6, 0, 0, 0, 0, 0x09}), 0x0000003A},
      {"word 6 korean without its mark", Fixture().Put(0, {0x98, 0xA6, 0, 0, 0, 0, 0x08}),
       0x00000001},
      {"word 97", Fixture().Put(0, {0xEC, 0xA5, 0xC1, 0x00}), 0x0000003C},
      {"word 97 of a later version", Fixture().Put(0, {0xEC, 0xA5, 0x01, 0x01}), 0x0000003C},
      {"signature 12 00", Fixture().Put(0, {0x12, 0x00, 0x77, 0x00, 0x0A, 0x77, 0x01}), 0x4000003D},
      {"compound file", Fixture(512).Put(0, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}),
       0x10000000},
      {"property set beats unicode", Fixture().Put(0, {0xFE, 0xFF, 0x00, 0x00}), 0x00000016},
      {"excel biff", Fixture().Put(0, {0x09, 0x08, 0x10, 0x00, 0x00, 0x05}), 0x00000031},
      {"rtf", Text("{\\rtf1\\ansi hello}"), 0x0000000D},
      {"pdf", Text("%PDF-1.4\n"), 0x0000003B},
      {"structured text", Text("SsmgV.01"), 0x0000003F},
      {"structured text fonts", Text("FontV.01"), 0x4000003F},
      {"version section", Text("[ver]\r\n\t4\r\nname"), 0x0000000B},
      {"mail", Text("Received: from somewhere"), 0x40000040},
      {"binhex", Text("(This file must be converted with BinHex 4.0)"), 0x4000003E},
  });
}

TEST(FormatChain, BinaryKinds) {
  // Near misses stand beside their matches and differ in one detail, such as 209 bytes in place of
  // 210, or 0x29 for 0x28 at offset 14 of a bitmap. They expect 0x00000001 because a buffer under
  // 256 bytes passes as plain text whatever it holds; a longer one with control bytes would give
  // 0x400000FB.
  ExpectFormats({
      {"executable", Fixture(64).Text(0, "MZ").Put(3, {0x01}).Put(12, {0xFF, 0xFF}), 0x60000014},
      {"executable with another b[3]",
       Fixture(64).Text(0, "MZ").Put(3, {0x02}).Put(12, {0xFF, 0xFF}), 0x00000001},
      {"signature 32 5E, 210 bytes", Fixture(210).Put(0, {0x32, 0x5E, 0x10, 0x10}), 0x40000009},
      {"signature 32 5E, 209 bytes", Fixture(209).Put(0, {0x32, 0x5E, 0x10, 0x10}), 0x00000001},
      {"wave", Fixture(44).Text(0, "RIFF").Text(8, "WAVEfmt "), 0x6000002B},
      {"help file", Fixture(16).Put(0, {0x3F, 0x5F, 0x03, 0x00}).Put(8, {0xFF, 0xFF, 0xFF, 0xFF}),
       0x2000000E},
      {"full-text index", Fixture().Put(0, {0x80, 0x80, 0x82, 0x08, 0x01, 0x00, 0x01, 0x00}),
       0x6000001B},
      {"full-text index, second opening", Fixture().Put(0, {0x03, 0, 0, 0, 0x02, 0, 0, 0}),
       0x6000001B},
      {"full-text index, banner", Text("Microsoft (R) Full-text index format"), 0x6000001B},
      {"archive", Fixture(64, ' ').Text(0, "!<arch>\n"), 0x6000001C},
      {"archive with a short pad", Fixture(64, ' ').Text(0, "!<arch>\n").Put(23, {'x'}),
       0x00000001},
      {"object library", Fixture(32).Put(0, {0xF0, 0x0D, 0x00, 0x00}).Put(16, {0x80}), 0x6000001C},
      {"gif", Text("GIF89a"), 0x6000001E},
      {"gif 88a", Text("GIF88a"), 0x00000001},
      {"png", Fixture().Put(0, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), 0x6000001F},
      {"placeable metafile", Fixture().Put(0, {0xD7, 0xCD, 0xC6, 0x9A}), 0x60000020},
      {"metafile", Fixture().Put(0, {0x01, 0x00, 0x09, 0x00}), 0x60000020},
      {"enhanced metafile",
       Fixture().Put(0, {0x01, 0, 0, 0, 0x58, 0, 0, 0}).Put(40, {0x20, 'E', 'M', 'F', 0, 0, 1, 0}),
       0x60000021},
      {"bitmap", Fixture(54).Text(0, "BM").Put(14, {0x28}), 0x60000022},
      {"bitmap with an odd header size", Fixture(54).Text(0, "BM").Put(14, {0x29}), 0x00000001},
      {"binary eps", Fixture().Put(0, {0xC5, 0xD0, 0xD3, 0xC6}), 0x60000023},
      {"postscript", Text("%!PS-Adobe-3.0"), 0x60000024},
      {"postscript, double percent", Text("%%PS-Adobe-3.0"), 0x60000024},
      {"mpeg",
       Fixture(32)
           .Put(0, {0x00, 0x00, 0x01, 0xB3})
           .Put(9, {0xFF, 0xE0})
           .Put(14, {0x01})
           .Put(22, {0x01})
           .Put(30, {0x01}),
       0x60000026},
      {"jpeg quantisation marker", Fixture(16).Put(0, {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00}),
       0x60000025},
      {"jpeg quantisation of a long length", Fixture(16).Put(0, {0xFF, 0xD8, 0xFF, 0xDB, 0, 0, 4}),
       0x00000001},
      {"jpeg short segment", Fixture(16).Put(0, {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x00, 0x0C}),
       0x60000025},
      {"jfif", Fixture(16).Put(0, {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}).Text(6, "JFIF"),
       0x60000025},
      {"jfif without FF D8 FF", Fixture(16).Put(3, {0xE0}).Text(6, "JFIF"), 0x60000025},
      {"pcx", Fixture(16).Put(0, {0x0A, 0x05, 0x01}), 0x60000029},
      {"zip", Fixture(16).Put(0, {'P', 'K', 0x03, 0x04}), 0x6000002A},
      {"object module", Fixture(16).Put(0, {0x80, 0x0E, 0x00}), 0x60000027},
      {"object module, second kind", Fixture(16).Put(0, {0x4C, 0x01, 0x05, 0x00}).Text(7, "1"),
       0x60000027},
      {"program database", Text("Microsoft C/C++ program database 2.00\r\n"), 0x6000002C},
      {"linker database",
       Fixture().Text(0, "Microsoft Linker Database").Put(25, {0x0A, 0x07, 0x1A, 0, 0, 0, 0}),
       0x6000002E},
      {"microsoft banner decides", Text("Microsoft Word for Windows"), 0x20000001},
      {"precompiled header", Fixture(16).Text(0, "VCPCH0").Put(15, {0x90}), 0x6000002D},
      {"signature AD 2B", Fixture(16).Put(0, {0xAD, 0x2B, 0x30, 0x00, 0x00}), 0x6000002F},
      {"borland project", Text("Borland C++ Project File"), 0x60000034},
      {"signature FF @GQ", Fixture().Put(0, {0xFF, '@', 'G', 'Q'}), 0x60000035},
  });
}

TEST(FormatChain, TextKinds) {
  // The sizes 300 and 200 lie on either side of the 256-byte limit, below which control bytes are
  // not looked for. With 300 bytes the scan ends at offset 298, so a control byte at 299 goes
  // unnoticed. The Unicode case holds an HTML tag as well, and its byte order mark must win.
  ExpectFormats({
      {"abc", Text("abc"), 0x00000001},
      {"unicode little-endian", Fixture().Put(0, {0xFF, 0xFE}).Text(2, "<html>"), 0x0000001A},
      {"unicode big-endian", Fixture().Put(0, {0xFE, 0xFF, 0x00, 'a'}), 0x0000001A},
      {"html", Text("<html><body>hi</body></html>"), 0x00000011},
      {"heading", Text("text <h1>head</h1>"), 0x00000011},
      {"title", Text("<TiTlE>x"), 0x00000011},
      {"doctype", Text("<!doctype html>"), 0x00000011},
      {"paragraph", Text("a<P>b c"), 0x00000011},
      {"other tag", Text("<body>hello</body>"), 0x00000001},
      {"coded text", Fixture().Text(0, "Hello ").Put(6, {0xC1, 'a', 'b', 0xC1}).Text(10, " x\r\n"),
       0x20000033},
      {"300 letters with a control byte", Letters(300, 150, 0x01), 0x400000FB},
      {"200 letters with a control byte", Letters(200, 150, 0x01), 0x00000001},
      {"control byte last", Letters(300, 299, 0x01), 0x00000001},
      {"layout controls and high bytes", Letters(300, 10, 0x14).Put(11, {0x7F, 0x80, 0x0C, 0x09}),
       0x00000001},
  });
}

// A 512-byte buffer whose own bytes are `head`, inside a larger block whose bytes past the buffer
// are `beyond`: a test that reads past the buffer would see them.
struct BoundedBuffer {
  // The views point into this vector and own nothing, so the object must outlive them. A temporary
  // lasts until the end of the full expression, which is long enough when its view goes straight
  // into the tested call.
  std::vector<BYTE> block;
  // The span is 512 bytes long whatever the read count, so a test can tell bytes that were read
  // from bytes that merely lie in the buffer.
  SniffBuffer View(std::size_t readCount) const {
    return SniffBuffer(std::span<const BYTE>(block.data(), kSniffSize), readCount);
  }
};

BoundedBuffer Bounded(const Fixture& head, BYTE beyond) {
  // The whole block first gets the outer value, then the buffer part is zeroed, then the head is
  // copied in; another order would wipe the head or leave the outer value behind it. The copy has
  // no limit of its own, so a head must not exceed 512 bytes.
  BoundedBuffer b{std::vector<BYTE>(kSniffSize + 64, beyond)};
  std::fill_n(b.block.begin(), kSniffSize, BYTE{0});
  std::copy(head.Bytes().begin(), head.Bytes().end(), b.block.begin());
  return b;
}

// A TrueType directory of `count` records with ascending tags, each pointing past the directory.
Fixture FontDirectory(std::uint16_t count, std::size_t records) {
  // The count written to the header and the number of records laid down are independent, so a case
  // can announce more tables than it holds. The last record ends after its offset field: four
  // records make 12 + 48 + 12 = 72 bytes.
  Fixture f(12);
  f.Put(0, {0x00, 0x01, 0x00, 0x00})
      .Put(4, {static_cast<BYTE>(count >> 8), static_cast<BYTE>(count)});
  for (std::size_t i = 0; i < records; ++i) {
    const std::size_t at = 12 + 16 * i;
    // The last two letters count in base 26, which keeps the tags ascending: record 0 is taaa,
    // record 25 is taaz and record 26 is taba.
    f.Put(at, {'t', 'a', static_cast<BYTE>('a' + i / 26), static_cast<BYTE>('a' + i % 26)});
    // This lies past the directory for up to 4095 tables, whose directory ends at 12 + 16 * 4095 =
    // 65532; a greater count would need a larger offset here.
    f.Put(at + 8, {0x00, 0x01, 0x00, 0x00});  // offset 0x10000
  }
  return f;
}

std::size_t RecordAt(std::size_t index) {
  // Record 2 begins at 44 and record 31 at 508.
  return 12 + 16 * index;
}

TEST(TrueTypeFont, DirectoryChecks) {
  struct Case {
    std::string name;
    Fixture bytes;
    bool font;
  };
  // A broken record must be one that is examined, so it is never the last one announced. With four
  // tables the directory ends at 12 + 64 = 76, so an offset of 60 in record 1 is rejected; with
  // three it ends at 60, and 20 in the first record fails likewise.
  const std::vector<Case> cases = {
      {"one table", FontDirectory(1, 1), false},
      {"two tables, second record not examined", FontDirectory(2, 1), true},
      {"first tag zero", FontDirectory(2, 2).Put(RecordAt(0), {0, 0, 0, 0}), false},
      {"first offset inside the directory", FontDirectory(3, 3).Put(RecordAt(0) + 8, {0, 0, 0, 20}),
       false},
      {"five tables, fifth record not examined", FontDirectory(5, 4), true},
      {"five tables, fourth tag zero", FontDirectory(5, 5).Put(RecordAt(3), {0, 0, 0, 0}), false},
      {"tags out of order", FontDirectory(4, 4).Put(RecordAt(2), {'a', 'a', 'a', 'a'}), false},
      {"offset inside the directory", FontDirectory(4, 4).Put(RecordAt(1) + 8, {0, 0, 0, 60}),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BoundedBuffer buffer = Bounded(c.bytes, 0);
    EXPECT_EQ(IsTrueTypeFont(buffer.View(c.bytes.Bytes().size())), c.font);
  }
  // The same kind of fixture through the whole chain: its 72 bytes are few enough to pass as plain
  // text, so the font test has to decide first.
  EXPECT_EQ(FontDirectory(5, 4).Classify(), 0x60000015u);
}

TEST(TrueTypeFont, RecordsEndWithTheBytesRead) {
  // Records past the bytes read are not examined: with 40 bytes read only record 1 is.
  const Fixture font = FontDirectory(6, 6).Put(RecordAt(2), {0, 0, 0, 0});
  // The zero tag of record 2 occupies bytes 44 to 47. With 44 bytes read the loop stops before
  // that record and the font is accepted; four more bytes bring the tag in, and it is rejected.
  EXPECT_TRUE(IsTrueTypeFont(Bounded(font, 0).View(RecordAt(2))));
  EXPECT_FALSE(IsTrueTypeFont(Bounded(font, 0).View(RecordAt(2) + 4)));
}

TEST(TrueTypeFont, NeverReadsPastTheBuffer) {
  // 40 tables fill the whole buffer: record 31's tag ends at byte 512, its offset would lie at
  // 516-519. The bytes there (zero, an offset inside the directory) must not be seen.
  const Fixture font = FontDirectory(40, 31).Put(RecordAt(31), {'t', 'z', 'z', 'z'});
  // The last tag ends at 508 + 4 = 512. The test rests on this size: the tag must count as read
  // while the record's offset field falls outside the buffer.
  ASSERT_EQ(font.Bytes().size(), kSniffSize);
  const BoundedBuffer buffer = Bounded(font, 0x00);
  // SniffBuffer gives 0 for a read past its end, and 0 is below the directory end of 652.
  // Acceptance therefore shows that the loop stopped at record 31 and did not judge an offset that
  // is not there.
  EXPECT_TRUE(IsTrueTypeFont(buffer.View(kSniffSize)));
}

TEST(LooksLikeHtml, ShortBuffersHaveNoPosition) {
  // Fewer than six bytes read leave no position to test, however the bytes look.
  const BoundedBuffer tag = Bounded(Text("<P>ab"), '>');
  // Three bytes already hold the whole tag, so the refusal comes from the count alone. The counts
  // are unsigned: a limit formed as the count minus six would wrap to a huge number for each of
  // these.
  for (std::size_t n : {0u, 1u, 3u, 5u}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(LooksLikeHtml(tag.View(n)));
  }
  // Six bytes leave exactly one position, offset 0, where the tag stands.
  const BoundedBuffer six = Bounded(Text("<P>abc"), 0);
  EXPECT_TRUE(LooksLikeHtml(six.View(6)));
}

TEST(IsCodedText, NeedsALineBreakInAFullBuffer) {
  Fixture coded(512, 'x');
  coded.Put(10, {0xC2, 'a', 0xC2});
  // These two checks use the same bytes and must come before the line break is put in. One byte
  // less than a full buffer is enough for the text to be accepted without a break.
  EXPECT_FALSE(IsCodedText(Bounded(coded, 0).View(512)));
  EXPECT_TRUE(IsCodedText(Bounded(coded, 0).View(511)));
  coded.Put(100, {'\r', '\n'});
  EXPECT_TRUE(IsCodedText(Bounded(coded, 0).View(512)));
}

TEST(IsCodedText, RejectsBrokenCodes) {
  struct Case {
    std::string name;
    Fixture bytes;
    bool coded;
  };
  // Each text has a line break, so a rejection is due to the codes. D1 alone is accepted, as the
  // variable-length case shows, hence 7F or F8 after it is what spoils the text. E3 at offset 2
  // would close at 2 + 149 = 151, far past the four bytes read.
  const std::vector<Case> cases = {
      {"closing byte differs", Fixture().Text(0, "a ").Put(2, {0xC2, 'b', 0xC3}).Text(5, "\n"),
       false},
      {"delete byte", Fixture().Text(0, "a ").Put(2, {0xD1, 0x7F}).Text(4, "\n"), false},
      {"byte that opens no code", Fixture().Text(0, "a ").Put(2, {0xD1, 0xF8}).Text(4, "\n"),
       false},
      {"one-byte codes only", Fixture().Text(0, "a ").Put(2, {0xBC, 0xFF}).Text(4, "\n"), false},
      {"variable-length code", Fixture().Text(0, "a ").Put(2, {0xD1}).Text(3, "\n"), true},
      {"closing byte past the bytes read", Fixture().Text(0, "a\n").Put(2, {0xE3, 'b'}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsCodedText(Bounded(c.bytes, 0).View(c.bytes.Bytes().size())), c.coded);
  }
}

TEST(IsCodedText, ClosingBytesOfTheFixedLengthCodes) {
  // Each fixed-length code and where its closing byte lies.
  const std::pair<BYTE, std::size_t> codes[] = {
      {0xC0, 5},  {0xC1, 3},   {0xC2, 2},  {0xC3, 4},  {0xC4, 4},  {0xC5, 5},   {0xC6, 3},
      {0xC7, 5},  {0xC8, 7},   {0xC9, 41}, {0xCA, 2},  {0xCB, 5},  {0xCC, 3},   {0xCD, 2},
      {0xCE, 3},  {0xCF, 2},   {0xD0, 5},  {0xD3, 3},  {0xD4, 3},  {0xD5, 3},   {0xD6, 5},
      {0xD8, 3},  {0xD9, 3},   {0xDA, 3},  {0xDB, 3},  {0xDD, 23}, {0xDE, 3},   {0xE0, 3},
      {0xE1, 2},  {0xE3, 149}, {0xE4, 5},  {0xE5, 22}, {0xE6, 10}, {0xE7, 2},   {0xE8, 2},
      {0xEB, 31}, {0xEC, 3},   {0xEE, 43}, {0xEF, 17}, {0xF0, 5},  {0xF1, 105}, {0xF3, 99},
      {0xF6, 4},
  };
  for (auto [code, length] : codes) {
    // A BYTE would be streamed as a character; the conversion to int prints its number.
    SCOPED_TRACE(testing::Message() << std::hex << int{code});
    // The length counts from the opening byte, which stands at offset 1 after the line break: C0
    // with length 5 closes at 6. The longest, E3, closes at 150, so 300 bytes hold them all.
    const Fixture closed =
        std::move(Fixture(300, 'x').Put(0, {'\n', code}).Put(1 + length, {code}));
    EXPECT_TRUE(IsCodedText(Bounded(closed, 0).View(300)));
    // Here the closing byte comes one place early, at 5 for C0, and an x stands at 6. The
    // rejection shows that the distance must be exact and that a matching byte somewhere before it
    // does not do.
    const Fixture early = std::move(Fixture(300, 'x').Put(0, {'\n', code}).Put(length, {code}));
    EXPECT_FALSE(IsCodedText(Bounded(early, 0).View(300)));
  }
}

TEST(IsCodedText, CodesWithoutClosingBytes) {
  // These three lists and the fixed-length table of the previous test together name each byte from
  // B8 to FF once. A code that changes its kind has to move from one list to another.
  const BYTE variable[] = {0xD1, 0xD2, 0xD7, 0xDC, 0xDF, 0xE2, 0xE9,
                           0xEA, 0xED, 0xF2, 0xF4, 0xF5, 0xFE};
  const BYTE oneByte[] = {0xBC, 0xBD, 0xBE, 0xBF, 0xFF};
  const BYTE invalid[] = {0xB8, 0xB9, 0xBA, 0xBB, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD};
  // The text holds the code, then a variable-length code when `counted` is set.
  auto coded = [](BYTE code, bool counted) {
    // The eight bytes are a line break, the code under test, then D1 or an x, and x to the end.
    const Fixture f =
        std::move(Fixture(8, 'x').Put(0, {'\n', code, counted ? BYTE{0xD1} : BYTE{'x'}}));
    return IsCodedText(Bounded(f, 0).View(8));
  };
  for (BYTE code : variable) EXPECT_TRUE(coded(code, false)) << std::hex << int{code};
  // Both halves are needed: the refusal alone shows that such a code does not make a text coded,
  // and the acceptance beside D1 shows that it does no harm either.
  for (BYTE code : oneByte) {
    EXPECT_FALSE(coded(code, false)) << std::hex << int{code};  // counts as no code
    EXPECT_TRUE(coded(code, true)) << std::hex << int{code};
  }
  // D1 is present on purpose. Without it the result would be false for want of a counted code, and
  // the test could not tell an invalid byte from one that is merely ignored.
  for (BYTE code : invalid) EXPECT_FALSE(coded(code, true)) << std::hex << int{code};
}

}  // namespace
