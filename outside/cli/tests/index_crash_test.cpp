// An index survives a writer that is killed at any moment, or that runs out of disk: the folder
// then holds the old index or the new one, whole, and the next command works and sweeps what the
// dead writer left behind.
//
// The test runs the built `tessary` beside it as a child process. Kills land after delays spread
// over the measured length of the command and over the part of it that writes, so that they fall
// before the lock, while the files are written, around the manifest's replacement and during the
// clean-up; where one lands decides only which of the two answers is right, never whether the
// test passes. A full disk is a limit on the size of the files the child writes (RLIMIT_FSIZE,
// with SIGXFSZ ignored, so that a write fails with EFBIG).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "index_manifest.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kCorpusSize = 40;
constexpr int kExitDone = 0;
constexpr int kExitNothingFound = 1;
constexpr int kExitError = 2;
constexpr int kIndexKills = 16;
constexpr int kCompactKills = 8;
constexpr int kFirstIndexKills = 8;
constexpr int kInterrupts = 12;
// The latest kill falls this much past the command's own length, after it has surely ended.
constexpr double kKillOvershoot = 1.25;
// The least that the aim of the kills at a writer's writing moves by.
constexpr Clock::duration kShortestStep = std::chrono::milliseconds(1);
constexpr Clock::duration kWatchPeriod = std::chrono::microseconds(100);

// How a child ended: its exit code, or the signal that ended it.
struct Outcome {
  std::optional<int> exitCode;
  int signal = 0;
  std::string out;
  std::string errors;
  Clock::duration took{};

  bool Exited(int code) const { return exitCode && *exitCode == code; }
};

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
  if (outcome.exitCode) {
    stream << "exit " << *outcome.exitCode;
  } else {
    stream << "signal " << outcome.signal;
  }
  return stream << "\nout: " << outcome.out << "\nerrors: " << outcome.errors;
}

// How a child is run: sent a signal after a delay, with a limit on the size of the files it
// writes, or watched every kWatchPeriod while it runs (given the time since it started).
struct ChildLimits {
  std::optional<Clock::duration> killAfter;
  std::optional<rlim_t> fileSizeLimit;
  std::function<void(Clock::duration elapsed)> watch;
  int signal = SIGKILL;
};

// When a writer, run once unhindered, was first seen to write a file, and when to replace the
// manifest; from its start.
struct WriterTimes {
  Clock::duration writes{};
  Clock::duration replaces{};
  Clock::duration ends{};
};

// The stages of a writer, as the folder shows them.
enum class Stage { kNotYetWriting, kWriting, kManifestWritten, kCleaningUp, kDone };
constexpr std::array kStageNames = {"not yet writing", "writing", "manifest written", "cleaning up",
                                    "done"};

std::string ReadWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// "a", "b", ... "z", "ba", ...: a number as letters, so that a word that carries it stays one
// word.
std::string Letters(int number) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('a' + number % 26));
    number /= 26;
  } while (number != 0);
  return text;
}

class IndexCrash : public testing::Test {
 protected:
  void SetUp() override {
    tessary_ = fs::read_symlink("/proc/self/exe").parent_path() / "tessary";
    ASSERT_TRUE(fs::exists(tessary_)) << tessary_;
    std::string pattern = (fs::temp_directory_path() / "tessary-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    documents_ = root_ / "documents";
    index_ = (root_ / "index").string();
    fs::create_directories(documents_);
    for (int i = 0; i < kCorpusSize; ++i) {
      Write("note-" + Letters(i) + ".txt", "corpus note " + Letters(i) + " of the crash test\n");
    }
    WriteVersion(0);
    const Outcome made = Tessary({"index", index_, documents_.string()});
    ASSERT_TRUE(made.Exited(kExitDone)) << made;
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(documents_ / name, std::ios::binary) << text;
  }

  // Version `v` of the documents: `changed.txt` carries the stamp of v, and a file added for v
  // carries the word "fresh" with v. So the query "stampV-1 | freshV" finds changed.txt alone in
  // the index of v-1, the added file alone in the index of v, and anything else in neither.
  void WriteVersion(int version) const {
    Write("changed.txt", "changed " + Stamp(version) + "\n");
    Write("added-" + Letters(version) + ".txt", "added " + Fresh(version) + "\n");
  }
  static std::string Stamp(int version) { return "stamp" + Letters(version); }
  static std::string Fresh(int version) { return "fresh" + Letters(version); }
  static std::string AddedFile(int version) { return "added-" + Letters(version) + ".txt"; }
  static std::string TellingQuery(int version) {
    return Stamp(version - 1) + " | " + Fresh(version);
  }

  Outcome Tessary(const std::vector<std::string>& arguments, const ChildLimits& limits = {}) const;
  WriterTimes TimeWriter(const std::vector<std::string>& command) const;

  std::set<std::string> FileNames() const {
    std::set<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(index_, error)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // The names of the files that a search finds; fails the test when the search is an error.
  std::set<std::string> Found(const std::string& query) const {
    const Outcome searched = Tessary({"search", "--limit", "0", index_, query});
    EXPECT_TRUE(searched.Exited(kExitDone) || searched.Exited(kExitNothingFound))
        << "search " << query << ": " << searched;
    std::set<std::string> names;
    std::istringstream lines(searched.out);
    for (std::string line; std::getline(lines, line);) {
      names.insert(fs::path(line.substr(line.find('\t') + 1)).filename().string());
    }
    return names;
  }

  // The index is whole: verify finds nothing.
  void ExpectVerified(const std::string& when) const {
    const Outcome verified = Tessary({"verify", index_});
    EXPECT_TRUE(verified.Exited(kExitDone)) << when << ": " << verified;
    EXPECT_EQ(verified.out, "") << when;
  }

  // The files of the folder beyond the manifest, the lock and the files the manifest names.
  // A folder without a manifest keeps only the lock.
  std::vector<std::string> Leftovers() const {
    const fs::path manifestPath = fs::path(index_) / "manifest";
    const std::optional<IndexManifest> manifest = ParseManifest(ReadWhole(manifestPath));
    EXPECT_TRUE(manifest || !fs::exists(manifestPath)) << "a damaged manifest";
    std::vector<std::string> extra;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(index_, error)) {
      const std::string name = entry.path().filename().string();
      const bool kept =
          name == "manifest" || name == "lock" ||
          (manifest && (name == manifest->mainFile || name == manifest->incrementalFile));
      if (!kept) extra.push_back(name);
    }
    return extra;
  }

  // Which of a writer's stages the folder shows it was killed in.
  Stage StageOfKill(const std::string& manifestBefore) const {
    const bool replaced = ReadWhole(fs::path(index_) / "manifest") != manifestBefore;
    const bool leftovers = !Leftovers().empty();
    if (fs::exists(fs::path(index_) / "manifest.new")) return Stage::kManifestWritten;
    if (replaced) return leftovers ? Stage::kCleaningUp : Stage::kDone;
    return leftovers ? Stage::kWriting : Stage::kNotYetWriting;
  }

  // The next change works on what a dead or failed writer left, and leaves nothing behind.
  void ExpectNextIndexWorks(const std::string& when) const {
    const Outcome next = Tessary({"index", index_, documents_.string()});
    EXPECT_TRUE(next.Exited(kExitDone)) << when << ": " << next;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << when;
  }

  fs::path tessary_;
  fs::path root_;
  fs::path documents_;
  std::string index_;
};

// Reads what a child writes to a pipe until the child closes it.
class PipeReader {
 public:
  explicit PipeReader(int fd) : fd_(fd) {}
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;
  ~PipeReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Fd() const { return fd_; }
  // Takes what is there; false once the child's end is closed.
  bool Take(std::string* text) {
    char buffer[4096];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) {
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    text->append(buffer, static_cast<std::size_t>(got));
    return true;
  }

 private:
  int fd_;
};

timespec TimespecOf(Clock::duration wait) {
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
  return {static_cast<time_t>(nanoseconds / 1'000'000'000),
          static_cast<long>(nanoseconds % 1'000'000'000)};
}

// Runs `tessary ARGUMENTS`. Its output comes through pipes, which a limit on the size of files
// does not cut short.
Outcome IndexCrash::Tessary(const std::vector<std::string>& arguments,
                            const ChildLimits& limits) const {
  const std::string program = tessary_.string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int outPipe[2];
  int errorsPipe[2];
  Outcome outcome;
  if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errorsPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "cannot make a pipe";
    return outcome;
  }

  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    if (::dup2(outPipe[1], STDOUT_FILENO) < 0 || ::dup2(errorsPipe[1], STDERR_FILENO) < 0) {
      ::_exit(127);
    }
    if (limits.fileSizeLimit) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{*limits.fileSizeLimit, *limits.fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errorsPipe[1]);
  PipeReader out(outPipe[0]);
  PipeReader errors(errorsPipe[0]);
  if (child < 0) {
    ADD_FAILURE() << "cannot start " << program;
    return outcome;
  }
  bool killed = false;
  while (out.Fd() >= 0 || errors.Fd() >= 0) {
    std::optional<Clock::duration> wait;
    if (limits.killAfter && !killed) wait = start + *limits.killAfter - Clock::now();
    if (limits.watch) wait = std::min(wait.value_or(kWatchPeriod), kWatchPeriod);
    if (wait && *wait <= Clock::duration::zero() && limits.killAfter && !killed) {
      // Until it is waited for, a child that ended already keeps its id, so the kill cannot
      // reach another process.
      ::kill(child, limits.signal);
      killed = true;
      continue;
    }
    pollfd fds[2] = {{out.Fd(), POLLIN, 0}, {errors.Fd(), POLLIN, 0}};
    const timespec timeout = TimespecOf(wait.value_or(Clock::duration::zero()));
    ::ppoll(fds, 2, wait ? &timeout : nullptr, nullptr);
    if (fds[0].revents != 0) out.Take(&outcome.out);
    if (fds[1].revents != 0) errors.Take(&outcome.errors);
    if (limits.watch) limits.watch(Clock::now() - start);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.took = Clock::now() - start;
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

WriterTimes IndexCrash::TimeWriter(const std::vector<std::string>& command) const {
  // The lock, which a new index makes first, is no file written.
  std::set<std::string> before = FileNames();
  before.insert("lock");
  const auto writing = [&] {
    std::set<std::string> now = FileNames();
    now.insert("lock");
    return now != before;
  };
  const std::string manifestBefore = ReadWhole(fs::path(index_) / "manifest");
  std::optional<Clock::duration> writes;
  std::optional<Clock::duration> replaces;
  ChildLimits limits;
  limits.watch = [&](Clock::duration elapsed) {
    if (!writes && writing()) writes = elapsed;
    if (!replaces && ReadWhole(fs::path(index_) / "manifest") != manifestBefore) {
      replaces = elapsed;
    }
  };
  const Outcome done = Tessary(command, limits);
  EXPECT_TRUE(done.Exited(kExitDone)) << done;
  return {writes.value_or(done.took), replaces.value_or(done.took), done.took};
}

// When the kills of one command fall. Every other kill falls at a fixed share of the command's
// length, from its start to a little past its end. The rest are aimed at the short span in which
// it writes, and the aim moves after each kill towards that span: when a process reaches it
// varies from run to run by more than the span lasts.
class KillPlan {
 public:
  KillPlan(int count, const WriterTimes& times)
      : count_(count),
        times_(times),
        aim_(times.writes),
        step_(std::max((times.replaces - times.writes) / 2, kShortestStep)) {}

  Clock::duration NextDelay() const {
    if (done_ % 2 == 1) return aim_;
    const int fixed = (count_ + 1) / 2;
    const int fixedDone = done_ / 2;
    const double along = static_cast<double>(fixedDone) / std::max(fixed - 1, 1);
    return std::chrono::duration_cast<Clock::duration>(times_.ends * (kKillOvershoot * along));
  }

  void Saw(Stage stage) {
    ++seen_[stage];
    if (done_++ % 2 == 0) return;
    if (stage == Stage::kNotYetWriting) aim_ += step_;
    if (stage == Stage::kDone) aim_ = std::max(aim_ - step_, Clock::duration::zero());
    // Within the span, a little later each time, towards the manifest's replacement.
    if (stage != Stage::kNotYetWriting && stage != Stage::kDone) aim_ += step_ / 4;
  }

  std::string Seen() const {
    std::string text;
    for (const auto& [stage, count] : seen_) {
      text += std::string(kStageNames[static_cast<std::size_t>(stage)]) + " " +
              std::to_string(count) + "; ";
    }
    return text;
  }

 private:
  int count_;
  WriterTimes times_;
  Clock::duration aim_;
  Clock::duration step_;
  int done_ = 0;
  std::map<Stage, int> seen_;
};

TEST_F(IndexCrash, AKilledIndexOrCompactLeavesTheOldIndexOrTheNewOne) {
  // How long a change and a compaction take, and when they write, on this machine and build.
  WriteVersion(1);
  const std::vector<std::string> index{"index", index_, documents_.string()};
  const std::vector<std::string> compact{"compact", index_};
  KillPlan indexKills(kIndexKills, TimeWriter(index));
  KillPlan compactKills(kCompactKills, TimeWriter(compact));
  ASSERT_EQ(Found(TellingQuery(1)), std::set<std::string>{AddedFile(1)});

  int version = 1;
  for (int kill = 0; kill < kIndexKills + kCompactKills; ++kill) {
    // Two changes, then a compaction, which has the incremental file of the changes to fold.
    const bool compacting = kill % 3 == 2;
    KillPlan& plan = compacting ? compactKills : indexKills;
    if (!compacting) WriteVersion(++version);
    const std::string manifestBefore = ReadWhole(fs::path(index_) / "manifest");
    const Clock::duration delay = plan.NextDelay();
    const Outcome killed = Tessary(compacting ? compact : index, {delay, std::nullopt, {}});
    const Stage stage = StageOfKill(manifestBefore);
    plan.Saw(stage);
    const std::string when =
        std::string(compacting ? "compact" : "index") + " killed after " +
        std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) +
        " us, " + kStageNames[static_cast<std::size_t>(stage)];
    // One that ended before the kill must have done its work.
    EXPECT_TRUE(!killed.exitCode || killed.Exited(kExitDone)) << when << ": " << killed;

    ExpectVerified(when);
    // A compaction changes no answer; a change gives the old one or the new one.
    const std::set<std::string> found = Found(TellingQuery(version));
    const std::set<std::string> before{"changed.txt"};
    const std::set<std::string> after{AddedFile(version)};
    if (compacting) {
      EXPECT_EQ(found, after) << when;
    } else {
      EXPECT_TRUE(found == before || found == after) << when << ": found " << found.size();
    }
    ExpectNextIndexWorks(when);
    EXPECT_EQ(Found(TellingQuery(version)), after) << when;
  }
  // Where the kills fell, for whoever reads the log.
  std::cout << "kills of index: " << indexKills.Seen()
            << "\nkills of compact: " << compactKills.Seen() << "\n";
}

TEST_F(IndexCrash, AKilledFirstIndexLeavesNoIndexOrTheWholeOne) {
  index_ = (root_ / "first").string();
  const std::vector<std::string> index{"index", index_, documents_.string()};
  KillPlan plan(kFirstIndexKills, TimeWriter(index));
  for (int kill = 0; kill < kFirstIndexKills; ++kill) {
    fs::remove_all(index_);
    const Clock::duration delay = plan.NextDelay();
    const Outcome killed = Tessary(index, {delay, std::nullopt, {}});
    const Stage stage = StageOfKill("");
    plan.Saw(stage);
    const std::string when =
        "first index killed after " +
        std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) +
        " us, " + kStageNames[static_cast<std::size_t>(stage)];
    EXPECT_TRUE(!killed.exitCode || killed.Exited(kExitDone)) << when << ": " << killed;
    if (fs::exists(fs::path(index_) / "manifest")) {
      ExpectVerified(when);
      EXPECT_EQ(Found(TellingQuery(1)), std::set<std::string>{"changed.txt"}) << when;
    } else {
      const Outcome verified = Tessary({"verify", index_});
      EXPECT_TRUE(verified.Exited(kExitError)) << when << ": " << verified;
      EXPECT_NE(verified.errors.find("no index there"), std::string::npos) << when << verified;
    }
    ExpectNextIndexWorks(when);
  }
  std::cout << "kills of the first index: " << plan.Seen() << "\n";
}

// An interrupt stops a writer where it can: the command either finishes or says it was
// interrupted, and in both cases the folder holds a whole index and no file of the writer's.
TEST_F(IndexCrash, AnInterruptedIndexOrCompactStopsCleanly) {
  WriteVersion(1);
  const std::vector<std::string> index{"index", index_, documents_.string()};
  const std::vector<std::string> compact{"compact", index_};
  KillPlan indexInterrupts(kInterrupts, TimeWriter(index));
  KillPlan compactInterrupts(kInterrupts, TimeWriter(compact));
  int version = 1;
  int stopped = 0;
  for (int interrupt = 0; interrupt < 2 * kInterrupts; ++interrupt) {
    const bool compacting = interrupt % 2 == 1;
    KillPlan& plan = compacting ? compactInterrupts : indexInterrupts;
    if (!compacting) WriteVersion(++version);
    const std::string manifestBefore = ReadWhole(fs::path(index_) / "manifest");
    ChildLimits limits;
    limits.killAfter = plan.NextDelay();
    limits.signal = SIGINT;
    const Outcome ended = Tessary(compacting ? compact : index, limits);
    plan.Saw(StageOfKill(manifestBefore));
    const std::string when =
        std::string(compacting ? "compact" : "index") + " interrupted after " +
        std::to_string(
            std::chrono::duration_cast<std::chrono::microseconds>(*limits.killAfter).count()) +
        " us";
    // Before the command has set its handler, the interrupt ends it as it would any program.
    const bool said = ended.Exited(kExitError) &&
                      ended.errors.find("interrupted (0x80004004)") != std::string::npos;
    EXPECT_TRUE(ended.Exited(kExitDone) || said || ended.signal == SIGINT) << when << ": " << ended;
    if (said) ++stopped;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << when;
    ExpectVerified(when);
    const std::set<std::string> found = Found(TellingQuery(version));
    const std::set<std::string> before{"changed.txt"};
    const std::set<std::string> after{AddedFile(version)};
    EXPECT_TRUE(found == before || found == after) << when << ": found " << found.size();
    ExpectNextIndexWorks(when);
  }
  std::cout << "interrupts that stopped a writer: " << stopped << " of " << 2 * kInterrupts
            << "\nindex: " << indexInterrupts.Seen() << "\ncompact: " << compactInterrupts.Seen()
            << "\n";
}

TEST_F(IndexCrash, AFullDiskFailsTheCommandAndKeepsTheOldIndex) {
  // The size of the largest file that each command makes, from a run on a copy of the index.
  const std::string copy = (root_ / "copy").string();
  const auto largestWritten = [&](const std::vector<std::string>& command) {
    fs::remove_all(copy);
    fs::copy(index_, copy);
    const std::set<std::string> before = FileNames();
    std::vector<std::string> onCopy = command;
    std::replace(onCopy.begin(), onCopy.end(), index_, copy);
    const Outcome done = Tessary(onCopy);
    EXPECT_TRUE(done.Exited(kExitDone)) << done;
    std::uintmax_t largest = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(copy)) {
      if (before.count(entry.path().filename().string()) != 0) continue;
      largest = std::max(largest, entry.file_size());
    }
    return largest;
  };

  WriteVersion(1);
  const std::vector<std::string> index{"index", index_, documents_.string()};
  const std::vector<std::string> compact{"compact", index_};
  const std::uintmax_t indexWrites = largestWritten(index);
  ASSERT_TRUE(Tessary(index).Exited(kExitDone));
  const std::uintmax_t compactWrites = largestWritten(compact);
  WriteVersion(2);

  struct Case {
    const std::vector<std::string>& command;
    std::string failed;  // what the message says could not be done
    std::uintmax_t writes;
  };
  for (const Case& c : {Case{index, "write the index", indexWrites},
                        Case{compact, "compact the index", compactWrites}}) {
    for (const double share : {0.0, 0.01, 0.25, 0.5, 0.9}) {
      const auto limit = static_cast<rlim_t>(static_cast<double>(c.writes) * share);
      const std::string when = c.command[0] + " limited to " + std::to_string(limit) + " bytes";
      const Outcome full = Tessary(c.command, {std::nullopt, limit, {}});
      EXPECT_TRUE(full.Exited(kExitError)) << when << ": " << full;
      EXPECT_NE(full.errors.find("tessary: cannot " + c.failed + " " + index_), std::string::npos)
          << when << ": " << full;
      ExpectVerified(when);
      // Version 2 is on disk only; the index still answers for version 1.
      EXPECT_EQ(Found(TellingQuery(2)), std::set<std::string>{"changed.txt"}) << when;
      EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << when;
    }
  }
  ExpectNextIndexWorks("after the full disk");
  EXPECT_EQ(Found(TellingQuery(2)), std::set<std::string>{AddedFile(2)});
  const Outcome compacted = Tessary(compact);
  EXPECT_TRUE(compacted.Exited(kExitDone)) << compacted;
  ExpectVerified("compacted after the full disk");
}

}  // namespace
