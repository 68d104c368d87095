// The host's document source over files.
//
// A document is a file. Its data item carries the absolute path of its folder (UTF-8) as group
// key and the file's name as item key, so that an item opened again from an index's stored
// keys finds the same file; an item key that is a whole path is taken as it is. Each
// OpenContent gives a fresh stream over the file and leaves the format to detection. An item
// opened from stored keys (OpenDataItem) is made without looking at the file: its character set
// comes from the item data (item_data.h).
//
// OpenContentStream serves a document's summary text. These files have none, so it answers
// "no content" while indexing (the indexer reads a document through both operations, and
// the file's words would otherwise be indexed twice). A command that reads documents only
// through plain word streams asks for the file there instead.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "api/data_item.h"
#include "api/detect.h"
#include "api/host.h"
#include "host_object.h"
#include "item_data.h"
#include "platform/com_ptr.h"

// What OpenContentStream serves.
enum class PlainContent {
  kNone,      // answers SOURCE_S_NO_CONTENT
  kDocument,  // the file, as OpenContent
};

struct DocumentSourceSettings {
  // Where CreateItem makes its files; the folder must exist. Empty: DefaultTemporaryFolder().
  std::string temporaryFolder;
  PlainContent plainContent = PlainContent::kNone;
};
class FileDocumentSource final : public HostObject<FileDocumentSource, IDocumentSource> {
 public:
  using IndexedObserver = std::function<void(IDataItem* item)>;

  // $TMPDIR when it is set, else /tmp.
  static std::string DefaultTemporaryFolder();

  static HRESULT Create(DocumentSourceSettings settings, FileDocumentSource** out) noexcept;

  // A new data item for a file, created through the component runtime and given this source:
  // the keys as above, the character set left to the caller.
  HRESULT OpenFileItem(const std::string& path, IDataItem** out) noexcept;
  // The same, with empty group data and the file's item data, read in its character set.
  HRESULT OpenIndexedFileItem(const std::string& path, const FileItemData& data,
                              IDataItem** out) noexcept;
  // A data item without keys, to be filled by a component.
  HRESULT NewEmptyItem(IDataItem** out) noexcept;
  // The path of a file within a folder, as the keys name it.
  static std::string FilePathOf(const std::string& folder, const std::string& name);
  // The file a data item stands for: its item key when that is a whole path, else the item key
  // (a file name) within the group key (its folder).
  static HRESULT ReadFilePath(IDataItem* item, std::string* path);
  // The file of a storage item this source made; empty for any other item.
  std::string PathOfItem(IStorageItem* item) const;
  // Told of each document the indexer has indexed.
  void SetIndexedObserver(IndexedObserver observer) { indexedObserver_ = std::move(observer); }
  ICharacterInfo* CharacterInformation() const { return characterInfo_.Get(); }

  // A new TemporaryItem in the temporary folder.
  HRESULT CreateItem(const char16_t* name, const char16_t* extension, DWORD flags,
                     IStorageItem** item) override;
  HRESULT ReservedSlot4() override { return E_NOTIMPL; }
  HRESULT GetCharacterInfo(ICharacterInfo** info) override;
  HRESULT OpenContent(IDataItem* item, FormatType* format, IStorage** storage,
                      IStream** stream) override;
  HRESULT OpenContentStream(IDataItem* item, FormatType* format, IStream** stream) override;
  HRESULT OpenDataItem(KeyBlob* groupKey, KeyBlob* groupData, KeyBlob* itemKey, KeyBlob* itemData,
                       IDataItem** item) override;
  HRESULT DocumentIndexed(IDataItem* item) override;
  // Equal keys answer 0, others 1.
  HRESULT CompareGroupKeys(KeyBlob* a, KeyBlob* b) override;
  HRESULT CompareItemKeys(KeyBlob* a, KeyBlob* b) override;
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }
  // Every stream of a compound document is read, as detected.
  HRESULT FilterSubStream(IStream* stream, FormatType* format, IDataItem* item) override;

 private:
  friend class HostObject<FileDocumentSource, IDocumentSource>;
  FileDocumentSource(DocumentSourceSettings settings, ComPtr<ICharacterInfo> characterInfo)
      : settings_(std::move(settings)), characterInfo_(std::move(characterInfo)) {}
  ~FileDocumentSource() = default;

  HRESULT NewDataItem(IDataItem** out);
  HRESULT OpenFileOf(IDataItem* item, FormatType* format, IStream** stream);

  DocumentSourceSettings settings_;
  ComPtr<ICharacterInfo> characterInfo_;
  // Found at the first data item: a search makes one for every hit.
  ComPtr<IClassFactory> dataItemFactory_;
  // One detect object for every data item, made with the factory: it keeps no state between
  // calls, and an item would otherwise make its own. Null when it could not be made; each item
  // then tries for itself and fails as it would have.
  ComPtr<IDetect> detect_;
  IndexedObserver indexedObserver_;
  // The files of the storage items made, so that the host can keep the ones a component hands
  // back as its result. Keyed by the item, which a caller keeps alive while it asks.
  std::map<const IStorageItem*, std::string> createdItems_;
};
