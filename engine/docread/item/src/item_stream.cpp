// The item stream's lifetime: opening over a stream or a storage item, letting the stream go,
// and the IStream calls that go straight to the underlying stream.
#include "item_stream.h"

#include <algorithm>
#include <new>

#include "framework/guarded.h"
#include "item_stream_flags.h"

using namespace item_stream_flags;

namespace {

constexpr EntryGuard GuardedItemStream{ITEMSTREAM_E_OUT_OF_MEMORY};

// The provider's creation flags for a stream of this mode.
constexpr WORD kModeBit8 = 0x100;

// Create stores a missing name as an empty string, and this turns it back into null for the
// provider. The pointer belongs to the string and holds only while that string is unchanged.
const char* NullWhenEmpty(const std::string& text) {
  return text.empty() ? nullptr : text.c_str();
}

}  // namespace

HRESULT ItemStream::QueryInterface(REFIID iid, void** out) {
  if (out != nullptr) *out = nullptr;
  return E_NOINTERFACE;
}

ULONG ItemStream::AddRef() {
  return ++references_;
}

ULONG ItemStream::Release() {
  // The count is copied to a local because the member no longer exists once the object has deleted
  // itself.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

// Replaces the buffer and drops whatever it held, unwritten bytes included, so callers that care
// must flush first. The size is recorded even when allocation fails. The stream offsets are left
// alone, which lets ReopenBuffer go on from the old position.
HRESULT ItemStream::AllocateBuffer(ULONG size) {
  if (size == 0) size = kItemStreamDefaultBuffer;
  bufferSize_ = size;
  buffer_.reset(new (std::nothrow) BYTE[size]);
  cursor_ = valid_ = 0;
  flags_ &= ~kDirty;
  return buffer_ ? S_OK : ITEMSTREAM_E_OUT_OF_MEMORY;
}

// Only records the position; the underlying stream is not moved. The caller must know that the
// stream stands there, or have a later seek or reopening bring it into line.
void ItemStream::StartAt(ULONG position) {
  streamPosition_ = base_ = position;
  cursor_ = valid_ = 0;
}

void ItemStream::FreeBuffer() {
  // The position survives the buffer, so that a reopened buffer goes on from it.
  StartAt(Position());
  buffer_.reset();
  flags_ &= ~kDirty;
}

// The buffer is allocated first, so on failure the stream and item held before are still in place.
HRESULT ItemStream::Open(IStream* stream, ULONG bufferSize) {
  if (stream == nullptr) return ITEMSTREAM_E_NO_STREAM;
  if (HRESULT hr = AllocateBuffer(bufferSize); FAILED(hr)) return hr;
  stream_ = ComPtr<IStream>::Share(stream);
  item_.Reset();
  // Assigned, not combined: flags from earlier use, such as kShared or kSizeKnown, are gone, and
  // the size counts as unknown.
  flags_ = kOpen;
  size_ = 0;
  StartAt(0);
  return S_OK;
}

// Does not open the item's stream yet. With kOpen unset, the first refill, flush or seek outside
// the window opens it through OpenIfClosed.
HRESULT ItemStream::OpenOnItem(IStorageItem* item, WORD mode, ULONG bufferSize) {
  if (item == nullptr) return ITEMSTREAM_E_NO_STREAM;
  if (HRESULT hr = AllocateBuffer(bufferSize); FAILED(hr)) return hr;
  item_ = ComPtr<IStorageItem>::Share(item);
  stream_.Reset();
  flags_ = kFromItem;
  mode_ = mode;
  size_ = 0;
  StartAt(0);
  return S_OK;
}

// Records what is needed and leaves creation to OpenItem. The provider is held without a
// reference, so it must live at least until then.
HRESULT ItemStream::Create(const char* name, const char* extension, int create, WORD mode,
                           ULONG bufferSize, IStorageProvider* provider) {
  if (HRESULT hr = AllocateBuffer(bufferSize); FAILED(hr)) return hr;
  // Assigning the strings can fail for lack of memory, so it happens inside the guard and before
  // the old stream and item are dropped.
  const HRESULT named = GuardedItemStream([&] {
    name_ = name != nullptr ? name : "";
    extension_ = extension != nullptr ? extension : "";
  });
  if (FAILED(named)) return named;
  mode_ = mode;
  provider_ = provider;
  stream_.Reset();
  item_.Reset();
  size_ = 0;
  StartAt(0);
  // Both flag sets include kSizeKnown, and size_ is 0, so a read before any write ends at once
  // without creating the item.
  flags_ = create == kItemStreamCreateNew ? kCreatedNewFlags : kCreatedFlags;
  return S_OK;
}

// Works in two steps: creates the item if it is still pending, then opens its stream. Once an item
// exists, later calls only repeat the second step.
HRESULT ItemStream::OpenItem() {
  if (Has(kItemPending)) {
    if (provider_ == nullptr) return ITEMSTREAM_E_NO_STREAM;
    DWORD createFlags = Has(kCreateNew) ? ITEM_CREATE_NEW : 0;
    if ((mode_ & kModeBit8) != 0) createFlags |= ITEM_MODE_BIT_8;
    const HRESULT created = provider_->CreateItem(NullWhenEmpty(name_), NullWhenEmpty(extension_),
                                                  createFlags, item_.Out());
    if (FAILED(created)) {
      stream_.Reset();
      item_.Reset();
      return created;
    }
    if (!item_) return ITEMSTREAM_E_NO_STREAM;
    // Cleared only after an item was obtained, so a failed creation is tried again on the next
    // call.
    flags_ &= ~kItemPending;
  }
  if (!item_) return ITEMSTREAM_E_NO_STREAM;
  HRESULT hr = item_->OpenStream(nullptr, mode_, 0, stream_.Out());
  if (SUCCEEDED(hr) && !stream_) hr = ITEMSTREAM_E_NO_STREAM;
  if (FAILED(hr)) {
    stream_.Reset();
    return hr;
  }
  flags_ |= kOpen;
  // After a Detach at position 5000, the next refill finds 0 here, sees that it differs from 5000,
  // and seeks.
  streamPosition_ = 0;  // an item's stream opens at 0
  return hr;
}

// A stream that came through Open has no item behind it, so once it is let go this fails with
// ITEMSTREAM_E_NO_STREAM.
HRESULT ItemStream::OpenIfClosed() {
  return Has(kOpen) && stream_ ? S_OK : OpenItem();
}

HRESULT ItemStream::Close(DWORD closeFlags) {
  const bool dirty = buffer_ && Has(kDirty);
  const bool writeBack = dirty && (closeFlags & ITEMSTREAM_CLOSE_DISCARD) == 0;
  // Bytes that must reach the item keep the close going even when the stream was let go.
  if (!stream_ && !(writeBack && Has(kKeepOnClose))) return S_OK;
  // A failed write-back does not stop the close; its code is kept and returned after everything
  // has been released.
  const HRESULT result = writeBack ? Flush() : S_OK;
  stream_.Reset();
  flags_ &= ~kOpen;
  if (item_) {
    if ((closeFlags & ITEMSTREAM_CLOSE_DELETE_ITEM) != 0) item_->Delete();
    item_.Reset();
  }
  FreeBuffer();
  name_ = std::string();
  extension_ = std::string();
  return result;
}

// Lets the stream go but keeps the item, so that ReopenBuffer and a later OpenItem can continue.
// If the flush fails, stream and buffer stay, and kKeepOnClose makes Close attempt the write
// again.
HRESULT ItemStream::Detach() {
  if (buffer_ && Has(kDirty)) {
    flags_ |= kKeepOnClose;
    if (HRESULT hr = Flush(); FAILED(hr)) return hr;
  }
  stream_.Reset();
  flags_ &= ~kOpen;
  FreeBuffer();
  return S_OK;
}

// A buffer that is still there is kept with its contents.
HRESULT ItemStream::ReopenBuffer() {
  if (!item_) return ITEMSTREAM_E_NO_STREAM;
  if (buffer_) return S_OK;
  return AllocateBuffer(bufferSize_);
}

// Discards unwritten bytes and marks the size as known to be 0, so reads deliver nothing until
// something is written. Buffer and item stay.
HRESULT ItemStream::Reset() {
  stream_.Reset();
  flags_ &= ~(kOpen | kDirty);
  flags_ |= kSizeKnown;
  size_ = 0;
  StartAt(0);
  return S_OK;
}

HRESULT ItemStream::Suspend() {
  // Flush moves the position to the end of the written bytes, so it is saved first. With base 0,
  // 100 valid bytes and the cursor at 40, a flush of unwritten bytes leaves position 100; StartAt
  // puts back 40, and kReseek makes the next access move the stream there.
  const ULONG position = Position();
  if (HRESULT hr = Flush(); FAILED(hr)) return hr;
  StartAt(position);
  flags_ |= kReseek;
  return S_OK;
}

// A size other than 0 is not asked for again. The stream's pointer is put back at the end, because
// streamPosition_ must go on matching it.
HRESULT ItemStream::QuerySize() {
  if (!stream_ || size_ != 0) return S_OK;
  std::uint64_t here = 0;
  std::uint64_t end = 0;
  if (HRESULT hr = stream_->Seek(0, STREAM_SEEK_CUR, &here); FAILED(hr)) return hr;
  if (HRESULT hr = stream_->Seek(0, STREAM_SEEK_END, &end); FAILED(hr)) return hr;
  size_ = static_cast<ULONG>(end);
  flags_ |= kSizeKnown;
  return stream_->Seek(static_cast<std::int64_t>(here), STREAM_SEEK_SET, nullptr);
}

HRESULT ItemStream::LearnSize() {
  // The size of an item's stream is only known once the stream is open.
  if (!stream_ && item_) {
    if (HRESULT hr = OpenItem(); FAILED(hr)) return hr;
  }
  return QuerySize();
}

void ItemStream::GrowSizeToPosition() {
  // A size that was never learned is learned first: the stream may reach beyond the bytes
  // written so far. A size that cannot be learned stays unknown.
  if (!Has(kSizeKnown) && FAILED(LearnSize())) return;
  // LearnSize can succeed without learning anything, for instance when there is neither a stream
  // nor an item.
  if (!Has(kSizeKnown)) return;
  size_ = std::max(size_, Position());
}

HRESULT ItemStream::Clone(IStream** out) {
  if (out == nullptr) return STG_E_INVALIDPOINTER;
  *out = nullptr;
  // Both objects start clean, so the unwritten bytes go out first.
  if (HRESULT hr = Flush(); FAILED(hr)) return hr;
  // A pending item's name and extension are not copied to the clone, so the item must be created
  // and opened before it can be shared.
  if (HRESULT hr = OpenIfClosed(); FAILED(hr)) return hr;
  auto* clone = new (std::nothrow) ItemStream();
  if (clone == nullptr) return ITEMSTREAM_E_OUT_OF_MEMORY;
  if (HRESULT hr = clone->AllocateBuffer(bufferSize_); FAILED(hr)) {
    // The clone's count is 1, so this deletes it.
    clone->Release();
    return hr;
  }
  clone->stream_ = stream_;
  clone->item_ = item_;
  clone->mode_ = mode_;
  clone->size_ = size_;
  clone->provider_ = provider_;
  clone->flags_ = static_cast<WORD>((flags_ | kShared) & ~kDirty);
  clone->StartAt(Position());
  // The original is marked as well, since from now on either object can move the common pointer.
  flags_ |= kShared;
  *out = clone;
  return S_OK;
}

HRESULT ItemStream::SetSize(std::uint64_t size) {
  return stream_ ? stream_->SetSize(size) : ITEMSTREAM_E_NO_STREAM;
}

HRESULT ItemStream::CopyTo(IStream* target, std::uint64_t count, std::uint64_t* read,
                           std::uint64_t* written) {
  return stream_ ? stream_->CopyTo(target, count, read, written) : ITEMSTREAM_E_NO_STREAM;
}

// Bytes still in the buffer have not reached the stream, so they are not part of the commit unless
// Flush ran before.
HRESULT ItemStream::Commit(DWORD flags) {
  return stream_ ? stream_->Commit(flags) : ITEMSTREAM_E_NO_STREAM;
}

HRESULT ItemStream::Revert() {
  return stream_ ? stream_->Revert() : ITEMSTREAM_E_NO_STREAM;
}

HRESULT ItemStream::LockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) {
  return stream_ ? stream_->LockRegion(offset, count, type) : ITEMSTREAM_E_NO_STREAM;
}

HRESULT ItemStream::UnlockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) {
  return stream_ ? stream_->UnlockRegion(offset, count, type) : ITEMSTREAM_E_NO_STREAM;
}

HRESULT ItemStream::Stat(STATSTG* stat, DWORD flags) {
  return stream_ ? stream_->Stat(stat, flags) : ITEMSTREAM_E_NO_STREAM;
}
