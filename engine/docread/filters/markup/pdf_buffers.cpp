/*
 * Gives the PDF filter its temporary buffered streams and answers their requests for a storage
 * item by widening the 8-bit names and asking the document source.
 */
#include "pdf_buffers.h"

namespace {

constexpr std::size_t kNameCapacity = 32;

// The 8-bit name as UTF-16; null for a null name. Names are the filter's own short ASCII words.
const char16_t* Widen(const char* name, char16_t (&wide)[kNameCapacity]) {
  if (name == nullptr) return nullptr;
  std::size_t length = 0;
  // The test leaves room for the terminator, so at most 31 characters are kept and a longer name
  // is cut.
  for (; name[length] != '\0' && length + 1 < kNameCapacity; ++length) {
    wide[length] = static_cast<unsigned char>(name[length]);
  }
  wide[length] = 0;
  return wide;
}

}  // namespace

HRESULT DocumentSourceProvider::CreateItem(const char* baseName, const char* extension, DWORD flags,
                                           IStorageItem** item) {
  if (source_ == nullptr) return E_UNEXPECTED;
  char16_t name[kNameCapacity];
  char16_t type[kNameCapacity];
  return source_->CreateItem(Widen(baseName, name), Widen(extension, type), flags, item);
}

// The provider must outlive the buffer, which turns to it once the bytes outgrow bufferSize.
BufferedStream* CreatePdfBuffer(const char* name, ULONG bufferSize,
                                DocumentSourceProvider* provider) {
  BufferedStream* buffer = nullptr;
  if (FAILED(BufferedStreamCreate(name, kPdfBufferExtension, 0, kPdfBufferMode, bufferSize,
                                  provider, &buffer))) {
    return nullptr;
  }
  return buffer;
}

void DeletePdfBuffer(BufferedStream* buffer) {
  if (buffer != nullptr) BufferedStreamClose(buffer, BSTREAM_CLOSE_DELETE);
}
