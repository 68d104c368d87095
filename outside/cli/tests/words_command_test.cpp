// The words command end to end: the host's document source and character information, the
// registered data item and word stream, and the command's own output.
#include "words_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "character_sets.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh folder and collects what the command writes, so that a test can run it
// several times and look at the last run.
class WordsCommand : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessary-words-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& bytes) {
    std::string path = (folder_ / "document.txt").string();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned. The name is fixed: a second Write in the same test replaces the first
    // document.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  ExitCode Run(const std::string& file, std::optional<CharacterSetCode> set = std::nullopt) {
    // Emptied before each run; otherwise the table-driven tests would compare against the output
    // of earlier cases as well.
    out_.str("");
    errors_.str("");
    return RunWords(file, set, out_, errors_);
  }

  fs::path folder_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(WordsCommand, PrintsEachWordWithItsField) {
  EXPECT_EQ(Run(Write("Alpha beta, gamma.\n")), kExitDone) << errors_.str();
  // One line per word in document order, the word and its field number parted by a tab; letter
  // case is kept and punctuation is gone.
  EXPECT_EQ(out_.str(), "Alpha\t0\nbeta\t0\ngamma\t0\n");
  EXPECT_EQ(errors_.str(), "");
}

// One case: the raw bytes of a document, the set passed to the command, if any, and the exact
// output expected.
struct Reading {
  const char* what;
  std::string bytes;
  std::optional<CharacterSetCode> set;
  std::string words;
};

// Output is UTF-8 whatever the input set, so the Windows-1251 and KOI8-R cases, with different
// bytes, expect the same word. In the second case no set is given: E9 announces two trail bytes
// but a blank follows, so the file is not UTF-8 and E9 is read as Windows-1252, printed as C3 A9.
TEST_F(WordsCommand, ReadsTheTextInTheChosenCharacterSet) {
  const Reading cases[] = {
      {"UTF-8 by default", "caf\xC3\xA9 na\xC3\xAFve", std::nullopt,
       "caf\xC3\xA9\t0\nna\xC3\xAFve\t0\n"},
      {"Windows-1252 otherwise", "caf\xE9 na\xEFve", std::nullopt,
       "caf\xC3\xA9\t0\nna\xC3\xAFve\t0\n"},
      {"a single-byte set", "\xCF\xF0\xE8\xE2\xE5\xF2", kSetWindows1251,
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\t0\n"},
      {"KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4", kSetKoi8R,
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\t0\n"},
      {"a double-byte set", "\x82\xA0\x82\xA2", kSetShiftJis, "\xE3\x81\x82\xE3\x81\x84\t0\n"},
      {"EUC-KR", "\xB0\xA1 \xB0\xA2", kSetEucKr, "\xEA\xB0\x80\t0\n\xEA\xB0\x81\t0\n"},
      {"ISO-2022-JP, decoded by the text filter", "\x1B$B$\"$$\x1B(B", kSetIso2022Jp,
       "\xE3\x81\x82\xE3\x81\x84\t0\n"},
  };
  for (const Reading& test : cases) {
    EXPECT_EQ(Run(Write(test.bytes), test.set), kExitDone) << test.what << ": " << errors_.str();
    EXPECT_EQ(out_.str(), test.words) << test.what;
  }
}

TEST_F(WordsCommand, AnswersNothingFoundForADocumentWithoutWords) {
  EXPECT_EQ(Run(Write("")), kExitNothingFound) << errors_.str();
  EXPECT_EQ(Run(Write(" ,;: \n")), kExitNothingFound) << errors_.str();
  // This sees the output of the second run alone, since Run clears the streams.
  EXPECT_EQ(out_.str(), "");
}

TEST_F(WordsCommand, NamesAFileThatCannotBeRead) {
  const std::string missing = (folder_ / "missing.txt").string();
  EXPECT_EQ(Run(missing), kExitError);
  EXPECT_EQ(errors_.str(), "tessary: cannot open " + missing + ": no such file (0x80030002)\n");
  EXPECT_EQ(out_.str(), "");
}

TEST_F(WordsCommand, ReadsMarkupDocumentsThroughTheirFilters) {
  const std::string source = TESSARY_SOURCE_DIR;
  const struct {
    std::string file;
    std::vector<std::string> lines;  // lines the output holds, in this order
  } cases[] = {
      {source + "/samples/beekeeping-notes.html",
       {"Beekeeping\t100", "Notes\t100", "ingrid\t5", "vasquez\t5", "Caf\xC3\xA9\t0", "market\t0"}},
      {source + "/samples/beekeeping-notes.rtf",
       {"orchard\t0", "hives\t0", "Caf\xC3\xA9\t0", "market\t0"}},
      {source + "/engine/docread/filters/markup/tests/data/harbour-log.pdf",
       {"the\t0", "grey\t0", "storm\t0", "guards\t0", "the\t0", "shore\t0"}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Run(test.file), kExitDone) << test.file << ": " << errors_.str();
    // The added line end lets the first line be matched like the others, as a whole line and not
    // as the tail of a longer word.
    const std::string out = "\n" + out_.str();
    std::size_t at = 0;
    for (const std::string& line : test.lines) {
      at = out.find("\n" + line + "\n", at);
      // Must stop the test here: incrementing npos would wrap to 0 and restart the search from the
      // top.
      ASSERT_NE(at, std::string::npos) << test.file << " lacks " << line;
      // Steps past the line end before the match but not the one after it, which the next line
      // needs as its own start. A repeated entry such as "the" must therefore occur twice.
      ++at;
    }
  }
}

}  // namespace
