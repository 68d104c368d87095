/*
 * Supplies the storage tests with compound storages opened from bytes, a detect component that
 * knows a few signatures, byte writers for both orders, and a generator of damaged inputs. The Put
 * functions append to a vector, while the Set functions overwrite at an offset.
 */
#include "storage_fixtures.h"

#include <cstring>
#include <utility>

namespace {

bool StartsWith(const std::uint8_t* bytes, ULONG count, std::string_view text) {
  // The count is tested first, so a stream shorter than the signature never matches.
  return count >= text.size() && std::memcmp(bytes, text.data(), text.size()) == 0;
}

}  // namespace

ComPtr<IStorage> OpenCompoundBytes(ByteVector bytes) {
  ComPtr<IStorage> storage;
  // A failure becomes a null pointer, which callers test before use.
  if (FAILED(OpenCompoundBytes(std::move(bytes), storage.Out()))) return {};
  return storage;
}

HRESULT SignatureDetect::DetectFormat(IStream* stream, FormatType* format) {
  std::uint8_t head[8] = {};
  ULONG read = 0;
  // Starts from the beginning wherever the stream stands; the caller has to rewind it after the
  // read.
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  const HRESULT result = stream->Read(head, sizeof head, &read);
  if (FAILED(result)) return result;
  *format = FMT_TEXT;
  // `read` guards each test, since bytes that were not read stay zero in `head` and could pass for
  // real ones.
  if (read >= 4 && head[0] == 0xEC && head[1] == 0xA5 && head[3] <= 0x01) {
    *format = FMT_WINWORD_97;
  } else if (read >= 7 && head[0] == 0x12 && head[1] == 0x00 && head[3] == 0x00 &&
             head[4] == 0x0A && head[6] == 0x01) {
    *format = FMT_FLAG_UNSUPPORTED | FMT_SIG_1200;
  } else if (StartsWith(head, read, "SsmgV.01")) {
    *format = FMT_SSMG;
  }
  return S_OK;
}

void PutU16(ByteVector& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
void PutU32(ByteVector& bytes, std::uint32_t value) {
  // Low half first: 0x00020005 is stored as 05 00 02 00.
  PutU16(bytes, static_cast<std::uint16_t>(value));
  PutU16(bytes, static_cast<std::uint16_t>(value >> 16));
}
void PutU16BE(ByteVector& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes.push_back(static_cast<std::uint8_t>(value));
}
void PutU32BE(ByteVector& bytes, std::uint32_t value) {
  PutU16BE(bytes, static_cast<std::uint16_t>(value >> 16));
  PutU16BE(bytes, static_cast<std::uint16_t>(value));
}
void PutText(ByteVector& bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}
void SetU16(ByteVector& bytes, std::size_t offset, std::uint16_t value) {
  // Writing past the end grows the vector with zeros: offset 10 in 3 bytes makes it 12 long.
  if (bytes.size() < offset + 2) bytes.resize(offset + 2);
  bytes[offset] = static_cast<std::uint8_t>(value);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}
void SetU32(ByteVector& bytes, std::size_t offset, std::uint32_t value) {
  SetU16(bytes, offset, static_cast<std::uint16_t>(value));
  SetU16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::vector<Token> ReadAllTokens(WordFilter& filter, int limit) {
  TokenReader reader;
  return reader.All(filter, limit);
}

void ForEachDamagedCopy(const ByteVector& bytes,
                        const std::function<void(const ByteVector&)>& check) {
  // Cuts at each length from empty to one byte short; the undamaged input is not passed to
  // `check`.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    check(ByteVector(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
  }
  // Each byte in turn set to values that make counts and offsets large, zero or odd.
  constexpr std::uint8_t kValues[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (const std::uint8_t value : kValues) {
      // An unchanged copy would test nothing, so a zero byte gives four copies where 0x41 gives
      // five.
      if (bytes[at] == value) continue;
      ByteVector changed = bytes;
      changed[at] = value;
      check(changed);
    }
  }
}
