// Every failure the disk can give, at every point of an operation: a clean run of each operation
// counts its reads, writes, creations and status events; then each of them in turn fails (or,
// for an event, answers cancel). Each such run must answer an error, let go of every stream and
// storage item, leave no file behind in the index folder, and leave the old index whole: it
// verifies clean and its searches find what they found before. A full disk stays full and a
// cancelled host goes on answering cancel, so both the failure and the clean-up after it meet
// the disk. Run in the sanitizer build, the
// leak checker sees what the operation did not free.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "fault_rig.h"

namespace {

constexpr FaultKind kKinds[] = {FaultKind::kRead, FaultKind::kWrite, FaultKind::kCreate,
                                FaultKind::kEvent};
// Enough of the problems of one loop to see what went wrong.
constexpr std::size_t kProblemsShown = 25;

std::string Hex(HRESULT code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
  return text;
}

// What is wrong with a run whose fault was given; empty when nothing is.
std::string ProblemsOf(FaultRig& rig, Operation operation, const RunOutcome& outcome) {
  std::ostringstream problems;
  if (!outcome.fired) problems << " the fault was never reached;";
  // A search may read a part again after a failed read, and then answers in full: that is as
  // good as an error. A change must fail, since it cannot know what it wrote.
  const bool answeredInFull = operation == Operation::kSearch && SUCCEEDED(outcome.result) &&
                              outcome.found == rig.StartingHits(FaultRig::Queries().front());
  if (SUCCEEDED(outcome.result) && !answeredInFull) {
    problems << " answered success " << Hex(outcome.result) << " with " << Listed(outcome.found)
             << ";";
  }
  if (outcome.liveStreams != 0 || outcome.liveItems != 0) {
    problems << " still holds " << outcome.liveStreams << " streams and " << outcome.liveItems
             << " items;";
  }
  if (outcome.files != rig.StartingFiles()) problems << " left " << Listed(outcome.files) << ";";
  if (operation == Operation::kSearch) return problems.str();
  std::string findings;
  if (!rig.VerifiesClean(&findings)) problems << " the index no longer verifies: " << findings;
  for (const std::string& query : FaultRig::Queries()) {
    const std::set<std::string> hits = rig.Hits(query);
    if (hits != rig.StartingHits(query)) problems << " " << query << " finds " << Listed(hits);
  }
  return problems.str();
}

// What the clean run of each operation must have done.
void ExpectCleanEffect(FaultRig& rig, Operation operation, const RunOutcome& outcome) {
  EXPECT_EQ(outcome.liveStreams, 0);
  EXPECT_EQ(outcome.liveItems, 0);
  std::string findings;
  EXPECT_TRUE(rig.VerifiesClean(&findings)) << findings;
  std::set<std::string> everything = rig.StartingHits("common");
  switch (operation) {
    case Operation::kAdd:
      EXPECT_EQ(outcome.files, rig.StartingFiles());
      EXPECT_EQ(rig.Hits("common"), everything);
      break;
    case Operation::kCommit:
    case Operation::kLargeAdd: {
      const std::vector<std::string>& added =
          operation == Operation::kCommit ? FaultRig::AddedNames() : FaultRig::LargeNames();
      everything.insert(added.begin(), added.end());
      EXPECT_EQ(rig.Hits("common"), everything);
      EXPECT_EQ(outcome.files.size(), rig.StartingFiles().size());
      break;
    }
    case Operation::kCompact:
      for (const std::string& query : FaultRig::Queries()) {
        EXPECT_EQ(rig.Hits(query), rig.StartingHits(query)) << query;
      }
      // The incremental file is folded into the new main file.
      EXPECT_EQ(outcome.files.size() + 1, rig.StartingFiles().size()) << Listed(outcome.files);
      break;
    case Operation::kSearch:
      EXPECT_EQ(outcome.found, everything);
      EXPECT_EQ(outcome.files, rig.StartingFiles());
      break;
  }
}

class StorageFaults : public testing::TestWithParam<Operation> {};

TEST_P(StorageFaults, EveryFailureEndsInAnErrorAndLeavesTheOldIndexWhole) {
  std::string problem;
  FaultRig* rig = SharedFaultRig(&problem);
  if (rig == nullptr) GTEST_SKIP() << problem;
  const Operation operation = GetParam();

  const RunOutcome clean = rig->Run(operation, FaultKind::kRead, 0);
  ASSERT_EQ(clean.result, S_OK) << Hex(clean.result);
  int counts[kFaultKinds] = {};
  for (const FaultKind kind : kKinds) counts[static_cast<int>(kind)] = rig->Plan().CountOf(kind);
  ExpectCleanEffect(*rig, operation, clean);
  std::printf("%s: %d reads, %d writes, %d creations, %d events\n", OperationName(operation),
              counts[0], counts[1], counts[2], counts[3]);
  std::fflush(stdout);
  EXPECT_GT(counts[static_cast<int>(FaultKind::kRead)], 0);

  for (const FaultKind kind : kKinds) {
    // The large add's thousands of progress events cancel as the small add's do.
    if (operation == Operation::kLargeAdd && kind == FaultKind::kEvent) continue;
    std::vector<std::string> problems;
    const int count = counts[static_cast<int>(kind)];
    for (int nth = 1; nth <= count; ++nth) {
      const RunOutcome outcome = rig->Run(operation, kind, nth);
      const std::string found = ProblemsOf(*rig, operation, outcome);
      if (!found.empty()) problems.push_back(std::to_string(nth) + ":" + found);
    }
    std::string shown;
    for (std::size_t k = 0; k < problems.size() && k < kProblemsShown; ++k) {
      shown += "\n  " + problems[k];
    }
    EXPECT_TRUE(problems.empty()) << OperationName(operation) << ", failing " << problems.size()
                                  << " of " << count << " " << FaultKindName(kind) << "s:" << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, StorageFaults,
                         testing::Values(Operation::kAdd, Operation::kCommit, Operation::kLargeAdd,
                                         Operation::kCompact, Operation::kSearch),
                         [](const testing::TestParamInfo<Operation>& info) {
                           return std::string(OperationName(info.param));
                         });

}  // namespace
