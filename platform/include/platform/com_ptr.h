// An owning reference to a component interface: one AddRef'd reference,
// released when the owner goes.
#pragma once

#include <utility>

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller already holds, as Attach does.
  explicit ComPtr(T* adopted) : pointer_(adopted) {}
  ComPtr(const ComPtr& other) : pointer_(other.pointer_) {
    if (pointer_ != nullptr) pointer_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  // Takes over a reference the caller already holds.
  static ComPtr Attach(T* pointer) { return ComPtr(pointer); }
  // Adds a reference of its own to an interface it is handed.
  static ComPtr Share(T* pointer) {
    if (pointer != nullptr) pointer->AddRef();
    return Attach(pointer);
  }
  // Gives the reference away to the caller.
  T* Detach() { return std::exchange(pointer_, nullptr); }
  void Reset() {
    if (T* old = std::exchange(pointer_, nullptr)) old->Release();
  }

  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  T& operator*() const { return *pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // Where a creating call writes the new reference (the old one is released
  // first).
  T** Out() {
    Reset();
    return &pointer_;
  }
  // The same for calls that take the interface as `void**`.
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }

 private:
  T* pointer_ = nullptr;
};
