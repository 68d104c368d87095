// The document table as a hit list sees it: the record of document (or position) n gives the
// document number and the item locator of the document's catalogue entry.
#pragma once

#include "platform/types.h"

class DocTable {
 public:
  virtual ~DocTable() = default;
  virtual HRESULT Read(ULONG n, ULONG* documentNumber, ULONG* itemLocator) = 0;
};
