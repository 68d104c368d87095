// The task allocator: one process-wide IMalloc that knows its own blocks, so
// that GetSize and DidAlloc answer for them and only for them.
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>

#include "platform/com.h"

namespace {

class TaskAllocator final : public IMalloc {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IMalloc) {
      *out = static_cast<IMalloc*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // It lives as long as the process; the counts only answer plausibly: one more than the
  // process's own reference after AddRef, that one alone after Release.
  static constexpr ULONG kCountAfterAddRef = 2;
  static constexpr ULONG kCountAfterRelease = 1;
  ULONG AddRef() override { return kCountAfterAddRef; }
  ULONG Release() override { return kCountAfterRelease; }

  void* Alloc(std::size_t size) override {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) return nullptr;
    try {
      std::lock_guard lock(mutex_);
      sizes_[block] = size;
      return block;
    } catch (const std::bad_alloc&) {
      std::free(block);
      return nullptr;
    }
  }

  // A foreign block is left alone and answers null. So does a failure, which
  // keeps the old block. The block's entry moves to the new address as it is,
  // so that nothing needs memory once the block has moved.
  void* Realloc(void* block, std::size_t size) override {
    if (block == nullptr) return Alloc(size);
    if (size == 0) {
      Free(block);
      return nullptr;
    }
    std::lock_guard lock(mutex_);
    auto found = sizes_.find(block);
    if (found == sizes_.end()) return nullptr;
    void* grown = std::realloc(block, size);
    if (grown == nullptr) return nullptr;
    auto entry = sizes_.extract(found);
    entry.key() = grown;
    entry.mapped() = size;
    sizes_.insert(std::move(entry));
    return grown;
  }

  void Free(void* block) override {
    if (block == nullptr) return;
    std::lock_guard lock(mutex_);
    if (sizes_.erase(block) != 0) std::free(block);
  }

  std::size_t GetSize(void* block) override {
    std::lock_guard lock(mutex_);
    auto found = sizes_.find(block);
    return found == sizes_.end() ? static_cast<std::size_t>(-1) : found->second;
  }

  // A null block cannot be told.
  int DidAlloc(void* block) override {
    if (block == nullptr) return -1;
    std::lock_guard lock(mutex_);
    return sizes_.count(block) != 0 ? 1 : 0;
  }

  void HeapMinimize() override {}

 private:
  std::mutex mutex_;
  std::unordered_map<void*, std::size_t> sizes_;
};

TaskAllocator& Allocator() {
  // Never destroyed: modules free their blocks while the process ends.
  static auto* allocator = new TaskAllocator();
  return *allocator;
}

}  // namespace

HRESULT CoGetMalloc(DWORD context, IMalloc** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (context != MEMCTX_TASK) return E_INVALIDARG;
  try {
    *out = &Allocator();
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

void* CoTaskMemAlloc(std::size_t size) {
  return Allocator().Alloc(size);
}

void* CoTaskMemRealloc(void* block, std::size_t size) {
  return Allocator().Realloc(block, size);
}

void CoTaskMemFree(void* block) {
  Allocator().Free(block);
}
