// A posting stream of document numbers, read and written one document entry at a time.
#pragma once

#include "posting_stream.h"

// One element of a document list.
class DocumentEntry {
 public:
  ULONG GetValue() const { return value_; }
  void Clear() { value_ = 0; }
  void SetValue(ULONG value) { value_ = value; }

 private:
  ULONG value_ = 0;
};

class DocumentPostingStream : public PostingStream {
 public:
  // S_OK, or RETR_S_END after the last document.
  HRESULT ReadEntry(DocumentEntry* entry);
  HRESULT WriteEntry(const DocumentEntry& entry);
  ULONG EntriesWritten() const { return entriesWritten_; }
};
