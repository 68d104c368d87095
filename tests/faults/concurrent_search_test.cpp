// Searches that run while a writer adds, removes, commits and compacts always see a whole index:
// one thread searches the folder again and again while the other walks it through a list of
// changes, and every search must find exactly the documents of one state of that list, never an
// error or a mixture, and never a state older than one it saw before.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "fault_rig.h"
#include "index_command.h"
#include "search_command.h"

namespace fs = std::filesystem;

namespace {

enum class Step { kAdd, kRemove, kCompact };

struct Change {
  Step step;
  std::string name;  // the document added or removed
};

// Each change leaves a set of documents that no other state has.
const Change kChanges[] = {
    {Step::kAdd, "d3.txt"},    {Step::kAdd, "d4.txt"}, {Step::kCompact, ""},
    {Step::kRemove, "d1.txt"}, {Step::kAdd, "d5.txt"}, {Step::kCompact, ""},
    {Step::kRemove, "d3.txt"}, {Step::kAdd, "d6.txt"}, {Step::kRemove, "d2.txt"},
    {Step::kCompact, ""},      {Step::kAdd, "d7.txt"}, {Step::kAdd, "d8.txt"},
};
const char* const kStartingNames[] = {"d1.txt", "d2.txt"};

std::set<std::string> Found(const std::string& index, bool* failed) {
  std::ostringstream out;
  std::ostringstream errors;
  *failed = RunSearch({index, "shared", 0, false}, out, errors) == kExitError;
  std::set<std::string> names;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    names.insert(fs::path(line.substr(line.find('\t') + 1)).filename().string());
  }
  return names;
}

TEST(ConcurrentSearch, SeesTheWholeOldOrTheWholeNewIndex) {
  std::string problem;
  FaultRig* rig = SharedFaultRig(&problem);
  if (rig == nullptr) GTEST_SKIP() << problem;
  const std::string index = rig->Root() + "/concurrent";
  auto pathOf = [&](const std::string& name) { return rig->DocumentFolder() + "/" + name; };
  for (int k = 1; k <= 8; ++k) {
    const std::string name = "d" + std::to_string(k) + ".txt";
    rig->WriteDocument(name, "shared words of " + name + "\nand a second line of shared text\n");
  }

  std::vector<std::set<std::string>> states(1);
  for (const char* name : kStartingNames) states[0].insert(name);
  for (const Change& change : kChanges) {
    std::set<std::string> next = states.back();
    if (change.step == Step::kAdd) next.insert(change.name);
    if (change.step == Step::kRemove) next.erase(change.name);
    if (change.step != Step::kCompact) states.push_back(next);
  }
  std::ostringstream out;
  std::ostringstream errors;
  IndexRequest request;
  request.index = index;
  for (const char* name : kStartingNames) request.paths.push_back(pathOf(name));
  ASSERT_EQ(RunIndex(request, out, errors), kExitDone) << errors.str();

  std::atomic<bool> done = false;
  std::vector<std::string> problems;
  int searches = 0;
  std::thread searcher([&] {
    std::size_t latest = 0;
    while (!done.load()) {
      bool failed = false;
      const std::set<std::string> found = Found(index, &failed);
      ++searches;
      std::size_t state = latest;
      while (state < states.size() && states[state] != found) ++state;
      if (failed || state == states.size()) {
        problems.push_back((failed ? "an error, " : "") + Listed(found));
      } else {
        latest = state;
      }
    }
  });
  for (const Change& change : kChanges) {
    std::ostringstream changeOut;
    std::ostringstream changeErrors;
    ExitCode code = kExitDone;
    if (change.step == Step::kAdd) {
      IndexRequest add;
      add.index = index;
      add.paths = {pathOf(change.name)};
      code = RunIndex(add, changeOut, changeErrors);
    } else if (change.step == Step::kRemove) {
      code = RunRemove(index, {pathOf(change.name)}, changeOut, changeErrors);
    } else {
      code = RunCompact(index, changeOut, changeErrors);
    }
    EXPECT_EQ(code, kExitDone) << changeErrors.str();
  }
  done = true;
  searcher.join();

  std::string shown;
  for (const std::string& line : problems) shown += "\n  " + line;
  EXPECT_TRUE(problems.empty()) << problems.size() << " of " << searches << " searches:" << shown;
  EXPECT_GT(searches, 0);
  std::printf("%d searches over %zu changes\n", searches, std::size(kChanges));
  bool failed = false;
  EXPECT_EQ(Found(index, &failed), states.back());
}

}  // namespace
