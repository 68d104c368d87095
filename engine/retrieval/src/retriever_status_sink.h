// The status sink a retriever makes when the host gives none: every event passes, except that
// a finding (event 21) stops what reported it.
#pragma once

#include "api/host.h"
#include "framework/unlisted_object.h"

class RetrieverStatusSink final : public UnlistedObject<RetrieverStatusSink, IStatusSink> {
 public:
  // The sink with one reference, or null when it cannot be made.
  static IStatusSink* Create();

  HRESULT Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) override;
  HRESULT Status(DWORD event, std::intptr_t code, std::intptr_t detail, DWORD level) override;

 private:
  friend class UnlistedObject<RetrieverStatusSink, IStatusSink>;
  ~RetrieverStatusSink() = default;
};
