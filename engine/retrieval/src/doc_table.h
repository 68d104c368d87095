// The document table as a hit list sees it: the record of document (or position) n gives the
// document number and the item locator of the document's catalogue entry.
#pragma once

#include "platform/types.h"

class DocTable {
 public:
  virtual ~DocTable() = default;
  virtual HRESULT Read(ULONG n, ULONG* documentNumber, ULONG* itemLocator) = 0;
  // The first n of a document. In a table of documents that is the document number itself;
  // a table of positions answers its first position.
  virtual HRESULT FindDocumentStart(ULONG documentNumber, ULONG* position) {
    *position = documentNumber;
    return S_OK;
  }
  // 1 when n and m lie in different documents, 0 when in the same one, or a failure.
  virtual HRESULT CrossesBoundary(ULONG n, ULONG m) { return n == m ? S_OK : S_FALSE; }
};
