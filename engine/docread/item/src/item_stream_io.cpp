// Reading, writing, seeking and copying through the item stream's buffer.
//
// The buffer is a window on the stream: its first byte stands at `base_`, the caller's position
// is `base_ + cursor_`, and `valid_` bytes of it are meaningful (read from the stream, or the
// highest offset written). A refill takes the next window from `base_ + valid_`.
#include <algorithm>
#include <cstring>

#include "item_stream.h"
#include "item_stream_flags.h"

using namespace item_stream_flags;

namespace {

// What the caller's position is reported as: the 32-bit position, sign-extended.
std::uint64_t ReportedPosition(ULONG position) {
  // Positions from 2^31 up come out with the high half set: 0x80000000 is reported as
  // 0xFFFFFFFF80000000.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(position)));
}

}  // namespace

// Copies from the window and refills it whenever it is used up. A short read counts as success;
// only a read that asked for bytes and got none returns ITEMSTREAM_E_END_OF_DATA.
HRESULT ItemStream::Read(void* buffer, ULONG count, ULONG* read) {
  if (read != nullptr) *read = 0;
  if (!buffer_) return ITEMSTREAM_E_NO_BUFFER;
  if (buffer == nullptr && count > 0) return STG_E_INVALIDPOINTER;
  if (HRESULT hr = ReseekIfSuspended(); FAILED(hr)) return hr;
  auto* destination = static_cast<BYTE*>(buffer);
  ULONG delivered = 0;
  while (delivered < count) {
    if (cursor_ == valid_) {
      if (Has(kSizeKnown) && Position() >= size_) break;
      // Bytes delivered before a failed refill are already counted in `*read`.
      if (HRESULT hr = Refill(); FAILED(hr)) return hr;
      if (valid_ == 0) break;
    }
    // With 8192 valid bytes, the cursor at 8000 and 500 bytes wanted, the first pass copies 192
    // and the pass after the refill 308.
    const ULONG part = std::min(valid_ - cursor_, count - delivered);
    std::memcpy(destination + delivered, buffer_.get() + cursor_, part);
    cursor_ += part;
    delivered += part;
    if (read != nullptr) *read = delivered;
  }
  return delivered > 0 || count == 0 ? S_OK : ITEMSTREAM_E_END_OF_DATA;
}

// Collects bytes in the buffer; they reach the stream when the buffer is full or is flushed.
HRESULT ItemStream::Write(const void* bytes, ULONG count, ULONG* written) {
  if (written != nullptr) *written = 0;
  if (!buffer_) return ITEMSTREAM_E_NO_BUFFER;
  if (bytes == nullptr && count > 0) return STG_E_INVALIDPOINTER;
  if (HRESULT hr = ReseekIfSuspended(); FAILED(hr)) return hr;
  const auto* source = static_cast<const BYTE*>(bytes);
  ULONG done = 0;
  HRESULT result = S_OK;
  while (done < count) {
    result = MakeRoom();
    if (FAILED(result)) break;
    const ULONG part = std::min(bufferSize_ - cursor_, count - done);
    std::memcpy(buffer_.get() + cursor_, source + done, part);
    cursor_ += part;
    // Overwriting inside the window must not shorten it: with 100 valid bytes, writing 10 at
    // offset 20 leaves valid_ at 100.
    valid_ = std::max(valid_, cursor_);
    flags_ |= kDirty;
    done += part;
    if (written != nullptr) *written = done;
  }
  // Runs after a failure too, because the bytes taken before it have moved the position.
  GrowSizeToPosition();
  return result;
}

HRESULT ItemStream::WriteByte(BYTE byte) {
  ULONG written = 0;
  return Write(&byte, 1, &written);
}

// Moves only the cursor when the target lies in a usable window; otherwise flushes, seeks the
// underlying stream and starts an empty window there.
HRESULT ItemStream::Seek(std::int64_t move, DWORD origin, std::uint64_t* position) {
  const std::int32_t offset = static_cast<std::int32_t>(move);
  std::int64_t target = 0;
  switch (origin) {
    case STREAM_SEEK_SET:
      target = offset;
      break;
    case STREAM_SEEK_CUR:
      target = static_cast<std::int64_t>(Position()) + offset;
      break;
    case STREAM_SEEK_END:
      if (!Has(kSizeKnown)) {
        if (HRESULT hr = LearnSize(); FAILED(hr)) return hr;
      }
      target = static_cast<std::int64_t>(size_) + offset;
      break;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  // The end is included: with base 8192 and 100 valid bytes, 8292 is still inside, and the next
  // read refills from there.
  const bool insideWindow = target >= base_ && target <= static_cast<std::int64_t>(base_) + valid_;
  // While the stream is not open, an empty window is usable too, so a seek to the current position
  // does not force a lazy item open. After Suspend the window does not count, since the stream
  // itself must be moved.
  const bool windowUsable = (valid_ > 0 || !Has(kOpen)) && !Has(kReseek);
  if (insideWindow && windowUsable) {
    cursor_ = static_cast<ULONG>(target - base_);
  } else {
    if (HRESULT hr = Flush(); FAILED(hr)) return hr;
    flags_ &= ~kReseek;
    if (HRESULT hr = OpenIfClosed(); FAILED(hr)) return hr;
    std::uint64_t reached = 0;
    // A relative move is sent as an absolute one, because the underlying pointer usually stands at
    // the end of the window and not at the caller's position.
    const HRESULT hr = origin == STREAM_SEEK_CUR ? stream_->Seek(target, STREAM_SEEK_SET, &reached)
                                                 : stream_->Seek(offset, origin, &reached);
    if (FAILED(hr)) return hr;
    base_ = streamPosition_ = static_cast<ULONG>(reached);
    cursor_ = valid_ = 0;
  }
  if (position != nullptr) *position = ReportedPosition(Position());
  return S_OK;
}

// Writes the whole window from base_, not just the changed bytes, and leaves an empty window
// behind it. The position therefore moves to the end of the written bytes, and callers that need
// the old one must save it first.
HRESULT ItemStream::Flush() {
  if (!buffer_ || !Has(kDirty)) return S_OK;
  if (HRESULT hr = OpenIfClosed(); FAILED(hr)) return hr;
  // A clone may have moved the shared stream's pointer.
  if (streamPosition_ != base_ || Has(kShared)) {
    if (HRESULT hr = stream_->Seek(base_, STREAM_SEEK_SET, nullptr); FAILED(hr)) return hr;
    streamPosition_ = base_;
  }
  ULONG put = 0;
  HRESULT hr = stream_->Write(buffer_.get(), valid_, &put);
  if (SUCCEEDED(hr) && put < valid_) hr = STG_E_MEDIUMFULL;  // a short write is a failure
  if (FAILED(hr)) {
    // Records how far the stream got. The bytes stay dirty and base_ is unchanged, so another
    // attempt seeks back and writes the window again.
    streamPosition_ = base_ + std::min(put, valid_);
    return hr;
  }
  flags_ &= ~kDirty;
  base_ += valid_;
  streamPosition_ = base_;
  valid_ = cursor_ = 0;
  GrowSizeToPosition();
  return S_OK;
}

// Reads from the source directly into the free part of the buffer. A source that ends early is not
// an error, so the caller compares `copied` with `count`.
HRESULT ItemStream::Copy(IStream* source, IStatusSink* sink, ULONG count, ULONG* copied) {
  if (copied != nullptr) *copied = 0;
  if (!buffer_ || source == nullptr) return ITEMSTREAM_E_NO_STREAM;
  if (HRESULT hr = ReseekIfSuspended(); FAILED(hr)) return hr;
  ULONG done = 0;
  HRESULT result = S_OK;
  while (done < count) {
    result = MakeRoom();
    if (FAILED(result)) break;
    const ULONG wanted = std::min(bufferSize_ - cursor_, count - done);
    ULONG got = 0;
    const HRESULT read = source->Read(buffer_.get() + cursor_, wanted, &got);
    got = std::min(got, wanted);
    // Another item stream reports its end with this code, which is an ordinary end here. Other
    // failures are kept, but bytes that came with them are still taken in below.
    if (FAILED(read) && read != ITEMSTREAM_E_END_OF_DATA) result = read;
    if (got == 0) break;
    cursor_ += got;
    valid_ = std::max(valid_, cursor_);
    flags_ |= kDirty;
    done += got;
    if (copied != nullptr) *copied = done;
    if (FAILED(result)) break;
    if (sink != nullptr) {
      // Called after each portion; a failure code from the sink stops the copy, and the bytes
      // taken so far remain.
      const HRESULT answer = sink->Notify(1, 0, 0);
      if (FAILED(answer)) {
        result = answer;
        break;
      }
    }
  }
  GrowSizeToPosition();
  return result;
}

HRESULT ItemStream::Refill() {
  // The read below overwrites the buffer, so unwritten bytes have to leave it first.
  if (HRESULT hr = Flush(); FAILED(hr)) return hr;
  if (HRESULT hr = OpenIfClosed(); FAILED(hr)) return hr;
  // The next window starts where this one ends; a shared stream, or one reopened since, may
  // stand elsewhere.
  const ULONG next = base_ + valid_;
  if (streamPosition_ != next || Has(kShared)) {
    if (HRESULT hr = stream_->Seek(next, STREAM_SEEK_SET, nullptr); FAILED(hr)) return hr;
    streamPosition_ = next;
  }
  ULONG got = 0;
  const HRESULT hr = stream_->Read(buffer_.get(), bufferSize_, &got);
  if (FAILED(hr)) return hr;
  got = std::min(got, bufferSize_);
  base_ = next;
  streamPosition_ += got;
  cursor_ = 0;
  // A window of 0 bytes is how Read learns that the stream has ended.
  valid_ = got;
  return S_OK;
}

HRESULT ItemStream::MakeRoom() {
  if (cursor_ < bufferSize_) return S_OK;
  // The flush empties the window, which puts the cursor back at 0 with the whole buffer free.
  if (Has(kDirty)) return Flush();
  // A full buffer of bytes that were read: the window moves on to the position.
  base_ += cursor_;
  // Only the window moves here; Flush later compares streamPosition_ with base_ and seeks if they
  // differ.
  cursor_ = valid_ = 0;
  return S_OK;
}

HRESULT ItemStream::ReseekIfSuspended() {
  if (!Has(kReseek)) return S_OK;
  // Suspend left the cursor at 0, so base_ is the caller's position. Seek clears kReseek on its
  // way.
  return Seek(base_, STREAM_SEEK_SET, nullptr);
}
