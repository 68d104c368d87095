// A stream over bytes in memory that counts what is asked of it, for watching what the item
// stream and the data item do with the streams they are handed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/stream.h"
class MemoryStream final : public IStream {
 public:
  // Made with one reference, which the maker owns. The object outlives its count, so that a
  // release too many shows as a negative count rather than as a crash.
  static std::unique_ptr<MemoryStream> Make(std::vector<BYTE> bytes);
  static std::unique_ptr<MemoryStream> Make(const std::string& text);
  ~MemoryStream() = default;

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override;
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* position) override;
  HRESULT SetSize(std::uint64_t size) override;
  HRESULT CopyTo(IStream* target, std::uint64_t count, std::uint64_t* read,
                 std::uint64_t* written) override;
  HRESULT Commit(DWORD flags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override;
  HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override;
  HRESULT Stat(STATSTG* stat, DWORD flags) override;
  HRESULT Clone(IStream** out) override;

  std::vector<BYTE> bytes;
  std::size_t position = 0;
  int references = 1;
  int reads = 0;
  int writes = 0;
  int seeks = 0;
  // Answered by the next Read instead of reading, then cleared.
  HRESULT failNextRead = S_OK;

 private:
  explicit MemoryStream(std::vector<BYTE> content) : bytes(std::move(content)) {}
};

// Bytes 0, 1, 2, ... 255, 0, 1, ...: every offset's byte is its offset modulo 256.
std::vector<BYTE> CountingBytes(std::size_t count);
