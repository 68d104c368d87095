// How text crosses into the topic engine's Windows-1252 and back out as UTF-8.
#include "engine_text.h"

#include <gtest/gtest.h>

#include <string>

#include "character_sets.h"

namespace {

// Text crosses into the engine's Windows-1252 and back out as UTF-8; bytes that are no
// printable character are shown by number, and a query's marker bytes too.
TEST(EngineText, CrossesIntoWindows1252AndBack) {
  EXPECT_EQ(EngineTextOf("\xEF\xBB\xBFna\xC3\xAFve caf\xC3\xA9 \xE2\x82\xAC", kSetUtf8),
            "na\xEFve caf\xE9 \x80");
  // Characters without a byte, and NUL, become blanks; one blank for a pair of surrogates.
  EXPECT_EQ(EngineTextOf("a\xE6\x97\xA5"
                         "b\xF0\x9F\x90\x9D"
                         "c",
                         kSetUtf8),
            "a b c");
  EXPECT_EQ(EngineTextOf(std::string("x\0y", 3), kSetUtf8), "x y");
  EXPECT_EQ(EngineTextOf("caf\xE9", kSetWindows1252), "caf\xE9");
  // A UTF-16 byte-order mark, in either order, makes the bytes UTF-16 whatever the set.
  EXPECT_EQ(EngineTextOf(std::string("\xFF\xFE"
                                     "T\0e\0\xE9\0\xAC\x20",
                                     10),
                         kSetWindows1252),
            "Te\xE9\x80");
  EXPECT_EQ(EngineTextOf(std::string("\xFE\xFF\0T\0e", 6), kSetUtf8), "Te");

  EXPECT_EQ(ShownUtf8("  caf\xE9\t\r\n  \x93quoted\x94 ", ShownText::kPlain),
            "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D");
  EXPECT_EQ(ShownUtf8("a\x01"
                      "b\x81",
                      ShownText::kPlain),
            "a\\x01b\\x81");
  EXPECT_EQ(ShownUtf8("\x83tide\x1B"
                      "coast \xBB \x80moon",
                      ShownText::kQuery),
            "\\x83tide\\x1Bcoast \xC2\xBB \\x80moon");
  EXPECT_EQ(ShownUtf8("\x80", ShownText::kPlain), "\xE2\x82\xAC");
}

}  // namespace
