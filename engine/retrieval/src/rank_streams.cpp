/*
 * Keeps rank data as fixed-size little-endian elements in a temporary stream, or answers one
 * constant without reading the stream. Open and Reset start constant mode and the first Write ends
 * it, after which reads take the stored bytes. Elements carry no document number, so they must be
 * written and read in the order of the documents, with a Rewind in between.
 */
#include "rank_streams.h"

#include <array>

#include "common/index_byte_order.h"

namespace {

// A short read is the end of the elements; a failure is passed on.
HRESULT ReadElement(TempStream* stream, BYTE* bytes, ULONG size) {
  ULONG read = 0;
  const HRESULT hr = stream->Read(bytes, size, &read);
  if (FAILED(hr)) return hr;
  // A partly read element counts as the end too, so a half-filled one is not decoded.
  return read == size ? S_OK : RETR_S_END;
}

HRESULT WriteElement(TempStream* stream, const BYTE* bytes, ULONG size) {
  ULONG written = 0;
  return stream->Write(bytes, size, &written);
}

}  // namespace

HRESULT RankRecordStream::Open(ULONG constant) {
  const HRESULT hr = stream_.Open(kTempStreamPageSize);
  if (FAILED(hr)) return hr;
  Reset(constant);
  return S_OK;
}

void RankRecordStream::Reset(ULONG constant) {
  stream_.Clear();
  constantMode_ = true;
  constant_ = constant;
}

HRESULT RankRecordStream::Read(RankRecord* record) {
  if (constantMode_) {
    *record = RankRecord{constant_, kNoItemLocator, 0, 0};
    return S_OK;
  }
  std::array<BYTE, kRankRecordBytes> bytes{};
  const HRESULT hr = ReadElement(&stream_, bytes.data(), kRankRecordBytes);
  // The end returns here as well as a failure, and leaves the caller's record as it was.
  if (hr != S_OK) return hr;
  record->rank = LoadLe32(&bytes[0]);
  record->itemLocator = LoadLe32(&bytes[4]);
  record->firstPosition = LoadLe32(&bytes[8]);
  record->lastPosition = LoadLe32(&bytes[12]);
  return S_OK;
}

HRESULT RankRecordStream::Write(const RankRecord& record) {
  // The constant is not stored for documents that came before, so each document needs its own
  // Write from the first one on.
  constantMode_ = false;
  std::array<BYTE, kRankRecordBytes> bytes{};
  StoreLe32(&bytes[0], record.rank);
  StoreLe32(&bytes[4], record.itemLocator);
  StoreLe32(&bytes[8], record.firstPosition);
  StoreLe32(&bytes[12], record.lastPosition);
  return WriteElement(&stream_, bytes.data(), kRankRecordBytes);
}

HRESULT RankValueStream::Open(ULONG constant) {
  const HRESULT hr = stream_.Open(kTempStreamPageSize);
  if (FAILED(hr)) return hr;
  Reset(constant);
  return S_OK;
}

void RankValueStream::Reset(ULONG constant) {
  stream_.Clear();
  constantMode_ = true;
  constant_ = constant;
}

HRESULT RankValueStream::Read(ULONG* rank) {
  if (constantMode_) {
    *rank = constant_;
    return S_OK;
  }
  *rank = 0;
  std::array<BYTE, kRankValueBytes> bytes{};
  const HRESULT hr = ReadElement(&stream_, bytes.data(), kRankValueBytes);
  // The end and a failure both leave 0 in the caller's rank, unlike the record stream.
  if (hr != S_OK) return hr;
  *rank = LoadLe32(bytes.data());
  return S_OK;
}

HRESULT RankValueStream::Write(ULONG rank) {
  constantMode_ = false;
  std::array<BYTE, kRankValueBytes> bytes{};
  StoreLe32(bytes.data(), rank);
  return WriteElement(&stream_, bytes.data(), kRankValueBytes);
}
