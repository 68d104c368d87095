// The morphology commands end to end: the built module loaded by name, opened on a data file
// compiled from the small English source, and the commands' own lines.
#include "morphology_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mor_source.h"
#include "mor_writer.h"

namespace fs = std::filesystem;

namespace {

std::string EnglishSource() {
  std::ifstream in(std::string(TESSARY_SOURCE_DIR) + "/tools/morph/tests/data/english.morsrc");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The English source with further lexicon lines.
std::string EnglishSourceWith(const std::string& lexiconLines) {
  std::string source = EnglishSource();
  const std::string last = "city paradigm=noun-y tags=n_sg\n";
  return source.replace(source.find(last), last.size(), last + lexiconLines);
}

// The English source with one word whose letter lies outside ASCII: e with acute accent is
// character 0x29 of the module's set 1, not U+00E9.
std::string AccentedSource() {
  std::string source = EnglishSourceWith("caf\xC3\xA9 paradigm=noun tags=n_sg\n");
  return source.replace(source.find("_ 0x005F\n"), 9, "_ 0x005F\n\xC3\xA9 0x0129\n");
}

class MorphologyCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessary-morphology-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    english_ = Compile("HV40en.mor", EnglishSource());
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Compile(const std::string& name, const std::string& source) {
    const morphc::Bytes bytes = morphc::WriteMorFile(morphc::ParseSource(source, name));
    return Write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  ExitCode Run(MorphologyCommand command, std::vector<std::string> words,
               const std::string& input = "") {
    MorphologyRequest request;
    request.command = command;
    request.words = std::move(words);
    request.dataFile = dataFile_.empty() ? english_ : dataFile_;
    request.language = language_;
    std::istringstream in(input);
    out_.str("");
    errors_.str("");
    return RunMorphology(request, in, out_, errors_);
  }

  fs::path folder_;
  std::string english_;
  std::string dataFile_;
  std::string language_ = "en";
  std::ostringstream out_;
  std::ostringstream errors_;
};

struct Case {
  MorphologyCommand command;
  std::vector<std::string> words;
  std::string lines;
  ExitCode code;
};

TEST_F(MorphologyCommandTest, PrintsEachWordWithItsResults) {
  const Case cases[] = {
      {MorphologyCommand::kSpell, {"walked", "Paris"}, "walked\tok\nParis\tok\n", kExitDone},
      // A word that is not known is wrong, with the suggestions after it.
      {MorphologyCommand::kSpell,
       {"hosue", "xyzzy"},
       "hosue\twrong\thouse\nxyzzy\twrong\n",
       kExitNothingFound},
      {MorphologyCommand::kRoots,
       {"walked", "houses", "xyzzy"},
       "walked\twalk\nhouses\thouse\nxyzzy\n",
       kExitDone},
      {MorphologyCommand::kRoots, {"xyzzy"}, "xyzzy\n", kExitNothingFound},
      // Each root, then its forms.
      {MorphologyCommand::kForms,
       {"walked", "cities"},
       "walked\twalk\twalks\twalked\twalking\ncities\tcity\tcities\n",
       kExitDone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.command, c.words), c.code) << c.lines << errors_.str();
    EXPECT_EQ(out_.str(), c.lines);
    EXPECT_EQ(errors_.str(), "");
  }
}

TEST_F(MorphologyCommandTest, PrintsPhoneticKeysInHexadecimal) {
  ASSERT_EQ(Run(MorphologyCommand::kPhonetic, {"house", "houses", "house"}), kExitDone)
      << errors_.str();
  std::istringstream lines(out_.str());
  std::vector<std::string> keys;
  for (std::string line; std::getline(lines, line);)
    keys.push_back(line.substr(line.find('\t') + 1));
  ASSERT_EQ(keys.size(), 3u);
  // A key starts with the class of its first consonant (0xB0 and up) and ends with a mark.
  EXPECT_EQ(keys[0].substr(0, 1), "b");
  EXPECT_EQ(keys[0].size() % 2, 0u);
  EXPECT_NE(keys[0], keys[1]);
  EXPECT_EQ(keys[0], keys[2]);
}

TEST_F(MorphologyCommandTest, ReadsWordsFromStandardInputWhenNoneIsGiven) {
  EXPECT_EQ(Run(MorphologyCommand::kRoots, {}, "walking\r\n\nstops\n"), kExitDone);
  EXPECT_EQ(out_.str(), "walking\twalk\nstops\tstop\n");
  EXPECT_EQ(Run(MorphologyCommand::kRoots, {}, ""), kExitNothingFound);
  EXPECT_EQ(out_.str(), "");
}

TEST_F(MorphologyCommandTest, TurnsTextIntoTheModulesCharactersAndBack) {
  dataFile_ = Compile("accented.mor", AccentedSource());
  EXPECT_EQ(Run(MorphologyCommand::kSpell, {"caf\xC3\xA9s", "cafe"}), kExitNothingFound);
  EXPECT_EQ(out_.str(), "caf\xC3\xA9s\tok\ncafe\twrong\tcaf\xC3\xA9\n");
  EXPECT_EQ(Run(MorphologyCommand::kForms, {"caf\xC3\xA9s"}), kExitDone);
  EXPECT_EQ(out_.str(), "caf\xC3\xA9s\tcaf\xC3\xA9\tcaf\xC3\xA9s\n");
}

TEST_F(MorphologyCommandTest, FetchesAResultLongerThanAWordAgain) {
  // Two known words typed together as the longest word the module takes: the suggestion that
  // splits them is one character longer, and does not fit a word's buffer.
  const std::string first = std::string(31, 'b') + "o";
  const std::string second = std::string(30, 'd') + "o";
  dataFile_ =
      Compile("long.mor", EnglishSourceWith(first + " tags=n_sg\n" + second + " tags=n_sg\n"));
  EXPECT_EQ(Run(MorphologyCommand::kSpell, {first + second, "hosue"}), kExitNothingFound)
      << errors_.str();
  EXPECT_EQ(out_.str(),
            first + second + "\twrong\t" + first + " " + second + "\nhosue\twrong\thouse\n");
}

TEST_F(MorphologyCommandTest, NamesTheFileOrWordThatFailed) {
  // Without --data the language's file is looked for beside the modules.
  MorphologyRequest request;
  request.language = "zz";
  request.words = {"walk"};
  std::istringstream in;
  EXPECT_EQ(RunMorphology(request, in, out_, errors_), kExitError);
  EXPECT_NE(errors_.str().find("cannot find the morphology data file "), std::string::npos);
  EXPECT_NE(errors_.str().find("HV40zz.mor: no such file (0x80030002)"), std::string::npos);

  language_ = "en";
  dataFile_ = Write("damaged.mor", std::string(64, 'x'));
  EXPECT_EQ(Run(MorphologyCommand::kSpell, {"walk"}), kExitError);
  EXPECT_EQ(errors_.str(), "tessary: cannot open the morphology data file " + dataFile_ +
                               ": not a morphology data file (lexmod status 16)\n");

  dataFile_ = (folder_ / "missing.mor").string();
  EXPECT_EQ(Run(MorphologyCommand::kRoots, {"walk"}), kExitError);
  EXPECT_NE(errors_.str().find("missing.mor: cannot open the file (lexmod status 9)"),
            std::string::npos);

  language_ = "english";
  EXPECT_EQ(Run(MorphologyCommand::kRoots, {"walk"}), kExitError);
  EXPECT_NE(errors_.str().find("cannot use language english"), std::string::npos);

  // A word the module cannot take is named; the others are still answered.
  language_ = "en";
  dataFile_.clear();
  const std::string tooLong(64, 'a');
  EXPECT_EQ(Run(MorphologyCommand::kRoots, {tooLong, "walked"}), kExitError);
  EXPECT_EQ(out_.str(), "walked\twalk\n");
  EXPECT_EQ(errors_.str(), "tessary: cannot find the roots of " + tooLong +
                               ": the word is empty or longer than 63 characters (lexmod "
                               "status 10)\n");
}

}  // namespace
