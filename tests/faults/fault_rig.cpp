/*
 * Builds a small index once, then runs single index operations on fresh copies of it while a
 * shared fault plan watches storage, streams and callbacks. Start registers the modules, writes
 * the documents, builds the index and keeps a snapshot with its expected hits. Run restores that
 * snapshot, sends the operation through Change or Search with the plan armed, and reports the
 * result, what is still alive and which files are left. Hits and VerifiesClean then examine the
 * index through the ordinary commands, outside the plan. Change and Search use the component
 * interfaces directly so that the faulty wrappers can be put between.
 */
#include "fault_rig.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "api/class_ids.h"
#include "api/data_item.h"
#include "api/indexer.h"
#include "api/query.h"
#include "api/retriever.h"
#include "index_change.h"
#include "index_command.h"
#include "index_folder.h"
#include "inspect_command.h"
#include "item_data.h"
#include "platform/com.h"
#include "platform/module.h"
#include "platform/text.h"
#include "search_command.h"
#include "testing/module_entry.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kModules[] = {"typesniff.dll", "textpump.dll", "itembag.dll",
                                    "qparse.dll",    "idxbuild.dll", "hitfetch.dll"};
// The rig works without these: Start skips an absent one and ignores a registration that fails.
constexpr const char* kOptionalModules[] = {"lingpump.dll"};
constexpr ULONG kResultsAtOnce = 8;

// Every document holds "common", the word of its set and a word of its own, and enough words of
// its own that the index files span several of the indexer's buffers.
constexpr int kLinesPerDocument = 60;
// 60 lines of 8 words give a normal document 480 numbered words; the 400 lines of a large one give
// 3200.
constexpr int kWordsPerLine = 8;
// Distinct words enough that the smallest budget the indexer takes holds only part of them.
constexpr int kLargeDocumentLines = 400;
constexpr DWORD kLeastBudget = 768000;

std::string TextOf(const std::string& name, const std::string& setWord,
                   int lines = kLinesPerDocument) {
  std::string text = "common " + setWord + " only" + name + "\n";
  const std::string stem = name.substr(0, name.find('.'));
  for (int line = 0; line < lines; ++line) {
    text += "the " + setWord + " walks";
    for (int word = 0; word < kWordsPerLine; ++word) {
      text += " " + stem + "w" + std::to_string(line * kWordsPerLine + word);
    }
    text += " common ground\n";
  }
  return text;
}

std::set<std::string> NamesIn(const std::string& lines) {
  std::set<std::string> names;
  std::istringstream input(lines);
  for (std::string line; std::getline(input, line);) {
    // The path is what follows the first tab. In a line without a tab, find gives npos, adding 1
    // wraps to 0, and the whole line is taken.
    names.insert(fs::path(line.substr(line.find('\t') + 1)).filename().string());
  }
  return names;
}

// Fetches the hits in batches of 8 and adds their file names to the set. On an error the names
// from earlier items stay in it, so the set is complete only when the call succeeds.
HRESULT DrainNames(IQueryResultEnum* results, std::set<std::string>* names) {
  for (;;) {
    IDataItem* items[kResultsAtOnce] = {};
    ULONG fetched = 0;
    const HRESULT result = results->Next(kResultsAtOnce, items, &fetched);
    std::vector<ComPtr<IDataItem>> held;
    // The whole array is taken over, whatever the count and the result say, so items delivered
    // together with an error are released as well.
    for (IDataItem* item : items) {
      if (item != nullptr) held.emplace_back(item);
    }
    if (FAILED(result)) return result;
    for (const ComPtr<IDataItem>& item : held) {
      std::string path;
      const HRESULT read = FileDocumentSource::ReadFilePath(item.Get(), &path);
      if (FAILED(read)) return read;
      names->insert(fs::path(path).filename().string());
    }
    // A result such as S_FALSE marks the last batch. The check for zero items keeps an enumerator
    // that goes on answering S_OK with nothing from looping for ever.
    if (result != S_OK || fetched == 0) return S_OK;
  }
}

// Each step runs only if the one before succeeded. After a failure in Init or SetText the output
// already holds the object, so go by the result and not by the pointer.
HRESULT CreateQuery(const std::string& text, ComPtr<IQuery>* out) {
  HRESULT result =
      CoCreateInstance(CLSID_Query, nullptr, CLSCTX_INPROC_SERVER, IID_IQuery, out->OutVoid());
  if (SUCCEEDED(result)) result = (*out)->Init(nullptr, 0);
  if (SUCCEEDED(result)) result = (*out)->SetText(Utf8ToUtf16(text).c_str());
  return result;
}

// The names the host gives the index's files, from the items that hold them.
HRESULT NextManifest(const FaultySource& source, const IndexManifest& current,
                     IStorageItem* mainItem, IStorageItem* incrementalItem, IndexManifest* next) {
  *next = current;
  // A new main file takes the place of both old files, so the incremental name is dropped unless a
  // new one follows below. If only an incremental item comes, the current main name stays.
  if (mainItem != nullptr) {
    next->mainFile = fs::path(source.PathOfItem(mainItem)).filename().string();
    next->incrementalFile.clear();
  }
  if (incrementalItem != nullptr) {
    next->incrementalFile = fs::path(source.PathOfItem(incrementalItem)).filename().string();
  }
  // The names go into the manifest of the index folder, so one that isn't a plain file name is
  // refused.
  const bool plain = IsPlainFileName(next->mainFile) &&
                     (next->incrementalFile.empty() || IsPlainFileName(next->incrementalFile));
  return plain ? S_OK : E_UNEXPECTED;
}

}  // namespace

// The statics make the tests of one process share a single rig, and Start runs once. A failed
// start isn't tried again: later calls get null and the same reason.
FaultRig* SharedFaultRig(std::string* problem) {
  static std::string why;
  static FaultRig rig;
  static const bool started = rig.Start(&why);
  *problem = why;
  return started ? &rig : nullptr;
}

const char* OperationName(Operation operation) {
  switch (operation) {
    case Operation::kAdd:
      return "add";
    case Operation::kCommit:
      return "commit";
    case Operation::kLargeAdd:
      return "large_add";
    case Operation::kCompact:
      return "compaction";
    case Operation::kSearch:
      return "search";
  }
  return "?";
}

// Two names give "{a1.txt b1.txt}" and an empty set gives "{}", so finding nothing is still
// visible in a message.
std::string Listed(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return "{" + text + "}";
}

const std::vector<std::string>& FaultRig::FirstNames() {
  static const std::vector<std::string> names = {"a1.txt", "a2.txt", "a3.txt"};
  return names;
}
const std::vector<std::string>& FaultRig::SecondNames() {
  static const std::vector<std::string> names = {"b1.txt", "b2.txt"};
  return names;
}
const std::string& FaultRig::RemovedName() {
  static const std::string name = "a3.txt";
  return name;
}
const std::vector<std::string>& FaultRig::AddedNames() {
  static const std::vector<std::string> names = {"c1.txt", "c2.txt", "c3.txt"};
  return names;
}
const std::vector<std::string>& FaultRig::LargeNames() {
  static const std::vector<std::string> names = {"l1.txt", "l2.txt"};
  return names;
}
const std::vector<std::string>& FaultRig::Queries() {
  // The first query is the one Search runs under faults, and its word is in each document the rig
  // writes. The last one names a document removed from the starting index and one that isn't added
  // yet.
  static const std::vector<std::string> queries = {"common", "alpha | gamma", "\"beta walks\"",
                                                   "onlya3.txt | onlyc2.txt"};
  return queries;
}

std::string FaultRig::WriteDocument(const std::string& name, const std::string& text) const {
  std::string path = documents_ + "/" + name;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before its path is returned. A file of the same name is replaced.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// May stop halfway. The members set so far tell the destructor what to undo, so each is set as
// soon as its step is done.
bool FaultRig::Start(std::string* problem) {
  // Must come before the modules register, so that their entries go into the temporary registry.
  registry_ = std::make_unique<TemporaryRegistry>();
  for (const char* module : kModules) {
    if (ResolveModuleFile(module).empty() || FAILED(CallModuleEntry(module, "DllRegisterServer"))) {
      *problem = std::string("the module ") + module + " is not built or does not register";
      return false;
    }
  }
  for (const char* module : kOptionalModules) {
    if (!ResolveModuleFile(module).empty()) CallModuleEntry(module, "DllRegisterServer");
  }
  CoInitialize(nullptr);
  // Records that CoInitialize was called, so the destructor balances it only if Start got this
  // far.
  runtimeStarted_ = true;
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string;
  // afterwards it is the folder's name.
  std::string pattern = (fs::temp_directory_path() / "tessary-faults-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    *problem = "no temporary folder";
    return false;
  }
  root_ = pattern;
  documents_ = root_ + "/documents";
  index_ = root_ + "/index";
  snapshot_ = root_ + "/snapshot";
  fs::create_directories(documents_);
  std::vector<std::string> first;
  std::vector<std::string> second;
  for (const std::string& name : FirstNames())
    first.push_back(WriteDocument(name, TextOf(name, "alpha")));
  for (const std::string& name : SecondNames())
    second.push_back(WriteDocument(name, TextOf(name, "beta")));
  // These and the large documents are only written to disk here. They enter an index later, during
  // a run of Change.
  for (const std::string& name : AddedNames()) WriteDocument(name, TextOf(name, "gamma"));
  for (const std::string& name : LargeNames()) {
    WriteDocument(name, TextOf(name, "delta", kLargeDocumentLines));
  }
  std::ostringstream out;
  std::ostringstream errors;
  IndexRequest request;
  request.index = index_;
  // Two separate runs and a removal make a starting index with some history: a1, a2, b1 and b2 are
  // in it, and a3 was added and taken out again.
  request.paths = first;
  bool built = RunIndex(request, out, errors) == kExitDone;
  request.paths = second;
  built = built && RunIndex(request, out, errors) == kExitDone;
  built = built && RunRemove(index_, {documents_ + "/" + RemovedName()}, out, errors) == kExitDone;
  if (!built) {
    *problem = "the starting index cannot be built: " + errors.str();
    return false;
  }
  // Without the recursive option only the files directly in the folder are copied, which Restore
  // relies on as well.
  fs::copy(index_, snapshot_);
  startingFiles_ = Listing();
  // Recorded while no fault is armed, as the answers that the old state of the index must give.
  for (const std::string& query : Queries()) startingHits_[query] = Hits(query);
  return true;
}

FaultRig::~FaultRig() {
  // The runtime is shut down before the folder goes. The registry is a member, so it outlives this
  // body and is still in place meanwhile.
  if (runtimeStarted_) CoUninitialize();
  if (!root_.empty()) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
}

// Looks up what Start recorded and runs no search; a query that isn't in Queries gives an empty
// set.
std::set<std::string> FaultRig::StartingHits(const std::string& query) const {
  const auto found = startingHits_.find(query);
  return found == startingHits_.end() ? std::set<std::string>() : found->second;
}

void FaultRig::Restore() const {
  // Removing the folder first matters: copying over it would keep files that an interrupted run
  // left behind, and they would show up in the next Listing.
  fs::remove_all(index_);
  fs::copy(snapshot_, index_);
}

std::set<std::string> FaultRig::Listing() const {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(index_)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

bool FaultRig::VerifiesClean(std::string* findings) const {
  std::ostringstream out;
  std::ostringstream errors;
  const bool clean = RunVerify(index_, out, errors) == kExitDone;
  *findings = out.str() + errors.str();
  return clean;
}

std::set<std::string> FaultRig::Hits(const std::string& query) const {
  std::ostringstream out;
  std::ostringstream errors;
  // The marker keeps a failed search apart from one that found nothing, and it matches none of the
  // rig's document names.
  if (RunSearch({index_, query, 0, false}, out, errors) == kExitError) return {"(error)"};
  return NamesIn(out.str());
}

// Starts each run from the same files, so runs can come in any order.
RunOutcome FaultRig::Run(Operation operation, FaultKind kind, int nth) {
  Restore();
  plan_.Disarm();
  RunOutcome outcome;
  outcome.result =
      operation == Operation::kSearch ? Search(kind, nth, &outcome) : Change(operation, kind, nth);
  // Read after Change or Search has returned and its local references are gone, so a stream or
  // item that still counts as live is held by something else. The files are listed late for the
  // same reason.
  outcome.fired = plan_.Fired();
  outcome.liveStreams = plan_.liveStreams;
  outcome.liveItems = plan_.liveItems;
  outcome.files = Listing();
  return outcome;
}

// Opens the indexer on the index through the faulty storage, adds the documents unless it
// compacts, then commits or compacts and makes the result the index, as `tessary` does. The
// writer's lock is held throughout; its files are listed after the indexer let go of them.
HRESULT FaultRig::Change(Operation operation, FaultKind kind, int nth) {
  // Declared first and so destroyed last: on an early return the indexer and the streams go before
  // the writer and its lock.
  std::unique_ptr<IndexWriter> writer;
  HRESULT result = IndexWriter::Open(index_, false, &writer);
  if (FAILED(result)) return result;
  IndexStreams streams;
  result = writer->OpenStreams(&streams);
  if (FAILED(result)) return result;
  ComPtr<FileDocumentSource> files;
  result = FileDocumentSource::Create({writer->Folder(), PlainContent::kNone}, files.Out());
  if (FAILED(result)) return result;
  ComPtr<FaultySource> source(new FaultySource(files, &plan_));
  ComPtr<FaultySink> sink(new FaultySink(&plan_));
  ComPtr<IStream> main = FaultyStream::Wrap(streams.main, &plan_);
  ComPtr<IStream> incremental = FaultyStream::Wrap(streams.incremental, &plan_);
  // Drops the direct references, so that from here on only the wrappers hold the underlying
  // streams.
  streams = IndexStreams{};
  ComPtr<IIndexer> indexer;
  result = CreateIndexer(indexer.Out());
  if (FAILED(result)) return result;

  // For a commit the plan is armed later, so opening and adding run undisturbed and the count
  // starts with the commit itself. The other operations count from Open.
  if (operation != Operation::kCommit) plan_.Arm(kind, nth);
  const bool adds = operation != Operation::kCompact;
  const bool large = operation == Operation::kLargeAdd;
  result = indexer->Open(main.Get(), incremental.Get(), source.Get(),
                         adds ? INDEXER_OPEN_INDEX_WORDS : 0, large ? kLeastBudget : 0, sink.Get(),
                         files->CharacterInformation());
  for (const std::string& name : large ? LargeNames() : AddedNames()) {
    // A compaction leaves at the first pass, since it adds nothing; the others stop at the first
    // document that fails.
    if (FAILED(result) || !adds) break;
    const std::string path = documents_ + "/" + name;
    FileItemData state;
    result = ReadFileState(path, &state);
    ComPtr<IDataItem> item;
    if (SUCCEEDED(result)) result = files->OpenIndexedFileItem(path, state, item.Out());
    if (SUCCEEDED(result)) result = indexer->AddDocument(item.Get());
  }
  // A plain add ends here, without Commit or Replace, so even when it succeeds the manifest isn't
  // changed. A large add goes on and commits.
  if (FAILED(result) || operation == Operation::kAdd) return result;

  if (operation == Operation::kCommit) plan_.Arm(kind, nth);
  ComPtr<IStorageItem> mainItem;
  ComPtr<IStorageItem> incrementalItem;
  result = operation != Operation::kCompact
               ? indexer->Commit(nullptr, mainItem.Out(), incrementalItem.Out())
               : indexer->Compact(COMPACT_MERGE_WITH_MAIN, mainItem.Out());
  if (FAILED(result)) return result;
  // Success without any new file leaves nothing to put in the manifest, so it counts as an error.
  if (!mainItem && !incrementalItem) return E_UNEXPECTED;
  IndexManifest next;
  // The file names are looked up through the items, so this must come before they are released.
  result = NextManifest(*source, writer->Manifest(), mainItem.Get(), incrementalItem.Get(), &next);
  // The indexer, streams and items let go of the files before Replace makes the new ones current.
  // They are released even if NextManifest failed; only the replacement depends on the result.
  indexer.Reset();
  main.Reset();
  incremental.Reset();
  mainItem.Reset();
  incrementalItem.Reset();
  if (SUCCEEDED(result)) result = writer->Replace(next);
  return result;
}

// Reads the index without an IndexWriter. Names go straight into the outcome, so after an error it
// may hold those of the batches that came through.
HRESULT FaultRig::Search(FaultKind kind, int nth, RunOutcome* outcome) {
  IndexStreams streams;
  HRESULT result = OpenIndexStreams(index_, &streams);
  if (FAILED(result)) return result;
  ComPtr<FileDocumentSource> files;
  result = FileDocumentSource::Create({index_, PlainContent::kNone}, files.Out());
  if (FAILED(result)) return result;
  ComPtr<FaultySource> source(new FaultySource(files, &plan_));
  ComPtr<FaultySink> sink(new FaultySink(&plan_));
  ComPtr<IStream> main = FaultyStream::Wrap(streams.main, &plan_);
  ComPtr<IStream> incremental = FaultyStream::Wrap(streams.incremental, &plan_);
  streams = IndexStreams{};
  ComPtr<IQuery> query;
  result = CreateQuery(Queries().front(), &query);
  if (FAILED(result)) return result;
  // The query is built before this, so the plan counts from the creation of the retriever to the
  // reading of the last hit.
  plan_.Arm(kind, nth);
  ComPtr<IRetriever> retriever;
  result = CoCreateInstance(CLSID_Retriever, nullptr, CLSCTX_INPROC_SERVER, IID_IRetriever,
                            retriever.OutVoid());
  if (SUCCEEDED(result)) result = retriever->Init(source.Get(), 0, sink.Get());
  ComPtr<IQueryResultEnum> results;
  if (SUCCEEDED(result)) {
    result = retriever->Search(main.Get(), incremental.Get(), query.Get(), nullptr, results.Out());
  }
  // A search that claims success without an enumerator becomes an error here, before DrainNames
  // would call through a null pointer.
  if (SUCCEEDED(result) && !results) result = E_UNEXPECTED;
  if (SUCCEEDED(result)) result = DrainNames(results.Get(), &outcome->found);
  return result;
}
