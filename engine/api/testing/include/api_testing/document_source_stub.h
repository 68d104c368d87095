// A document source whose every operation answers E_NOTIMPL: a test's fake derives from it and
// overrides only what its test calls. IUnknown is left to the fake.
#pragma once

#include "api/host.h"
class DocumentSourceStub : public IDocumentSource {
 public:
  HRESULT CreateItem(const char16_t*, const char16_t*, DWORD, IStorageItem**) override {
    return E_NOTIMPL;
  }
  HRESULT ReservedSlot4() override { return E_NOTIMPL; }
  HRESULT GetCharacterInfo(ICharacterInfo**) override { return E_NOTIMPL; }
  HRESULT OpenContent(IDataItem*, FormatType*, IStorage**, IStream**) override { return E_NOTIMPL; }
  HRESULT OpenContentStream(IDataItem*, FormatType*, IStream**) override { return E_NOTIMPL; }
  HRESULT OpenDataItem(KeyBlob*, KeyBlob*, KeyBlob*, KeyBlob*, IDataItem**) override {
    return E_NOTIMPL;
  }
  HRESULT DocumentIndexed(IDataItem*) override { return E_NOTIMPL; }
  HRESULT CompareGroupKeys(KeyBlob*, KeyBlob*) override { return E_NOTIMPL; }
  HRESULT CompareItemKeys(KeyBlob*, KeyBlob*) override { return E_NOTIMPL; }
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }
  HRESULT FilterSubStream(IStream*, FormatType*, IDataItem*) override { return E_NOTIMPL; }
};
