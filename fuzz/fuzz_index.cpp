// Index files of any bytes: the input is made a file of an index folder, which is then searched,
// described, verified and compacted by the commands that do so for a user, and the compacted
// index searched again. A damaged file gives an error or some result, never a crash. An input is
//
//   file | bytes
//
// where an even file byte makes the bytes the main file of an index that has no incremental
// file, and an odd one makes them the incremental file beside the main file of an index of
// samples/ (built once, with two of the documents added after the rest).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "index_command.h"
#include "index_folder.h"
#include "index_manifest.h"
#include "inspect_command.h"
#include "search_command.h"
#include "temporary_item.h"

namespace fs = std::filesystem;

namespace {

// A term, a prefix with a negation, a phrase and a distance: each reads another part of the file.
const char* const kQueries[] = {"harbour", "bre* | NOT tea", "\"the harbour\"",
                                "(/3 bread .. oven)"};

constexpr std::size_t kFileByte = 0;
constexpr std::size_t kBytesStart = 1;

// The names of the index files, ones the host could have given them, so that a writer may
// replace them.
const std::string kMainFileName = std::string(kTemporaryFilePrefix) + "fuzz-main";
const std::string kIncrementalFileName = std::string(kTemporaryFilePrefix) + "fuzz-incremental";

// The documents added to the index of samples/ after the rest, so that they go to its
// incremental file.
const char* const kAddedLater[] = {"tea-and-coffee.txt", "zurich-trip.txt"};

std::string ContentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void IndexInto(const std::string& index, std::vector<std::string> paths) {
  CommandOutput output;
  IndexRequest request;
  request.index = index;
  request.paths = std::move(paths);
  if (RunIndex(request, output.out, output.errors) != kExitDone) abort();
}

// The main file of an index of samples/ that has an incremental file.
const std::string& SamplesMainFile() {
  static const std::string* const bytes = [] {
    const std::string index = ScratchFolder() + "/samples";
    std::vector<std::string> first;
    for (const fs::directory_entry& entry : fs::directory_iterator(TESSARY_SAMPLES_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name != kAddedLater[0] && name != kAddedLater[1]) first.push_back(entry.path().string());
    }
    IndexInto(index, first);
    IndexInto(index, {TESSARY_SAMPLES_DIR});
    const std::optional<IndexManifest> manifest =
        ParseManifest(ContentsOf(index + "/" + kManifestFileName));
    if (!manifest || manifest->incrementalFile.empty()) abort();
    return new std::string(ContentsOf(index + "/" + manifest->mainFile));
  }();
  return *bytes;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string IndexFolderFor(const std::uint8_t* data, std::size_t size) {
  std::string folder = ScratchFolder() + "/index";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  const bool incremental = data[kFileByte] % 2 == 1;
  std::ofstream(folder + "/" + kManifestFileName, std::ios::binary)
      << FormatManifest({kMainFileName, incremental ? kIncrementalFileName : std::string()});
  const std::uint8_t* bytes = data + kBytesStart;
  const std::size_t length = size - kBytesStart;
  if (!incremental) {
    WriteFile(folder + "/" + kMainFileName, bytes, length);
    return folder;
  }
  const std::string& main = SamplesMainFile();
  WriteFile(folder + "/" + kMainFileName, reinterpret_cast<const std::uint8_t*>(main.data()),
            main.size());
  WriteFile(folder + "/" + kIncrementalFileName, bytes, length);
  return folder;
}

void SearchAll(const std::string& index, CommandOutput& output) {
  for (const char* query : kQueries) {
    output.Clear();
    RunSearch({index, query, 0, false}, output.out, output.errors);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HoldComponents();
  SamplesMainFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kBytesStart) return 0;
  static CommandOutput output;
  const std::string index = IndexFolderFor(data, size);
  SearchAll(index, output);
  output.Clear();
  RunInfo(index, output.out, output.errors);
  output.Clear();
  RunVerify(index, output.out, output.errors);
  output.Clear();
  // The compacted file is the writer's own, read back once.
  if (RunCompact(index, output.out, output.errors) == kExitDone) {
    output.Clear();
    RunSearch({index, kQueries[1], 0, false}, output.out, output.errors);
  }
  return 0;
}
