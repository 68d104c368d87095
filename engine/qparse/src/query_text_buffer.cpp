#include "query_text_buffer.h"

#include <cstring>

#include "common/string_helpers.h"
#include "common/wide_string.h"

namespace {

constexpr std::size_t kFirstBlockBytes = 400;
constexpr std::size_t kFirstRecordedCapacity = 100;

}  // namespace

bool QueryTextBuffer::Allocate() {
  GlobalBytes block = AllocateGlobalBytes(kFirstBlockBytes);
  if (!block) return false;
  std::memset(block.get(), 0, kFirstBlockBytes);
  block_ = std::move(block);
  capacityBytes_ = kFirstRecordedCapacity;
  return true;
}

bool QueryTextBuffer::Set(const char16_t* text) {
  const std::size_t bytes = (static_cast<std::size_t>(WideStrLen(text)) + 1) * 2;
  if (block_ == nullptr || bytes > capacityBytes_) {
    GlobalBytes exact = AllocateGlobalBytes(bytes);
    if (!exact) return false;
    block_ = std::move(exact);
    capacityBytes_ = bytes;
  }
  CopyWideString(reinterpret_cast<char16_t*>(block_.get()), text);
  return true;
}

HRESULT CopyQueryText(const QueryTextBuffer& text, INT bufferSize, INT* needed, char16_t* buffer) {
  if (needed == nullptr) return E_INVALIDARG;
  if (!text.IsAllocated()) {
    *needed = 0;
    if (buffer != nullptr && bufferSize >= 2) buffer[0] = 0;
    return S_OK;
  }
  *needed = (WideStrLen(text.Text()) + 1) * 2;
  if (bufferSize < *needed) return E_FAIL;
  if (buffer == nullptr) return E_INVALIDARG;
  CopyWideString(buffer, text.Text());
  return S_OK;
}
