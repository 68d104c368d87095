/*
 * Plays the host's side of the calls from preset fields and records what it was asked, so a test
 * sets fields first, runs the code under test and then reads the records. Objects handed out get a
 * reference for the receiver, and the counts show whether it was given back. Calls a test has no
 * use for null their out pointer and answer a failure.
 */
#include "fake_host.h"

#include "platform/com.h"

HRESULT CountedObject::QueryInterface(REFIID, void** out) {
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT FakeSource::QueryInterface(REFIID, void** out) {
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT FakeSource::CreateItem(const char16_t*, const char16_t*, DWORD, IStorageItem** item) {
  *item = nullptr;
  return E_NOTIMPL;
}

HRESULT FakeSource::GetCharacterInfo(ICharacterInfo** info) {
  *info = nullptr;
  return E_NOTIMPL;
}

HRESULT FakeSource::OpenContent(IDataItem*, FormatType* formatInOut, IStorage** storageOut,
                                IStream** streamOut) {
  // The format is both input and output, so the caller's value must be saved before the next line
  // overwrites it.
  formatAsked = *formatInOut;
  *formatInOut = format;
  *storageOut = nullptr;
  *streamOut = nullptr;
  if (stream != nullptr) {
    stream->AddRef();
    *streamOut = stream;
  }
  if (storage != nullptr) {
    storage->AddRef();
    *storageOut = storage;
  }
  // The answer does not affect what was handed out: with a failure code set, the caller still
  // holds references it must release.
  return answer;
}

HRESULT FakeSource::FilterSubStream(IStream* stream, FormatType* format, IDataItem*) {
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_DEFAULT))) return E_FAIL;
  const std::u16string name = stat.name != nullptr ? stat.name : u"";
  // Stat allocates the name for its caller, so it is copied first and then freed; CoTaskMemFree
  // accepts null.
  CoTaskMemFree(stat.name);
  offered.push_back(name);
  if (name == encryptNamed) *format |= FMT_FLAGS_PROTECTED;
  return name == skipNamed ? SOURCE_S_SKIP_STREAM : S_OK;
}

HRESULT FakeSource::OpenContentStream(IDataItem*, FormatType* formatOut, IStream** streamOut) {
  *formatOut = format;
  *streamOut = nullptr;
  if (stream != nullptr) {
    stream->AddRef();
    *streamOut = stream;
  }
  return answer;
}

HRESULT FakeSource::OpenDataItem(KeyBlob*, KeyBlob*, KeyBlob*, KeyBlob*, IDataItem** item) {
  *item = nullptr;
  return E_NOTIMPL;
}

HRESULT FakeStorageItem::QueryInterface(REFIID, void** out) {
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT FakeStorageItem::OpenStream(const void*, WORD mode, DWORD, IStream** stream) {
  ++opens;
  modeAsked = mode;
  // Each opening shares the one content object, so rewinding it also moves streams handed out
  // earlier.
  content->position = 0;
  content->AddRef();
  *stream = content.get();
  return S_OK;
}

HRESULT FakeStorageItem::Delete() {
  deleted = true;
  return S_OK;
}

HRESULT FakeProvider::QueryInterface(REFIID, void** out) {
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT FakeProvider::CreateItem(const char* baseName, const char* extension, DWORD flags,
                                 IStorageItem** out) {
  ++creations;
  nameAsked = baseName != nullptr ? baseName : "";
  extensionAsked = extension != nullptr ? extension : "";
  flagsAsked = flags;
  item.AddRef();
  *out = &item;
  return S_OK;
}
