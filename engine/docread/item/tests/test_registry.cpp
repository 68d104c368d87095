#include "test_registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/module.h"

namespace {

// Set before the first registry call, removed at the end.
class TemporaryRegistry {
 public:
  TemporaryRegistry() {
    char pattern[] = "/tmp/tessary-item-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder_ = pattern;
    setenv("TESSARY_REGISTRY", (folder_ / "registry").c_str(), 1);
  }
  ~TemporaryRegistry() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
};
const TemporaryRegistry temporaryRegistry;

using EntryFunction = HRESULT (*)();

void RunEntry(const char* module, const char* entry) {
  HMODULE handle = LoadLibraryA(module);
  ASSERT_NE(handle, nullptr) << module;
  auto function = reinterpret_cast<EntryFunction>(GetProcAddress(handle, entry));
  ASSERT_NE(function, nullptr) << module << " " << entry;
  EXPECT_EQ(function(), S_OK) << module << " " << entry;
  FreeLibrary(handle);
}

}  // namespace

void RegisterModule(const char* module) {
  RunEntry(module, "DllRegisterServer");
}

void UnregisterModule(const char* module) {
  RunEntry(module, "DllUnregisterServer");
}
