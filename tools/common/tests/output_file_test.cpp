/*
 * Runs the whole-file reader and both atomic writers against real files, checking the result code
 * or exception together with what is left on disk. Each test works in a directory of its own, made
 * before its body and removed after it, so the tests share no paths.
 */
#include "output_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class OutputFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tool_files_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory left by an earlier process with the same id would otherwise bring stale files
    // into the existence checks.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(OutputFileTest, WritesBytesThatReadBackWholeAndLeavesNoPart) {
  // Zero, line feed, carriage return and 0x1A are values that a text-mode stream or a
  // zero-terminated string could change or cut short.
  const std::vector<std::uint8_t> bytes = {0x00, 0x0a, 0x0d, 0xff, 0x1a, 0x00};
  const std::string target = Path("out.bin");
  ASSERT_TRUE(tool_files::WriteAtomically(target, bytes));
  std::string text;
  ASSERT_TRUE(tool_files::ReadWholeFile(target, text));
  EXPECT_EQ(text, std::string(bytes.begin(), bytes.end()));
  EXPECT_FALSE(fs::exists(target + ".part"));
  EXPECT_FALSE(tool_files::ReadWholeFile(Path("missing"), text));
}

TEST_F(OutputFileTest, FailuresLeaveNeitherPartNorTarget) {
  // A directory at the target's name makes the rename fail after the ".part" is complete.
  const std::string occupied = Path("occupied");
  fs::create_directory(occupied);
  EXPECT_EQ(tool_files::WriteAtomically(occupied, [](std::ostream& out) { out << "text"; }),
            tool_files::WriteResult::kNotRenamed);
  EXPECT_FALSE(fs::exists(occupied + ".part"));

  // The parent directory is absent here, so the failure comes at creating the ".part" file, before
  // any rename.
  EXPECT_EQ(tool_files::WriteAtomically(Path("no/such/dir/out"), [](std::ostream&) {}),
            tool_files::WriteResult::kPartialNotWritten);

  const std::string target = Path("thrown");
  EXPECT_THROW(tool_files::WriteAtomically(target,
                                           [](std::ostream& out) {
                                             out << "half";
                                             throw std::runtime_error("stop");
                                           }),
               std::runtime_error);
  EXPECT_FALSE(fs::exists(target + ".part"));
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
