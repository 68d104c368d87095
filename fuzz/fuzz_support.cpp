#include "fuzz_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/module.h"

namespace fs = std::filesystem;

namespace {

// Every component the search-side commands load, the morphology among them (the indexer loads
// it for roots and phonetic keys, and frees it again).
constexpr const char* kComponents[] = {"typesniff.dll", "itembag.dll", "textpump.dll",
                                       "lingpump.dll",  "qparse.dll",  "idxbuild.dll",
                                       "hitfetch.dll",  "lexmod.dll"};

void RemoveScratchFolder() {
  std::error_code ignored;
  fs::remove_all(ScratchFolder(), ignored);
}

std::string MakeScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "tessary-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) abort();
  return pattern;
}

}  // namespace

// The compound-file library loses a directory entry it parsed (with its name) when it then
// refuses a damaged file. The loss is the library's, a few bytes a damaged file, and nothing of
// ours holds them to free; every other leak still fails a run.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:gsf_infile_msole_new\n";
}

// The compound-file library is built without frame pointers, so only the slow unwinder finds
// its functions in the stack of an allocation, and with them the suppression above.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

const std::string& ScratchFolder() {
  // Never destroyed, so that it is still there when the folder is removed at exit.
  static const std::string* const folder = [] {
    auto* made = new std::string(MakeScratchFolder());
    atexit(RemoveScratchFolder);
    return made;
  }();
  return *folder;
}

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFolder() + "/" + name;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

void HoldComponents() {
  static const bool held = [] {
    for (const char* component : kComponents) {
      // Never freed: a component that is not built is simply not held.
      if (!ResolveModuleFile(component).empty()) LoadLibraryA(component);
    }
    return true;
  }();
  (void)held;
}
