// idxbuild: the indexer.
#include "api/class_ids.h"
#include "framework/server.h"
#include "indexer.h"

std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {Serve<Indexer>(CLSID_Indexer)};
  return kClasses;
}
