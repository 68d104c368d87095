// The query parser with evaluation: any text, as UTF-8, searched as `tessary search` searches it
// in an index of samples/ at each posting level, and scanned as `tessary scan` scans a few of the
// documents. A query that does not parse is shown with its caret; one that does is evaluated to
// the end of its hits.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "index_command.h"
#include "search_command.h"

namespace fs = std::filesystem;

namespace {

// Short documents in several languages, numbers among the words; scanning reads them at each input.
const char* const kScannedDocuments[] = {"ecole-du-village.txt", "zurich-trip.txt",
                                         "mountain-railway.txt"};

struct Indexes {
  std::string positions;
  std::string documents;
  std::vector<std::string> scanned;
};

std::string IndexOfSamples(const std::string& name, IndexLevel level) {
  CommandOutput output;
  IndexRequest request;
  request.index = ScratchFolder() + "/" + name;
  request.paths = {TESSARY_SAMPLES_DIR};
  request.level = level;
  if (RunIndex(request, output.out, output.errors) != kExitDone) abort();
  return request.index;
}

const Indexes& Built() {
  static const Indexes* const indexes = [] {
    HoldComponents();
    auto* made = new Indexes;
    made->positions = IndexOfSamples("positions", IndexLevel::kPosition);
    made->documents = IndexOfSamples("documents", IndexLevel::kDocument);
    for (const char* name : kScannedDocuments) {
      made->scanned.push_back((fs::path(TESSARY_SAMPLES_DIR) / name).string());
    }
    return made;
  }();
  return *indexes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Built();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Indexes& indexes = Built();
  const std::string query(reinterpret_cast<const char*>(data), size);
  static CommandOutput output;
  for (const std::string* index : {&indexes.positions, &indexes.documents}) {
    output.Clear();
    RunSearch({*index, query, 0, false}, output.out, output.errors);
  }
  output.Clear();
  RunScan({query, indexes.scanned, std::nullopt}, output.out, output.errors);
  return 0;
}
