// Creating objects by class: the registry names each class's module, which is
// loaded once and asked for the class factory.
//
// Every document creates several objects, so each class's module path is
// kept after its first lookup, until the registry file changes (its inode,
// size or modification time), and each module stays loaded in a table until
// CoFreeUnusedLibraries finds it idle.
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <new>
#include <vector>

#include "class_registry.h"
#include "file_names.h"
#include "platform/module.h"
#include "platform/registry.h"

namespace {

using GetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID iid, void** out);
using CanUnloadNowFunction = HRESULT (*)();

struct RegistryStamp {
  ino_t inode = 0;
  off_t size = -1;
  std::int64_t modifiedSeconds = 0;
  long modifiedNanoseconds = 0;

  bool operator==(const RegistryStamp&) const = default;
};

RegistryStamp CurrentStamp() {
  RegistryStamp stamp;
  struct stat info {};
  if (::stat(RegistryFilePath().c_str(), &info) != 0) return stamp;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modifiedSeconds = info.st_mtim.tv_sec;
  stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
  return stamp;
}

class ClassTable {
 public:
  // The module path registered for the class, from the cache when the
  // registry file has not changed since.
  HRESULT ServerPath(REFCLSID clsid, std::string* path) {
    const std::string key = GuidToString(clsid);
    std::lock_guard lock(mutex_);
    const RegistryStamp stamp = CurrentStamp();
    if (!(stamp == stamp_)) {
      paths_.clear();
      stamp_ = stamp;
    }
    if (auto found = paths_.find(key); found != paths_.end()) {
      *path = found->second;
      return S_OK;
    }
    const HRESULT result = RegisteredServerPath(clsid, path);
    if (SUCCEEDED(result)) paths_[key] = *path;
    return result;
  }

  // The module, loaded once for all its classes. The lock is not held while
  // loading, since a module's DllMain may create objects itself.
  HRESULT Module(const std::string& registered, HMODULE* module) {
    const std::string file = LocateServer(registered);
    if (file.empty()) return CO_E_DLLNOTFOUND;
    const std::string canonical = CanonicalPath(file);
    {
      std::lock_guard lock(mutex_);
      if (auto found = modules_.find(canonical); found != modules_.end()) {
        *module = found->second;
        return S_OK;
      }
    }
    HMODULE loaded = LoadLibraryA(file.c_str());
    if (loaded == nullptr)
      return GetLastError() == ERROR_MOD_NOT_FOUND ? CO_E_DLLNOTFOUND : CO_E_ERRORINDLL;
    std::lock_guard lock(mutex_);
    auto [entry, added] = modules_.emplace(canonical, loaded);
    if (!added) FreeLibrary(loaded);  // another thread loaded it meanwhile
    *module = entry->second;
    return S_OK;
  }

  // Drops the modules that say they can be unloaded, and frees them.
  void FreeUnused() {
    std::vector<HMODULE> idle;
    {
      std::lock_guard lock(mutex_);
      for (auto entry = modules_.begin(); entry != modules_.end();) {
        auto canUnload = reinterpret_cast<CanUnloadNowFunction>(
            GetProcAddress(entry->second, "DllCanUnloadNow"));
        if (canUnload != nullptr && canUnload() == S_OK) {
          idle.push_back(entry->second);
          entry = modules_.erase(entry);
        } else {
          ++entry;
        }
      }
    }
    for (HMODULE module : idle) FreeLibrary(module);
  }

 private:
  // The registered file, or one of the same name beside the platform library
  // when the build folder has moved since it was registered.
  static std::string LocateServer(const std::string& registered) {
    const std::string path = WithForwardSlashes(registered);
    std::string found = ExistingPathIgnoringCase(path);
    if (found.empty()) found = ResolveModuleFile(path.substr(path.rfind('/') + 1));
    return found;
  }

  std::mutex mutex_;
  RegistryStamp stamp_;
  std::map<std::string, std::string> paths_;
  std::map<std::string, HMODULE> modules_;
};

ClassTable& Classes() {
  // Never destroyed: modules may still create objects while the process ends.
  static auto* table = new ClassTable();
  return *table;
}

thread_local unsigned initializeCount = 0;

}  // namespace

HRESULT CoInitialize(void* reserved) {
  return initializeCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (initializeCount > 0) --initializeCount;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** out) {
  try {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)) == 0) return REGDB_E_CLASSNOTREG;
    std::string path;
    HRESULT result = Classes().ServerPath(clsid, &path);
    if (FAILED(result)) return result;
    HMODULE module = nullptr;
    result = Classes().Module(path, &module);
    if (FAILED(result)) return result;
    auto getClassObject =
        reinterpret_cast<GetClassObjectFunction>(GetProcAddress(module, "DllGetClassObject"));
    if (getClassObject == nullptr) return CO_E_ERRORINDLL;
    return getClassObject(clsid, iid, out);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT result = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory,
                                    reinterpret_cast<void**>(&factory));
  if (FAILED(result)) return result;
  result = factory->CreateInstance(outer, iid, out);
  factory->Release();
  return result;
}

void CoFreeUnusedLibraries() {
  try {
    Classes().FreeUnused();
  } catch (const std::bad_alloc&) {
    // Nothing freed this time; the modules stay loaded.
  }
}
