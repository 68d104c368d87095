// The named temporary buffers of the PDF filter. Each is a buffered stream whose storage item,
// should the bytes outgrow the buffer, comes from the host's document source.
#pragma once

#include <cstdint>

#include "api/host.h"
#include "common/buffered_stream.h"
#include "common/storage_provider.h"

// Passes a buffered stream's request for an item on to the document source, whose names are
// UTF-16.
class DocumentSourceProvider final : public IStorageProvider {
 public:
  explicit DocumentSourceProvider(IDocumentSource* source) : source_(source) {}

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT CreateItem(const char* baseName, const char* extension, DWORD flags,
                     IStorageItem** item) override;

 private:
  IDocumentSource* source_;
};

// The buffers' extension and mode.
inline constexpr const char* kPdfBufferExtension = "ipd";
inline constexpr WORD kPdfBufferMode = 0x1102;

// A new empty buffer of that name; null when it cannot be had.
BufferedStream* CreatePdfBuffer(const char* name, ULONG bufferSize,
                                DocumentSourceProvider* provider);
// Closes the buffer and deletes its item.
void DeletePdfBuffer(BufferedStream* buffer);

struct PdfBufferDeleter {
  void operator()(BufferedStream* buffer) const { DeletePdfBuffer(buffer); }
};
using PdfBufferPtr = std::unique_ptr<BufferedStream, PdfBufferDeleter>;
