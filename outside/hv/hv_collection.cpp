/*
 * Serves one collection's name, folder and index settings. Create reads the index once through a
 * temporary searcher, and the object keeps the outcome, so the getters do not open the index
 * again. A failed read does not stop creation: name and description still answer, while the other
 * getters return the stored failure.
 */
#include "hv_collection.h"

#include <new>

#include "index_searcher.h"
#include "platform/module.h"
#include "string_out.h"

CollectionSettings ReadCollectionSettings(const std::string& folder) {
  CollectionSettings settings;
  IndexSearcher searcher;
  IndexInfo info{};
  settings.readResult = searcher.Open(folder);
  // ReadInfo uses the retriever that Open makes, so it must wait for Open to succeed.
  if (SUCCEEDED(settings.readResult)) settings.readResult = searcher.ReadInfo(&info);
  if (FAILED(settings.readResult)) return settings;
  settings.hasRoots = (info.options & INDEX_OPT_ROOTS) != 0;
  settings.indexLevel =
      (info.unitFlags & kIndexUnitKinds) != 0 ? kIndexLevelPosition : kIndexLevelDocument;
  return settings;
}

HVCollection* HVCollection::Create(CollectionEntry entry) noexcept {
  try {
    // The folder is read before the entry is moved from on the next line.
    CollectionSettings settings = ReadCollectionSettings(entry.folder);
    return new HVCollection(std::move(entry), settings);
  } catch (...) {
    return nullptr;
  }
}

HRESULT HVCollection::GetName(char* buffer, unsigned* size) {
  return GuardedCall([&] { return CopyOut(entry_.name, buffer, size); });
}

HRESULT HVCollection::GetDescription(char* buffer, unsigned* size) {
  // The same folder as GetRootPath gives, but without the check of readResult, so it answers for
  // an unreadable index too.
  return GuardedCall([&] { return CopyOut(entry_.folder, buffer, size); });
}

HRESULT HVCollection::GetRootPath(char* buffer, unsigned* size) {
  if (FAILED(settings_.readResult)) return settings_.readResult;
  return GuardedCall([&] { return CopyOut(entry_.folder, buffer, size); });
}

// The morphology module's data files lie beside the modules.
HRESULT HVCollection::GetLinguisticsPath(char* buffer, unsigned* size) {
  if (FAILED(settings_.readResult)) return settings_.readResult;
  return GuardedCall([&] { return CopyOut(ModuleFolder(), buffer, size); });
}

HRESULT HVCollection::GetIndexLevel(INT* value) {
  if (value == nullptr) return E_POINTER;
  if (FAILED(settings_.readResult)) return settings_.readResult;
  *value = settings_.indexLevel;
  return S_OK;
}

HRESULT HVCollection::GetHasRoots(INT* flag) {
  if (flag == nullptr) return E_POINTER;
  if (FAILED(settings_.readResult)) return settings_.readResult;
  *flag = settings_.hasRoots ? 1 : 0;
  return S_OK;
}

// Shared by the six item-count getters; the value is a constant, yet an index that could not be
// read still gives its failure.
HRESULT HVCollection::ListLength(INT* value) {
  if (value == nullptr) return E_POINTER;
  if (FAILED(settings_.readResult)) return settings_.readResult;
  *value = kClientListLength;
  return S_OK;
}
