// An owning reference to a component interface: released when it goes.
#pragma once

#include <utility>

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.pointer_, nullptr));
    return *this;
  }
  ~ComPtr() { Reset(nullptr); }

  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // Where a creating call writes the new reference (the old one is released first).
  T** Out() {
    Reset(nullptr);
    return &pointer_;
  }
  // The same for calls that take the interface as `void**` (CoCreateInstance).
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }

 private:
  void Reset(T* pointer) {
    if (pointer_ != nullptr) pointer_->Release();
    pointer_ = pointer;
  }

  T* pointer_ = nullptr;
};
