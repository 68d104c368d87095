/*
 * Carries out the commands that add files to an index, remove them from it and compact it. Each
 * command holds a RuntimeScope, begins an IndexChange, edits through its indexer and ends with a
 * commit or a compaction, which alone replace the index's files; an error return before that
 * leaves the manifest as it was. RunIndex collects the files, drops vanished ones on a refresh and
 * passes each file to FileIndexer, which skips, adds or replaces it. Counts gathered on the way
 * decide the printed report and the exit code. RunIndex and RunRemove set the reread observers
 * just before the commit, because indexing a file clears the observers it used.
 */
#include "index_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <set>

#include "api/data_item.h"
#include "api/topic_engine.h"
#include "catalogue_walk.h"
#include "error_words.h"
#include "file_walk.h"
#include "index_change.h"
#include "interruption.h"
#include "item_data.h"
#include "platform/com.h"
#include "platform/module.h"
#include "runtime_scope.h"
#include "text_encoding.h"

namespace {

// A position-level index makes every word its own unit; a document-level one ends a unit only at
// a document's end. Both take every kind of text.
constexpr std::uint16_t kPositionUnitLevel = 1;
constexpr std::uint32_t kBytesPerMegabyte = 1024 * 1024;
constexpr const char* kMorphologyModule = "lexmod.dll";

// What became of the files in one run. A file can count twice: one whose old version was removed
// but whose new version failed is both unreadable and removed.
struct IndexCounts {
  unsigned added = 0;
  unsigned replaced = 0;
  unsigned removed = 0;
  unsigned unchanged = 0;
  unsigned unreadable = 0;
};

// Shows how far indexing has come, on a terminal only.
class Progress {
 public:
  // The terminal test is made once, so output sent to a file or pipe gets neither progress nor
  // control codes.
  explicit Progress(std::size_t total) : total_(total), shown_(::isatty(STDERR_FILENO) == 1) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress() { Clear(); }
  void Step(std::size_t done) const {
    // The carriage return overwrites the line before. The count only grows and the total is fixed,
    // so no text is left over from a longer line.
    if (shown_) std::fprintf(stderr, "\rindexing %zu of %zu", done, total_);
  }
  // Makes room for a message on the line the progress stood on.
  void Clear() const {
    if (shown_ && total_ != 0) std::fprintf(stderr, "\r\033[K");
  }

 private:
  std::size_t total_;
  bool shown_;
};

// Starts from the defaults and only adds option bits, so default options stay set. Without a
// requested level the index is position-level.
IndexInfo NewIndexSettings(const IndexRequest& request) {
  IndexInfo info = kIndexInfoDefaults;
  const bool document = request.level.value_or(IndexLevel::kPosition) == IndexLevel::kDocument;
  info.unitFlags = kIndexUnitKinds;
  info.unitLevel = document ? kUnitLevelDocument : kPositionUnitLevel;
  // Numbers are indexed whole.
  info.options |= INDEX_OPT_SETTING_2;
  info.numberDigits = 0;
  if (request.roots) info.options |= INDEX_OPT_ROOTS;
  if (request.phonetic) info.options |= INDEX_OPT_PHONETIC;
  if (request.topics) info.options |= INDEX_OPT_TOPIC_ANALYSIS;
  return info;
}

// An existing index keeps its level; one asked for that differs is an error.
bool LevelAgrees(IIndexer* indexer, const IndexRequest& request, std::ostream& errors) {
  if (!request.level) return true;
  IndexInfo info = kIndexInfoDefaults;
  if (FAILED(indexer->GetIndexInfo(&info))) return true;
  // A stored level of 0 counts as document level too, so asking for a document-level index agrees
  // with it.
  const bool document = info.unitLevel == kUnitLevelDocument || info.unitLevel == 0;
  if (document == (*request.level == IndexLevel::kDocument)) return true;
  errors << "tessary: cannot change the level of " << request.index << ": it is a "
         << (document ? "document" : "position") << "-level index\n";
  return false;
}

// Asks for the class factory only, so the module is found and loaded without an engine being
// created. The factory is released on return.
bool TopicEngineServed() {
  ComPtr<IUnknown> factory;
  return SUCCEEDED(CoGetClassObject(CLSID_TopicEngine, CLSCTX_INPROC_SERVER, nullptr, IID_IUnknown,
                                    factory.OutVoid()));
}

// Opens the item of a catalogue entry from its stored keys. The strings are copied because KeyBlob
// wants writable bytes, and the copies live only until this call returns.
HRESULT OpenStoredItem(FileDocumentSource* source, const CatalogueEntry& entry, IDataItem** out) {
  std::string folder = entry.folder;
  std::string name = entry.name;
  KeyBlob group{static_cast<std::uint16_t>(folder.size()), reinterpret_cast<BYTE*>(folder.data())};
  KeyBlob item{static_cast<std::uint16_t>(name.size()), reinterpret_cast<BYTE*>(name.data())};
  return source->OpenDataItem(&group, nullptr, &item, nullptr, out);
}

// Removes the documents whose file `drop` picks.
template <typename Drop>
HRESULT RemoveWhere(IndexChange* change, Drop drop, unsigned* removed) {
  std::vector<CatalogueEntry> entries;
  // The whole catalogue is read before the first removal, so the walk never runs over entries that
  // are being removed.
  HRESULT result = WalkCatalogue(change->Indexer(), &entries);
  if (FAILED(result)) return result;
  for (const CatalogueEntry& entry : entries) {
    if (!drop(FileDocumentSource::FilePathOf(entry.folder, entry.name))) continue;
    ComPtr<IDataItem> item;
    result = OpenStoredItem(change->Source(), entry, item.Out());
    if (SUCCEEDED(result)) result = change->Indexer()->RemoveDocument(item.Get());
    if (FAILED(result)) return result;
    // A success code other than S_OK is not counted as a removal.
    if (result == S_OK) ++*removed;
  }
  return S_OK;
}

// Opens the file and closes it again, just to learn whether it can be read. A missing file is told
// apart; every other cause is reported as access denied.
HRESULT CheckReadable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? STG_E_FILENOTFOUND : STG_E_ACCESSDENIED;
  ::close(fd);
  return S_OK;
}

// What the index holds of a file: nullopt when not found (the indexer's lookup leaves the
// document found for a following removal).
struct Lookup {
  HRESULT result;
  std::optional<FileItemData> stored;
  bool found;
};

// Asks the indexer for the data stored with a document. There are three outcomes besides failure:
// not found, found with its stored state, and found without data, which makes the caller index the
// file again.
Lookup LookUp(IndexChange* change, IDataItem* item) {
  // A new index has no main file and so nothing to look up.
  if (change->IsNew()) return {S_OK, std::nullopt, false};
  ComPtr<IDataItem> target;
  HRESULT result = change->Source()->NewEmptyItem(target.Out());
  if (SUCCEEDED(result)) result = change->Indexer()->GetDocumentInfo(item, target.Get());
  if (FAILED(result)) return {result, std::nullopt, false};
  if (result != S_OK) return {S_OK, std::nullopt, false};
  std::vector<BYTE> bytes(64);
  KeyBlob data{static_cast<std::uint16_t>(bytes.size()), bytes.data()};
  if (target->GetItemData(&data) != S_OK) return {S_OK, std::nullopt, true};
  return {S_OK, DecodeItemData(bytes.data(), data.length), true};
}

class FileIndexer {
 public:
  FileIndexer(IndexChange* change, const IndexRequest& request, const Progress& progress,
              std::ostream& errors)
      : change_(change), request_(request), progress_(progress), errors_(errors) {}

  // False on an error that ends the run.
  bool Index(const std::string& path, IndexCounts* counts);

 private:
  // Reports a file that is left out while the run goes on. The progress line is cleared first, so
  // that the message does not run into it.
  void Skip(const std::string& path, HRESULT code, IndexCounts* counts) {
    progress_.Clear();
    errors_ << ErrorMessage("read " + path, code) << '\n';
    ++counts->unreadable;
  }

  IndexChange* change_;
  const IndexRequest& request_;
  const Progress& progress_;
  std::ostream& errors_;
};

// Takes one file through reading its state, looking it up, removing an old version and adding the
// new one. Trouble with the file itself is skipped over and gives true; trouble with the index
// gives false.
bool FileIndexer::Index(const std::string& path, IndexCounts* counts) {
  FileItemData state;
  HRESULT result = ReadFileState(path, &state);
  if (SUCCEEDED(result)) result = CheckReadable(path);
  if (FAILED(result)) {
    Skip(path, result, counts);
    return true;
  }
  state.characterSet = ChooseCharacterSet(request_.characterSet, path);
  ComPtr<IDataItem> item;
  result = change_->Source()->OpenIndexedFileItem(path, state, item.Out());
  if (FAILED(result)) {
    Skip(path, result, counts);
    return true;
  }
  const Lookup lookup = LookUp(change_, item.Get());
  if (FAILED(lookup.result)) {
    errors_ << ErrorMessage("look up " + path + " in " + request_.index, lookup.result) << '\n';
    return false;
  }
  // Only a stored state that matches ends the work here. A document found without one falls
  // through and is replaced.
  if (lookup.stored && lookup.stored->SameFileState(state)) {
    ++counts->unchanged;
    return true;
  }
  if (lookup.found) {
    // Null stands for the document the lookup has just found, so no other lookup may come between
    // the two calls.
    result = change_->Indexer()->RemoveDocument(nullptr);
    if (FAILED(result)) {
      errors_ << ErrorMessage("replace " + path + " in " + request_.index, result) << '\n';
      return false;
    }
  }
  HRESULT failure = S_OK;
  change_->SetFailureObserver([&](HRESULT code) {
    // The answer must be a failure code for the document to be left out, and the test after
    // AddDocument relies on it as well; a code that is no failure therefore becomes E_FAIL.
    failure = FAILED(code) ? code : E_FAIL;
    return failure;  // the document is left out
  });
  // A word stream that fails part way ends the document's words there; the document is named.
  change_->SetStreamObserver([&](HRESULT code) {
    progress_.Clear();
    errors_ << ErrorMessage("read all the words of " + path, code) << '\n';
  });
  result = change_->Indexer()->AddDocument(item.Get());
  // Both observers hold references to locals of this call, so they must be cleared before it
  // returns.
  change_->SetFailureObserver({});
  change_->SetStreamObserver({});
  // Both codes must have failed for the fault to lie with this document. On an interruption the
  // sink answers E_ABORT without calling the observer, so failure is still S_OK and the run ends
  // below.
  if (FAILED(result) && FAILED(failure)) {
    Skip(path, failure, counts);
    // The old version was taken out before the new one was tried, so the index now holds neither.
    if (lookup.found) ++counts->removed;
    return true;
  }
  if (FAILED(result)) {
    errors_ << ErrorMessage("index " + path, result) << '\n';
    return false;
  }
  ++(lookup.found ? counts->replaced : counts->added);
  return true;
}

void PrintCounts(const IndexCounts& counts, std::ostream& out) {
  out << "added\t" << counts.added << "\nreplaced\t" << counts.replaced << "\nremoved\t"
      << counts.removed << "\nunchanged\t" << counts.unchanged << "\nunreadable\t"
      << counts.unreadable << '\n';
  out.flush();
}

// A document of the index that cannot be read again while the index is rewritten keeps its
// catalogue entry but loses its words; it is named.
void NameRereadFailures(IndexChange* change, std::ostream& errors) {
  // Only a live document is worth naming: the indexer reads removed ones again too.
  std::vector<CatalogueEntry> entries;
  // If the catalogue cannot be read, the set stays empty and the start observer names nothing; the
  // other two observers still report.
  if (FAILED(WalkCatalogue(change->Indexer(), &entries))) entries.clear();
  // Shared because the observer keeps the set after this function has returned. The error stream
  // is held by reference and must outlive the commit.
  auto live = std::make_shared<std::set<std::string>>();
  for (const CatalogueEntry& entry : entries) {
    live->insert(FileDocumentSource::FilePathOf(entry.folder, entry.name));
  }
  change->SetStartObserver([live, &errors](const std::string& path) {
    if (live->count(path) == 0) return;
    FileItemData state;
    HRESULT result = ReadFileState(path, &state);
    if (SUCCEEDED(result)) result = CheckReadable(path);
    if (FAILED(result)) {
      errors << ErrorMessage("read " + path + " again; its words are left out", result) << '\n';
    }
  });
  change->SetFailureObserver([change, &errors](HRESULT code) {
    errors << ErrorMessage("read " + change->CurrentDocument() + " again", code) << '\n';
    // Success lets the indexer carry on with the rewrite, unlike the answer given while a file is
    // being added.
    return S_OK;
  });
  change->SetStreamObserver([change, &errors](HRESULT code) {
    errors << ErrorMessage("read all the words of " + change->CurrentDocument() + " again", code)
           << '\n';
  });
}

// A change to an index that exists, with the indexer opened on it; null after the error was told.
std::unique_ptr<IndexChange> BeginExistingChange(const std::string& index, DWORD openFlags,
                                                 std::ostream& errors) {
  std::unique_ptr<IndexChange> change;
  std::string step;
  HRESULT result = IndexChange::Begin(index, false, &change, &step);
  if (SUCCEEDED(result)) {
    // Begin leaves the name of its own last step here, so it is replaced before the indexer is
    // opened.
    step = "open the index " + index;
    result = change->OpenIndexer(openFlags, 0);
  }
  if (SUCCEEDED(result)) return change;
  errors << ErrorMessage(step, result) << '\n';
  return nullptr;
}

}  // namespace

// Only warns and changes nothing in the request. Topics need both the morphology module and the
// topic engine, so a missing morphology module can bring out both messages.
void WarnOfMissingLinguistics(const IndexRequest& request, std::ostream& errors) {
  const bool morphology = !ResolveModuleFile(kMorphologyModule).empty();
  if ((request.roots || request.phonetic) && !morphology) {
    errors << "tessary: " << (request.roots ? "roots" : "phonetic keys")
           << (request.roots && request.phonetic ? " and phonetic keys" : "")
           << " cannot be indexed: the morphology module " << kMorphologyModule
           << " is missing; indexing goes on without them\n";
  }
  if (request.topics && (!morphology || !TopicEngineServed())) {
    errors << "tessary: topics cannot be indexed: the topic engine"
           << (morphology ? "" : " or the morphology module " + std::string(kMorphologyModule))
           << " is missing; indexing goes on without them\n";
  }
}

ExitCode RunIndex(const IndexRequest& request, std::ostream& out, std::ostream& errors) {
  RuntimeScope runtime;
  std::unique_ptr<IndexChange> change;
  std::string step;
  // Begin comes before the files are collected, because the walk needs the index folder to leave
  // it out.
  HRESULT result = IndexChange::Begin(request.index, true, &change, &step);
  if (FAILED(result)) {
    errors << ErrorMessage(step, result) << '\n';
    return kExitError;
  }
  IndexCounts counts;
  const std::vector<std::string> documents =
      CollectFiles(request.paths, change->Folder(), [&](const std::string& path, HRESULT code) {
        errors << ErrorMessage("read " + path, code) << '\n';
        ++counts.unreadable;
      });

  // Multiplied in 64 bits and then capped: 4096 megabytes make 4294967296 bytes, one more than a
  // DWORD holds, and become 4294967295.
  const std::uint64_t budget = std::uint64_t{request.memoryMegabytes} * kBytesPerMegabyte;
  result = change->OpenIndexer(INDEXER_OPEN_INDEX_WORDS,
                               static_cast<DWORD>(std::min<std::uint64_t>(budget, UINT32_MAX)));
  // Settings are given to a new index only, and before any document is added. The index counts as
  // new until the commit names a main file.
  if (SUCCEEDED(result) && change->IsNew()) {
    const IndexInfo settings = NewIndexSettings(request);
    result = change->Indexer()->SetIndexInfo(&settings);
  }
  if (FAILED(result)) {
    errors << ErrorMessage("open the index " + request.index, result) << '\n';
    return kExitError;
  }
  if (!change->IsNew() && !LevelAgrees(change->Indexer(), request, errors)) return kExitError;
  if (!change->IsNew() && (request.roots || request.phonetic || request.topics)) {
    errors << "tessary: the index " << request.index
           << " keeps the settings it was made with; --roots, --phonetic and --topics apply "
              "to a new index\n";
  } else {
    WarnOfMissingLinguistics(request, errors);
  }

  if (request.refresh) {
    const std::set<std::string> present(documents.begin(), documents.end());
    // Every catalogued file that the walk did not collect is dropped, also one that lies outside
    // the paths given in this run.
    result = RemoveWhere(
        change.get(), [&](const std::string& path) { return present.count(path) == 0; },
        &counts.removed);
    if (FAILED(result)) {
      errors << ErrorMessage("refresh " + request.index, result) << '\n';
      return kExitError;
    }
  }
  {
    // The inner block ends the progress before the commit, so its line is cleared before reread
    // messages or counts are printed.
    const Progress progress(documents.size());
    FileIndexer indexer(change.get(), request, progress, errors);
    for (std::size_t i = 0; i < documents.size(); ++i) {
      // Checked between files; within a file, the status sink gives the same E_ABORT to the
      // indexer.
      if (Interrupted()) {
        progress.Clear();
        errors << ErrorMessage("index into " + request.index, E_ABORT) << '\n';
        return kExitError;
      }
      progress.Step(i + 1);
      if (!indexer.Index(documents[i], &counts)) return kExitError;
    }
  }
  NameRereadFailures(change.get(), errors);
  bool changed = false;
  result = change->Commit(&changed);
  if (FAILED(result)) {
    errors << ErrorMessage("write the index " + request.index, result) << '\n';
    return kExitError;
  }
  PrintCounts(counts, out);
  // Unreadable files make the exit code an error even though the rest has been committed.
  return counts.unreadable != 0 ? kExitError : kExitDone;
}

ExitCode RunRemove(const std::string& index, const std::vector<std::string>& paths,
                   std::ostream& out, std::ostream& errors) {
  RuntimeScope runtime;
  std::unique_ptr<IndexChange> change =
      BeginExistingChange(index, INDEXER_OPEN_INDEX_WORDS, errors);
  if (!change) return kExitError;
  HRESULT result = S_OK;
  std::vector<std::string> roots;
  roots.reserve(paths.size());
  // Catalogued files are compared as absolute paths, so the given ones are brought into that form
  // first.
  for (const std::string& path : paths) roots.push_back(AbsolutePath(path));
  std::set<std::string> matched;
  unsigned removed = 0;
  result = RemoveWhere(
      change.get(),
      [&](const std::string& file) {
        bool drop = false;
        for (const std::string& root : roots) {
          if (!IsUnder(file, root)) continue;
          // The loop goes on after a match so that overlapping paths are all marked: with /a and
          // /a/b given, the file /a/b/c matches both, and neither is reported as missing from the
          // index.
          matched.insert(root);
          drop = true;
        }
        return drop;
      },
      &removed);
  if (FAILED(result)) {
    errors << ErrorMessage("remove documents from " + index, result) << '\n';
    return kExitError;
  }
  for (const std::string& root : roots) {
    if (matched.count(root) == 0) errors << "tessary: not in the index: " << root << '\n';
  }
  // With nothing removed there is no commit, and the index files stay as they are.
  if (removed != 0) {
    NameRereadFailures(change.get(), errors);
    bool changed = false;
    result = change->Commit(&changed);
    if (FAILED(result)) {
      errors << ErrorMessage("write the index " + index, result) << '\n';
      return kExitError;
    }
  }
  out << "removed\t" << removed << '\n';
  out.flush();
  return removed == 0 ? kExitNothingFound : kExitDone;
}

ExitCode RunCompact(const std::string& index, std::ostream& out, std::ostream& errors) {
  RuntimeScope runtime;
  std::unique_ptr<IndexChange> change = BeginExistingChange(index, 0, errors);
  if (!change) return kExitError;
  IndexInfo info = kIndexInfoDefaults;
  HRESULT result = change->Indexer()->GetIndexInfo(&info);
  if (FAILED(result)) {
    errors << ErrorMessage("read the settings of " + index, result) << '\n';
    return kExitError;
  }
  std::vector<CatalogueEntry> entries;
  // The settings and the catalogue are read first, because Compact lets go of the indexer.
  result = WalkCatalogue(change->Indexer(), &entries);
  if (FAILED(result)) {
    errors << ErrorMessage("read the catalogue of " + index, result) << '\n';
    return kExitError;
  }
  // Kept in a variable because compacting clears the incremental file from the manifest. Without
  // such a file nothing is rewritten and purged is 0; with one, 3 deleted in the main file and 2
  // in the incremental give 5.
  const bool folded = change->HasIncremental();
  const unsigned purged = folded ? info.deletedMain + info.deletedIncremental : 0;
  if (folded) {
    result = change->Compact();
    if (FAILED(result)) {
      errors << ErrorMessage("compact the index " + index, result) << '\n';
      return kExitError;
    }
  }
  out << "documents\t" << entries.size() << "\npurged\t" << purged << '\n';
  out.flush();
  return kExitDone;
}
