/*
 * Serves bytes from one buffer over an IStream and refills it when it runs out. The buffer begins
 * at stream offset base_, and cursor_ counts from there, so the reader's position is base_ +
 * cursor_ while the stream itself already stands behind the buffered bytes. A seek either moves
 * cursor_ within those bytes or repositions the stream and refills.
 */
#include "stream_reader.h"

#include <new>

StreamReader* StreamReader::Create(IStream* stream) {
  return new (std::nothrow) StreamReader(stream);
}

std::uint32_t StreamReader::Release() {
  const std::uint32_t remaining = --references_;
  if (remaining == 0) delete this;
  return remaining;
}

std::uint32_t StreamReader::StreamSize() const {
  STATSTG stat{};
  if (!stream_ || FAILED(stream_->Stat(&stat, STATFLAG_NONAME))) return 0;
  return static_cast<std::uint32_t>(stat.size);
}

HRESULT StreamReader::Refill() {
  // Emptied before anything can fail, so that after an error no stale byte is served and the next
  // read tries the stream again.
  fill_ = 0;
  // The cursor restarts even when nothing arrives, so that Tell stays at the stream's end.
  cursor_ = 0;
  if (!stream_) return E_UNEXPECTED;
  std::uint64_t here = 0;
  HRESULT result = stream_->Seek(0, STREAM_SEEK_CUR, &here);
  if (FAILED(result)) return result;
  base_ = static_cast<std::uint32_t>(here);
  ULONG got = 0;
  result = stream_->Read(buffer_, kBufferSize, &got);
  if (FAILED(result)) return result;
  fill_ = got < kBufferSize ? got : kBufferSize;
  return S_OK;
}

std::uint16_t StreamReader::RefillAndRead() {
  if (FAILED(Refill()) || fill_ == 0) return kReaderEnd;
  return buffer_[cursor_++];
}

std::uint16_t StreamReader::Read(std::uint8_t* bytes, std::uint16_t count) {
  std::uint16_t stored = 0;
  while (stored < count) {
    const std::uint16_t byte = ReadByte();
    if (byte == kReaderEnd) break;
    bytes[stored++] = static_cast<std::uint8_t>(byte);
  }
  return stored;
}

HRESULT StreamReader::SeekStreamAndRefill(std::int64_t target) {
  fill_ = 0;
  cursor_ = 0;
  if (!stream_) return E_UNEXPECTED;
  const HRESULT result = stream_->Seek(target, STREAM_SEEK_SET, nullptr);
  if (FAILED(result)) return result;
  return Refill();
}

HRESULT StreamReader::Seek(std::int32_t offset, DWORD origin, std::uint32_t* position) {
  HRESULT result = S_OK;
  if (origin == STREAM_SEEK_CUR && offset != 0) {
    const bool forwardInside = offset > 0 && cursor_ + static_cast<std::uint32_t>(offset) < fill_;
    const bool backwardInside = offset < 0 && static_cast<std::uint32_t>(-offset) < cursor_;
    if (forwardInside || backwardInside) {
      cursor_ += static_cast<std::uint32_t>(offset);
    } else {
      // The target is counted from Tell(), not from the stream's own position, which is ahead by
      // the unread bytes: with 4096 bytes buffered from offset 0 and cursor_ at 100, an offset of
      // 5000 must lead to 5100, not 9096.
      result = SeekStreamAndRefill(static_cast<std::int64_t>(Tell()) + offset);
    }
  } else if (origin == STREAM_SEEK_SET && offset >= 0) {
    const auto target = static_cast<std::uint32_t>(offset);
    if (target >= base_ && target < base_ + fill_) {
      cursor_ = target - base_;
    } else {
      result = SeekStreamAndRefill(target);
    }
  }
  if (position != nullptr) *position = Tell();
  return FAILED(result) ? result : S_OK;
}
