// The bridges' link to the outside search library: its four factories, bound by ordinal from
// hv.dll when a bridge library is attached. A bridge library without them refuses to load, as
// one whose imports cannot be resolved.
#pragma once

#include "bridges/outside_library.h"

struct OutsideFactories {
  HVCreateCollectionListFunction createCollectionList = nullptr;
  HVCreateSearchFunction createSearch = nullptr;
  HVCreateIndexSetFunction createIndexSet = nullptr;
  HVCreateQueryFunction createQuery = nullptr;
};

bool AttachOutsideLibrary();
void DetachOutsideLibrary();
// The factories bound at attach; tests may put their own in their place.
const OutsideFactories& Outside();
void SetOutsideFactories(const OutsideFactories& factories);
