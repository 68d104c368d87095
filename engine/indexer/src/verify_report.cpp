/*
 * Turns header failures into the checks' result codes and passes a check's progress, locations and
 * findings to the status sink. One finding_ record, filled in by the constructor, goes out by
 * address with every finding; the code travels beside it.
 */
#include "verify_report.h"

#include <cstdint>

#include "common/index_file_header_reader.h"

HRESULT ReadCheckedHeader(IndexFileReader* index, IndexDescriptor* descriptor) {
  if (index == nullptr || index->Record() == nullptr) return INDEX_E_NO_STREAM;
  const HRESULT hr = ReadIndexHeader(index->Record(), descriptor);
  if (hr == INDEX_E_READER_MEMORY) return VERIFY_E_OUT_OF_MEMORY;
  // Stream failures while reading the header end up as VERIFY_E_NO_HEADER too.
  return hr == S_OK ? S_OK : VERIFY_E_NO_HEADER;
}

VerificationReporter::VerificationReporter(IStatusSink* sink, DWORD phase, DWORD baseCode,
                                           WORD checkClass, ULONG progressInterval)
    : sink_(sink), phase_(phase), interval_(progressInterval) {
  finding_.baseCode = baseCode;
  finding_.checkClass = checkClass;
}

HRESULT VerificationReporter::Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) {
  if (sink_ == nullptr) return S_OK;
  const HRESULT answer = sink_->Notify(event, a, b);
  return FAILED(answer) ? answer : S_OK;
}

HRESULT VerificationReporter::Progress(ULONG percent) {
  return Notify(VERIFY_EVENT_PROGRESS, phase_, percent);
}

HRESULT VerificationReporter::ProgressOf(ULONG done, ULONG total) {
  // An interval of 0 asks for no progress reports.
  if (interval_ == 0 || total == 0 || done % interval_ != 0) return S_OK;
  // Widened before the multiplication, since done * 100 no longer fits 32 bits from 42,949,673 on.
  // 1500 of 2000 gives 75.
  return Progress(static_cast<ULONG>(std::uint64_t{done} * 100 / total));
}

HRESULT VerificationReporter::Tick() {
  return Notify(VERIFY_EVENT_TICK, 0, 0);
}

HRESULT VerificationReporter::Finding(VERIFY_CODE code) {
  // Without a sink nobody can hear the finding, so it ends the check as the default sink would.
  if (sink_ == nullptr) return code;
  const HRESULT answer =
      sink_->Notify(VERIFY_EVENT_FINDING, reinterpret_cast<std::uintptr_t>(&finding_),
                    static_cast<std::uintptr_t>(code));
  // The sink's own failure code is dropped for the finding's, unlike in Notify.
  return FAILED(answer) ? code : S_OK;
}

// A failing answer to the location ends the check before the finding is sent.
HRESULT VerificationReporter::FindingAt(ULONG record, VERIFY_CODE code) {
  const HRESULT hr = Notify(VERIFY_EVENT_PROGRESS, VERIFY_LOCATION, record);
  if (hr != S_OK) return hr;
  return Finding(code);
}
