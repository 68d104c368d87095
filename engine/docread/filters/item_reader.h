// The item stream of a character source and the reader made over it when the source opens;
// the source's own reference to the stream is dropped once the reader holds it.
#pragma once

#include "common/interface_ref.h"
#include "filter_results.h"
#include "stream_reader.h"

class ItemReader {
 public:
  explicit ItemReader(IStream* stream) : stream_(stream) {}

  // 0 when a reader exists; FILTER_E_NO_READER when it cannot be allocated; E_UNEXPECTED when
  // there is no stream to read.
  HRESULT Open() {
    if (stream_) {
      StreamReader* reader = StreamReader::Create(stream_.Get());
      if (reader == nullptr) return FILTER_E_NO_READER;
      reader_.reset(reader);
      stream_.Reset();
    }
    return reader_ ? S_OK : E_UNEXPECTED;
  }
  // Back to the first byte.
  HRESULT Rewind() {
    if (!reader_) return E_UNEXPECTED;
    return reader_->Seek(0, STREAM_SEEK_SET, nullptr);
  }
  // Null until opened.
  StreamReader* Get() const { return reader_.get(); }

 private:
  InterfaceRef<IStream> stream_;
  StreamReaderPtr reader_;
};
