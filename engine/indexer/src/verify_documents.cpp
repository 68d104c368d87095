// The document records of section 5: in document order, from document 1, each pointing into
// the Items table. The header reader has held the record count and size against the section.
#include <algorithm>
#include <array>

#include "common/index_parameters.h"
#include "common/section_records.h"
#include "common/section_seek.h"
#include "verification.h"
#include "verify_report.h"

namespace {

// A document number with this bit is passed over.
inline constexpr ULONG kSkippedRecordBit = 0x80000000;

struct RecordLimits {
  ULONG itemsSize = 0;  // 0: not bounded
  ULONG items = 0;      // 0: not bounded
};

// Holds running maxima over the records judged, not the values of the record just before. With
// document numbers 5, 3, 4 the maximum stays 5, so both 3 and 4 count as decreasing; an equal
// number passes.
struct RecordsSoFar {
  ULONG largestItemOffset = 0;
  ULONG largestDocument = 0;
  bool documentsDecreased = false;
};

// Moves the stream on by exactly `size` bytes, so the next call starts on the next record. A
// record shorter than the decoder's leaves zeros in the fields it lacks; a longer one is decoded
// from its front part and the rest skipped.
HRESULT ReadRecord(BufferedStream* stream, ULONG size, DocumentRecord* record) {
  std::array<BYTE, kDocumentRecordSize> bytes{};
  const ULONG count = std::min(size, kDocumentRecordSize);
  ULONG read = 0;
  HRESULT hr = BufferedStreamRead(stream, bytes.data(), count, &read);
  if (FAILED(hr)) return hr;
  if (read != count) return BSTREAM_E_END_OF_DATA;
  if (size > count) {
    hr = BufferedStreamSeek(stream, static_cast<LONG>(size - count), STREAM_SEEK_CUR, nullptr);
    if (FAILED(hr)) return hr;
  }
  *record = DecodeDocumentRecord(bytes.data());
  return S_OK;
}

// Every rule one record can break, each reported in turn.
HRESULT JudgeRecord(ULONG n, const DocumentRecord& record, const RecordLimits& limits,
                    RecordsSoFar* sofar, VerificationReporter* report) {
  // hr carries the chain: S_OK from the reporter means the check goes on, so the next rule is
  // tried; anything else skips the remaining rules and goes back to the caller.
  HRESULT hr = S_OK;
  if (n == 1 && record.documentNumber != 1) hr = report->Finding(VERIFY_DOCUMENT_FIRST);
  if (hr == S_OK && record.itemOffset < sofar->largestItemOffset) {
    hr = report->FindingAt(n, VERIFY_DOCUMENT_FIRST);
  }
  if (hr == S_OK && limits.itemsSize != 0 && record.itemOffset > limits.itemsSize) {
    hr = report->FindingAt(n, VERIFY_DOCUMENT_ITEM_BEYOND);
  }
  if (hr == S_OK && limits.items != 0 && record.documentNumber > limits.items) {
    hr = report->FindingAt(n, VERIFY_DOCUMENT_TOO_HIGH);
  }
  if (hr == S_OK && record.documentNumber < sofar->largestDocument) {
    // Remembered apart from hr, because a sink that goes on turns the finding into S_OK and the
    // final result would lose it.
    sofar->documentsDecreased = true;
    hr = report->FindingAt(n, VERIFY_DOCUMENT_DECREASES);
  }
  // Raised only after the tests, which need the maxima of the records before this one.
  sofar->largestItemOffset = std::max(sofar->largestItemOffset, record.itemOffset);
  sofar->largestDocument = std::max(sofar->largestDocument, record.documentNumber);
  return hr;
}

HRESULT CheckDocumentRecords(IndexFileReader* index, IStatusSink* sink,
                             const VerifyOptions& options) {
  IndexDescriptor descriptor;
  HRESULT hr = ReadCheckedHeader(index, &descriptor);
  if (FAILED(hr)) return hr;
  BufferedStream* stream = index->Record();
  hr = SeekToFileOffset(stream, descriptor.Role(ROLE_DOCUMENTS).offset);
  if (FAILED(hr)) return hr;
  VerificationReporter report(sink, VERIFY_PHASE_DOCUMENTS, kFindingBaseStructure,
                              kFindingClassStructure, options.progressInterval);
  const RecordLimits limits{descriptor.Role(ROLE_ITEMS).size, descriptor.Value(PARAM_ITEMS)};
  const ULONG records = descriptor.Value(PARAM_DOCUMENT_RECORDS);
  const ULONG size = descriptor.Value(PARAM_DOCUMENT_RECORD_SIZE);
  RecordsSoFar sofar;
  // The test for 0 ends the loop when `records` is 0xFFFFFFFF: n then wraps to 0, which would
  // otherwise pass as one more record.
  for (ULONG n = 1; n != 0 && n <= records; ++n) {
    hr = report.ProgressOf(n, records);
    if (hr != S_OK) return hr;
    DocumentRecord record;
    hr = ReadRecord(stream, size, &record);
    if (FAILED(hr)) return hr;
    // Still counted in n and in the progress, but not judged and not allowed to raise the maxima:
    // with the top bit set, its number would exceed every ordinary one.
    if ((record.documentNumber & kSkippedRecordBit) != 0) continue;
    hr = JudgeRecord(n, record, limits, &sofar, &report);
    if (hr != S_OK) return hr;
  }
  // Other findings that the sink let pass leave VERIFY_S_DONE.
  return sofar.documentsDecreased ? VERIFY_E_DOCUMENT_ORDER : VERIFY_S_DONE;
}

}  // namespace

HRESULT VerifyDocumentRecords(IndexFileReader* index, IStatusSink* sink,
                              const VerifyOptions& options) {
  return GuardedCheck([&] { return CheckDocumentRecords(index, sink, options); });
}
