/*
 * Loads the outside library and keeps its module handle and factory pointers in file-wide state,
 * which Outside exposes. The module entry drives this: attach has to succeed before a factory is
 * called, and detach empties the table again.
 */
#include "bridges/outside_library_link.h"

#include "platform/module.h"

namespace {

HMODULE outsideModule = nullptr;
OutsideFactories factories;

template <typename Function>
Function Bound(unsigned ordinal) {
  // An ordinal the library does not export gives null, which AttachOutsideLibrary checks for.
  return reinterpret_cast<Function>(GetProcAddress(outsideModule, MAKEINTRESOURCEA(ordinal)));
}

}  // namespace

bool AttachOutsideLibrary() {
  outsideModule = LoadLibraryA(kOutsideLibraryName);
  if (outsideModule == nullptr) return false;
  factories.createCollectionList =
      Bound<HVCreateCollectionListFunction>(kHVCreateCollectionListOrdinal);
  factories.createSearch = Bound<HVCreateSearchFunction>(kHVCreateSearchOrdinal);
  factories.createIndexSet = Bound<HVCreateIndexSetFunction>(kHVCreateIndexSetOrdinal);
  factories.createQuery = Bound<HVCreateQueryFunction>(kHVCreateQueryOrdinal);
  if (factories.createCollectionList != nullptr && factories.createSearch != nullptr &&
      factories.createIndexSet != nullptr && factories.createQuery != nullptr) {
    return true;
  }
  // One missing factory drops the others and releases the module, so no partly filled table
  // remains.
  DetachOutsideLibrary();
  return false;
}

void DetachOutsideLibrary() {
  // The pointers lead into the module's code, so they are cleared before it is let go.
  factories = OutsideFactories();
  if (outsideModule != nullptr) FreeLibrary(outsideModule);
  outsideModule = nullptr;
}

BOOL OutsideLibraryModuleEntry(DWORD reason) {
  if (reason == DLL_PROCESS_ATTACH) return AttachOutsideLibrary() ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) DetachOutsideLibrary();
  return TRUE;
}

const OutsideFactories& Outside() {
  return factories;
}
