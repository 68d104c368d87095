/*
 * Moves length-prefixed records from a buffered stream to the caller's buffer, and converts
 * characters to and from big-endian bytes. ReadLengthPrefixedRecord fetches a few bytes ahead to
 * decode the length, checks it, keeps the body bytes it already has and reads the rest. On success
 * the stream stands just past the record, ready for the next call.
 */
#include "word_record_io.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/index_byte_order.h"
#include "common/varint.h"

namespace {

HRESULT ReadExactly(BufferedStream* stream, BYTE* destination, ULONG count) {
  ULONG got = 0;
  // One read may deliver fewer bytes than asked, so it is repeated until the count is met.
  while (got < count) {
    ULONG piece = 0;
    HRESULT hr = BufferedStreamRead(stream, destination + got, count - got, &piece);
    if (hr == BSTREAM_E_END_OF_DATA) return WORDLIST_E_BAD_LENGTH;
    if (FAILED(hr)) return hr;
    got += piece;
  }
  return WORDLIST_S_OK;
}

}  // namespace

HRESULT ReadLengthPrefixedRecord(BufferedStream* stream, ULONG position, ULONG sectionSize,
                                 ULONG version, BYTE* buffer, LengthPrefixedRecord* record) {
  // Callers must have checked that `position` is below `sectionSize`, or this would wrap.
  ULONG available = sectionSize - position;
  std::array<BYTE, kEntryLookAhead> head{};
  // Near the section's end the look-ahead shrinks, so it does not run into what follows.
  ULONG headBytes = std::min(kEntryLookAhead, available);
  HRESULT hr = ReadExactly(stream, head.data(), headBytes);
  if (FAILED(hr)) return hr;
  ULONG at = 0;
  ULONG length = 0;
  if (!ReadVarint(head.data(), headBytes, &at, version, &length)) return WORDLIST_E_BAD_LENGTH;
  if (length == 0 || length > kEntryBufferSize) return WORDLIST_E_BAD_LENGTH;
  if (std::uint64_t{at} + length > available) return WORDLIST_E_BAD_LENGTH;
  // With 5 bytes fetched and a 1-byte field, 4 are body bytes; a body of 2 then sends 2 back.
  ULONG ahead = headBytes - at;
  if (ahead > length) {
    // The record is shorter than the look-ahead: give the extra bytes back.
    hr = BufferedStreamSeek(stream, -static_cast<LONG>(ahead - length), STREAM_SEEK_CUR, nullptr);
    if (FAILED(hr)) return hr;
    ahead = length;
  }
  std::memcpy(buffer, head.data() + at, ahead);
  hr = ReadExactly(stream, buffer + ahead, length - ahead);
  if (FAILED(hr)) return hr;
  record->fieldBytes = at;
  record->length = length;
  return WORDLIST_S_OK;
}

// Characters are stored as 16-bit big-endian values.
constexpr std::size_t kCharacterBytes = 2;

void DecodeCharacters(const BYTE* bytes, ULONG count, WCHAR* word) {
  for (ULONG k = 0; k < count; ++k) {
    word[k] = static_cast<WCHAR>(LoadBe16(bytes + kCharacterBytes * k));
  }
}

void EncodeCharacters(const WCHAR* word, ULONG count, BYTE* bytes) {
  for (ULONG k = 0; k < count; ++k) {
    StoreBe16(bytes + kCharacterBytes * k, static_cast<WORD>(word[k]));
  }
}
