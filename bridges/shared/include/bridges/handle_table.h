// Native objects that Java keeps in an int field: the field holds a handle
// into this table, never a pointer. The table is locked, because Java runs
// finalizers, which close such objects, on a thread of their own.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

template <typename Owner>
class LockedHandleTable {
 public:
  // A handle of 1 or more, taking the object over; 0 when the table cannot grow, and the
  // object stays with the caller.
  std::int32_t Add(Owner& object) {
    std::lock_guard guard(lock_);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]) {
        slots_[i] = std::move(object);
        return static_cast<std::int32_t>(i + 1);
      }
    }
    if (slots_.size() >= kMostHandles) return 0;
    slots_.push_back(std::move(object));
    return static_cast<std::int32_t>(slots_.size());
  }

  // The object of a handle, or null; the caller serialises the use of one object.
  auto Find(std::int32_t handle) {
    std::lock_guard guard(lock_);
    return Valid(handle) ? slots_[Index(handle)].get() : nullptr;
  }

  // Removes the object from the table and hands it over; empty for an unknown handle.
  Owner Take(std::int32_t handle) {
    std::lock_guard guard(lock_);
    if (!Valid(handle)) return Owner();
    return std::move(slots_[Index(handle)]);
  }

  std::size_t Live() {
    std::lock_guard guard(lock_);
    std::size_t live = 0;
    for (const Owner& slot : slots_) live += slot ? 1 : 0;
    return live;
  }

 private:
  static constexpr std::size_t kMostHandles = 0x7FFFFFFF;
  static std::size_t Index(std::int32_t handle) { return static_cast<std::size_t>(handle) - 1; }
  bool Valid(std::int32_t handle) const {
    return handle > 0 && Index(handle) < slots_.size() && slots_[Index(handle)];
  }

  std::mutex lock_;
  std::vector<Owner> slots_;
};
