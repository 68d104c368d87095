// Opening a compound file: the code that reads the format sits in libtessary-compound.so, beside
// the platform library, and is loaded the first time it is needed, so that a process which opens
// no compound file never maps it or the libraries it needs.
#include <dlfcn.h>

#include "compound/compound_entry.h"
#include "platform/module.h"

namespace {

// Loaded once and kept for the life of the process: the storages it hands out may live as long.
CompoundEntry LoadCompoundEntry() {
  const std::string path = ModuleFolder() + kCompoundLibraryFile;
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  return reinterpret_cast<CompoundEntry>(::dlsym(library, kCompoundEntryName));
}

}  // namespace

HRESULT OpenStorageOnLockBytes(ILockBytes* bytes, DWORD mode, IStorage** out) {
  static const CompoundEntry entry = LoadCompoundEntry();
  if (entry == nullptr) {
    if (out != nullptr) *out = nullptr;
    return CO_E_DLLNOTFOUND;
  }
  return entry(bytes, mode, out);
}
