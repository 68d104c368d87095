// An index folder and the operations a host runs on it, each run through faulty storage: a small
// add to the index, the commit of such an add, a compaction and a search. The index starts as a
// main and an incremental file with one document removed, made by the `tessary` commands, and is
// put back before every run.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "faulty_storage.h"
#include "testing/temporary_registry.h"

// kLargeAdd adds documents of so many words, in so small a budget, that the indexer writes
// runs of them, and commits them: its faults are counted over the add and the commit.
enum class Operation { kAdd, kCommit, kLargeAdd, kCompact, kSearch };

const char* OperationName(Operation operation);

// What one run left behind.
struct RunOutcome {
  HRESULT result = S_OK;
  bool fired = false;           // the armed fault was given
  int liveStreams = 0;          // wrapped streams still referenced after the run
  int liveItems = 0;            // wrapped storage items still referenced after the run
  std::set<std::string> files;  // the index folder's files after the run
  std::set<std::string> found;  // a search's documents
};

class FaultRig {
 public:
  // Registers the modules and builds the starting index; false (with the reason) when it cannot.
  bool Start(std::string* problem);
  ~FaultRig();

  // Runs `operation` with the `nth` operation of `kind` failing (0: none). The plan's counts
  // are those of the operation itself, not of what it needs done first.
  RunOutcome Run(Operation operation, FaultKind kind, int nth);
  const FaultPlan& Plan() const { return plan_; }

  // The starting index's folder listing, and the documents its search for `query` finds.
  const std::set<std::string>& StartingFiles() const { return startingFiles_; }
  std::set<std::string> StartingHits(const std::string& query) const;
  // What the `tessary` commands find in the index folder now: a clean verification, and the
  // documents of a search.
  bool VerifiesClean(std::string* findings) const;
  std::set<std::string> Hits(const std::string& query) const;

  const std::string& IndexFolder() const { return index_; }
  // A folder of the rig's own, removed with it.
  const std::string& Root() const { return root_; }
  const std::string& DocumentFolder() const { return documents_; }
  // Writes a document of the given words into the document folder; its path.
  std::string WriteDocument(const std::string& name, const std::string& text) const;

  // The documents of each set: the first commit, the second, the one removed after, and the
  // small add.
  static const std::vector<std::string>& FirstNames();
  static const std::vector<std::string>& SecondNames();
  static const std::string& RemovedName();
  static const std::vector<std::string>& AddedNames();
  static const std::vector<std::string>& LargeNames();
  static const std::vector<std::string>& Queries();

 private:
  void Restore() const;
  HRESULT Change(Operation operation, FaultKind kind, int nth);
  HRESULT Search(FaultKind kind, int nth, RunOutcome* outcome);
  std::set<std::string> Listing() const;

  std::unique_ptr<TemporaryRegistry> registry_;
  bool runtimeStarted_ = false;
  std::string root_;
  std::string documents_;
  std::string index_;
  std::string snapshot_;
  std::set<std::string> startingFiles_;
  std::map<std::string, std::set<std::string>> startingHits_;
  FaultPlan plan_;
};

// The rig of the test program, started at the first call: null (with the reason) when it cannot
// be.
FaultRig* SharedFaultRig(std::string* problem);

// Names as one line, for failure messages.
std::string Listed(const std::set<std::string>& names);
