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
// The module entry of a bridge library that links the outside library: attaching binds it, and
// fails when it cannot be bound; detaching lets it go.
BOOL OutsideLibraryModuleEntry(DWORD reason);
// The factories bound at attach.
const OutsideFactories& Outside();
