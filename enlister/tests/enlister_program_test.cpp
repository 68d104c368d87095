// enlister in hidden mode as a build or a script runs it: over the probe
// components, and over the search servers into an empty registry.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "api/class_ids.h"
#include "platform/com.h"
#include "platform/registry.h"
#include "platform/unknown.h"
#include "testing/temporary_registry.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;  // standard output and standard error
};

Outcome RunEnlister(const std::string& arguments) {
  const std::string command = std::string("'") + ENLISTER_PROGRAM + "' " + arguments + " 2>&1";
  Outcome outcome;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[512];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    outcome.output.append(buffer, read);
  const int status = ::pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// A log file of the probes' entry calls, for as long as the object lives.
class ProbeLog {
 public:
  ProbeLog() : path_(::testing::TempDir() + "enlister_probe_log_" + std::to_string(::getpid())) {
    std::remove(path_.c_str());
    ::setenv("ENLISTER_PROBE_LOG", path_.c_str(), 1);
  }
  ~ProbeLog() {
    ::unsetenv("ENLISTER_PROBE_LOG");
    std::remove(path_.c_str());
  }
  std::string Take() {
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path_.c_str());
    return text.str();
  }

 private:
  std::string path_;
};

TEST(EnlisterProgramTest, HiddenModeRunsTheProbesInOrderAndExitsWithOneOnFailure) {
  TemporaryRegistry registry;
  ProbeLog log;
  const std::string probes = ENLISTER_PROBES;

  const Outcome registered = RunEnlister("HIDE '" + probes + "'");
  EXPECT_EQ(registered.exitCode, 1);
  EXPECT_EQ(registered.output,
            "DllRegisterServer failed in library probe_failing.dll\n"
            "DllRegisterServer not found in library probe_no_entries.dll\n"
            "Failed to load probe_unloadable.dll  (may depend on other libraries)\n");
  // The pre-self-registering beta goes before alpha; unmarked modules are not touched.
  EXPECT_EQ(log.Take(), "register probe_beta\nregister probe_alpha\nregister probe_failing\n");

  const Outcome unregistered = RunEnlister("/hide -unregister '" + probes + "'");
  EXPECT_EQ(unregistered.exitCode, 1);
  EXPECT_EQ(log.Take(),
            "unregister probe_alpha\nunregister probe_failing\nunregister probe_beta\n");
}

TEST(EnlisterProgramTest, HiddenModeTakesOneComponentFileOrNothing) {
  TemporaryRegistry registry;
  ProbeLog log;
  const std::string probes = ENLISTER_PROBES;
  const Outcome one = RunEnlister("HIDE '" + probes + "/probe_alpha.dll'");
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_EQ(one.output, "");
  EXPECT_EQ(log.Take(), "register probe_alpha\n");

  const Outcome missing = RunEnlister("HIDE UNREGISTER '" + probes + "/no_such_folder'");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.output,
            "Failed to find self-registering components in the specified directory\n");
  EXPECT_EQ(log.Take(), "");
}

// A folder holding the search servers (and the topic engine once it is
// built), linked from the build's modules, whose folder also holds test modules.
class ServerFolder {
 public:
  ServerFolder() : path_(::testing::TempDir() + "enlister_servers_" + std::to_string(::getpid())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directory(path_);
    for (const char* server : {"typesniff", "itembag", "textpump", "lingpump", "qparse", "idxbuild",
                               "hitfetch", "topiceng"}) {
      const std::string file = std::string(server) + ".dll";
      const std::filesystem::path built = std::filesystem::path(TESSARY_MODULES) / file;
      if (std::filesystem::exists(built))
        std::filesystem::create_symlink(built, std::filesystem::path(path_) / file);
    }
  }
  ~ServerFolder() { std::filesystem::remove_all(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

TEST(EnlisterProgramTest, RegistersEveryServerAndUnregistersToAnEmptyRegistry) {
  TemporaryRegistry registry;
  ASSERT_EQ(RegistrySnapshot(), "");
  const ServerFolder folder;
  const std::string& modules = folder.Path();

  const Outcome registered = RunEnlister("HIDE '" + modules + "'");
  EXPECT_EQ(registered.exitCode, 0) << registered.output;
  const CLSID kClasses[] = {
      CLSID_Detector,     CLSID_Indexer,  CLSID_WordStream, CLSID_Retriever,
      CLSID_WordListEnum, CLSID_DataItem, CLSID_Query,      CLSID_LinguisticWordStream};
  for (const CLSID& clsid : kClasses) {
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              S_OK);
    if (object != nullptr) object->Release();
  }
  CoFreeUnusedLibraries();

  const Outcome unregistered = RunEnlister("HIDE UNREGISTER '" + modules + "'");
  EXPECT_EQ(unregistered.exitCode, 0) << unregistered.output;
  EXPECT_EQ(RegistrySnapshot(), "");
}

TEST(EnlisterProgramTest, WithoutADisplayTheWindowModeNamesTheHiddenMode) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display == nullptr ? "" : display;
  ::unsetenv("DISPLAY");
  const Outcome outcome = RunEnlister("'" + std::string(ENLISTER_PROBES) + "'");
  if (display != nullptr) ::setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find("enlister HIDE"), std::string::npos) << outcome.output;
}

}  // namespace
