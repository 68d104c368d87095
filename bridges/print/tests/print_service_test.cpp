// The print bridge's algorithm over the built docsite.dll, with the document root in a folder
// of the test's own: what the natives answer when a write does not reach the disk.
#include "print_service.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class PrintService : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "print-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // docsite serves the temporary folder when it has no configuration.
    setenv("TMPDIR", root_.c_str(), 1);
    ASSERT_TRUE(AttachDocsite());
  }
  static void TearDownTestSuite() {
    DetachDocsite();
    unsetenv("TMPDIR");
    fs::remove_all(root_);
  }

  static fs::path root_;
};

fs::path PrintService::root_;

// Lets the file system refuse every byte written past the limit.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(PrintService, AWriteTheDiskRefusesIsShort) {
  ASSERT_EQ(CreatePrintFile(3), kPrintDone);
  const unsigned char page[] = "<html>a page longer than the limit</html>";
  {
    FileSizeLimit limit(8);
    EXPECT_EQ(WritePrintFile(page, sizeof page, sizeof page), kPrintShortWrite);
  }
  EXPECT_EQ(TakePrintFileURL().substr(0, 8), "file:///");
  EXPECT_EQ(WritePrintFile(page, sizeof page, 1), kPrintNoFile);
  fs::remove(root_ / "P0003.HTM");
}

TEST_F(PrintService, ALengthTheArrayDoesNotHoldWritesNothing) {
  ASSERT_EQ(CreatePrintFile(4), kPrintDone);
  const unsigned char page[] = "abc";
  EXPECT_EQ(WritePrintFile(page, 3, 4), kPrintShortWrite);
  EXPECT_EQ(WritePrintFile(page, 3, -1), kPrintShortWrite);
  EXPECT_EQ(WritePrintFile(page, 3, 3), kPrintDone);
  TakePrintFileURL();
  EXPECT_EQ(fs::file_size(root_ / "P0004.HTM"), 3u);
  fs::remove(root_ / "P0004.HTM");
}

}  // namespace
