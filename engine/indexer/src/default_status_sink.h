// The status sink an indexer makes when the host gives none: every event passes, except that a
// verification finding (event 21) stops the check that reported it.
#pragma once

#include "api/host.h"
#include "framework/unlisted_object.h"

// The events an indexer sends (IStatusSink::Notify).
enum IndexerEvent : DWORD {
  EVENT_TICK = 1,
  EVENT_CONTEXT_STARTS = 3,
  EVENT_FINAL_MERGE = 10,
  EVENT_NOTHING_TO_DO = 15,
  EVENT_DOCUMENT_WORDS = 16,
  EVENT_VERIFY_PROGRESS = 20,
  EVENT_VERIFY_FINDING = 21,
  EVENT_DOCUMENT_FAILED = 23,
  EVENT_NOTHING_TO_DO_OPEN = 41,  // the same, with an index open
};
class DefaultStatusSink final : public UnlistedObject<DefaultStatusSink, IStatusSink> {
 public:
  DefaultStatusSink() = default;

  HRESULT Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) override;
  HRESULT Status(DWORD event, std::intptr_t code, std::intptr_t detail, DWORD level) override;

 private:
  friend class UnlistedObject<DefaultStatusSink, IStatusSink>;
  ~DefaultStatusSink() = default;
};
