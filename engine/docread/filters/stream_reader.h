// The 4 KB reader of the character sources: one buffer over the item stream, shared between a
// filter and its helpers by a reference count.
//
// Short seeks inside the buffer cost no I/O; any other seek moves the stream and refills.
#pragma once

#include <cstdint>
#include <memory>

#include "common/interface_ref.h"
#include "platform/stream.h"

// What ReadByte answers at the end of the data or after a stream error.
inline constexpr std::uint16_t kReaderEnd = 0xFFFF;

class StreamReader {
 public:
  static constexpr std::uint32_t kBufferSize = 4096;

  // A reader over `stream` (one reference taken) with a count of 1; null when out of memory.
  static StreamReader* Create(IStream* stream);

  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  // The next byte, or kReaderEnd.
  std::uint16_t ReadByte() {
    if (cursor_ < fill_) return buffer_[cursor_++];
    return RefillAndRead();
  }
  // The same, storing the byte's stream offset first.
  std::uint16_t ReadByteAt(std::uint32_t* position) {
    *position = Tell();
    return ReadByte();
  }
  std::uint32_t Tell() const { return base_ + cursor_; }
  // The low 32 bits of the stream's size; 0 when the stream cannot tell.
  std::uint32_t StreamSize() const;
  // Up to `count` bytes; the number stored, fewer at the end.
  std::uint16_t Read(std::uint8_t* bytes, std::uint16_t count);
  // Origin STREAM_SEEK_CUR or STREAM_SEEK_SET (a negative offset from the start, or any other
  // origin, does nothing). The new position goes to `position` when it is not null. The stream's
  // failure code, else 0.
  HRESULT Seek(std::int32_t offset, DWORD origin, std::uint32_t* position);

  void AddRef() { ++references_; }
  // Frees the reader and releases the stream when the count reaches 0; the new count.
  std::uint32_t Release();

 private:
  explicit StreamReader(IStream* stream) : stream_(stream) {}
  ~StreamReader() = default;

  std::uint16_t RefillAndRead();
  // Reads a buffer at the stream's current position.
  HRESULT Refill();
  HRESULT SeekStreamAndRefill(std::int64_t target);

  InterfaceRef<IStream> stream_;
  std::uint8_t buffer_[kBufferSize];
  std::uint32_t cursor_ = 0;
  std::uint32_t fill_ = 0;
  std::uint32_t base_ = 0;
  std::uint32_t references_ = 1;
};

struct StreamReaderRelease {
  void operator()(StreamReader* reader) const { reader->Release(); }
};
using StreamReaderPtr = std::unique_ptr<StreamReader, StreamReaderRelease>;
