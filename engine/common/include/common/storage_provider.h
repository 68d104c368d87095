// Where a named buffered stream gets its storage item: the indexer hands its own provider in,
// which passes the request on to the host's document source.
#pragma once

#include "api/host.h"
class IStorageProvider : public IUnknown {
 public:
  // The names are zero-terminated 8-bit text, null when empty; `flags` are the
  // IDocumentSource::CreateItem flags (ITEM_CREATE_NEW, ITEM_MODE_BIT_8).
  virtual HRESULT CreateItem(const char* baseName, const char* extension, DWORD flags,
                             IStorageItem** item) = 0;  // slot 3

 protected:
  ~IStorageProvider() = default;
};
