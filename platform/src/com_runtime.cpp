// Creating objects by class: the registry names each class's module, which is
// loaded once and asked for the class factory.
//
// Every document creates several objects, so each class's module path and
// its module's entry point are kept after the first lookup, until the registry
// file changes (its inode, size or modification time), and each module stays
// loaded in a table until CoFreeUnusedLibraries finds it idle.
#include <sys/stat.h>

#include <cstring>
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

struct ClassOrder {
  bool operator()(const CLSID& a, const CLSID& b) const {
    return std::memcmp(&a, &b, sizeof(CLSID)) < 0;
  }
};

class ClassTable {
 public:
  // The class's DllGetClassObject, found once and then kept while the registry
  // file stays the same and the module stays loaded.
  HRESULT EntryPoint(REFCLSID clsid, GetClassObjectFunction* entry) {
    {
      std::lock_guard lock(mutex_);
      ForgetIfRegistryChanged();
      if (auto found = entries_.find(clsid); found != entries_.end()) {
        *entry = found->second.getClassObject;
        return S_OK;
      }
    }
    std::string path;
    HRESULT result = ServerPath(clsid, &path);
    if (FAILED(result)) return result;
    HMODULE module = nullptr;
    result = Module(path, &module);
    if (FAILED(result)) return result;
    *entry = reinterpret_cast<GetClassObjectFunction>(GetProcAddress(module, "DllGetClassObject"));
    if (*entry == nullptr) return CO_E_ERRORINDLL;
    std::lock_guard lock(mutex_);
    // Kept only while the module is still in the table: it may have been freed meanwhile.
    for (const auto& [name, loaded] : modules_) {
      if (loaded == module) entries_[clsid] = {module, *entry};
    }
    return S_OK;
  }

  // The module path registered for the class, from the cache when the
  // registry file has not changed since.
  HRESULT ServerPath(REFCLSID clsid, std::string* path) {
    std::lock_guard lock(mutex_);
    ForgetIfRegistryChanged();
    if (auto found = paths_.find(clsid); found != paths_.end()) {
      *path = found->second;
      return S_OK;
    }
    const HRESULT result = RegisteredServerPath(clsid, path);
    if (SUCCEEDED(result)) paths_[clsid] = *path;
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
          ForgetEntriesOf(entry->second);
          entry = modules_.erase(entry);
        } else {
          ++entry;
        }
      }
    }
    for (HMODULE module : idle) FreeLibrary(module);
  }

 private:
  struct Entry {
    HMODULE module;
    GetClassObjectFunction getClassObject;
  };

  // Called with the lock held.
  void ForgetIfRegistryChanged() {
    const RegistryStamp stamp = CurrentStamp();
    if (stamp == stamp_) return;
    paths_.clear();
    entries_.clear();
    stamp_ = stamp;
  }

  // Called with the lock held.
  void ForgetEntriesOf(HMODULE module) {
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.module == module; });
  }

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
  std::map<CLSID, std::string, ClassOrder> paths_;
  std::map<std::string, HMODULE> modules_;
  std::map<CLSID, Entry, ClassOrder> entries_;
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
    GetClassObjectFunction getClassObject = nullptr;
    const HRESULT result = Classes().EntryPoint(clsid, &getClassObject);
    if (FAILED(result)) return result;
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
