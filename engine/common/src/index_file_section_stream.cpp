#include "common/index_file_section_stream.h"

#include <algorithm>
#include <new>

#include "common/index_file_header_reader.h"

SectionStream::SectionStream(IStream* stream, std::uint64_t offset, ULONG size,
                             std::uint64_t savedPosition)
    : stream_(ComPtr<IStream>::Share(stream)),
      size_(size),
      offset_(offset),
      savedPosition_(savedPosition) {}

HRESULT SectionStream::QueryInterface(REFIID, void** out) {
  if (out != nullptr) *out = nullptr;
  return E_NOINTERFACE;
}

ULONG SectionStream::AddRef() {
  return ++references_;
}

ULONG SectionStream::Release() {
  ULONG left = --references_;
  if (left == 0) {
    stream_->Seek(static_cast<std::int64_t>(savedPosition_), STREAM_SEEK_SET, nullptr);
    delete this;
  }
  return left;
}

HRESULT SectionStream::Reach(ULONG count, ULONG* allowed) {
  if (FAILED(stream_->Seek(static_cast<std::int64_t>(offset_ + position_), STREAM_SEEK_SET,
                           nullptr))) {
    return E_FAIL;
  }
  // A position left past the end by SetSize reaches nothing.
  *allowed = position_ < size_ ? std::min(count, size_ - position_) : 0;
  return S_OK;
}

HRESULT SectionStream::Read(void* buffer, ULONG count, ULONG* read) {
  if (read != nullptr) *read = 0;
  if (buffer == nullptr) return STG_E_INVALIDPOINTER;
  ULONG allowed = 0;
  HRESULT hr = Reach(count, &allowed);
  if (FAILED(hr)) return hr;
  ULONG got = 0;
  hr = stream_->Read(buffer, allowed, &got);
  position_ += got;
  if (read != nullptr) *read = got;
  return hr;
}

HRESULT SectionStream::Write(const void* buffer, ULONG count, ULONG* written) {
  if (written != nullptr) *written = 0;
  if (buffer == nullptr) return STG_E_INVALIDPOINTER;
  ULONG allowed = 0;
  HRESULT hr = Reach(count, &allowed);
  if (FAILED(hr)) return hr;
  ULONG put = 0;
  hr = stream_->Write(buffer, allowed, &put);
  position_ += put;
  if (written != nullptr) *written = put;
  return hr;
}

HRESULT SectionStream::Seek(std::int64_t move, DWORD origin, std::uint64_t* position) {
  const std::int64_t size = size_;
  switch (origin) {
    case STREAM_SEEK_SET:
      position_ = move >= 0 && move < size ? static_cast<ULONG>(move) : size_;
      break;
    case STREAM_SEEK_CUR:
      if (move < 0) return STG_E_INVALIDFUNCTION;
      position_ = static_cast<ULONG>(std::min<std::uint64_t>(
          std::uint64_t{position_} + static_cast<std::uint64_t>(move), size_));
      break;
    case STREAM_SEEK_END:
      if (move < 0) {
        position_ = size_;
      } else {
        position_ = move > size ? 0 : static_cast<ULONG>(size - move);
      }
      break;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  if (position != nullptr) *position = position_;
  return S_OK;
}

HRESULT SectionStream::SetSize(std::uint64_t size) {
  size_ = static_cast<ULONG>(size);
  if (position_ > size_) position_ = size_ - 1;
  return S_OK;
}

HRESULT SectionStream::CopyTo(IStream*, std::uint64_t, std::uint64_t*, std::uint64_t*) {
  return E_NOTIMPL;
}

HRESULT SectionStream::Commit(DWORD) {
  return E_NOTIMPL;
}

HRESULT SectionStream::Revert() {
  return E_NOTIMPL;
}

HRESULT SectionStream::LockRegion(std::uint64_t, std::uint64_t, DWORD) {
  return E_NOTIMPL;
}

HRESULT SectionStream::UnlockRegion(std::uint64_t, std::uint64_t, DWORD) {
  return E_NOTIMPL;
}

HRESULT SectionStream::Stat(STATSTG*, DWORD) {
  return E_NOTIMPL;
}

HRESULT SectionStream::Clone(IStream** out) {
  if (out != nullptr) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT OpenStoredStream(BufferedStream* record, IStream** out) {
  *out = nullptr;
  if (record == nullptr || BufferedStreamGetStream(record) == nullptr) return INDEX_E_NO_STREAM;
  IStream* stream = BufferedStreamGetStream(record);
  std::uint64_t saved = 0;
  HRESULT hr = stream->Seek(0, STREAM_SEEK_CUR, &saved);
  if (FAILED(hr)) return hr;
  IndexDescriptor descriptor;
  if (FAILED(ReadIndexHeader(record, &descriptor))) return INDEX_E_NO_HEADER;
  const SectionExtent& section = descriptor.Role(ROLE_STORED_STREAM);
  if (section.size == 0) return INDEX_S_OK;
  auto* sectionStream =
      new (std::nothrow) SectionStream(stream, section.offset, section.size, saved);
  if (sectionStream == nullptr) return INDEX_E_NO_OBJECT;
  *out = sectionStream;
  return INDEX_S_OK;
}
