// What every check shares: reading the index header, and telling the status sink about
// progress and findings.
//
// The reporter's calls answer S_OK when the check goes on; any other answer ends the check,
// which returns it as it stands: the finding's code when the sink stopped at a finding, or the
// sink's own negative answer to a progress, location or tick notification.
#pragma once

#include "common/index_file_descriptor.h"
#include "common/index_file_handles.h"
#include "common/index_file_results.h"
#include "framework/guarded.h"
#include "verification.h"

// Every check answers a failed allocation this way.
inline constexpr EntryGuard GuardedCheck{VERIFY_E_OUT_OF_MEMORY};

// The index's header, directory and parameter block. VERIFY_E_NO_HEADER when the index
// cannot be read as one, VERIFY_E_OUT_OF_MEMORY when the reader's buffers cannot be had,
// INDEX_E_NO_STREAM without a reader.
HRESULT ReadCheckedHeader(IndexFileReader* index, IndexDescriptor* descriptor);

class VerificationReporter {
 public:
  VerificationReporter(IStatusSink* sink, DWORD phase, DWORD baseCode, WORD checkClass,
                       ULONG progressInterval);

  HRESULT Progress(ULONG percent);
  // Progress after `done` of `total` records, sent every progress interval.
  HRESULT ProgressOf(ULONG done, ULONG total);
  HRESULT Tick();
  // A finding without a location.
  HRESULT Finding(VERIFY_CODE code);
  // The record's location, then the finding.
  HRESULT FindingAt(ULONG record, VERIFY_CODE code);

 private:
  HRESULT Notify(DWORD event, std::uintptr_t a, std::uintptr_t b);

  IStatusSink* sink_;
  DWORD phase_;
  ULONG interval_;
  VerificationFinding finding_{};
};
