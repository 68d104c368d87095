// Path masks as deleteTempFiles and the enumerator use them.
#include "path_mask.h"

#include <gtest/gtest.h>

namespace {

TEST(PathMask, MatchesPartByPart) {
  struct Case {
    const char* path;
    const char* mask;
    bool matches;
  };
  const Case cases[] = {
      // "?" is exactly one character; case is ignored.
      {"p0a1b12.htm", "P????12.HTM", true},
      {"C:\\DOCS\\PABCD12.HTM", "P????12.HTM", true},
      {"P0012.HTM", "P????12.HTM", false},
      {"P12345612.HTM", "P????12.HTM", false},
      {"C:\\TEMP\\P12347.HTM", "P????7.HTM", true},
      {"C:\\TEMP\\P0007.HTM", "P????7.HTM", false},
      // "*" takes the rest of its part; what follows it there has no effect.
      {"README", "*.*", true},
      {"C:\\DOCS\\X.HTM", "*.*", true},
      {"AXYZ.TXT", "A*B.TXT", true},
      {"BXYZ.TXT", "A*B.TXT", false},
      {"A.TXT", "*.HTM", false},
      {"A.HTM", "*", false},
      // A relative mask directory takes the path's last folders, of the same depth.
      {"C:\\DOCS\\SUB\\X.HTM", "SUB\\*.HTM", true},
      {"C:\\DOCS\\OTHER\\X.HTM", "SUB\\*.HTM", false},
      {"C:\\DOCS\\SUB\\DEEP\\X.HTM", "SUB\\*.HTM", false},
      {"C:\\DOCS\\SUB\\DEEP\\X.HTM", "SUB\\*\\X.HTM", true},
      // An absolute one the whole directory; a drive only when the mask has one.
      {"C:\\DOCS\\X.HTM", "\\DOCS\\*.HTM", true},
      {"C:\\DOCS\\SUB\\X.HTM", "\\DOCS\\*.HTM", false},
      {"C:\\DOCS\\X.HTM", "C:\\DOCS\\X.*", true},
      {"D:\\DOCS\\X.HTM", "C:\\DOCS\\X.*", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchPathMask(c.path, c.mask), c.matches) << c.path << " against " << c.mask;
  }
  EXPECT_FALSE(MatchAnyPattern("X.HTM", {}));
  EXPECT_TRUE(MatchAnyPattern("X.HTM", {"*.TXT", "X.*"}));
}

TEST(PathMask, CountsAndCutsFolders) {
  EXPECT_EQ(PathDepth(""), 0u);
  EXPECT_EQ(PathDepth("SUB\\"), 1u);
  EXPECT_EQ(PathDepth("\\DOCS\\SUB\\"), 2u);
  EXPECT_EQ(PathDepth("C:\\DOCS\\SUB"), 2u);
  EXPECT_EQ(LastPathComponents("\\DOCS\\SUB\\", 1), "SUB\\");
  EXPECT_EQ(LastPathComponents("C:\\DOCS\\SUB", 2), "DOCS\\SUB\\");
  EXPECT_EQ(LastPathComponents("DOCS\\SUB\\", 5), "DOCS\\SUB\\");
}

}  // namespace
