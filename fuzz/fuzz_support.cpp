#include "fuzz_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/module.h"

namespace fs = std::filesystem;

namespace {

// Every component the commands load, the morphology among them (the indexer loads it for roots
// and phonetic keys, and frees it again), and the topic engine.
constexpr const char* kComponents[] = {"typesniff.dll", "itembag.dll", "textpump.dll",
                                       "lingpump.dll",  "qparse.dll",  "idxbuild.dll",
                                       "hitfetch.dll",  "lexmod.dll",  "topiceng.dll"};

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
  std::string path = ScratchFolder() + "/" + name;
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
