/*
 * Passes document entries to and from the underlying posting stream, reporting its end marker as
 * RETR_S_END and counting only successful writes.
 */
#include "document_posting_stream.h"

HRESULT DocumentPostingStream::ReadEntry(DocumentEntry* entry) {
  const ULONG value = NextPosting();
  if (value == kPostingEnd) return RETR_S_END;
  entry->SetValue(value);
  return S_OK;
}

HRESULT DocumentPostingStream::WriteEntry(const DocumentEntry& entry) {
  const HRESULT hr = EncodePosting(entry.GetValue());
  if (FAILED(hr)) return hr;
  ++entriesWritten_;
  written_ = true;
  return S_OK;
}
