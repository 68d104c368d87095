/*
 * Presents files to the components as data items keyed by folder and file name, and turns those
 * keys back into a path when content is wanted. NewDataItem makes the items and gives each one
 * this source; when an item comes back through OpenContent or OpenContentStream, ReadFilePath
 * reads its keys and a new stream is opened on the file. Making an item opens no file, so a
 * missing file shows only then. The class factory, detect object and character information are
 * kept here and shared by the items.
 */
#include "file_document_source.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "api/class_ids.h"
#include "character_info.h"
#include "item_data.h"
#include "platform/com.h"
#include "sub_stream_choice.h"
#include "temporary_item.h"

namespace {

constexpr const char* kFallbackTemporaryFolder = "/tmp";
// What the key comparisons answer for keys that differ: any value whose low 16 bits are not 0.
constexpr HRESULT kKeysDiffer = 1;

// A key of a data item, read under the KeyBlob protocol: ask for the length, then fetch.
HRESULT ReadKey(HRESULT (IDataItem::*getter)(KeyBlob*), IDataItem* item, std::string* key) {
  // Null bytes with length 0 ask the getter for the size alone.
  KeyBlob blob{0, nullptr};
  HRESULT result = (item->*getter)(&blob);
  if (FAILED(result)) return result;
  std::vector<BYTE> bytes(blob.length);
  blob.bytes = bytes.data();
  // An empty key is not fetched. It counts as S_FALSE, which the next line turns into
  // STG_E_FILENOTFOUND, since a file cannot be named without the key.
  result = bytes.empty() ? S_FALSE : (item->*getter)(&blob);
  if (result != S_OK) return FAILED(result) ? result : STG_E_FILENOTFOUND;
  key->assign(bytes.begin(), bytes.begin() + blob.length);
  return S_OK;
}

HRESULT StoreBytes(HRESULT (IDataItem::*setter)(KeyBlob*), IDataItem* item,
                   std::vector<BYTE> bytes) {
  // The length field has 16 bits, so the cast would cut off a longer value; OpenFileItem checks
  // its keys before they get here. The buffer lives only until this function returns.
  KeyBlob blob{static_cast<std::uint16_t>(bytes.size()), bytes.empty() ? nullptr : bytes.data()};
  return (item->*setter)(&blob);
}

HRESULT StoreKey(HRESULT (IDataItem::*setter)(KeyBlob*), IDataItem* item, const std::string& text) {
  return StoreBytes(setter, item, std::vector<BYTE>(text.begin(), text.end()));
}

// A data item opened from an index's keys is read in the character set it was indexed in.
HRESULT TakeCharacterSet(IDataItem* item, const KeyBlob* itemData) {
  if (itemData == nullptr) return S_OK;
  const std::optional<FileItemData> data = DecodeItemData(itemData->bytes, itemData->length);
  // Item data that does not decode is no error: the item keeps the character set it has.
  return data ? item->SetCharacterSet(data->characterSet) : S_OK;
}

bool SameKey(const KeyBlob& a, const KeyBlob& b) {
  if (a.length != b.length) return false;
  // Empty keys may carry null bytes, which must not reach memcmp even with length 0.
  return a.length == 0 || std::memcmp(a.bytes, b.bytes, a.length) == 0;
}

HRESULT CompareKeys(const KeyBlob* a, const KeyBlob* b) {
  if (a == nullptr || b == nullptr) return E_POINTER;
  if ((a->length != 0 && a->bytes == nullptr) || (b->length != 0 && b->bytes == nullptr)) {
    return E_INVALIDARG;
  }
  // kKeysDiffer is a success code, so a caller must look at the value itself: FAILED() is false
  // for unequal keys and true only for bad arguments or other errors.
  return SameKey(*a, *b) ? S_OK : kKeysDiffer;
}

}  // namespace

HRESULT FileDocumentSource::ReadFilePath(IDataItem* item, std::string* path) {
  std::string name;
  HRESULT result = ReadKey(&IDataItem::GetItemKey, item, &name);
  if (FAILED(result)) return result;
  // A whole path is settled before the group key is read, so such an item needs no folder.
  if (name.starts_with('/')) {
    *path = std::move(name);
    return S_OK;
  }
  std::string folder;
  // With a bare file name the folder is required, and an empty group key fails in ReadKey. "/srv"
  // and "a.txt" give "/srv/a.txt".
  result = ReadKey(&IDataItem::GetGroupKey, item, &folder);
  if (FAILED(result)) return result;
  *path = FileDocumentSource::FilePathOf(folder, name);
  return S_OK;
}

std::string FileDocumentSource::DefaultTemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  // A variable that is set but empty counts as unset.
  if (folder == nullptr || *folder == '\0') return kFallbackTemporaryFolder;
  return folder;
}

HRESULT FileDocumentSource::Create(DocumentSourceSettings settings,
                                   FileDocumentSource** out) noexcept {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  return GuardedCall([&] {
    // Made first, so that no source exists without character information.
    ComPtr<ICharacterInfo> characterInfo(CharacterInfo::Create());
    if (!characterInfo) return E_OUTOFMEMORY;
    if (settings.temporaryFolder.empty()) settings.temporaryFolder = DefaultTemporaryFolder();
    *out = new (std::nothrow) FileDocumentSource(std::move(settings), std::move(characterInfo));
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
  });
}

HRESULT FileDocumentSource::NewDataItem(IDataItem** out) {
  HRESULT result = S_OK;
  // When the factory cannot be had, the pointer stays null and the next call tries again. The
  // detect object is tried only once the factory is there, and its result is not checked because
  // an item may be given null.
  if (!dataItemFactory_) {
    result = CoGetClassObject(CLSID_DataItem, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                              dataItemFactory_.OutVoid());
    if (FAILED(result)) return result;
    CoCreateInstance(CLSID_Detector, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect, detect_.OutVoid());
  }
  ComPtr<IDataItem> item;
  result = dataItemFactory_->CreateInstance(nullptr, IID_IDataItem, item.OutVoid());
  if (FAILED(result)) return result;
  // The local pointer still owns the item here and releases it if the source is refused; the
  // caller receives only a connected item.
  result = item->SetSource(this, characterInfo_.Get(), detect_.Get());
  if (FAILED(result)) return result;
  *out = item.Detach();
  return S_OK;
}

std::string FileDocumentSource::FilePathOf(const std::string& folder, const std::string& name) {
  // Keeps the root folder from doubling the slash: "/" and "a.txt" give "/a.txt".
  if (folder.ends_with('/')) return folder + name;
  return folder + "/" + name;
}

HRESULT FileDocumentSource::OpenFileItem(const std::string& path, IDataItem** out) noexcept {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  return GuardedCall([&] {
    // Keys must not depend on the current folder or on how the path was written. From /srv,
    // "docs/../a.txt" becomes "/srv/a.txt", so the folder is "/srv" and the name "a.txt". This
    // works on the text alone and does not resolve symbolic links.
    const std::filesystem::path absolute = std::filesystem::absolute(path).lexically_normal();
    const std::string name = absolute.filename().string();
    const std::string folder = absolute.parent_path().string();
    // A key's length is 16 bits.
    if (folder.size() > UINT16_MAX || name.size() > UINT16_MAX) return STG_E_PATHNOTFOUND;
    // A path that ends in a slash, such as "/srv/docs/", has no file name and cannot be a
    // document.
    if (name.empty()) return STG_E_INVALIDFUNCTION;
    ComPtr<IDataItem> item;
    HRESULT result = NewDataItem(item.Out());
    if (SUCCEEDED(result)) result = StoreKey(&IDataItem::SetGroupKey, item.Get(), folder);
    if (SUCCEEDED(result)) result = StoreKey(&IDataItem::SetItemKey, item.Get(), name);
    if (FAILED(result)) return result;
    *out = item.Detach();
    return S_OK;
  });
}

HRESULT FileDocumentSource::OpenIndexedFileItem(const std::string& path, const FileItemData& data,
                                                IDataItem** out) noexcept {
  ComPtr<IDataItem> item;
  HRESULT result = OpenFileItem(path, item.Out());
  if (FAILED(result)) return result;
  return GuardedCall([&] {
    HRESULT stored = StoreBytes(&IDataItem::SetGroupData, item.Get(), {});
    if (SUCCEEDED(stored))
      stored = StoreBytes(&IDataItem::SetItemData, item.Get(), EncodeItemData(data));
    // The character set is given to the item separately from its data, as OpenDataItem does
    // through TakeCharacterSet.
    if (SUCCEEDED(stored)) stored = item->SetCharacterSet(data.characterSet);
    if (FAILED(stored)) return stored;
    *out = item.Detach();
    return S_OK;
  });
}

HRESULT FileDocumentSource::NewEmptyItem(IDataItem** out) noexcept {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  return GuardedCall([&] { return NewDataItem(out); });
}

std::string FileDocumentSource::PathOfItem(IStorageItem* item) const {
  // The pointer serves only as a lookup key; the item itself is not called.
  const auto found = createdItems_.find(item);
  return found == createdItems_.end() ? std::string() : found->second;
}

HRESULT FileDocumentSource::CreateItem(const char16_t* name, const char16_t* extension, DWORD flags,
                                       IStorageItem** item) {
  if (item == nullptr) return E_POINTER;
  *item = nullptr;
  TemporaryItem* made = nullptr;
  const HRESULT result = TemporaryItem::Create(settings_.temporaryFolder, name, extension, &made);
  *item = made;
  if (made == nullptr) return result;
  return GuardedCall([&] {
    // Assignment replaces an older entry: entries are not removed when items go away, so a new
    // item may have the address of an earlier one, and its own path must win.
    createdItems_[made] = made->Path();
    return result;
  });
}

HRESULT FileDocumentSource::GetCharacterInfo(ICharacterInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = ComPtr<ICharacterInfo>(characterInfo_).Detach();  // a reference for the caller
  return S_OK;
}

HRESULT FileDocumentSource::OpenFileOf(IDataItem* item, FormatType* format, IStream** stream) {
  if (item == nullptr) return E_INVALIDARG;
  if (stream == nullptr) return E_POINTER;
  *stream = nullptr;
  return GuardedCall([&] {
    std::string path;
    HRESULT result = ReadFilePath(item, &path);
    if (FAILED(result)) return result;
    result = CreateStreamOnFile(path.c_str(), kFileStreamRead, stream);
    if (FAILED(result)) return result;
    // Set only after the stream is open, so a failed call leaves the caller's format as it was. A
    // caller that does not want the format may pass null.
    if (format != nullptr) *format = FMT_REDETECT;
    return S_OK;
  });
}

HRESULT FileDocumentSource::OpenContent(IDataItem* item, FormatType* format, IStorage** storage,
                                        IStream** stream) {
  // Content is handed over as a stream, even for a compound document, so the storage is cleared to
  // keep a caller from using an old pointer.
  if (storage != nullptr) *storage = nullptr;
  return OpenFileOf(item, format, stream);
}

HRESULT FileDocumentSource::OpenContentStream(IDataItem* item, FormatType* format,
                                              IStream** stream) {
  if (settings_.plainContent == PlainContent::kDocument) return OpenFileOf(item, format, stream);
  // Without content the format is left alone and a null stream pointer is accepted, unlike in
  // OpenFileOf.
  if (stream != nullptr) *stream = nullptr;
  return SOURCE_S_NO_CONTENT;
}

HRESULT FileDocumentSource::OpenDataItem(KeyBlob* groupKey, KeyBlob* groupData, KeyBlob* itemKey,
                                         KeyBlob* itemData, IDataItem** item) {
  if (item == nullptr) return E_POINTER;
  *item = nullptr;
  return GuardedCall([&] {
    ComPtr<IDataItem> made;
    HRESULT result = NewDataItem(made.Out());
    // A null blob means that part was not given and is left unset; the first setter that fails
    // skips the rest, and the item is released.
    if (SUCCEEDED(result) && groupKey != nullptr) result = made->SetGroupKey(groupKey);
    if (SUCCEEDED(result) && groupData != nullptr) result = made->SetGroupData(groupData);
    if (SUCCEEDED(result) && itemKey != nullptr) result = made->SetItemKey(itemKey);
    if (SUCCEEDED(result) && itemData != nullptr) result = made->SetItemData(itemData);
    if (SUCCEEDED(result)) result = TakeCharacterSet(made.Get(), itemData);
    if (FAILED(result)) return result;
    *item = made.Detach();
    return S_OK;
  });
}

HRESULT FileDocumentSource::DocumentIndexed(IDataItem* item) {
  // Calling an empty std::function would throw, so a source without an observer answers success at
  // once.
  if (!indexedObserver_) return S_OK;
  return GuardedCall([&] {
    indexedObserver_(item);
    return S_OK;
  });
}

// Keys are compared byte by byte, not as paths: "/srv" and "/srv/" differ, although FilePathOf
// builds the same path from both.
HRESULT FileDocumentSource::CompareGroupKeys(KeyBlob* a, KeyBlob* b) {
  return CompareKeys(a, b);
}

HRESULT FileDocumentSource::CompareItemKeys(KeyBlob* a, KeyBlob* b) {
  return CompareKeys(a, b);
}

HRESULT FileDocumentSource::FilterSubStream(IStream* stream, FormatType* format, IDataItem* item) {
  if (format == nullptr) return E_POINTER;
  // The answer depends on the stream and its format; the item is not consulted.
  return SkipsSubStream(stream, *format) ? SOURCE_S_SKIP_STREAM : S_OK;
}
