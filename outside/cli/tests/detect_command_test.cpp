// The detect command end to end: through the component runtime to the registered detector and back,
// over small files made for each test. Texts in other character sets are written here in UTF-8 and
// converted with ICU.
#include "detect_command.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "character_sets.h"

namespace fs = std::filesystem;

namespace {

// Converts through ICU in one call. A failed conversion is recorded as a test failure that names
// the character set, and the caller goes on.
std::string Encode(const std::string& utf8, const char* characterSet) {
  // Four bytes for each UTF-8 byte and 16 more leave room for the escape sequences that
  // ISO-2022-JP puts around Japanese runs. ucnv_convert does not grow the buffer; one too small
  // would show as an error code.
  std::string bytes(utf8.size() * 4 + 16, '\0');
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length =
      ucnv_convert(characterSet, "UTF-8", bytes.data(), static_cast<int32_t>(bytes.size()),
                   utf8.data(), static_cast<int32_t>(utf8.size()), &error);
  EXPECT_TRUE(U_SUCCESS(error)) << characterSet;
  // Cuts off the zero bytes the buffer was filled with. Left in, they would reach the file as part
  // of the text under test.
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

// Gives each test a folder of its own and runs the command in this process, with string streams in
// place of the terminal.
class DetectCommand : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so it needs a string it can change, and
    // folder_ can be set only afterwards. A failed ASSERT here keeps the test body from running.
    std::string pattern = (fs::temp_directory_path() / "tessary-detect-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // its path is handed out. Opening it truncates, so a second Write under the same name replaces
    // the first, which the sample loops rely on.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  ExitCode Run(const std::vector<std::string>& files,
               std::optional<CharacterSetCode> characterSet = std::nullopt) {
    // Both streams outlive one call. Without clearing them, a second Run in the same test would be
    // compared together with the output of the first.
    out_.str("");
    errors_.str("");
    return RunDetect(files, characterSet, out_, errors_);
  }
  // The language and encoding columns of one file's line.
  std::string Findings(const std::string& name, const std::string& bytes) {
    const std::string path = Write(name, bytes);
    EXPECT_EQ(Run({path}), kExitDone) << errors_.str();
    std::string line = out_.str();
    // The search starts past the tab that ends the path, so it finds the tab that ends the format.
    // With the path /t/a and the line "/t/a\ttext\tEnglish\t-\n", it starts at 5 and finds 9.
    const std::size_t format = line.find('\t', path.size() + 1);
    // Output without that tab is returned whole, so that the failed comparison shows what was
    // printed.
    if (format == std::string::npos) return line;
    // The 2 stands for the tab before the language and the newline at the end. In the same example
    // the line has 20 characters, and 20 - 9 - 2 = 9 is the length of "English\t-".
    return line.substr(format + 1, line.size() - format - 2);
  }

  fs::path folder_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(DetectCommand, PrintsOneTabSeparatedLinePerFile) {
  const std::string text = Write("plain.txt", "Plain words.\n");
  const std::string html = Write("page.html",
                                 "<html><body><p>The farmer walks with his dog to the river and "
                                 "back to the house.</p></body></html>\n");
  const std::string empty = Write("empty", "");

  EXPECT_EQ(Run({text, html, empty}), kExitDone) << errors_.str();
  // The lines come in the order in which the files were named. Two words are expected to name no
  // language, while the sentence in the page is enough for English; the tags do not count against
  // it. An empty file is a format of its own, not an error.
  EXPECT_EQ(out_.str(),
            text + "\ttext\t-\t-\n" + html + "\thtml\tEnglish\t-\n" + empty + "\tempty\t-\t-\n");
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(DetectCommand, PrintsAbsolutePathsForRelativeNames) {
  Write("plain.txt", "Plain words.\n");
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  const ExitCode code = Run({"./plain.txt"});
  // The working folder belongs to the whole process. It is put back before anything is checked and
  // before TearDown removes the folder the process would be standing in.
  fs::current_path(before);

  EXPECT_EQ(code, kExitDone);
  // The temporary folder may itself be reached through a symbolic link, and the system reports the
  // working folder with links resolved. The expected path is therefore built from the canonical
  // folder.
  EXPECT_EQ(out_.str(), (fs::canonical(folder_) / "plain.txt").string() + "\ttext\t-\t-\n");
}

TEST_F(DetectCommand, NamesAFileThatCannotBeOpenedAndGoesOn) {
  const std::string missing = (folder_ / "missing.txt").string();
  const std::string text = Write("plain.txt", "Plain words.\n");

  // One file that fails decides the exit code even though the next one succeeds. It leaves a
  // message on the error stream and no line in the output.
  EXPECT_EQ(Run({missing, text}), kExitError);
  EXPECT_EQ(errors_.str(), "tessary: cannot open " + missing + ": no such file (0x80030002)\n");
  EXPECT_EQ(out_.str(), text + "\ttext\t-\t-\n");
}

TEST_F(DetectCommand, AnswersNothingFoundWhenNoFormatIsRecognised) {
  // A short file counts as text whatever it holds, so the noise is long and full of control bytes
  // that text never has.
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += "\x01\x02\x03\x04";
  const std::string noise = Write("noise.bin", bytes);

  // The file was read, so it still gets its line in the output; only the exit code tells that
  // nothing was recognised.
  EXPECT_EQ(Run({noise}), kExitNothingFound) << out_.str() << errors_.str();
  EXPECT_EQ(out_.str(), noise + "\tunknown\t-\t-\n");
}

// One row of the tables below. The text is held as UTF-8, and the findings are compared with what
// Findings cuts out of the line.
struct Sample {
  const char* characterSet;  // what the file is written in; null for UTF-8
  const char* text;
  const char* findings;  // language \t encoding
};

TEST_F(DetectCommand, TellsTheLanguageOfTextInEachForm) {
  const char* german =
      "Der schnelle braune Fuchs springt \u00FCber den faulen Hund und "
      "l\u00E4uft dann weg.\n";
  const Sample samples[] = {
      {nullptr, "The farmer walks with his dog to the river and back to the house.\n",
       "English\t-"},
      {nullptr, german, "German\t-"},
      {"windows-1252", german, "German\t-"},
      {"UTF-16LE", "\uFEFFThe farmer walks with his dog to the river and back.\n", "English\t-"},
      // Only code-page bytes lead to these two.
      {"windows-1251",
       "\u0411\u044B\u0441\u0442\u0440\u0430\u044F "
       "\u043A\u043E\u0440\u0438\u0447"
       "\u043D\u0435\u0432\u0430\u044F \u043B\u0438\u0441\u0430 "
       "\u043F\u0440\u044B"
       "\u0433\u0430\u0435\u0442 \u0447\u0435\u0440\u0435\u0437 "
       "\u043B\u0435\u043D"
       "\u0438\u0432\u0443\u044E \u0441\u043E\u0431\u0430\u043A\u0443.\n",
       "Russian\t-"},
      {"windows-1253",
       "\u0397 \u03B3\u03C1\u03AE\u03B3\u03BF\u03C1\u03B7 "
       "\u03BA\u03B1\u03C6\u03AD "
       "\u03B1\u03BB\u03B5\u03C0\u03BF\u03CD "
       "\u03C0\u03B7\u03B4\u03AC\u03B5\u03B9 "
       "\u03C0\u03AC\u03BD\u03C9 \u03B1\u03C0\u03CC \u03C4\u03BF "
       "\u03C3\u03BA\u03C5"
       "\u03BB\u03AF.\n",
       "Greek\t-"},
  };
  for (const Sample& sample : samples) {
    const std::string bytes =
        sample.characterSet == nullptr ? sample.text : Encode(sample.text, sample.characterSet);
    // The encoding column stays "-" in each row, for the code pages too: here a text whose
    // language is told gets no encoding named.
    EXPECT_EQ(Findings("sample.txt", bytes), sample.findings)
        << (sample.characterSet ? sample.characterSet : "UTF-8");
  }
}

// One text in four forms. The three Japanese encodings are named in the second column while the
// language stays "-"; the same text in UTF-8 leaves both columns empty.
TEST_F(DetectCommand, TellsJapaneseEncodingsOfTextInNoIdentifiedLanguage) {
  const char* japanese =
      "\u6771\u4EAC\u90FD\u306B\u4F4F\u3093\u3067\u3044\u307E\u3059"
      "\u3002\u6BCE\u65E5\u96FB\u8ECA\u3067\u901A\u52E4\u3057\u307E"
      "\u3059\u3002\n";
  const Sample samples[] = {
      {"Shift_JIS", japanese, "-\tShift_JIS"},
      {"EUC-JP", japanese, "-\tEUC-JP"},
      {"ISO-2022-JP", japanese, "-\tISO-2022-JP"},
      {nullptr, japanese, "-\t-"},
  };
  for (const Sample& sample : samples) {
    const std::string bytes =
        sample.characterSet == nullptr ? sample.text : Encode(sample.text, sample.characterSet);
    EXPECT_EQ(Findings("japanese.txt", bytes), sample.findings)
        << (sample.characterSet ? sample.characterSet : "UTF-8");
  }
  // An 8-bit text in a language the identifier knows: the detector would say Shift-JIS.
  EXPECT_EQ(Findings("german.txt", Encode("F\u00FCr die Katze und den Hund gibt es heute "
                                          "\u00C4pfel und Birnen.\n",
                                          "windows-1252")),
            "German\t-");
}

TEST_F(DetectCommand, ReadsTheFilesInTheGivenCharacterSet) {
  // Read as UTF-8, a text is in no Japanese encoding, whatever its bytes.
  const std::string japanese =
      Write("japanese.txt",
            Encode("\u3053\u308C\u306F\u65E5\u672C\u8A9E\u3067\u3059\u3002\n", "Shift_JIS"));
  // The same file is read twice, and only the given set differs. Both runs end as done, since a
  // "-" in the encoding column is not a failure.
  EXPECT_EQ(Run({japanese}, kSetShiftJis), kExitDone) << errors_.str();
  EXPECT_EQ(out_.str(), japanese + "\ttext\t-\tShift_JIS\n");
  EXPECT_EQ(Run({japanese}, kSetUtf8), kExitDone) << errors_.str();
  EXPECT_EQ(out_.str(), japanese + "\ttext\t-\t-\n");
}

}  // namespace
