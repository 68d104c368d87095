// The detect command end to end: through the component runtime to the
// registered detector and back, over small files made for each test.
#include "detect_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class DetectCommand : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessary-detect-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  ExitCode Run(const std::vector<std::string>& files) {
    out_.str("");
    errors_.str("");
    return RunDetect(files, out_, errors_);
  }

  fs::path folder_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(DetectCommand, PrintsOneTabSeparatedLinePerFile) {
  const std::string text = Write("plain.txt", "Nothing but plain words in this file.\n");
  const std::string html = Write("page.html", "<html><body><p>A page.</p></body></html>\n");
  const std::string empty = Write("empty", "");

  EXPECT_EQ(Run({text, html, empty}), kExitDone) << errors_.str();
  EXPECT_EQ(out_.str(),
            text + "\ttext\t-\t-\n" + html + "\thtml\t-\t-\n" + empty + "\tempty\t-\t-\n");
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(DetectCommand, PrintsAbsolutePathsForRelativeNames) {
  Write("plain.txt", "Plain words.\n");
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  const ExitCode code = Run({"./plain.txt"});
  fs::current_path(before);

  EXPECT_EQ(code, kExitDone);
  EXPECT_EQ(out_.str(), (fs::canonical(folder_) / "plain.txt").string() + "\ttext\t-\t-\n");
}

TEST_F(DetectCommand, NamesAFileThatCannotBeOpenedAndGoesOn) {
  const std::string missing = (folder_ / "missing.txt").string();
  const std::string text = Write("plain.txt", "Plain words.\n");

  EXPECT_EQ(Run({missing, text}), kExitError);
  EXPECT_EQ(errors_.str(), "tessary: cannot open " + missing + ": no such file (0x80030002)\n");
  EXPECT_EQ(out_.str(), text + "\ttext\t-\t-\n");
}

TEST_F(DetectCommand, AnswersNothingFoundWhenNoFormatIsRecognised) {
  // A short file counts as text whatever it holds, so the noise is long and full of control
  // bytes that text never has.
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += "\x01\x02\x03\x04";
  const std::string noise = Write("noise.bin", bytes);

  EXPECT_EQ(Run({noise}), kExitNothingFound) << out_.str() << errors_.str();
  EXPECT_EQ(out_.str(), noise + "\tunknown\t-\t-\n");
}

}  // namespace
