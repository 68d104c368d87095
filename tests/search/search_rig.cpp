/*
 * Drives the indexer, query and retriever objects, which it creates by class id after Start has
 * registered their modules. Start must succeed first, because it makes the folders, the document
 * source and the status sink that later calls hand to those objects. Documents must be on disk
 * before they are indexed or scanned, as their items are opened by path. Build makes one or two
 * commits and may compact them, while the sink's callback counts runs. Search and Scan share the
 * same setup and differ in what they give the retriever; both collect file names through
 * DrainNames.
 */
#include "search_rig.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "api/class_ids.h"
#include "api/data_item.h"
#include "api/indexer.h"
#include "api/query.h"
#include "api/retriever.h"
#include "character_sets.h"
#include "file_item_enum.h"
#include "platform/com.h"
#include "platform/module.h"
#include "platform/text.h"
#include "status_sink.h"
#include "testing/module_entry.h"

namespace fs = std::filesystem;

namespace {

// Every module a search touches. lingpump is optional: without it the data items fall back to
// the plain word stream.
constexpr const char* kModules[] = {"typesniff.dll", "textpump.dll", "itembag.dll",
                                    "qparse.dll",    "idxbuild.dll", "hitfetch.dll"};
constexpr const char* kOptionalModules[] = {"lingpump.dll"};

// A position-level index makes every word its own unit; a document-level one ends a unit only
// at a document's end. Both take every kind of text; numbers are kept whole.
constexpr std::uint16_t kPositionUnitLevel = 1;

// Status events of the indexer: a run was written (on its own, or because the batch asked).
constexpr DWORD kEventRunWritten = 9;
constexpr DWORD kEventRunWrittenOnRequest = 11;

// Results come in batches of up to 16, so a query with more hits takes several rounds in
// DrainNames.
constexpr ULONG kResultsAtOnce = 16;

// Used for a new index only: a commit on top of an existing main part sets no settings.
IndexInfo SettingsFor(PostingLevel level) {
  IndexInfo info = kIndexInfoDefaults;
  info.unitFlags = kIndexUnitKinds;
  info.unitLevel = level == PostingLevel::kDocuments ? kUnitLevelDocument : kPositionUnitLevel;
  info.options |= INDEX_OPT_SETTING_2;
  info.numberDigits = 0;
  return info;
}

// Sorts each document name into `names`, or into `repeated` when it was there already. Names read
// before a failure stay in the outcome, so callers must look at the result first.
HRESULT DrainNames(IQueryResultEnum* results, SearchOutcome* outcome) {
  for (;;) {
    // Cleared for each batch, so that the failure path can tell a filled slot from an empty one.
    IDataItem* items[kResultsAtOnce] = {};
    ULONG fetched = 0;
    const HRESULT result = results->Next(kResultsAtOnce, items, &fetched);
    if (FAILED(result)) {
      for (IDataItem* item : items) {
        if (item != nullptr) item->Release();
      }
      return result;
    }
    if (result != S_OK) fetched = 0;
    for (ULONG k = 0; k < fetched; ++k) {
      ComPtr<IDataItem> item(items[k]);
      std::string path;
      const HRESULT read = FileDocumentSource::ReadFilePath(item.Get(), &path);
      if (FAILED(read)) return read;
      // Write puts each document straight into one folder under its own name, so the last part of
      // the path is that name.
      std::string name = fs::path(path).filename().string();
      // The first insert copies `name`, which is why it can still be moved into `repeated` when
      // the insert finds it present.
      if (!outcome->names.insert(name).second) outcome->repeated.insert(std::move(name));
    }
    if (result != S_OK || fetched == 0) return S_OK;
  }
}

}  // namespace

// The names "a" and "b" give "{a b}"; an empty set gives "{}".
std::string Listed(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return "{" + text + "}";
}

bool SearchRig::Start(std::string* problem) {
  // Must stand before the first DllRegisterServer call, so that the modules register into the
  // temporary registry.
  registry_ = std::make_unique<TemporaryRegistry>();
  for (const char* module : kModules) {
    // Looking for the file first keeps a module that was not built apart from one that fails to
    // register.
    if (ResolveModuleFile(module).empty()) {
      *problem = std::string("the module ") + module + " is not built";
      return false;
    }
    if (FAILED(CallModuleEntry(module, "DllRegisterServer"))) {
      *problem = std::string("the module ") + module + " does not register";
      return false;
    }
  }
  // A missing optional module is passed over and the result of its registration is not looked at,
  // since a search can run without it.
  for (const char* module : kOptionalModules) {
    if (!ResolveModuleFile(module).empty()) CallModuleEntry(module, "DllRegisterServer");
  }
  CoInitialize(nullptr);
  // Tells the destructor that CoInitialize was called, as Start can return before this point.
  runtimeStarted_ = true;

  // mkdtemp replaces the X characters in place, so it needs a writable string; afterwards
  // `pattern` holds the name of the folder it made.
  std::string pattern = (fs::temp_directory_path() / "tessary-search-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    *problem = "no temporary folder";
    return false;
  }
  // Set only once the folder exists, because the destructor deletes whatever `root_` names and
  // takes an empty string as nothing to delete.
  root_ = pattern;
  documents_ = root_ + "/documents";
  temporary_ = root_ + "/work";
  fs::create_directories(documents_);
  fs::create_directories(temporary_);
  if (FAILED(FileDocumentSource::Create({temporary_, PlainContent::kNone}, source_.Out()))) {
    *problem = "no document source";
    return false;
  }
  // The callback reaches `runsWritten_` through `this`, so the sink must not be called once the
  // rig is gone.
  sink_ = ComPtr<IStatusSink>::Attach(
      StatusSink::Create([this](DWORD event, std::uintptr_t, std::uintptr_t) -> HRESULT {
        if (event == kEventRunWritten || event == kEventRunWrittenOnRequest) ++runsWritten_;
        return S_OK;
      }));
  if (!sink_) {
    *problem = "no status sink";
    return false;
  }
  return true;
}

// The references are dropped by hand because members are destroyed only after this body, when
// CoUninitialize has already run. `registry_` is left to that later step and so lasts through the
// whole cleanup.
SearchRig::~SearchRig() {
  sink_.Reset();
  source_.Reset();
  if (runtimeStarted_) CoUninitialize();
  if (!root_.empty()) {
    // With an error code, remove_all reports a failed deletion through it and does not throw out
    // of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
}

void SearchRig::Write(const std::vector<ProseDocument>& documents) const {
  for (const ProseDocument& document : documents) {
    // The unnamed stream is destroyed at the end of the statement, so each file is closed before
    // the next is opened.
    std::ofstream(documents_ + "/" + document.name, std::ios::binary) << document.Text();
  }
}

std::string SearchRig::PathOf(const ProseDocument* document) const {
  return documents_ + "/" + document->name;
}

ComPtr<IStream> SearchRig::OpenIndex(IStorageItem* item) const {
  ComPtr<IStream> stream;
  if (item != nullptr) item->OpenStream(nullptr, 0, 0, stream.Out());
  return stream;
}

std::vector<BYTE> SearchRig::IndexBytes(IStorageItem* item) const {
  // Reads from the file itself and not through the item's stream. A file that cannot be opened
  // gives an empty vector.
  std::ifstream file(source_->PathOfItem(item), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

HRESULT SearchRig::OpenItem(const ProseDocument* document, ComPtr<IDataItem>* out) const {
  FileItemData state;
  const HRESULT result = ReadFileState(PathOf(document), &state);
  if (FAILED(result)) return result;
  // The same character set that Scan gives for each path, so indexing and scanning do not differ
  // in this.
  state.characterSet = kSetWindows1252;
  return source_->OpenIndexedFileItem(PathOf(document), state, out->Out());
}

// Makes one commit. A null `main` starts a new index with the settings of the plan's level;
// otherwise the commit builds on that main part, with removals before additions. The first failure
// returns before Commit and leaves `out` untouched.
HRESULT SearchRig::IndexDocuments(IStream* main, const IndexPlan& plan,
                                  const std::vector<const ProseDocument*>& documents,
                                  const std::vector<const ProseDocument*>& removed,
                                  BuiltIndex* out) {
  ComPtr<IIndexer> indexer;
  HRESULT result = CoCreateInstance(CLSID_Indexer, nullptr, CLSCTX_INPROC_SERVER, IID_IIndexer,
                                    indexer.OutVoid());
  if (FAILED(result)) return result;
  result = indexer->Open(main, nullptr, source_.Get(), INDEXER_OPEN_INDEX_WORDS, plan.memoryBudget,
                         sink_.Get(), source_->CharacterInformation());
  if (FAILED(result)) return result;
  if (main == nullptr) {
    const IndexInfo settings = SettingsFor(plan.level);
    result = indexer->SetIndexInfo(&settings);
    if (FAILED(result)) return result;
  }
  for (const ProseDocument* document : removed) {
    ComPtr<IDataItem> item;
    result = OpenItem(document, &item);
    if (SUCCEEDED(result)) result = indexer->RemoveDocument(item.Get());
    // Stricter than the check for additions: a success code other than S_OK becomes E_UNEXPECTED,
    // since each document to remove was indexed by the first commit.
    if (result != S_OK) return FAILED(result) ? result : E_UNEXPECTED;
  }
  for (const ProseDocument* document : documents) {
    ComPtr<IDataItem> item;
    result = OpenItem(document, &item);
    if (SUCCEEDED(result)) result = indexer->AddDocument(item.Get());
    if (FAILED(result)) return result;
  }
  ComPtr<IStorageItem> newMain;
  ComPtr<IStorageItem> newIncremental;
  result = indexer->Commit(nullptr, newMain.Out(), newIncremental.Out());
  if (FAILED(result)) return result;
  // Only a part that the commit returned is replaced. When a second commit gives just an
  // incremental part, `out->main` keeps the main part of the first.
  if (newMain) out->main = std::move(newMain);
  if (newIncremental) out->incremental = std::move(newIncremental);
  return S_OK;
}

// Merges both parts into a new main part. `index` changes only after success, so a failure leaves
// the two parts as they were.
HRESULT SearchRig::Compact(BuiltIndex* index) {
  ComPtr<IIndexer> indexer;
  HRESULT result = CoCreateInstance(CLSID_Indexer, nullptr, CLSCTX_INPROC_SERVER, IID_IIndexer,
                                    indexer.OutVoid());
  if (FAILED(result)) return result;
  ComPtr<IStream> main = OpenIndex(index->main.Get());
  ComPtr<IStream> incremental = OpenIndex(index->incremental.Get());
  result = indexer->Open(main.Get(), incremental.Get(), source_.Get(), 0, 0, sink_.Get(),
                         source_->CharacterInformation());
  if (FAILED(result)) return result;
  ComPtr<IStorageItem> compacted;
  result = indexer->Compact(COMPACT_MERGE_WITH_MAIN, compacted.Out());
  if (FAILED(result)) return result;
  if (!compacted) return E_UNEXPECTED;
  index->main = std::move(compacted);
  // Its content is now in the main part; with the reference gone, OpenIndex gives a null second
  // stream for this index.
  index->incremental.Reset();
  return S_OK;
}

HRESULT SearchRig::Build(const IndexPlan& plan, BuiltIndex* out) {
  // One rig and one sink serve many builds, so the count starts again for each.
  runsWritten_ = 0;
  HRESULT result = IndexDocuments(nullptr, plan, plan.first, {}, out);
  if (SUCCEEDED(result) && !out->main) result = E_UNEXPECTED;
  // `plan.removed` takes effect only here: a plan without second documents makes no second commit
  // and so removes nothing.
  if (SUCCEEDED(result) && !plan.second.empty()) {
    ComPtr<IStream> main = OpenIndex(out->main.Get());
    result = IndexDocuments(main.Get(), plan, plan.second, plan.removed, out);
    if (SUCCEEDED(result) && !out->incremental) result = E_UNEXPECTED;
  }
  if (SUCCEEDED(result) && plan.compact) result = Compact(out);
  // Taken after the last step, so it covers both commits and whatever the compaction reports to
  // the same sink, and it is set after a failure too.
  out->runsWritten = runsWritten_;
  return result;
}

HRESULT SearchRig::CreateQuery(const std::string& text, ComPtr<IQuery>* out) const {
  HRESULT result =
      CoCreateInstance(CLSID_Query, nullptr, CLSCTX_INPROC_SERVER, IID_IQuery, out->OutVoid());
  if (SUCCEEDED(result)) result = (*out)->Init(nullptr, 0);
  if (SUCCEEDED(result)) result = (*out)->SetText(Utf8ToUtf16(text).c_str());
  return result;
}

HRESULT SearchRig::CreateRetriever(ComPtr<IRetriever>* out) const {
  HRESULT result = CoCreateInstance(CLSID_Retriever, nullptr, CLSCTX_INPROC_SERVER, IID_IRetriever,
                                    out->OutVoid());
  if (SUCCEEDED(result)) result = (*out)->Init(source_.Get(), 0, sink_.Get());
  return result;
}

// Each call makes its own retriever and query, so no state passes from one search to the next.
// Every step runs only while the result is still a success, which keeps the first failure code.
SearchOutcome SearchRig::Search(IStream* main, IStream* second, const std::string& text) const {
  SearchOutcome outcome;
  ComPtr<IRetriever> retriever;
  ComPtr<IQuery> query;
  outcome.result = CreateRetriever(&retriever);
  if (SUCCEEDED(outcome.result)) outcome.result = CreateQuery(text, &query);
  ComPtr<IQueryResultEnum> results;
  if (SUCCEEDED(outcome.result)) {
    outcome.result = retriever->Search(main, second, query.Get(), nullptr, results.Out());
  }
  // Success without an enumerator is turned into a failure, because DrainNames calls through the
  // pointer.
  if (SUCCEEDED(outcome.result) && !results) outcome.result = E_UNEXPECTED;
  if (SUCCEEDED(outcome.result)) outcome.result = DrainNames(results.Get(), &outcome);
  return outcome;
}

SearchOutcome SearchRig::Scan(const std::vector<const ProseDocument*>& documents,
                              const std::string& text) const {
  SearchOutcome outcome;
  std::vector<std::string> paths;
  paths.reserve(documents.size());
  for (const ProseDocument* document : documents) paths.push_back(PathOf(document));
  // Declared before `items`, whose callback writes to it by reference, so it outlives the
  // enumerator. With several skipped files the last code stays.
  HRESULT skipped = S_OK;
  ComPtr<FileItemEnum> items(FileItemEnum::Create(
      source_.Get(), paths, [](const std::string&) { return kSetWindows1252; },
      [&](const std::string&, HRESULT code) { skipped = code; }));
  if (!items) {
    outcome.result = E_OUTOFMEMORY;
    return outcome;
  }
  ComPtr<IRetriever> retriever;
  ComPtr<IQuery> query;
  outcome.result = CreateRetriever(&retriever);
  if (SUCCEEDED(outcome.result)) outcome.result = CreateQuery(text, &query);
  ComPtr<IQueryResultEnum> results;
  if (SUCCEEDED(outcome.result)) {
    // Null index streams with an enumerator of items make this a scan of the files.
    outcome.result = retriever->Search(nullptr, nullptr, query.Get(), items.Get(), results.Out());
  }
  if (SUCCEEDED(outcome.result) && !results) outcome.result = E_UNEXPECTED;
  if (SUCCEEDED(outcome.result)) outcome.result = DrainNames(results.Get(), &outcome);
  // Looked at after the results are drained, since files may be opened until then. Without it a
  // skipped file would show only as a document not found. An earlier failure keeps its own code.
  if (SUCCEEDED(outcome.result) && FAILED(skipped)) outcome.result = skipped;
  return outcome;
}

// `errorPosition` is written only once the check itself has run; an earlier failure leaves it as
// the caller had it. It becomes -1 when the check sets no position.
HRESULT SearchRig::Check(const std::string& text, int* errorPosition) const {
  ComPtr<IQuery> query;
  HRESULT result = CreateQuery(text, &query);
  if (FAILED(result)) return result;
  LanguageContext* context = nullptr;
  result = query->CreateLanguageContext(nullptr, &context);
  if (FAILED(result)) return result;
  // The check rewrites separators in place: it gets a copy.
  std::u16string copy = Utf8ToUtf16(text);
  ITermAlternatives* head = nullptr;
  INT position = -1;
  result = query->Check(copy.data(), context, &head, &position);
  ComPtr<ITermAlternatives> chain(head);
  // The context goes back to the query object that made it, so this must come before `query` is
  // released, and it is done whether or not the check succeeded.
  query->FreeLanguageContext(context);
  *errorPosition = position;
  return result;
}
