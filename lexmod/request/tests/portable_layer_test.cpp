/*
 * Checks the memory, text and file helpers directly, without a request or an instance. The
 * expected values sit on the edges of their rules: the largest block, odd and tiny byte limits,
 * characters just outside a capital range, and reads that run past the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "mor_file_builder.h"
#include "portable_file.h"
#include "portable_memory.h"
#include "portable_text.h"

namespace {

TEST(PortableMemory, RefusesBlocksOf64KiB) {
  void* largest = LxmAlloc(65535);
  EXPECT_NE(largest, nullptr);
  EXPECT_EQ(LxmRealloc(largest, 65536), nullptr);  // the old block stays valid
  LxmFree(largest);
  EXPECT_EQ(LxmAlloc(65536), nullptr);
  EXPECT_EQ(LxmFree(nullptr), 0);
}

TEST(PortableText, CopiesWithinTheLimitAndTerminates) {
  const char16_t source[] = u"abcdef";
  struct Row {
    std::size_t limit;
    std::u16string expected;
  };
  // Limits are bytes: 8 and 9 both give 4 characters, one of them the terminator, so three are
  // copied. Limits 2 and 3 leave room for the terminator alone, while 0 and 1 mean no limit.
  for (const Row& row : {Row{8, u"abc"}, Row{9, u"abc"}, Row{0, u"abcdef"}, Row{1, u"abcdef"},
                         Row{2, u""}, Row{3, u""}}) {
    char16_t out[16];
    // No zero is left in the buffer, so the terminator found below must come from the copy.
    std::fill(std::begin(out), std::end(out), u'#');
    LxmTextCopy(out, source, row.limit);
    EXPECT_EQ(std::u16string(out), row.expected) << row.limit;
  }
  EXPECT_EQ(LxmTextBytes(source), 12u);
  EXPECT_EQ(LxmTextBytes(nullptr), 0u);
}

TEST(PortableText, ComparesExactlyOrByCapitals) {
  EXPECT_EQ(LxmTextCompare(u"Abc", u"aBC", 0, false), 0);
  EXPECT_EQ(LxmTextCompare(u"Abc", u"aBC", 0, true), 1);
  // Two bytes cover one character, so the differing second one is not looked at.
  EXPECT_EQ(LxmTextCompare(u"Ab", u"Ax", 2, true), 0);
  EXPECT_EQ(LxmTextCompare(u"Ab", u"Abc", 0, true), 1);
}

TEST(PortableText, UpperCaseCoversTheWiderTable) {
  // 0x011B lies in the paired range of set 1 and loses its lowest bit, while 0x01F3 lies just
  // above that range and stays. 0x2545 moves down by 0x20; 0x82DC moves up by 0x20.
  const std::pair<char16_t, char16_t> rows[] = {
      {u'q', u'Q'},     {0x00E0, 0x00E0}, {0x011B, 0x011A}, {0x01F3, 0x01F3},
      {0x0845, 0x0844}, {0x0AC7, 0x0AC6}, {0x2545, 0x2525}, {0x5459, 0x5439},
      {0x82DC, 0x82FC}, {0xA610, 0xA62A}, {0x3001, 0x3001},
  };
  for (auto [character, upper] : rows) {
    EXPECT_EQ(LxmCharUpper(character), upper) << std::hex << unsigned{character};
  }
}

TEST(PortableFile, MapsErrorsAndReportsShortReads) {
  EXPECT_EQ(LxmOsError(0), 0);
  EXPECT_EQ(LxmOsError(2), LXM_OS_NOT_FOUND);
  EXPECT_EQ(LxmOsError(183), LXM_OS_ACCESS);
  EXPECT_EQ(LxmOsError(38), LXM_OS_SHORT_READ);
  EXPECT_EQ(LxmOsError(1203), LXM_OS_NOT_FOUND);
  EXPECT_EQ(LxmOsError(9999), LXM_OS_OTHER);

  const std::string path = WriteTestFile("twenty", std::vector<std::uint8_t>(20, 7));
  LxmFileRecord record;
  ASSERT_EQ(LxmFileOpen(path.c_str(), LXM_FILE_READ_ONLY, record, true), 0);
  std::uint8_t buffer[10];
  std::size_t got = 0;
  EXPECT_EQ(LxmFileRead(record, 16, 10, buffer, got), LXM_OS_SHORT_READ);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(LxmSeekTo(record, 3, LXM_SEEK_START), 3);
  EXPECT_EQ(LxmTellPosition(record), 3);
  EXPECT_EQ(LxmFileClose(record), 0);
  EXPECT_EQ(LxmFileClose(record), 0);  // closed already

  LxmFileRecord missing;
  EXPECT_EQ(LxmFileOpen((path + ".none").c_str(), LXM_FILE_READ_ONLY, missing, true),
            LXM_OS_NOT_FOUND);
  EXPECT_FALSE(missing.path);
  // Creating a file read-only is refused before anything is touched.
  EXPECT_EQ(LxmFileOpen((path + ".new").c_str(), LXM_FILE_READ_ONLY, missing, false),
            LXM_OS_ACCESS);
}

}  // namespace
