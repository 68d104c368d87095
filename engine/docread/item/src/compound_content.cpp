#include "compound_content.h"

StorageRef AdoptStorage(IStorage* storage) {
  // Every interface begins with IUnknown's three slots.
  return StorageRef::Attach(reinterpret_cast<IUnknown*>(storage));
}

ComPtr<IWordStream> OpenCompoundWordStream(StorageRef storage, ComPtr<IStream> stream,
                                           const CompoundStart& start) {
  // No compound-document word stream exists yet: the content is let go, the document yields no
  // words, and the caller sees a null stream as for any content that cannot be read.
  storage.Reset();
  stream.Reset();
  return {};
}
