// The handles through which merging, verification and the retriever reach index streams: a
// reader over one buffered-stream record, and a writer that adds a second record of its own,
// made by name through a storage provider. A handle owns its record; destroying the handle
// drops whatever the record has not written out, so a writer that keeps its bytes closes
// first.
#pragma once

#include <memory>

#include "common/buffered_stream.h"
#include "common/storage_provider.h"

// Owns a handle's record and closes it, when the handle goes, without writing it out.
struct DiscardingRecordCloser {
  void operator()(BufferedStream* record) const {
    BufferedStreamClose(record, BSTREAM_CLOSE_DISCARD);
  }
};
using HandleRecord = std::unique_ptr<BufferedStream, DiscardingRecordCloser>;

class IndexFileReader {
 public:
  IndexFileReader() = default;
  virtual ~IndexFileReader() = default;
  IndexFileReader(const IndexFileReader&) = delete;
  IndexFileReader& operator=(const IndexFileReader&) = delete;

  // Wraps `stream`; a buffer size of 0 means the default. A record held before is closed.
  virtual HRESULT Open(IStream* stream, ULONG bufferSize);
  // Closes the record with `closeFlags` (BSTREAM_CLOSE_...) and forgets it.
  virtual HRESULT Close(DWORD closeFlags);
  // Makes this handle's record a clone of `other`'s, with its own buffer.
  virtual HRESULT CloneFrom(IndexFileReader& other, ULONG bufferSize);
  virtual HRESULT Read(void* bytes, ULONG count, ULONG* read);
  virtual HRESULT Seek(LONG offset, DWORD origin, ULONG* position);
  virtual HRESULT Suspend();
  virtual int ReadByte();
  virtual ULONG Tell();
  virtual ULONG Size();
  virtual IStream* GetStream();

  // The record that the operations act on (the writer's own one for a writer), for the
  // readers of the index format that work on buffered streams; null while closed.
  BufferedStream* Record() const { return handleRecord_->get(); }

 protected:
  // A derived handle whose operations act on `handleRecord` instead of the base record.
  explicit IndexFileReader(HandleRecord* handleRecord) : handleRecord_(handleRecord) {}
  HRESULT Replace(BufferedStream* record);

 private:
  HandleRecord baseRecord_;
  HandleRecord* handleRecord_ = &baseRecord_;
};

// The same ten operations act on the writer's own record. Its record is closed before the
// base record when the writer goes.
class IndexFileWriter : public IndexFileReader {
 public:
  IndexFileWriter() : IndexFileReader(&ownRecord_) {}

  // A named record whose storage item `provider` creates when first needed
  // (BufferedStreamCreate).
  HRESULT Create(const char* baseName, const char* extension, int createFlag, WORD mode,
                 ULONG bufferSize, IStorageProvider* provider);
  HRESULT Write(const void* bytes, ULONG count, ULONG* written);

 private:
  HandleRecord ownRecord_;
};
