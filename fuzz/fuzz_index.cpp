// Index files of any bytes: the input is made the main file of an index folder, which is then
// searched, described, verified and compacted by the commands that do so for a user, and the
// compacted index searched again. A damaged file gives an error or some result, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

// The main file's name, one the host could have given it, so that a writer may replace it.
const std::string kMainFileName = std::string(kTemporaryFilePrefix) + "fuzz-main";

std::string IndexFolderFor(const std::uint8_t* data, std::size_t size) {
  const std::string folder = ScratchFolder() + "/index";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  std::ofstream(folder + "/" + kManifestFileName, std::ios::binary)
      << FormatManifest({kMainFileName, {}});
  std::ofstream(folder + "/" + kMainFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
