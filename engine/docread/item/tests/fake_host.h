// A small host: a document source that hands out one content stream or storage, and the storage
// items and provider that an item stream opens its stream from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "api/host.h"
#include "api_testing/document_source_stub.h"
#include "common/storage_provider.h"
#include "memory_stream.h"
#include "platform/storage.h"

// A host's compound storage that holds nothing it will list: it only counts its references.
class CountedObject final : public IStorage {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  ULONG Release() override { return static_cast<ULONG>(--references); }
  HRESULT CreateStream(const char16_t*, DWORD, DWORD, DWORD, IStream**) override {
    return E_NOTIMPL;
  }
  HRESULT OpenStream(const char16_t*, void*, DWORD, DWORD, IStream**) override { return E_NOTIMPL; }
  HRESULT CreateStorage(const char16_t*, DWORD, DWORD, DWORD, IStorage**) override {
    return E_NOTIMPL;
  }
  HRESULT OpenStorage(const char16_t*, IStorage*, DWORD, char16_t**, DWORD, IStorage**) override {
    return E_NOTIMPL;
  }
  HRESULT CopyTo(DWORD, const IID*, char16_t**, IStorage*) override { return E_NOTIMPL; }
  HRESULT MoveElementTo(const char16_t*, IStorage*, const char16_t*, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT DestroyElement(const char16_t*) override { return E_NOTIMPL; }
  HRESULT RenameElement(const char16_t*, const char16_t*) override { return E_NOTIMPL; }
  HRESULT SetElementTimes(const char16_t*, const FILETIME*, const FILETIME*,
                          const FILETIME*) override {
    return E_NOTIMPL;
  }
  HRESULT SetClass(const CLSID&) override { return E_NOTIMPL; }
  HRESULT SetStateBits(DWORD, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }

  int references = 1;
};

class FakeSource final : public DocumentSourceStub {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  // A real source would be gone at 0; the fake stays and remembers.
  ULONG Release() override {
    if (--references == 0) endedEarly = true;
    return static_cast<ULONG>(references);
  }
  HRESULT CreateItem(const char16_t*, const char16_t*, DWORD, IStorageItem**) override;
  HRESULT GetCharacterInfo(ICharacterInfo** info) override;
  HRESULT OpenContent(IDataItem* item, FormatType* format, IStorage** storage,
                      IStream** stream) override;
  HRESULT OpenContentStream(IDataItem* item, FormatType* format, IStream** stream) override;
  HRESULT OpenDataItem(KeyBlob*, KeyBlob*, KeyBlob*, KeyBlob*, IDataItem**) override;
  HRESULT DocumentIndexed(IDataItem*) override { return S_OK; }
  // Records the name of every stream offered; skips or encrypts those named below.
  HRESULT FilterSubStream(IStream* stream, FormatType* format, IDataItem*) override;

  int references = 1;
  bool endedEarly = false;
  // What the content calls answer and hand out; each hands out a reference of its own.
  HRESULT answer = S_OK;
  FormatType format = FMT_TEXT;
  MemoryStream* stream = nullptr;
  IStorage* storage = nullptr;
  // The format the data item passed in, as it stood at the call.
  FormatType formatAsked = 0;
  // The streams of a compound document offered to FilterSubStream, and what it does to them.
  std::vector<std::u16string> offered;
  std::u16string skipNamed;
  std::u16string encryptNamed;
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
