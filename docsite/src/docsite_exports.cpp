// docsite.dll: the document root's six exports. The state lives from attach to detach and is
// read by every export; deleteTempFiles also drives the one enumerator.
//
// No export takes a length: every caller passes a buffer of kMaxPath (260) bytes, so a result
// that would not fit with its terminator is copied as an empty text instead of being cut short.
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "doc_root.h"
#include "file_enumerator.h"
#include "path_text.h"
#include "platform/files.h"
#include "platform/module.h"

namespace {

constexpr const char* kConfigFileName = "docsite.ini";

struct DocSite {
  DocRoot root;
  FileEnumerator enumerator;
};
// A plain pointer, made at attach and deleted at detach: the loader detaches the module after
// its statics are destroyed, so no static may own the state.
DocSite* site = nullptr;

// The configuration file lies beside this module (the program that loads it is the Java VM).
std::string ConfigFileOf(HMODULE module) {
  std::string folder = ModulePath(module);
  folder = folder.empty() ? ModuleFolder() : folder.substr(0, folder.rfind('/') + 1);
  return folder + kConfigFileName;
}

void CopyResult(const std::string& text, char* dest) {
  if (dest == nullptr) return;
  if (text.size() >= kMaxPath) {
    dest[0] = '\0';
    return;
  }
  std::memcpy(dest, text.c_str(), text.size() + 1);
}

void DeletePrintFiles(int number) {
  FileEnumerator& pages = site->enumerator;
  const std::vector<std::string> masks{PrintFileMask(number)};
  pages.SetRoot(ReplaceAll(site->root.path, "/", "\\"));
  pages.SetPatterns(&masks);
  pages.SetReturnDirs(false);
  pages.SetReturnFiles(true);
  pages.fullPath = true;
  for (std::string page = pages.First(); !page.empty(); page = pages.Next()) {
    DeleteFileA(page.c_str());
  }
}

// A mapped name that would not fit a caller's buffer is not acted on either.
std::string Fitting(const std::string& text) {
  return text.size() < kMaxPath ? text : std::string();
}

}  // namespace

extern "C" BOOL DllMain(HMODULE module, DWORD reason, void*) {
  try {
    if (reason == DLL_PROCESS_ATTACH) {
      auto loaded = std::make_unique<DocSite>();
      loaded->root = LoadDocRoot(ConfigFileOf(module));
      delete std::exchange(site, loaded.release());
    } else if (reason == DLL_PROCESS_DETACH) {
      delete std::exchange(site, nullptr);
    }
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

TESSARY_EXPORT void deleteTempFiles(const char* url, int number) {
  try {
    if (url == nullptr) {
      DeletePrintFiles(number);
      return;
    }
    const std::string path = Fitting(MapURLToPath(site->root, url));
    if (!path.empty()) DeleteFileA(path.c_str());
  } catch (...) {
    // Nothing is reported; a page that could not be deleted stays.
  }
}

TESSARY_EXPORT void getFileName(int number, char* dest) {
  try {
    CopyResult(MakePrintFileName(site->root, number), dest);
  } catch (...) {
    CopyResult({}, dest);
  }
}

TESSARY_EXPORT void getFileNameFromURL(const char* url, char* dest) {
  try {
    CopyResult(url != nullptr ? MapURLToPath(site->root, url) : std::string(), dest);
  } catch (...) {
    CopyResult({}, dest);
  }
}

TESSARY_EXPORT void getURLFromFileName(const char* path, char* dest) {
  try {
    CopyResult(path != nullptr ? MapPathToURL(site->root, path) : std::string(), dest);
  } catch (...) {
    CopyResult({}, dest);
  }
}

TESSARY_EXPORT void getDocRootURL(char* dest) {
  CopyResult(site->root.url, dest);
}

TESSARY_EXPORT void getDocRootPath(char* dest) {
  CopyResult(site->root.path, dest);
}
