/*
 * Checks how paths are turned into a list of files, and what is said about the ones that cannot be
 * taken. The LinkLoop tests share a small folder with one plain file and two links that point at
 * each other; they collect the files and gather each reported problem through a callback. The last
 * test uses no such folder: it starts the tessary program that lies beside the test program and
 * reads its answer and exit code.
 */
#include "file_walk.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "error_words.h"

namespace fs = std::filesystem;

namespace {

// One call of the problem callback: the path as it was reported and the reason.
struct Problem {
  std::string path;
  HRESULT code;
};

class LinkLoop : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart. Tests within one process
    // share the name, so a folder left behind is removed before the new one is made.
    folder_ = fs::temp_directory_path() / ("tessary-walk-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "bread.txt") << "bread\n";
    // a -> b -> a
    fs::create_symlink("b", folder_ / "a");
    // The targets are relative, so they resolve within the folder that holds the links. A link may
    // be made before its target exists, which is what allows a loop at all.
    fs::create_symlink("a", folder_ / "b");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Appends to the caller's list and does not clear it, so each test passes a fresh one.
  std::vector<std::string> Collect(const std::string& path, std::vector<Problem>* problems) {
    return CollectFiles({path}, {}, [&](const std::string& p, HRESULT code) {
      problems->push_back({p, code});
    });
  }

  fs::path folder_;
};

TEST_F(LinkLoop, AFolderWalkNamesEachLinkOfTheLoopAndTakesTheRest) {
  std::vector<Problem> problems;
  const std::vector<std::string> files = Collect(folder_.string(), &problems);
  EXPECT_EQ(files, std::vector<std::string>{(folder_ / "bread.txt").string()});
  // One problem for each link, and none for the plain file. Neither link ends the walk, since
  // bread.txt is still in the list.
  ASSERT_EQ(problems.size(), 2u);
  for (const Problem& problem : problems) EXPECT_EQ(problem.code, kNameCannotResolve);
}

TEST_F(LinkLoop, ALoopNamedOnTheCommandLineIsCalledALoopNotAMissingFolder) {
  std::vector<Problem> problems;
  EXPECT_TRUE(Collect((folder_ / "a").string(), &problems).empty());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(ErrorMessage("read " + problems[0].path, problems[0].code),
            "tessary: cannot read " + (folder_ / "a").string() +
                ": a loop of symbolic links (0x80070781)");
}

TEST_F(LinkLoop, AFolderOrALoopNamedAsADocumentIsRefusedInWords) {
  const struct {
    fs::path path;
    HRESULT code;
  } cases[] = {
      {folder_ / "bread.txt", S_OK},
      {folder_ / "nowhere.txt", S_OK},  // left to the open, which names it missing
      {folder_, STG_E_INVALIDFUNCTION},
      {folder_ / "a", kNameCannotResolve},
  };
  // S_OK means only that the path is not refused here, not that it exists: the missing file gets
  // it too.
  for (const auto& c : cases) EXPECT_EQ(NotADocument(c.path.string()), c.code) << c.path;
  EXPECT_EQ(ErrorWords(STG_E_INVALIDFUNCTION), "not a regular file");
}

// Root enters every folder, so only another user can see a folder shut to it.
TEST_F(LinkLoop, AFolderThatCannotBeEnteredIsNamedNotPassedOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may enter any folder";
  fs::create_directories(folder_ / "shut");
  std::ofstream(folder_ / "shut" / "inside.txt") << "bread\n";
  fs::permissions(folder_ / "shut", fs::perms::none);
  std::vector<Problem> problems;
  const std::vector<std::string> files = Collect(folder_.string(), &problems);
  // The rights are given back before anything is checked. Without them TearDown could not remove
  // the file inside.
  fs::permissions(folder_ / "shut", fs::perms::owner_all);
  EXPECT_EQ(files, std::vector<std::string>{(folder_ / "bread.txt").string()});
  bool named = false;
  for (const Problem& problem : problems) {
    // The two links of the loop are reported in this walk as well, so the shut folder is looked up
    // by its path instead of by a count.
    if (problem.path == (folder_ / "shut").string()) named = problem.code == STG_E_ACCESSDENIED;
  }
  EXPECT_TRUE(named);
}

// What the command line answers to a word or an option that names nothing it knows.
TEST(CommandLine, AnUnknownCommandOrOptionIsNamedAndAnswersTwo) {
  // Found from the running test program's own path, so the working folder does not matter.
  const fs::path tessary = fs::read_symlink("/proc/self/exe").parent_path() / "tessary";
  const struct {
    const char* arguments;
    const char* starts;
  } cases[] = {
      {"serach", "tessary: no command named serach\nRun with --help for the commands.\n"},
      {"-x", "tessary: no option named -x\nRun with --help for the commands.\n"},
      {"search nowhere bread --limit -1", "--limit: a number of hits is 0 or more"},
  };
  for (const auto& one : cases) {
    // The quotes keep a path with blanks in one piece for the shell. popen passes on standard
    // output only, so the error stream is sent into it.
    FILE* child = ::popen(("'" + tessary.string() + "' " + one.arguments + " 2>&1").c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buffer[256];
    while (::fgets(buffer, sizeof buffer, child) != nullptr) output += buffer;
    // pclose waits for the program and gives its wait status, from which WEXITSTATUS takes the
    // exit code.
    const int status = ::pclose(child);
    EXPECT_EQ(WEXITSTATUS(status), 2) << one.arguments;
    // Only the start is compared, because more text may follow the message, as after the one about
    // --limit.
    EXPECT_TRUE(output.starts_with(one.starts)) << one.arguments << ": " << output;
  }
}

}  // namespace
