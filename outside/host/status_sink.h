// The host's status sink: progress, cancellation and findings.
//
// By default every event is let pass and a failing word stream ends its document's words
// normally, so that one bad document does not stop the rest. A command that wants to see the
// events (findings, progress) gives an observer; its answer is passed back.
#pragma once

#include <functional>

#include "api/host.h"
#include "host_object.h"
class StatusSink final : public HostObject<StatusSink, IStatusSink> {
 public:
  using Observer = std::function<HRESULT(DWORD event, std::uintptr_t a, std::uintptr_t b)>;
  // Told of a word stream that failed (event, code); its document's words end there.
  using StatusObserver = std::function<void(DWORD event, std::intptr_t code)>;

  // A new sink with one reference, or null when memory runs out. An empty observer lets every
  // event pass.
  static StatusSink* Create(Observer observer = {}, StatusObserver status = {}) noexcept;

  HRESULT Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) override;
  HRESULT Status(DWORD event, std::intptr_t code, std::intptr_t detail, DWORD level) override;

 private:
  friend class HostObject<StatusSink, IStatusSink>;
  StatusSink(Observer observer, StatusObserver status)
      : observer_(std::move(observer)), status_(std::move(status)) {}
  ~StatusSink() = default;

  Observer observer_;
  StatusObserver status_;
};
