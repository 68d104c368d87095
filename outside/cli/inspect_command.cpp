/*
 * Opens an index's files, builds the objects an indexer needs, and either checks each file or
 * prints the settings and counts. Findings do not come back from the verification call itself: the
 * indexer reports them as status events, the observer given to MakeInspector collects them in a
 * vector, and VerifyFile prints them once the call has returned. What the call answers is then
 * sorted into damage, a last finding, or an error that ends the command. Both commands declare the
 * runtime scope first, so that it is the last to go, after the streams and the indexer.
 */
#include "inspect_command.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "api/class_ids.h"
#include "api/indexer.h"
#include "api/retriever.h"
#include "catalogue_walk.h"
#include "error_words.h"
#include "file_document_source.h"
#include "index_change.h"
#include "index_folder.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "runtime_scope.h"
#include "status_sink.h"

namespace {

// What a check answers when it went on past damage of its own finding: the posting lists, the
// document order, the block index or a section's checksum.
constexpr std::uint32_t kFirstDamageResult = 0x8004F060;
constexpr std::uint32_t kLastDamageResult = 0x8004F065;

// Both ends belong to the range: 0x8004F065 is damage, 0x8004F066 an ordinary error. The codes
// have the top bit set, so they are compared as unsigned numbers.
bool IsDamageResult(HRESULT result) {
  const auto value = static_cast<std::uint32_t>(result);
  return value >= kFirstDamageResult && value <= kLastDamageResult;
}

std::string HexCode(HRESULT result) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(result));
  return hex;
}
// The first argument of a progress event that locates the finding after it.
constexpr std::uintptr_t kFindingLocation = 0x40000;
constexpr DWORD kRecordsPerProgress = 1000;
// A success code that is not S_OK, so VerifyFile has to name it; otherwise it would be printed as
// the code of a finding.
constexpr HRESULT kCheckCompleted = 0x00040000;

struct FindingLine {
  std::uint32_t code;
  std::optional<std::uintptr_t> record;
};

// Every check of both flag bytes.
VerifyOptions EveryCheck(DWORD selector) {
  return {selector,
          static_cast<BYTE>(VERIFY_WORD_LIST | VERIFY_DOCUMENT_RECORDS | VERIFY_CHECKSUMS |
                            VERIFY_WORD_ORDER),
          static_cast<BYTE>(VERIFY_POSTINGS | VERIFY_CATALOGUE | VERIFY_BLOCK_INDEX), 0,
          kRecordsPerProgress};
}

template <typename Code>
void PrintFinding(std::string_view file, const Code& code, std::string_view words,
                  const std::optional<std::uintptr_t>& record, std::ostream& out) {
  // The code is a number for a finding and hex text for a damage result. A missing record is
  // written as '-', so that a line keeps its four columns.
  out << file << '\t' << code << '\t' << words << '\t';
  if (record) {
    out << *record;
  } else {
    out << '-';
  }
  out << '\n';
}

// The host's objects and an indexer opened without an index, which verification needs for its
// key comparison only. Temporary files go to the system's folder: a reader writes nothing into
// the index folder.
struct Inspector {
  ComPtr<FileDocumentSource> source;
  ComPtr<IStatusSink> sink;
  ComPtr<IIndexer> indexer;
};

// `step` is left at the last step begun, so that the caller can name it in its message on a
// failure.
HRESULT MakeInspector(StatusSink::Observer observer, Inspector* inspector, std::string* step) {
  *step = "start the document source";
  HRESULT result = FileDocumentSource::Create({{}, PlainContent::kNone}, inspector->source.Out());
  if (FAILED(result)) return result;
  inspector->sink = ComPtr<IStatusSink>::Attach(StatusSink::Create(std::move(observer)));
  if (!inspector->sink) return E_OUTOFMEMORY;
  *step = "create the indexer";
  return CreateIndexer(inspector->indexer.Out());
}

// One file's verification: its findings printed, true when there was any.
struct VerifyRun {
  // A failure only when the file could not be checked; damage and findings leave a success here
  // and set `findings`.
  HRESULT result;
  bool findings;
};

VerifyRun VerifyFile(const Inspector& inspector, const IndexStreams& streams, DWORD selector,
                     std::string_view file, std::vector<FindingLine>* lines, std::ostream& out) {
  // The sink's observer fills this same vector while the call below runs. Without the clearing,
  // the main file's findings would be printed again for the incremental file.
  lines->clear();
  const VerifyOptions options = EveryCheck(selector);
  HRESULT result = inspector.indexer->VerifyWithStreams(
      streams.main.Get(), streams.incremental.Get(), inspector.sink.Get(), &options);
  bool findings = !lines->empty();
  for (const FindingLine& line : *lines) {
    PrintFinding(file, line.code, FindingWords(line.code), line.record, out);
  }
  // Tested first, because these codes are failures too and would otherwise end the command.
  // Answering S_OK lets the incremental file be checked after damage in the main one.
  if (IsDamageResult(result)) {
    PrintFinding(file, HexCode(result), ErrorWords(result), std::nullopt, out);
    return {S_OK, true};
  }
  // A check stopped at a finding answers the finding's code.
  if (!FAILED(result) && result != S_OK && result != kCheckCompleted) {
    const auto code = static_cast<std::uint32_t>(result);
    // The observer may have collected the same finding already: when the last line's code is 12
    // and the answer is 12, nothing more is printed.
    if (lines->empty() || lines->back().code != code) {
      PrintFinding(file, code, FindingWords(code), std::nullopt, out);
    }
    findings = true;
    result = S_OK;
  }
  return {result, findings};
}

std::string LevelName(std::uint16_t unitLevel) {
  if (unitLevel == 1) return "position";
  if (unitLevel == kUnitLevelDocument || unitLevel == 0) return "document";
  return std::to_string(unitLevel);
}

std::string NumbersSetting(const IndexInfo& info) {
  // The digit count matters only when the option bit is set: 0 then gives "whole" and 4 gives
  // "first 4 digits".
  if ((info.options & INDEX_OPT_SETTING_2) == 0) return "not indexed";
  if (info.numberDigits == 0) return "whole";
  return "first " + std::to_string(info.numberDigits) + " digits";
}

bool OpenForReading(const std::string& index, IndexStreams* streams, std::ostream& errors) {
  const HRESULT result = OpenIndexStreams(index, streams);
  if (SUCCEEDED(result)) return true;
  errors << ErrorMessage("open the index " + index, result) << '\n';
  return false;
}

}  // namespace

ExitCode RunVerify(const std::string& index, std::ostream& out, std::ostream& errors) {
  RuntimeScope runtime;
  IndexStreams streams;
  if (!OpenForReading(index, &streams, errors)) return kExitError;
  HRESULT result = S_OK;
  std::vector<FindingLine> lines;
  std::optional<std::uintptr_t> location;
  Inspector inspector;
  std::string step;
  result = MakeInspector(
      [&](DWORD event, std::uintptr_t a, std::uintptr_t b) -> HRESULT {
        // A location event comes before the finding it belongs to. With b = 17 here and then a
        // finding of code 12, the line is {12, 17}; the reset keeps 17 from being given to a next
        // finding that has no location of its own.
        if (event == kEventVerifyProgress && a == kFindingLocation) location = b;
        if (event == kEventVerifyFinding) {
          lines.push_back({static_cast<std::uint32_t>(b), location});
          location.reset();
        }
        return S_OK;  // every finding is reported, and the checks go on
      },
      &inspector, &step);
  if (SUCCEEDED(result)) {
    step = "open the index " + index;
    result =
        inspector.indexer->Open(nullptr, nullptr, inspector.source.Get(), 0, 0,
                                inspector.sink.Get(), inspector.source->CharacterInformation());
  }
  if (FAILED(result)) {
    errors << ErrorMessage(step, result) << '\n';
    return kExitError;
  }
  bool findings = false;
  struct Part {
    DWORD selector;
    const char* file;
    bool present;
  };
  const Part parts[] = {
      {VERIFY_MAIN, "main", static_cast<bool>(streams.main)},
      {VERIFY_INCREMENTAL, "incremental", static_cast<bool>(streams.incremental)}};
  for (const Part& part : parts) {
    if (!part.present) continue;
    const VerifyRun run = VerifyFile(inspector, streams, part.selector, part.file, &lines, out);
    // Findings printed so far stay valid and are flushed ahead of the message, but the exit code
    // is that of the error.
    if (FAILED(run.result)) {
      out.flush();
      errors << ErrorMessage(std::string("verify the ") + part.file + " file of " + index,
                             run.result)
             << '\n';
      return kExitError;
    }
    findings = findings || run.findings;
  }
  out.flush();
  return findings ? kExitNothingFound : kExitDone;
}

ExitCode RunInfo(const std::string& index, std::ostream& out, std::ostream& errors) {
  RuntimeScope runtime;
  IndexStreams streams;
  if (!OpenForReading(index, &streams, errors)) return kExitError;
  HRESULT result = S_OK;
  Inspector inspector;
  std::string step;
  result = MakeInspector({}, &inspector, &step);
  IndexInfo info = kIndexInfoDefaults;
  if (SUCCEEDED(result)) {
    // This one step names the opening, the settings and the catalogue walk, each of which runs
    // only if the one before succeeded.
    step = "read the index " + index;
    result = inspector.indexer->Open(streams.main.Get(), streams.incremental.Get(),
                                     inspector.source.Get(), 0, 0, inspector.sink.Get(),
                                     inspector.source->CharacterInformation());
  }
  if (SUCCEEDED(result)) result = inspector.indexer->GetIndexInfo(&info);
  std::vector<CatalogueEntry> entries;
  if (SUCCEEDED(result)) result = WalkCatalogue(inspector.indexer.Get(), &entries);
  if (FAILED(result)) {
    errors << ErrorMessage(step, result) << '\n';
    return kExitError;
  }
  // The title is copied by its length, so it needs no terminator; a null or empty one is shown as
  // '-'.
  const std::string title = info.title == nullptr ? "" : std::string(info.title, info.titleLength);
  out << "title\t" << (title.empty() ? "-" : title) << '\n'
      << "level\t" << LevelName(info.unitLevel) << '\n'
      << "unit flags\t" << info.unitFlags << '\n'
      << "numbers\t" << NumbersSetting(info) << '\n'
      << "n-gram length\t" << info.ngramLength << '\n'
      << "documents\t" << entries.size() << '\n'
      << "deleted, main file\t" << info.deletedMain << '\n'
      << "deleted, incremental file\t" << info.deletedIncremental << '\n'
      << "main file\t" << streams.manifest.mainFile << '\n'
      << "incremental file\t"
      << (streams.manifest.incrementalFile.empty() ? "-" : streams.manifest.incrementalFile)
      << '\n';
  out.flush();
  return kExitDone;
}
