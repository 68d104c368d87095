// The buffer holds one window of the stream: `base` is the stream offset of its first byte,
// `cursor` the current position inside it and `valid` the bytes that mean something (read in,
// or the highest offset written). `physical` is where the underlying stream's own pointer
// stands, so that a write-out or a refill seeks only when the two differ.
#include "common/buffered_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "common/global_memory.h"
#include "common/interface_ref.h"

namespace {

enum StreamFlag : WORD {
  kDirty = 0x0001,        // the buffer holds bytes not yet written to the stream
  kNamed = 0x0002,        // made by BufferedStreamCreate
  kOpen = 0x0004,         // a stream is held
  kItemPending = 0x0008,  // the storage item has not been created yet
  kKeep = 0x0010,         // unwritten bytes must reach the item at close
  kSuspended = 0x0020,    // the position must be sought again before the next access
  kShared = 0x0040,       // another record uses the same stream
  kCreateNew = 0x0080,    // asks the provider for a new item
  kSizeKnown = 0x0100,    // the size field can be trusted
};

// The mode bit that is passed on to the provider as ITEM_MODE_BIT_8.
constexpr WORD kModeBit8 = 0x0100;
// Reopening for reading drops the write bits (0-1) and the create and convert bits (12-13).
constexpr WORD kReadOnlyModeMask = 0xCFFC;

constexpr DWORD kNotifyCopyProgress = 1;

}  // namespace

struct BufferedStream {
  ULONG physical = 0;
  ULONG base = 0;
  ULONG capacity = 0;
  ULONG size = 0;
  GlobalBytes buffer;
  ULONG cursor = 0;
  ULONG valid = 0;
  WORD mode = 0;
  WORD flags = 0;
  InterfaceRef<IStream> stream;
  InterfaceRef<IStorageItem> item;
  std::string baseName;
  std::string extension;
  IStorageProvider* provider = nullptr;

  bool Has(WORD flag) const { return (flags & flag) != 0; }
  void Set(WORD flag) { flags |= flag; }
  void Clear(WORD flag) { flags &= static_cast<WORD>(~flag); }
  ULONG Position() const { return base + cursor; }
  BYTE* AtCursor() const { return buffer.get() + cursor; }
};

namespace {

ULONG BufferSizeOrDefault(ULONG bufferSize) {
  return bufferSize == 0 ? kDefaultBufferSize : bufferSize;
}

// A record with a buffer of `capacity` bytes, or null when either cannot be had.
std::unique_ptr<BufferedStream> NewRecord(ULONG capacity) {
  std::unique_ptr<BufferedStream> record(new (std::nothrow) BufferedStream);
  if (record == nullptr) return nullptr;
  record->capacity = capacity;
  record->buffer = AllocateGlobalBytes(capacity);
  if (record->buffer == nullptr) return nullptr;
  return record;
}

const char* NameOrNull(const std::string& name) {
  return name.empty() ? nullptr : name.c_str();
}

void GrowSizeTo(BufferedStream& record, ULONG end) {
  if (end > record.size) record.size = end;
  record.Set(kSizeKnown);
}

HRESULT CreatePendingItem(BufferedStream& record) {
  if (record.provider == nullptr) return BSTREAM_E_NO_STREAM;
  DWORD create = record.Has(kCreateNew) ? ITEM_CREATE_NEW : 0;
  if ((record.mode & kModeBit8) != 0) create |= ITEM_MODE_BIT_8;
  record.stream.Reset();
  const HRESULT hr = record.provider->CreateItem(
      NameOrNull(record.baseName), NameOrNull(record.extension), create, record.item.Receive());
  if (FAILED(hr)) {
    record.item.Reset();
    return hr;
  }
  record.Clear(kItemPending);
  return BSTREAM_S_OK;
}

HRESULT OpenItemStream(BufferedStream& record) {
  if (record.Has(kOpen)) return BSTREAM_S_OK;
  if (record.Has(kItemPending)) {
    const HRESULT hr = CreatePendingItem(record);
    if (FAILED(hr)) return hr;
  }
  if (!record.item) return BSTREAM_E_NO_STREAM;
  const HRESULT hr = record.item->OpenStream(nullptr, record.mode, 0, record.stream.Receive());
  if (FAILED(hr) || !record.stream) {
    record.stream.Reset();
    return FAILED(hr) ? hr : BSTREAM_E_NO_STREAM;
  }
  record.Set(kOpen);
  return BSTREAM_S_OK;
}

// Writes the whole buffer, up to the highest byte written, and starts an empty buffer after
// it. A stream that takes fewer bytes than it was given fails the write-out, and the buffer
// stays dirty so that nothing is lost.
HRESULT Flush(BufferedStream& record) {
  if (record.buffer == nullptr || !record.Has(kDirty)) return BSTREAM_S_OK;
  HRESULT hr = OpenItemStream(record);
  if (FAILED(hr)) return hr;
  if (record.base != record.physical) {
    hr = record.stream->Seek(record.base, STREAM_SEEK_SET, nullptr);
    if (FAILED(hr)) return hr;
    record.physical = record.base;
  }
  ULONG written = 0;
  hr = record.stream->Write(record.buffer.get(), record.valid, &written);
  record.physical = record.base + std::min(written, record.valid);
  if (FAILED(hr)) return hr;
  if (written < record.valid) return BSTREAM_E_SHORT_WRITE;
  record.base += record.valid;
  record.physical = record.base;
  record.Clear(kDirty);
  record.valid = 0;
  record.cursor = 0;
  GrowSizeTo(record, record.base);
  return BSTREAM_S_OK;
}

// Seeks the stream and drops the buffer; the record then stands where the stream reports.
HRESULT SeekStream(BufferedStream& record, std::int64_t offset, DWORD origin) {
  std::uint64_t reported = 0;
  const HRESULT hr = record.stream->Seek(offset, origin, &reported);
  if (FAILED(hr)) return hr;
  record.valid = 0;
  record.cursor = 0;
  record.base = static_cast<ULONG>(reported);
  record.physical = record.base;
  return BSTREAM_S_OK;
}

bool InsideBuffer(const BufferedStream& record, std::int64_t target) {
  if (record.Has(kSuspended)) return false;
  if (target < record.base || target > std::int64_t{record.base} + record.valid) return false;
  return record.valid > 0 || !record.Has(kOpen);
}

HRESULT Seek(BufferedStream& record, LONG offset, DWORD origin) {
  std::int64_t target = offset;
  if (origin == STREAM_SEEK_CUR) target = std::int64_t{record.Position()} + offset;
  if (origin == STREAM_SEEK_END) {
    if (!record.Has(kSizeKnown)) BufferedStreamQuerySize(&record);
    target = std::int64_t{record.size} - offset;
  }
  if (InsideBuffer(record, target)) {
    record.cursor = static_cast<ULONG>(target - record.base);
    return BSTREAM_S_OK;
  }
  HRESULT hr = Flush(record);
  if (FAILED(hr)) return hr;
  record.Clear(kSuspended);
  hr = OpenItemStream(record);
  if (FAILED(hr)) return hr;
  if (origin == STREAM_SEEK_CUR) return SeekStream(record, target, STREAM_SEEK_SET);
  return SeekStream(record, offset, origin);
}

// A suspended record first goes back to where it stood.
HRESULT ResumePosition(BufferedStream& record) {
  if (!record.Has(kSuspended)) return BSTREAM_S_OK;
  return Seek(record, static_cast<LONG>(record.base), STREAM_SEEK_SET);
}

// The known size says there is nothing more to read, so no refill is tried.
bool AtKnownEnd(const BufferedStream& record) {
  return record.Has(kSizeKnown) && record.Position() >= record.size;
}

// What a refill does before it reads: write out, open, and for a shared stream go back to
// this record's own place in it.
HRESULT PrepareRefill(BufferedStream& record) {
  HRESULT hr = Flush(record);
  if (FAILED(hr)) return hr;
  return OpenItemStream(record);
}

HRESULT SeekBackWhenShared(BufferedStream& record) {
  if (!record.Has(kShared)) return BSTREAM_S_OK;
  return record.stream->Seek(record.physical, STREAM_SEEK_SET, nullptr);
}

// Reads the next bufferful; the stream's own answer is returned, and whatever it delivered
// becomes the buffer.
HRESULT LoadBuffer(BufferedStream& record) {
  ULONG got = 0;
  const HRESULT hr = record.stream->Read(record.buffer.get(), record.capacity, &got);
  got = std::min(got, record.capacity);
  record.base += record.valid;
  record.physical += got;
  record.cursor = 0;
  record.valid = got;
  return hr;
}

HRESULT Refill(BufferedStream& record) {
  HRESULT hr = PrepareRefill(record);
  if (FAILED(hr)) return hr;
  hr = SeekBackWhenShared(record);
  if (FAILED(hr)) return hr;
  hr = LoadBuffer(record);
  return FAILED(hr) ? hr : BSTREAM_S_OK;
}

// Makes room at the cursor when the buffer is full: a dirty buffer is written out, a buffer
// that was only read from is simply left behind.
HRESULT MakeRoom(BufferedStream& record) {
  if (record.cursor < record.capacity) return BSTREAM_S_OK;
  if (record.Has(kDirty)) return Flush(record);
  record.base += record.cursor;
  record.cursor = 0;
  record.valid = 0;
  return BSTREAM_S_OK;
}

// Counts `count` bytes just placed at the cursor as written.
void AdvanceWritten(BufferedStream& record, ULONG count) {
  record.cursor += count;
  record.valid = std::max(record.valid, record.cursor);
  record.Set(kDirty);
  if (record.Position() > record.size) GrowSizeTo(record, record.Position());
}

void Store(ULONG* out, ULONG value) {
  if (out != nullptr) *out = value;
}

// Most reads and writes are a few bytes that the buffer already holds or has room for; they
// need none of the refills, write-outs and seeks of the general loops.
bool HoldsBytes(const BufferedStream& record, ULONG count) {
  return count > 0 && !record.Has(kSuspended) && record.buffer != nullptr &&
         count <= record.valid - record.cursor;
}

bool HasRoom(const BufferedStream& record, ULONG count) {
  return count > 0 && !record.Has(kSuspended) && record.buffer != nullptr &&
         count <= record.capacity - record.cursor;
}

}  // namespace

HRESULT BufferedStreamOpen(IStream* stream, ULONG bufferSize, BufferedStream** out) {
  *out = nullptr;
  if (stream == nullptr) return BSTREAM_E_NO_STREAM;
  std::unique_ptr<BufferedStream> record = NewRecord(BufferSizeOrDefault(bufferSize));
  if (record == nullptr) return BSTREAM_E_OUT_OF_MEMORY;
  record->stream.Share(stream);
  record->flags = kOpen;
  *out = record.release();
  return BSTREAM_S_OK;
}

HRESULT BufferedStreamCreate(const char* baseName, const char* extension, int createFlag, WORD mode,
                             ULONG bufferSize, IStorageProvider* provider, BufferedStream** out) {
  *out = nullptr;
  try {
    std::unique_ptr<BufferedStream> record = NewRecord(BufferSizeOrDefault(bufferSize));
    if (record == nullptr) return BSTREAM_E_OUT_OF_MEMORY;
    if (baseName != nullptr) record->baseName = baseName;
    if (extension != nullptr) record->extension = extension;
    record->flags = kNamed | kItemPending | kSizeKnown;
    if (createFlag == kCreateNewItem) record->Set(kCreateNew | kKeep);
    record->mode = mode;
    record->provider = provider;
    *out = record.release();
    return BSTREAM_S_OK;
  } catch (const std::bad_alloc&) {
    return BSTREAM_E_OUT_OF_MEMORY;
  }
}

HRESULT BufferedStreamOpenItem(BufferedStream* record) {
  return OpenItemStream(*record);
}

HRESULT BufferedStreamRead(BufferedStream* record, void* destination, ULONG count, ULONG* read) {
  if (HoldsBytes(*record, count)) {
    std::memcpy(destination, record->AtCursor(), count);
    record->cursor += count;
    Store(read, count);
    return BSTREAM_S_OK;
  }
  Store(read, 0);
  if (record->buffer == nullptr) return BSTREAM_E_NO_BUFFER;
  HRESULT hr = ResumePosition(*record);
  if (FAILED(hr)) return hr;
  auto* out = static_cast<BYTE*>(destination);
  ULONG done = 0;
  while (done < count) {
    if (record->cursor == record->valid) {
      if (AtKnownEnd(*record)) break;
      hr = Refill(*record);
      if (FAILED(hr)) {
        Store(read, done);
        return hr;
      }
      if (record->valid == 0) break;
    }
    const ULONG chunk = std::min(record->valid - record->cursor, count - done);
    std::memcpy(out + done, record->AtCursor(), chunk);
    record->cursor += chunk;
    done += chunk;
  }
  Store(read, done);
  return done > 0 ? BSTREAM_S_OK : BSTREAM_E_END_OF_DATA;
}

int BufferedStreamReadByte(BufferedStream* record) {
  if (record->buffer == nullptr) return kBufferedEnd;
  HRESULT hr = ResumePosition(*record);
  if (FAILED(hr)) return hr;
  if (record->cursor == record->valid) {
    if (AtKnownEnd(*record) || FAILED(PrepareRefill(*record))) return kBufferedEnd;
    hr = SeekBackWhenShared(*record);
    if (FAILED(hr)) return hr;
    if (LoadBuffer(*record) != S_OK || record->valid == 0) return kBufferedEnd;
  }
  return record->buffer.get()[record->cursor++];
}

HRESULT BufferedStreamWrite(BufferedStream* record, const void* source, ULONG count,
                            ULONG* written) {
  if (HasRoom(*record, count)) {
    std::memcpy(record->AtCursor(), source, count);
    AdvanceWritten(*record, count);
    Store(written, count);
    return BSTREAM_S_OK;
  }
  Store(written, 0);
  if (record->buffer == nullptr) return BSTREAM_E_NO_BUFFER;
  HRESULT hr = ResumePosition(*record);
  if (FAILED(hr)) return hr;
  const auto* in = static_cast<const BYTE*>(source);
  ULONG done = 0;
  while (done < count) {
    hr = MakeRoom(*record);
    if (FAILED(hr)) break;
    const ULONG chunk = std::min(record->capacity - record->cursor, count - done);
    std::memcpy(record->AtCursor(), in + done, chunk);
    AdvanceWritten(*record, chunk);
    done += chunk;
  }
  Store(written, done);
  return FAILED(hr) ? hr : BSTREAM_S_OK;
}

HRESULT BufferedStreamWriteByte(BufferedStream* record, BYTE byte) {
  return BufferedStreamWrite(record, &byte, 1, nullptr);
}

HRESULT BufferedStreamFlush(BufferedStream* record) {
  return Flush(*record);
}

HRESULT BufferedStreamSeek(BufferedStream* record, LONG offset, DWORD origin, ULONG* position) {
  const HRESULT hr = Seek(*record, offset, origin);
  if (FAILED(hr)) return hr;
  Store(position, record->Position());
  return BSTREAM_S_OK;
}

ULONG BufferedStreamTell(const BufferedStream* record) {
  return record->Position();
}

ULONG BufferedStreamSize(BufferedStream* record) {
  if (!record->Has(kSizeKnown)) BufferedStreamQuerySize(record);
  return record->size;
}

HRESULT BufferedStreamQuerySize(BufferedStream* record) {
  if (!record->stream || record->size != 0) return BSTREAM_S_OK;
  std::uint64_t position = 0;
  std::uint64_t end = 0;
  HRESULT hr = record->stream->Seek(0, STREAM_SEEK_CUR, &position);
  if (FAILED(hr)) return hr;
  hr = record->stream->Seek(0, STREAM_SEEK_END, &end);
  if (FAILED(hr)) return hr;
  record->size = static_cast<ULONG>(end);
  record->Set(kSizeKnown);
  hr = record->stream->Seek(static_cast<std::int64_t>(position), STREAM_SEEK_SET, nullptr);
  return FAILED(hr) ? hr : BSTREAM_S_OK;
}

HRESULT BufferedStreamSuspend(BufferedStream* record) {
  // The buffer is given up either way, so the next access finds the position it left.
  const ULONG position = record->Position();
  const HRESULT hr = Flush(*record);
  if (FAILED(hr)) return hr;
  record->base = position;
  record->cursor = 0;
  record->valid = 0;
  record->Set(kSuspended);
  return BSTREAM_S_OK;
}

HRESULT BufferedStreamDetach(BufferedStream* record) {
  if (record->Has(kDirty)) {
    record->Set(kKeep);
    const HRESULT hr = Flush(*record);
    if (FAILED(hr)) return hr;
  }
  record->stream.Reset();
  record->Clear(kOpen);
  record->buffer.reset();
  return BSTREAM_S_OK;
}

HRESULT BufferedStreamReopenRead(BufferedStream* record) {
  if (!record->item) return BSTREAM_E_NO_STREAM;
  record->buffer = AllocateGlobalBytes(record->capacity);
  if (record->buffer == nullptr) return BSTREAM_E_OUT_OF_MEMORY;
  record->physical = 0;
  record->base = 0;
  record->cursor = 0;
  record->valid = 0;
  record->Clear(kDirty);
  const WORD readMode = record->mode & kReadOnlyModeMask;
  const HRESULT hr = record->item->OpenStream(nullptr, readMode, 0, record->stream.Receive());
  if (FAILED(hr) || !record->stream) {
    record->stream.Reset();
    record->Clear(kOpen);
    return FAILED(hr) ? hr : BSTREAM_E_NO_STREAM;
  }
  record->Set(kOpen);
  return BSTREAM_S_OK;
}

HRESULT BufferedStreamClone(BufferedStream* source, ULONG bufferSize, BufferedStream** out) {
  *out = nullptr;
  if (!source->stream) return BSTREAM_E_NO_STREAM;
  std::unique_ptr<BufferedStream> record = NewRecord(BufferSizeOrDefault(bufferSize));
  if (record == nullptr) return BSTREAM_E_OUT_OF_MEMORY;
  record->stream.Share(source->stream.Get());
  record->item.Share(source->item.Get());
  record->mode = source->mode;
  record->size = source->size;
  // Only streams that are being read are cloned, so nothing is written out here.
  source->Set(kShared);
  source->Clear(kDirty);
  record->flags = source->flags;
  *out = record.release();
  return BSTREAM_S_OK;
}

HRESULT BufferedStreamCopy(BufferedStream* source, BufferedStream* destination, IStatusSink* sink,
                           ULONG count, ULONG* copied) {
  Store(copied, 0);
  BufferedStream& target = *destination;
  if (target.buffer == nullptr) return BSTREAM_E_NO_BUFFER;
  HRESULT hr = ResumePosition(target);
  if (FAILED(hr)) return hr;
  ULONG done = 0;
  while (done < count) {
    hr = MakeRoom(target);
    if (FAILED(hr)) break;
    const ULONG room = target.capacity - target.cursor;
    ULONG got = 0;
    hr = BufferedStreamRead(source, target.AtCursor(), std::min(count - done, room), &got);
    if (got > 0) AdvanceWritten(target, got);
    done += got;
    if (hr == BSTREAM_E_END_OF_DATA || got == 0) {
      hr = FAILED(hr) && hr != BSTREAM_E_END_OF_DATA ? hr : BSTREAM_S_OK;
      break;
    }
    if (FAILED(hr)) break;
    if (sink != nullptr) {
      hr = sink->Notify(kNotifyCopyProgress, 0, 0);
      if (FAILED(hr)) break;
    }
  }
  if (target.Position() > target.size) GrowSizeTo(target, target.Position());
  Store(copied, done);
  return FAILED(hr) ? hr : BSTREAM_S_OK;
}

IStream* BufferedStreamGetStream(const BufferedStream* record) {
  return record->stream.Get();
}

IStorageItem* BufferedStreamGetItem(const BufferedStream* record) {
  return record->item.Get();
}

HRESULT BufferedStreamClose(BufferedStream* record, DWORD closeFlags) {
  if (record == nullptr) return BSTREAM_S_OK;
  std::unique_ptr<BufferedStream> owned(record);
  HRESULT result = BSTREAM_S_OK;
  const bool keepBytes = (closeFlags & BSTREAM_CLOSE_DISCARD) == 0;
  if (owned->buffer != nullptr && owned->Has(kDirty) && keepBytes &&
      (owned->Has(kKeep) || owned->Has(kOpen))) {
    result = Flush(*owned);
  }
  owned->stream.Reset();
  if (owned->item) {
    if ((closeFlags & BSTREAM_CLOSE_DELETE) != 0) owned->item->Delete();
    owned->item.Reset();
  }
  return result;
}
