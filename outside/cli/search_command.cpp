/*
 * Runs a query against a stored index or directly over files, and prints the hits. Both commands
 * start the runtime, build a Searcher, and let PrepareQuery check the text and hand it to the
 * query object before the retriever searches. RunSearch gives the retriever the index streams;
 * RunScan gives it an enumerator of files instead. PrintHits then writes the merged hits and
 * chooses the exit code. Errors go to a separate stream, and a fault in the query language is
 * shown with a caret.
 */
#include "search_command.h"

#include "api/class_ids.h"
#include "api/retriever.h"
#include "error_words.h"
#include "file_document_source.h"
#include "file_item_enum.h"
#include "file_walk.h"
#include "hit_list.h"
#include "index_folder.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "platform/text.h"
#include "query_check.h"
#include "query_text.h"
#include "runtime_scope.h"
#include "status_sink.h"
#include "text_encoding.h"

namespace {

// The objects of one search.
struct Searcher {
  // Members are destroyed in reverse order, so the query and the retriever let go before the sink
  // and the source that Init was given.
  ComPtr<FileDocumentSource> source;
  ComPtr<IStatusSink> sink;
  ComPtr<IRetriever> retriever;
  ComPtr<IQuery> query;
};

void ShowQueryError(const std::string& what, HRESULT code, const std::u16string& text,
                    std::size_t position, std::ostream& errors) {
  // The position must be an offset into this same text, or the caret lands under the wrong
  // character.
  errors << ErrorMessage(what, code) << '\n' << QueryWithCaret(text, position);
}

// The host's objects, the retriever and a query object; the sink lets every event pass.
HRESULT MakeSearcher(DWORD options, Searcher* searcher, std::string* step) {
  *step = "start the document source";
  // The step is set before each stage, so after a failure it still names the stage that failed and
  // the caller can put it in the message.
  HRESULT result = FileDocumentSource::Create({{}, PlainContent::kNone}, searcher->source.Out());
  if (FAILED(result)) return result;
  searcher->sink = ComPtr<IStatusSink>::Attach(StatusSink::Create());
  if (!searcher->sink) return E_OUTOFMEMORY;
  *step = "create the retriever";
  result = CoCreateInstance(CLSID_Retriever, nullptr, CLSCTX_INPROC_SERVER, IID_IRetriever,
                            searcher->retriever.OutVoid());
  if (SUCCEEDED(result)) {
    // Creation and Init share one step, so a failure of either is reported as failing to create
    // the retriever.
    result = searcher->retriever->Init(searcher->source.Get(), options, searcher->sink.Get());
  }
  if (FAILED(result)) return result;
  *step = "create the query object";
  result = CoCreateInstance(CLSID_Query, nullptr, CLSCTX_INPROC_SERVER, IID_IQuery,
                            searcher->query.OutVoid());
  if (SUCCEEDED(result)) result = searcher->query->Init(nullptr, 0);
  return result;
}

// The text the query object gets, or nullopt after an error was shown.
std::optional<std::u16string> PrepareQuery(const Searcher& searcher, const std::string& query,
                                           bool roots, const std::string& what,
                                           std::ostream& errors) {
  const std::u16string text = CleanQueryText(Utf8ToUtf16(query));
  const QueryCheck check = CheckQuery(searcher.query.Get(), text);
  if (FAILED(check.result)) {
    ShowQueryError(what + " for this query", check.result, text, check.errorPosition, errors);
    return std::nullopt;
  }
  // The check's offsets belong to the text without markers, so the markers go in only after the
  // check. Only the query object gets the marked text; the caller gets the unmarked one, for
  // showing errors as the user typed them.
  std::u16string prepared = roots ? WithRootsMarkers(text, check.termStarts) : text;
  const HRESULT result = searcher.query->SetText(prepared.c_str());
  if (FAILED(result)) {
    errors << ErrorMessage("set the query's text", result) << '\n';
    return std::nullopt;
  }
  return text;
}

// A search that the query object's check let pass may still fail against the index (a term
// kind the index does not hold): the query object tells where.
void ShowSearchFailure(const Searcher& searcher, const IndexStreams& streams,
                       const std::string& index, const std::u16string& text, HRESULT result,
                       std::ostream& errors) {
  if (!IsQueryLanguageError(result)) {
    errors << ErrorMessage("search " + index, result) << '\n';
    return;
  }
  // The defaults stand until GetIndexInfo fills in the index's own settings. The incremental
  // stream is asked when there is one, otherwise the main stream.
  IndexInfo info = kIndexInfoDefaults;
  IStream* infoStream = streams.incremental ? streams.incremental.Get() : streams.main.Get();
  // When the settings cannot be read, or the second compile reports no failure, the caret stays
  // just after the end of the query.
  std::size_t position = text.size();
  if (SUCCEEDED(searcher.retriever->GetIndexInfo(infoStream, nullptr, &info))) {
    const std::optional<CompileFailure> failure = CompileForIndex(searcher.query.Get(), text, info);
    if (failure) position = failure->errorPosition;
  }
  ShowQueryError("search " + index + " for this query", result, text, position, errors);
}

ExitCode PrintHits(IQueryResultEnum* results, std::size_t limit, const std::string& what,
                   std::ostream& out, std::ostream& errors) {
  std::vector<Hit> hits;
  const HRESULT result = CollectHits(results, &hits);
  if (FAILED(result)) {
    errors << ErrorMessage("read the results of " + what, result) << '\n';
    return kExitError;
  }
  hits = MergeHitsByScore(std::move(hits));
  // The cut comes after the merge, so the limit counts merged hits: with a limit of 20 and 25
  // merged hits, the first 20 are printed. Zero prints them all.
  if (limit != 0 && hits.size() > limit) hits.resize(limit);
  for (const Hit& hit : hits) out << hit.score << '\t' << hit.path << '\n';
  out.flush();
  return hits.empty() ? kExitNothingFound : kExitDone;
}

}  // namespace

ExitCode RunSearch(const SearchRequest& request, std::ostream& out, std::ostream& errors) {
  // Declared first so that it is destroyed last: the component objects below must be released
  // before the runtime is shut down.
  RuntimeScope runtime;
  IndexStreams streams;
  HRESULT result = OpenIndexStreams(request.index, &streams);
  if (FAILED(result)) {
    errors << ErrorMessage("open the index " + request.index, result) << '\n';
    return kExitError;
  }
  Searcher searcher;
  std::string step;
  result = MakeSearcher(RETRIEVER_OPT_SCORE_ORDER, &searcher, &step);
  if (FAILED(result)) {
    errors << ErrorMessage(step, result) << '\n';
    return kExitError;
  }
  const std::optional<std::u16string> text =
      PrepareQuery(searcher, request.query, request.roots, "search " + request.index, errors);
  // PrepareQuery has already written the error, so nothing is added here.
  if (!text) return kExitError;
  ComPtr<IQueryResultEnum> results;
  result = searcher.retriever->Search(streams.main.Get(), streams.incremental.Get(),
                                      searcher.query.Get(), nullptr, results.Out());
  // A success without a results object is treated as E_FAIL. That code lies outside the query
  // language's range, so it gets a plain message without a caret.
  if (FAILED(result) || !results) {
    ShowSearchFailure(searcher, streams, request.index, *text, FAILED(result) ? result : E_FAIL,
                      errors);
    return kExitError;
  }
  return PrintHits(results.Get(), request.limit, request.index, out, errors);
}

ExitCode RunScan(const ScanRequest& request, std::ostream& out, std::ostream& errors) {
  RuntimeScope runtime;
  Searcher searcher;
  std::string step;
  HRESULT result = MakeSearcher(0, &searcher, &step);
  if (FAILED(result)) {
    errors << ErrorMessage(step, result) << '\n';
    return kExitError;
  }
  bool problems = false;
  // A path that cannot be read is reported and remembered in problems, but does not stop the
  // command: the files that were collected are still scanned.
  const std::vector<std::string> files =
      CollectFiles(request.paths, {}, [&](const std::string& path, HRESULT code) {
        errors << ErrorMessage("read " + path, code) << '\n';
        problems = true;
      });
  const std::optional<std::u16string> text =
      PrepareQuery(searcher, request.query, false, "scan", errors);
  if (!text) return kExitError;

  // The enumerator hands the files to the retriever as the documents to search, with the character
  // set chosen separately for each path.
  ComPtr<FileItemEnum> items(FileItemEnum::Create(
      searcher.source.Get(), files,
      [&](const std::string& path) { return ChooseCharacterSet(request.characterSet, path); },
      [&](const std::string& path, HRESULT code) {
        errors << ErrorMessage("read " + path, code) << '\n';
        problems = true;
      }));
  if (!items) {
    errors << ErrorMessage("list the files", E_OUTOFMEMORY) << '\n';
    return kExitError;
  }
  // A document whose words cannot be read is named and left out; the scan goes on.
  searcher.sink = ComPtr<IStatusSink>::Attach(
      StatusSink::Create([&](DWORD event, std::uintptr_t a, std::uintptr_t) -> HRESULT {
        constexpr DWORD kDocumentFailed = 23;
        if (event == kDocumentFailed) {
          // The event's first value is taken as the error code, while the path comes from the
          // enumerator, which must still stand at the failing document.
          errors << ErrorMessage("read " + items->CurrentPath(), static_cast<HRESULT>(a)) << '\n';
          problems = true;
        }
        return S_OK;
      }));
  if (!searcher.sink) return kExitError;
  // This second Init replaces the sink that lets everything pass. The reporting sink could not be
  // made in MakeSearcher because it needs items, which in turn needs the source.
  result = searcher.retriever->Init(searcher.source.Get(), 0, searcher.sink.Get());
  ComPtr<IQueryResultEnum> results;
  if (SUCCEEDED(result)) {
    // Both streams are null because there is no index; the documents come from items.
    result = searcher.retriever->Search(nullptr, nullptr, searcher.query.Get(), items.Get(),
                                        results.Out());
  }
  if (FAILED(result) || !results) {
    errors << ErrorMessage("scan the files", FAILED(result) ? result : E_FAIL) << '\n';
    return kExitError;
  }
  const ExitCode found = PrintHits(results.Get(), 0, "the scan", out, errors);
  // Hits are printed even when some file failed, but the exit code is then kExitError, so a
  // partial scan is not taken for a complete one.
  return problems && found != kExitError ? kExitError : found;
}
