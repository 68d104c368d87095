// A small host: a document source that hands out one content stream or storage, and the storage
// items and provider that an item stream opens its stream from.
#pragma once

#include <memory>
#include <string>

#include "api/host.h"
#include "common/storage_provider.h"
#include "memory_stream.h"

// An object known only by its IUnknown slots, standing for a host's compound storage.
// NOLINTBEGIN(cppcoreguidelines-virtual-class-destructor): lifetime goes through Release.
class CountedObject final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  ULONG Release() override { return static_cast<ULONG>(--references); }

  int references = 1;
};

class FakeSource final : public IDocumentSource {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  // A real source would be gone at 0; the fake stays and remembers.
  ULONG Release() override {
    if (--references == 0) endedEarly = true;
    return static_cast<ULONG>(references);
  }
  HRESULT CreateItem(const char16_t*, const char16_t*, DWORD, IStorageItem**) override;
  HRESULT ReservedSlot4() override { return E_NOTIMPL; }
  HRESULT GetCharacterInfo(ICharacterInfo** info) override;
  HRESULT OpenContent(IDataItem* item, FormatType* format, IStorage** storage,
                      IStream** stream) override;
  HRESULT OpenContentStream(IDataItem* item, FormatType* format, IStream** stream) override;
  HRESULT OpenDataItem(KeyBlob*, KeyBlob*, KeyBlob*, KeyBlob*, IDataItem**) override;
  HRESULT DocumentIndexed(IDataItem*) override { return S_OK; }
  HRESULT CompareGroupKeys(KeyBlob*, KeyBlob*) override { return E_NOTIMPL; }
  HRESULT CompareItemKeys(KeyBlob*, KeyBlob*) override { return E_NOTIMPL; }
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }
  HRESULT FilterSubStream(IStream*, FormatType*, IDataItem*) override { return S_OK; }

  int references = 1;
  bool endedEarly = false;
  // What the content calls answer and hand out; each hands out a reference of its own.
  HRESULT answer = S_OK;
  FormatType format = FMT_TEXT;
  MemoryStream* stream = nullptr;
  CountedObject* storage = nullptr;
  // The format the data item passed in, as it stood at the call.
  FormatType formatAsked = 0;
};

class FakeStorageItem final : public IStorageItem {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  ULONG Release() override { return static_cast<ULONG>(--references); }
  // Hands out `content`, positioned at 0.
  HRESULT OpenStream(const void*, WORD mode, DWORD, IStream** stream) override;
  HRESULT Delete() override;

  int references = 1;
  std::unique_ptr<MemoryStream> content = MemoryStream::Make(std::string());
  int opens = 0;
  WORD modeAsked = 0;
  bool deleted = false;
};

class FakeProvider final : public IStorageProvider {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT CreateItem(const char* baseName, const char* extension, DWORD flags,
                     IStorageItem** item) override;

  FakeStorageItem item;
  int creations = 0;
  std::string nameAsked;
  std::string extensionAsked;
  DWORD flagsAsked = 0;
};
// NOLINTEND(cppcoreguidelines-virtual-class-destructor)
