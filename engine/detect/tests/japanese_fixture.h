// A byte stream and a detect object that reads it one byte at a time, for the Japanese
// encoding tests. Both live on the test's stack; their reference counts are not used.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "api/detect.h"

class ByteStream final : public IStream {
 public:
  explicit ByteStream(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {}
  explicit ByteStream(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}

  // What Seek answers instead of moving, when set.
  HRESULT seekFailure = S_OK;
  // Reads that start at or after `failFrom` deliver their bytes and answer `readFailure`.
  std::size_t failFrom = SIZE_MAX;
  HRESULT readFailure = STG_E_READFAULT;
  // Reads at or after `dryFrom` deliver nothing and answer `dryAnswer`.
  std::size_t dryFrom = SIZE_MAX;
  HRESULT dryAnswer = S_OK;

  std::size_t Position() const { return position_; }

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    *read = 0;
    if (position_ >= dryFrom) return dryAnswer;
    const std::size_t available = bytes_.size() - std::min(position_, bytes_.size());
    const auto got = static_cast<ULONG>(std::min<std::size_t>(count, available));
    if (got > 0) std::memcpy(buffer, bytes_.data() + position_, got);
    const bool failing = position_ >= failFrom;
    position_ += got;
    *read = got;
    return failing ? readFailure : S_OK;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* position) override {
    if (seekFailure != S_OK) return seekFailure;
    if (origin != STREAM_SEEK_SET) return E_NOTIMPL;
    position_ = static_cast<std::size_t>(move);
    if (position != nullptr) *position = position_;
    return S_OK;
  }
  HRESULT SetSize(std::uint64_t) override { return E_NOTIMPL; }
  HRESULT CopyTo(IStream*, std::uint64_t, std::uint64_t*, std::uint64_t*) override {
    return E_NOTIMPL;
  }
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(std::uint64_t, std::uint64_t, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(std::uint64_t, std::uint64_t, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

 private:
  std::vector<BYTE> bytes_;
  std::size_t position_ = 0;
};

// Answers ReadByte as the detect object does and counts the calls; the other slots are
// not used by encoding detection.
class ByteReader final : public IDetect {
 public:
  int reads = 0;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT DetectLanguageA(const char*, LanguageId*) override { return E_NOTIMPL; }
  HRESULT DetectLanguageW(const char16_t*, LanguageId*) override { return E_NOTIMPL; }
  HRESULT DetectEncoding(IStream*, JapaneseEncoding*) override { return E_NOTIMPL; }
  HRESULT DetectFormat(IStream*, FormatType*) override { return E_NOTIMPL; }
  HRESULT LanguageFromCode(const char*, LanguageId*) override { return E_NOTIMPL; }
  HRESULT ResolveEucOrSjis(IStream*, JapaneseEncoding*) override { return E_NOTIMPL; }
  HRESULT ReadByte(IStream* stream, BYTE* byte) override {
    ++reads;
    *byte = 0;
    BYTE value = 0;
    ULONG got = 0;
    const HRESULT hr = stream->Read(&value, 1, &got);
    if (got == 0) return DETECT_S_END_OF_DATA;
    if (hr == S_OK) *byte = value;
    return hr;
  }
};
