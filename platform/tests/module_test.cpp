// Loading modules: where they are found, their exports, DllMain, unloading,
// and files that are no modules.
#include "platform/module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "test_files.h"

namespace {

constexpr char kModule[] = "platform_test_module.dll";
// Has to match the ordinal under which the sample module exports SampleAdd.
constexpr unsigned kOrdinalSampleAdd = 5;

using AddFunction = int (*)(int, int);
using CountFunction = int (*)();
using Observer = void (*)(DWORD);
using SetObserverFunction = void (*)(Observer);

// Filled by RecordReason, which the sample module calls. It is shared by the whole program, so a
// test clears it before it starts to observe.
std::vector<DWORD> seenReasons;
void RecordReason(DWORD reason) {
  seenReasons.push_back(reason);
}

// Casts an export to the caller's function type without checking it. A missing export gives null,
// so calling the result at once relies on the name being there.
template <typename Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(module, name));
}

std::string ModuleFile() {
  return ModuleFolder() + kModule;
}

std::string WithBackslashes(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

TEST(ModuleLoading, FindsTheModuleByEveryFormOfItsName) {
  HMODULE module = LoadLibraryA(kModule);
  ASSERT_NE(module, nullptr);
  // The forms are a full path with backslashes, the bare name in another case, the name without
  // its extension, and the full path as it is.
  const std::string names[] = {WithBackslashes(ModuleFile()), "PLATFORM_Test_Module.DLL",
                               "platform_test_module", ModuleFile()};
  for (const std::string& name : names) {
    // Loading a loaded module returns the same handle and adds a reference, so each load here is
    // paired with a FreeLibrary. GetModuleHandleA below adds none and needs no such call.
    HMODULE again = LoadLibraryA(name.c_str());
    EXPECT_EQ(again, module) << name;
    EXPECT_TRUE(FreeLibrary(again));
  }
  HMODULE altered = LoadLibraryExA(ModuleFile().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  EXPECT_EQ(altered, module);
  EXPECT_TRUE(FreeLibrary(altered));
  EXPECT_EQ(ModulePath(module), ModuleFile());
  EXPECT_EQ(GetModuleHandleA("Platform_Test_Module.dll"), module);
  EXPECT_TRUE(FreeLibrary(module));
  // The last reference is gone, so the module is no longer known by name.
  EXPECT_EQ(GetModuleHandleA(kModule), nullptr);
}

TEST(ModuleLoading, NeverLooksInTheCurrentFolder) {
  TemporaryFolder folder;
  // The copy has a name found nowhere else, so it could be loaded only through the current folder.
  std::filesystem::copy_file(ModuleFile(), folder.Path("only_here.dll"));
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path(""));
  HMODULE module = LoadLibraryA("only_here.dll");
  const DWORD error = GetLastError();
  // The current folder is put back before the checks, since it belongs to the whole process and
  // the temporary folder is about to go.
  std::filesystem::current_path(previous);
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(ModuleLoading, FindsExportsByNameAndByOrdinalOnly) {
  HMODULE module = LoadLibraryA(kModule);
  ASSERT_NE(module, nullptr);
  auto byName = Export<AddFunction>(module, "SampleAdd");
  // MAKEINTRESOURCEA carries the ordinal in the pointer value itself, so GetProcAddress must not
  // read it as a string.
  auto byOrdinal = Export<AddFunction>(module, MAKEINTRESOURCEA(kOrdinalSampleAdd));
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byOrdinal, byName);
  EXPECT_EQ(byName(2, 3), 5);
  // Neither a function it keeps to itself, nor an unknown name or ordinal.
  for (const char* missing : {"SampleHidden", "NoSuchExport", MAKEINTRESOURCEA(99)}) {
    // Cleared first, so the code checked below can come only from this lookup.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, missing), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  }
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(ModuleLoading, CallsDllMainAndReallyUnloads) {
  HMODULE module = LoadLibraryA(kModule);
  ASSERT_NE(module, nullptr);
  // The module's own count shows that DllMain was called for attaching once.
  EXPECT_EQ(Export<CountFunction>(module, "SampleAttachCount")(), 1);
  auto count = Export<CountFunction>(module, "SampleCount");
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(count(), 2);
  seenReasons.clear();
  // The observer is a function of this program, so it can still be called while the module is
  // being unloaded.
  Export<SetObserverFunction>(module, "SampleSetObserver")(&RecordReason);
  EXPECT_TRUE(IsModuleLoaded(ModuleFile()));

  EXPECT_TRUE(FreeLibrary(module));
  // The list holds a single entry, so detaching was reported once and nothing else was.
  EXPECT_EQ(seenReasons, std::vector<DWORD>{DLL_PROCESS_DETACH});
  EXPECT_FALSE(IsModuleLoaded(ModuleFile()));
  // The handle no longer stands for a loaded module, so a further free must be refused.
  EXPECT_FALSE(FreeLibrary(module));

  // Loaded again, its state starts afresh.
  module = LoadLibraryA(kModule);
  ASSERT_NE(module, nullptr);
  // A module that had stayed in memory would go on from the two earlier calls and answer 3.
  EXPECT_EQ(Export<CountFunction>(module, "SampleCount")(), 1);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(ModuleLoading, FileNameNeverOverrunsTheBuffer) {
  HMODULE module = LoadLibraryA(kModule);
  ASSERT_NE(module, nullptr);
  const std::string path = ModuleFile();
  // Eight bytes more than the path, filled with # so that untouched bytes can be recognised.
  std::vector<char> buffer(path.size() + 8, '#');
  EXPECT_EQ(GetModuleFileNameA(module, buffer.data(), static_cast<DWORD>(buffer.size())),
            path.size());
  EXPECT_STREQ(buffer.data(), path.c_str());

  std::fill(buffer.begin(), buffer.end(), '#');
  const DWORD fits = static_cast<DWORD>(path.size());  // no room for the terminator
  SetLastError(0);
  // The size passed equals the path length, one byte too few. The call returns 0, ends the text
  // inside the given size and leaves the next byte as #, which shows that it stayed within bounds.
  EXPECT_EQ(GetModuleFileNameA(module, buffer.data(), fits), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(buffer[fits - 1], '\0');
  EXPECT_EQ(buffer[fits], '#');
  EXPECT_TRUE(FreeLibrary(module));
}

// A copy of the module with `bytes` written over it at `offset`.
std::string Patched(std::string file, std::size_t offset, const std::string& bytes) {
  // Replaces as many bytes as it is given, so the file keeps its length and only the chosen field
  // changes.
  return file.replace(offset, bytes.size(), bytes);
}

TEST(ModuleLoading, FilesThatAreNoModulesFailWithoutHarm) {
  TemporaryFolder folder;
  const std::string module = ReadWholeFile(ModuleFile());
  struct Case {
    const char* name;
    std::string bytes;
    DWORD error;
  };
  // The last two cases patch single fields of an otherwise whole module. In a 64-bit ELF header
  // the program header offset takes eight bytes at 32, here set far beyond the file's end, and the
  // machine type two bytes at 18.
  const Case cases[] = {
      {"empty.dll", "", ERROR_BAD_EXE_FORMAT},
      {"text.dll", "this is no module\n", ERROR_BAD_EXE_FORMAT},
      {"header.dll", module.substr(0, 64), ERROR_BAD_EXE_FORMAT},
      {"program-headers-outside.dll", Patched(module, 32, std::string(8, '\x7F')),
       ERROR_BAD_EXE_FORMAT},
      {"other-machine.dll", Patched(module, 18, std::string(2, '\0')), ERROR_BAD_EXE_FORMAT},
  };
  for (const Case& c : cases) {
    WriteWholeFile(folder.Path(c.name), c.bytes);
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(folder.Path(c.name).c_str()), nullptr) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  // A file that is absent gives another code than one that is there but is no module.
  EXPECT_EQ(LoadLibraryA(folder.Path("absent.dll").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(ResolveModuleFile("absent.dll"), "");
}

TEST(ModuleLoading, LastErrorBelongsToEachThread) {
  SetLastError(42);
  // Starts as 1, so the 0 checked below must come from the new thread, whose last error begins at
  // zero while this thread keeps its 42.
  DWORD seenThere = 1;
  std::thread other([&] { seenThere = GetLastError(); });
  other.join();
  EXPECT_EQ(seenThere, 0u);
  EXPECT_EQ(GetLastError(), 42u);
}

}  // namespace
