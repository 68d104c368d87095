// The walk over a small folder tree.
#include "file_enumerator.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "path_text.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// root/
//   A.HTM  B.TXT  .profile
//   SUB/  C.HTM
//   .hidden/  D.HTM
class FileWalk : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "docsite-walk-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    for (const char* file : {"A.HTM", "B.TXT", ".profile", "SUB/C.HTM", ".hidden/D.HTM"}) {
      fs::create_directories((folder_ / file).parent_path());
      std::ofstream(folder_ / file) << "x";
    }
    // The enumerator's separators are backslashes; the platform takes them.
    root_ = ReplaceAll(folder_.string(), "/", "\\");
    walk_.SetRoot(root_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Every entry of a walk, sorted, with the root's text cut off.
  Names Walk() {
    Names names;
    for (std::string entry = walk_.First(); !entry.empty(); entry = walk_.Next()) {
      names.push_back(entry.rfind(root_, 0) == 0 ? entry.substr(root_.size()) : entry);
    }
    EXPECT_EQ(walk_.Next(), "");
    EXPECT_EQ(walk_.CurrentAttr(), -1);
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  std::string root_;
  FileEnumerator walk_;
};

TEST_F(FileWalk, ReportsFilesOnlyOnceThePatternsAreSet) {
  EXPECT_EQ(Walk(), Names{});
  walk_.SetPatterns(nullptr);
  // The root got its trailing separator; dot names are never reported.
  EXPECT_EQ(Walk(), (Names{"\\A.HTM", "\\B.TXT"}));
  const Names htm{"*.HTM"};
  walk_.SetPatterns(&htm);
  EXPECT_EQ(Walk(), (Names{"\\A.HTM"}));
  walk_.fullPath = false;
  EXPECT_EQ(Walk(), (Names{"A.HTM"}));
}

TEST_F(FileWalk, DescendsReportingDirectoriesAsAsked) {
  const Names htm{"*.HTM"};
  walk_.SetPatterns(&htm);
  walk_.SetReturnDirs(true);
  EXPECT_EQ(Walk(), (Names{"\\A.HTM", "\\SUB"}));
  walk_.SetRecurse(true);
  EXPECT_EQ(Walk(), (Names{"\\A.HTM", "\\SUB\\", "\\SUB\\C.HTM"}));
  // A directory comes before its contents.
  Names order;
  for (std::string entry = walk_.First(); !entry.empty(); entry = walk_.Next()) {
    order.push_back(entry);
  }
  const auto sub = std::find(order.begin(), order.end(), root_ + "\\SUB\\");
  const auto inside = std::find(order.begin(), order.end(), root_ + "\\SUB\\C.HTM");
  EXPECT_LT(sub, inside);
  walk_.SetReturnDirs(false);
  EXPECT_EQ(Walk(), (Names{"\\A.HTM", "\\SUB\\C.HTM"}));
  // Use-patterns filters the directories too.
  walk_.SetUsePatterns(true);
  walk_.SetPatterns(&htm);
  EXPECT_EQ(Walk(), (Names{"\\A.HTM"}));
}

TEST_F(FileWalk, GoesStraightIntoTheFirstFolderWithoutReportingIt) {
  fs::remove(folder_ / "A.HTM");
  fs::remove(folder_ / "B.TXT");
  walk_.SetPatterns(nullptr);
  walk_.SetRecurse(true);
  EXPECT_EQ(walk_.First(), root_ + "\\SUB\\C.HTM");
  EXPECT_NE(walk_.CurrentAttr(), -1);
  EXPECT_EQ(walk_.Next(), "");
}

TEST_F(FileWalk, EndsAtOnceOnARootThatCannotBeSearched) {
  walk_.SetPatterns(nullptr);
  walk_.SetRoot(root_ + "\\missing");
  EXPECT_EQ(walk_.First(), "");
  EXPECT_EQ(walk_.Next(), "");
}

}  // namespace
