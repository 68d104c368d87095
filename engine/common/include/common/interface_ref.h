// One counted reference to an interface, released when the owner lets go.
#pragma once

#include <utility>

template <typename T>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  // Takes a reference of its own to `pointer`.
  explicit InterfaceRef(T* pointer) { Share(pointer); }
  InterfaceRef(const InterfaceRef&) = delete;
  InterfaceRef& operator=(const InterfaceRef&) = delete;
  ~InterfaceRef() { Reset(); }

  // Takes a new reference to `pointer`.
  void Share(T* pointer) {
    if (pointer != nullptr) pointer->AddRef();
    Reset();
    pointer_ = pointer;
  }
  void Reset() {
    if (pointer_ != nullptr) std::exchange(pointer_, nullptr)->Release();
  }
  // Where an out argument stores a reference that this owner then holds.
  T** Receive() {
    Reset();
    return &pointer_;
  }
  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  T* pointer_ = nullptr;
};
