// Memory from the COM task allocator, owned by types.
//
// Registration takes its working memory from the task allocator: the script
// buffers, the key stack and its paths.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "platform/com.h"

// Makes `*block` a task-allocator block of at least `units` UTF-16 units:
// allocates a null block, grows a smaller one, keeps one that is large enough.
// `units` 0 frees the block and nulls the pointer. Returns 0; E_OUTOFMEMORY
// when the allocator has no memory (the old block kept); ERROR_INVALID_PARAMETER
// when it cannot tell the block's size, or says that it did not allocate the
// block being freed (which is then kept); or the error of CoGetMalloc.
HRESULT TaskRealloc(char16_t** block, std::size_t units);

struct TaskFree {
  void operator()(void* block) const { CoTaskMemFree(block); }
};
template <typename T>
using TaskPtr = std::unique_ptr<T, TaskFree>;

// A standard allocator over the task allocator, for containers.
template <typename T>
struct TaskAllocator {
  using value_type = T;

  TaskAllocator() = default;
  template <typename U>
  TaskAllocator(const TaskAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* block = CoTaskMemAlloc(count * sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) noexcept { CoTaskMemFree(block); }

  template <typename U>
  bool operator==(const TaskAllocator<U>&) const noexcept {
    return true;
  }
};

// A UTF-16 working buffer that grows through TaskRealloc and is freed when it
// goes.
class TaskBuffer {
 public:
  TaskBuffer() = default;
  TaskBuffer(const TaskBuffer&) = delete;
  TaskBuffer& operator=(const TaskBuffer&) = delete;
  ~TaskBuffer() { TaskRealloc(&units_, 0); }

  // Room for at least `units` units; TaskRealloc's result.
  HRESULT Reserve(std::size_t units) { return TaskRealloc(&units_, units); }
  char16_t* Data() const { return units_; }

 private:
  char16_t* units_ = nullptr;
};
