// Loading and unloading modules, and the records their glue announces.
//
// A module's constructor (the build's glue) calls PlatformAttachModule while
// dlopen maps it; its destructor calls PlatformDetachModule while dlclose
// unmaps it. LoadLibraryA and FreeLibrary only count on top of that, so a
// record lives exactly as long as its module is mapped.
#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

#include "module_record.h"

namespace {

std::map<std::string, std::unique_ptr<ModuleRecord>>& Records() {
  static auto* records = new std::map<std::string, std::unique_ptr<ModuleRecord>>();
  return *records;
}

// The running program, for the calls that take a null module.
ModuleRecord& ProgramRecord() {
  static ModuleRecord* program = [] {
    auto* record = new ModuleRecord();
    record->path = CanonicalPath("/proc/self/exe");
    record->handle = ::dlopen(nullptr, RTLD_NOW);
    return record;
  }();
  return *program;
}

std::vector<ResourceRecord> ResourcesOf(const ModuleDescriptor& descriptor) {
  std::vector<ResourceRecord> resources;
  auto entries = resource_section::ParseSection(descriptor.resources, descriptor.resourceSize);
  if (!entries) return resources;
  for (auto& entry : *entries) {
    const unsigned char* data = descriptor.resources + entry.offset;
    resources.push_back({std::move(entry), data});
  }
  return resources;
}

ModuleRecord* FindByPath(const std::string& path) {
  auto found = Records().find(path);
  return found == Records().end() ? nullptr : found->second.get();
}

ModuleRecord* AddRecord(const std::string& path) {
  auto record = std::make_unique<ModuleRecord>();
  record->path = path;
  ModuleRecord* raw = record.get();
  Records()[path] = std::move(record);
  return raw;
}

// The file name part, with ".dll" added when it has no extension, as callers
// may name a module without one.
std::string WithModuleExtension(const std::string& name) {
  const std::string path = WithForwardSlashes(name);
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return hasExtension ? path : path + ".dll";
}

std::string FileNameOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// Counts one more load of a mapped module, announced by its glue or not.
HMODULE CountLoad(const std::string& path, void* handle) {
  std::lock_guard lock(module_records::Lock());
  ModuleRecord* record = FindByPath(path);
  if (record == nullptr) record = AddRecord(path);
  record->handle = handle;
  ++record->loadCount;
  return record;
}

bool AttachWasRefused(const std::string& path) {
  std::lock_guard lock(module_records::Lock());
  const ModuleRecord* record = FindByPath(path);
  return record != nullptr && record->attachRefused && record->loadCount == 0;
}

// A handle for dlsym: the one LoadLibraryA holds, or one taken for the moment
// for a module the dynamic linker mapped on its own.
FARPROC LookUpByName(const ModuleRecord& record, const char* name) {
  void* handle = record.handle;
  void* borrowed = nullptr;
  if (handle == nullptr) handle = borrowed = ::dlopen(record.path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  void* symbol = ::dlsym(handle, name);
  if (borrowed != nullptr) ::dlclose(borrowed);
  return reinterpret_cast<FARPROC>(symbol);
}

FARPROC LookUpByOrdinal(const ModuleRecord& record, unsigned ordinal) {
  if (record.descriptor == nullptr || record.descriptor->ordinals == nullptr) return nullptr;
  const ModuleOrdinal* begin = record.descriptor->ordinals;
  const ModuleOrdinal* end = begin + record.descriptor->ordinalCount;
  const ModuleOrdinal* found = std::find_if(
      begin, end, [&](const ModuleOrdinal& entry) { return entry.ordinal == ordinal; });
  return found == end ? nullptr : found->function;
}

}  // namespace

namespace module_records {

std::recursive_mutex& Lock() {
  static auto* lock = new std::recursive_mutex();
  return *lock;
}

ModuleRecord* Live(HMODULE module) {
  if (module == nullptr) return nullptr;
  if (module == &ProgramRecord()) return module;
  for (auto& [path, record] : Records()) {
    if (record.get() == module) return module;
  }
  return nullptr;
}

}  // namespace module_records

extern "C" HMODULE PlatformAttachModule(const ModuleDescriptor* descriptor) {
  try {
    Dl_info info{};
    if (descriptor == nullptr || ::dladdr(descriptor->anchor, &info) == 0) return nullptr;
    const std::string path = CanonicalPath(info.dli_fname);
    ModuleRecord* record = nullptr;
    {
      std::lock_guard lock(module_records::Lock());
      record = FindByPath(path);
      if (record == nullptr) record = AddRecord(path);
      record->descriptor = descriptor;
      record->resources = ResourcesOf(*descriptor);
    }
    if (descriptor->dllMain != nullptr)
      record->attachRefused = descriptor->dllMain(record, DLL_PROCESS_ATTACH, nullptr) == FALSE;
    return record;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

extern "C" void PlatformDetachModule(HMODULE module) {
  if (module == nullptr) return;
  DllMainFunction dllMain = nullptr;
  {
    std::lock_guard lock(module_records::Lock());
    if (module_records::Live(module) == nullptr || module->descriptor == nullptr) return;
    if (!module->attachRefused) dllMain = module->descriptor->dllMain;
  }
  if (dllMain != nullptr) dllMain(module, DLL_PROCESS_DETACH, nullptr);
  std::lock_guard lock(module_records::Lock());
  Records().erase(module->path);
}

HMODULE LoadLibraryA(const char* name) {
  return LoadLibraryExA(name, nullptr, 0);
}

// The flags change nothing here: a module's own dependencies are always found
// through its RUNPATH, beside it.
HMODULE LoadLibraryExA(const char* name, void* reserved, DWORD flags) {
  try {
    if (name == nullptr || *name == '\0') {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    const std::string path = CanonicalPath(ResolveModuleFile(WithModuleExtension(name)));
    if (path.empty()) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      SetLastError(ERROR_BAD_EXE_FORMAT);
      return nullptr;
    }
    if (AttachWasRefused(path)) {
      ::dlclose(handle);
      SetLastError(ERROR_DLL_INIT_FAILED);
      return nullptr;
    }
    return CountLoad(path, handle);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

BOOL FreeLibrary(HMODULE module) {
  void* handle = nullptr;
  {
    std::lock_guard lock(module_records::Lock());
    if (module == &ProgramRecord()) return TRUE;
    if (module_records::Live(module) == nullptr || module->loadCount == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    handle = module->handle;
    if (--module->loadCount == 0) {
      module->handle = nullptr;
      // A library without glue has no destructor to drop its record.
      if (module->descriptor == nullptr) Records().erase(module->path);
    }
  }
  // The module's destructor may run here and drop the record.
  ::dlclose(handle);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  try {
    std::lock_guard lock(module_records::Lock());
    const ModuleRecord* record = module_records::Live(module);
    if (record == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    FARPROC function =
        IS_INTRESOURCE(name)
            ? LookUpByOrdinal(*record,
                              static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name)))
            : LookUpByName(*record, name);
    if (function == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
    return function;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

std::string ModulePath(HMODULE module) {
  std::lock_guard lock(module_records::Lock());
  if (module == nullptr) return ProgramRecord().path;
  const ModuleRecord* record = module_records::Live(module);
  return record == nullptr ? std::string() : record->path;
}

DWORD GetModuleFileNameA(HMODULE module, char* out, DWORD size) {
  try {
    const std::string path = ModulePath(module);
    if (path.empty()) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    if (out == nullptr || size == 0) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    if (path.size() >= size) {
      std::memcpy(out, path.data(), size - 1);
      out[size - 1] = '\0';
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    std::memcpy(out, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
}

// A path names one file; a bare name matches any known module's file name,
// ignoring case.
HMODULE GetModuleHandleA(const char* name) {
  try {
    if (name == nullptr) return &ProgramRecord();
    const std::string wanted = WithModuleExtension(name);
    const bool isPath = wanted.find('/') != std::string::npos;
    const std::string path = isPath ? CanonicalPath(ResolveModuleFile(wanted)) : std::string();
    std::lock_guard lock(module_records::Lock());
    for (auto& [file, record] : Records()) {
      const bool matches =
          isPath ? file == path : ::strcasecmp(FileNameOf(file).c_str(), wanted.c_str()) == 0;
      if (matches) return record.get();
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}
