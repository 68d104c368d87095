/*
 * Hands events to two optional callbacks; GuardedCall turns an exception from either into a
 * failure code.
 */
#include "status_sink.h"

#include <new>

StatusSink* StatusSink::Create(Observer observer, StatusObserver status) noexcept {
  try {
    return new StatusSink(std::move(observer), std::move(status));
  } catch (...) {
    return nullptr;
  }
}

HRESULT StatusSink::Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) {
  if (!observer_) return S_OK;
  return GuardedCall([&] { return observer_(event, a, b); });
}

HRESULT StatusSink::Status(DWORD event, std::intptr_t code, std::intptr_t detail, DWORD level) {
  if (!status_) return S_OK;
  return GuardedCall([&] {
    // The observer returns nothing, so S_OK goes back unless it throws.
    status_(event, code);
    return S_OK;
  });
}
