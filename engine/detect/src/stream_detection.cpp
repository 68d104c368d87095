/*
 * Both functions reject null pointers before touching anything and then zero the output, so a
 * later failure leaves 0 there and not a stale value.
 */
#include "stream_detection.h"

#include <array>

#include "format_chain.h"

HRESULT DetectStreamFormat(IStream* stream, FormatType* format) {
  if (stream == nullptr || format == nullptr) return E_INVALIDARG;
  *format = 0;
  const HRESULT seek = stream->Seek(0, STREAM_SEEK_SET, nullptr);
  if (FAILED(seek)) return seek;
  std::array<BYTE, kSniffSize> bytes{};
  ULONG readCount = 0;
  const HRESULT read = stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &readCount);
  if (FAILED(read)) return read;
  // The count is looked at only after a successful read. A short read is no error: the count goes
  // on to the classifier, with zeros behind the bytes.
  if (readCount == 0) {
    *format = FMT_EMPTY;
    return DETECT_S_EMPTY;
  }
  *format = ClassifyFirstBytes(SniffBuffer(bytes, readCount));
  return S_OK;
}

HRESULT ReadStreamByte(IStream* stream, BYTE* byte) {
  if (stream == nullptr || byte == nullptr) return E_INVALIDARG;
  *byte = 0;
  BYTE next = 0;
  ULONG readCount = 0;
  const HRESULT read = stream->Read(&next, 1, &readCount);
  if (readCount == 0) return DETECT_S_END_OF_DATA;
  if (read == S_OK) *byte = next;
  return read;
}
