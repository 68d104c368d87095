#include "common/index_file_handles.h"

HRESULT IndexFileReader::Replace(BufferedStream* record) {
  HRESULT hr = Close(0);
  handleRecord_->reset(record);
  return hr;
}

HRESULT IndexFileReader::Open(IStream* stream, ULONG bufferSize) {
  BufferedStream* record = nullptr;
  HRESULT hr = BufferedStreamOpen(stream, bufferSize, &record);
  if (FAILED(hr)) return hr;
  Replace(record);
  return hr;
}

HRESULT IndexFileReader::Close(DWORD closeFlags) {
  BufferedStream* record = handleRecord_->release();
  if (record == nullptr) return BSTREAM_S_OK;
  return BufferedStreamClose(record, closeFlags);
}

HRESULT IndexFileReader::CloneFrom(IndexFileReader& other, ULONG bufferSize) {
  if (other.Record() == nullptr) return BSTREAM_E_NO_STREAM;
  BufferedStream* record = nullptr;
  HRESULT hr = BufferedStreamClone(other.Record(), bufferSize, &record);
  if (FAILED(hr)) return hr;
  Replace(record);
  return hr;
}

HRESULT IndexFileReader::Read(void* bytes, ULONG count, ULONG* read) {
  if (Record() == nullptr) {
    if (read != nullptr) *read = 0;
    return BSTREAM_E_NO_STREAM;
  }
  ULONG got = 0;
  HRESULT hr = BufferedStreamRead(Record(), bytes, count, &got);
  if (read != nullptr) *read = got;
  return hr;
}

HRESULT IndexFileReader::Seek(LONG offset, DWORD origin, ULONG* position) {
  if (Record() == nullptr) return BSTREAM_E_NO_STREAM;
  return BufferedStreamSeek(Record(), offset, origin, position);
}

HRESULT IndexFileReader::Suspend() {
  if (Record() == nullptr) return BSTREAM_E_NO_STREAM;
  return BufferedStreamSuspend(Record());
}

int IndexFileReader::ReadByte() {
  if (Record() == nullptr) return kBufferedEnd;
  return BufferedStreamReadByte(Record());
}

ULONG IndexFileReader::Tell() {
  return Record() == nullptr ? 0 : BufferedStreamTell(Record());
}

ULONG IndexFileReader::Size() {
  return Record() == nullptr ? 0 : BufferedStreamSize(Record());
}

IStream* IndexFileReader::GetStream() {
  return Record() == nullptr ? nullptr : BufferedStreamGetStream(Record());
}

HRESULT IndexFileWriter::Create(const char* baseName, const char* extension, int createFlag,
                                WORD mode, ULONG bufferSize, IStorageProvider* provider) {
  BufferedStream* record = nullptr;
  HRESULT hr =
      BufferedStreamCreate(baseName, extension, createFlag, mode, bufferSize, provider, &record);
  if (FAILED(hr)) return hr;
  Replace(record);
  return hr;
}

HRESULT IndexFileWriter::Write(const void* bytes, ULONG count, ULONG* written) {
  if (Record() == nullptr) {
    if (written != nullptr) *written = 0;
    return BSTREAM_E_NO_STREAM;
  }
  ULONG put = 0;
  HRESULT hr = BufferedStreamWrite(Record(), bytes, count, &put);
  if (written != nullptr) *written = put;
  return hr;
}
