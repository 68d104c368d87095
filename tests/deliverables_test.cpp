// Every deliverable as the default build leaves it in build/bin: each library loads there on its
// own, beside only what it ships with, and serves the entry points its callers bind, and the
// registrar is a program there. The deliverables' own tests drive each of them further; this one
// sees that none is missing from the build or fails to load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/module.h"

namespace {

struct Deliverable {
  const char* name;
  std::vector<const char*> entries;
};

const std::vector<const char*> kServerEntries = {"DllGetClassObject", "DllCanUnloadNow",
                                                 "DllRegisterServer", "DllUnregisterServer"};
const std::vector<const char*> kMorphologyEntries = {"LXM_RQHandler", "CreateZXMor"};
const std::vector<const char*> kRniEntries = {"RNIGetCompatibleVersion"};

// The libraries, each with the entries that its callers look up by name. A JRI bridge is
// represented by one native of its family.
const std::vector<Deliverable> kLibraries = {
    {"typesniff.dll", kServerEntries},
    {"textpump.dll", kServerEntries},
    {"itembag.dll", kServerEntries},
    {"lingpump.dll", kServerEntries},
    {"idxbuild.dll", kServerEntries},
    {"hitfetch.dll", kServerEntries},
    {"qparse.dll", kServerEntries},
    {"lexmod.dll", kMorphologyEntries},
    {"altspell.dll", kMorphologyEntries},
    {"topiceng.dll", {"DllGetClassObject", "DllCanUnloadNow", "GetGQVersion"}},
    {"docsite.dll",
     {"getDocRootPath", "getDocRootURL", "getFileName", "getFileNameFromURL", "getURLFromFileName",
      "deleteTempFiles"}},
    {"searchjri.dll", {"native_Pellucor_JavaWrappers_ZX_ZX_nativeQuery"}},
    {"searchrni.dll", kRniEntries},
    {"configjri.dll", {"native_Pellucor_JavaWrappers_Config_Config_nativeGetConfig"}},
    {"configrni.dll", kRniEntries},
    {"topicjri.dll", {"Java_Pellucor_JavaWrappers_Gloamwit_WrapperImp_doTopicMerging_stub"}},
    {"topicrni.dll", kRniEntries},
    {"morphjri.dll", {"Java_Pellucor_JavaWrappers_Morphology_Morphology_nativeGetRoots_stub"}},
    {"morphrni.dll", kRniEntries},
    {"printjri.dll", {"Java_OstrelDoc_PrintWrapper_DocPrint_nativeCreateFile_stub"}},
    {"printrni.dll", kRniEntries},
    {"highlightjri.dll", {"native_Pellucor_JavaWrappers_Highlighter_Highlighter_HighlightUrl"}},
    {"highlightrni.dll", kRniEntries},
};

TEST(Deliverables, EveryLibraryLoadsFromTheBuildFolderWithItsEntries) {
  for (const Deliverable& library : kLibraries) {
    SCOPED_TRACE(library.name);
    const std::string path = ModuleFolder() + library.name;
    ASSERT_EQ(::access(path.c_str(), R_OK), 0) << path << " is not built";
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr) << path << " does not load";
    for (const char* entry : library.entries) {
      EXPECT_NE(GetProcAddress(module, entry), nullptr) << entry;
    }
    EXPECT_TRUE(FreeLibrary(module));
  }
}

TEST(Deliverables, TheRegistrarIsAProgramInTheBuildFolder) {
  const std::string path = ModuleFolder() + "enlister";
  EXPECT_EQ(::access(path.c_str(), X_OK), 0) << path;
}

}  // namespace
