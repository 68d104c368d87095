// A stream over a global-memory block. Clones share the block and its size;
// each keeps its own seek pointer. The block grows by doubling, so the
// stream's size is kept apart from the block's.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/memory.h"
#include "stream_base.h"

namespace {

constexpr std::size_t kSmallestGrowth = 256;

class SharedBlock {
 public:
  SharedBlock(HGLOBAL block, bool deleteOnRelease)
      : block_(block), size_(block == nullptr ? 0 : GlobalSize(block)), owned_(deleteOnRelease) {}
  ~SharedBlock() {
    if (owned_ && block_ != nullptr) GlobalFree(block_);
  }
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;

  std::uint64_t size() const { return size_; }

  // Makes room for `size` bytes and sets the stream's size to it; new bytes are zero.
  bool Resize(std::uint64_t size) {
    if (size > GlobalSize(block_) && !Reserve(size)) return false;
    if (size > size_) {
      auto* bytes = static_cast<unsigned char*>(GlobalLock(block_));
      std::memset(bytes + size_, 0, size - size_);
      GlobalUnlock(block_);
    }
    size_ = size;
    return true;
  }

  void CopyOut(std::uint64_t offset, void* out, std::size_t count) const {
    if (count == 0) return;
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block_));
    std::memcpy(out, bytes + offset, count);
    GlobalUnlock(block_);
  }

  void CopyIn(std::uint64_t offset, const void* data, std::size_t count) {
    if (count == 0) return;
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block_));
    std::memcpy(bytes + offset, data, count);
    GlobalUnlock(block_);
  }

 private:
  bool Reserve(std::uint64_t size) {
    // The block at least doubles, so that a stream written bit by bit copies little.
    constexpr std::size_t kGrowth = 2;
    if (size > SIZE_MAX / kGrowth) return false;
    const std::size_t capacity =
        std::max<std::size_t>({size, GlobalSize(block_) * kGrowth, kSmallestGrowth});
    HGLOBAL grown = block_ == nullptr ? GlobalAlloc(GMEM_MOVEABLE, capacity)
                                      : GlobalReAlloc(block_, capacity, GMEM_MOVEABLE);
    if (grown == nullptr) return false;
    block_ = grown;
    return true;
  }

  HGLOBAL block_;
  std::uint64_t size_;
  bool owned_;
};

class MemoryStream final : public StreamBase {
 public:
  MemoryStream(std::shared_ptr<SharedBlock> block, std::uint64_t position)
      : StreamBase(position), block_(std::move(block)) {}

  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    if (buffer == nullptr && count > 0) return STG_E_INVALIDPOINTER;
    const std::uint64_t size = block_->size();
    const ULONG got = position_ >= size
                          ? 0
                          : static_cast<ULONG>(std::min<std::uint64_t>(count, size - position_));
    block_->CopyOut(position_, buffer, got);
    position_ += got;
    if (read != nullptr) *read = got;
    return S_OK;
  }

  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
    if (written != nullptr) *written = 0;
    if (buffer == nullptr && count > 0) return STG_E_INVALIDPOINTER;
    const std::uint64_t end = position_ + count;
    if (end > block_->size() && !block_->Resize(end)) return STG_E_MEDIUMFULL;
    block_->CopyIn(position_, buffer, count);
    position_ = end;
    if (written != nullptr) *written = count;
    return S_OK;
  }

  HRESULT SetSize(std::uint64_t size) override {
    return block_->Resize(size) ? S_OK : E_OUTOFMEMORY;
  }

  // A memory stream has no name.
  HRESULT Stat(STATSTG* stat, DWORD flags) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    *stat = BlankStat(block_->size(), STGM_READWRITE);
    return S_OK;
  }

  HRESULT Clone(IStream** out) override {
    return GuardedStreamCall(E_OUTOFMEMORY, [&]() -> HRESULT {
      if (out == nullptr) return STG_E_INVALIDPOINTER;
      *out = new MemoryStream(block_, position_);
      return S_OK;
    });
  }

 protected:
  std::uint64_t Size() const override { return block_->size(); }

 private:
  std::shared_ptr<SharedBlock> block_;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** out) {
  return GuardedStreamCall(E_OUTOFMEMORY, [&]() -> HRESULT {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    // A block the caller did not give is the stream's own to free.
    const bool owned = block == nullptr || deleteOnRelease != FALSE;
    auto shared = std::make_shared<SharedBlock>(block, owned);
    *out = new MemoryStream(std::move(shared), 0);
    return S_OK;
  });
}
