// The indexer: the host opens it on a main and an incremental index (either may be absent),
// hands it documents as data items, and commits; the indexer catalogues each document, indexes
// its words when asked, and at the commit writes the new index. It also verifies, merges and
// compacts indexes and enumerates the catalogue.
#pragma once

#include <memory>
#include <vector>

#include "api/data_item.h"
#include "api/indexer.h"
#include "api/topic_engine.h"
#include "common/storage_provider.h"
#include "framework/com_class.h"
#include "framework/guarded.h"
#include "index_runtime.h"
#include "indexing_context.h"
#include "platform/com_ptr.h"
#include "topic_binding.h"

inline constexpr HRESULT INDEXER_E_MISSING = MakeResult(0x8004F03C);
inline constexpr HRESULT INDEXER_E_TOO_LATE = MakeResult(0x8004F03D);
inline constexpr HRESULT INDEXER_E_OUT_OF_MEMORY = MakeResult(0x8004F03E);
inline constexpr HRESULT INDEXER_E_NOT_OPEN = MakeResult(0x8004F040);
inline constexpr HRESULT INDEXER_E_NOT_OPEN_FOR_ENUM = MakeResult(0x8004F035);
inline constexpr HRESULT INDEXER_E_NO_STREAM = MakeResult(0x8004F03B);
inline constexpr HRESULT INDEXER_E_NO_SELECTION = MakeResult(0x8004F048);
// An item whose document number lies outside its part: one of the codes of catalogue items
// that do not hold together.
inline constexpr HRESULT INDEXER_E_ITEM_OUTSIDE_PART = MakeResult(0x8004F069);
// What RemoveDocument, GetDocumentInfo and FindGroup answer for an absent document or group.
inline constexpr HRESULT INDEXER_S_NOT_FOUND = 1;

inline constexpr EntryGuard GuardedIndexer{INDEXER_E_OUT_OF_MEMORY};

// The buffer size of the index streams' records.
inline constexpr ULONG kIndexStreamBuffer = 10240;

class Indexer;
// The indexer's own key comparison, handed to its catalogue: the host's document source
// compares. Reached by pointer only; its slots 0 to 2 are the indexer's.
class IndexerKeyComparer final : public IKeyComparer {
 public:
  explicit IndexerKeyComparer(Indexer* owner) : owner_(owner) {}
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CompareGroupKeys(KeyBlob* a, KeyBlob* b) override;
  HRESULT CompareItemKeys(KeyBlob* a, KeyBlob* b) override;

 private:
  Indexer* owner_;
};

// The indexer's storage provider: every named stream it makes is a storage item of the host's
// document source.
class IndexerStorageProvider final : public IStorageProvider {
 public:
  explicit IndexerStorageProvider(Indexer* owner) : owner_(owner) {}
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateItem(const char* baseName, const char* extension, DWORD flags,
                     IStorageItem** item) override;

 private:
  Indexer* owner_;
};

// A key or data buffer read from a data item, grown on demand.
struct KeyBuffer {
  std::vector<BYTE> bytes = std::vector<BYTE>(256);
  std::uint16_t length = 0;

  std::vector<BYTE> Value() const { return {bytes.begin(), bytes.begin() + length}; }
  KeyBlob Blob() { return {length, bytes.data()}; }
};

class Indexer final : public ComClass<Indexer, Exposes<IIndexer, IID_IIndexer>> {
 public:
  explicit Indexer(IUnknown* outer);
  ~Indexer();
  Indexer(const Indexer&) = delete;
  Indexer& operator=(const Indexer&) = delete;

  HRESULT Open(IStream* mainIndex, IStream* incrementalIndex, IDocumentSource* source,
               DWORD openFlags, DWORD memoryBudget, IStatusSink* sink,
               ICharacterInfo* characterInfo) override;
  HRESULT GetStoredStreams(IStream** main, IStream** incremental) override;
  HRESULT GetIndexInfo(IndexInfo* info) override;
  HRESULT Commit(IStream* storedStream, IStorageItem** newMain,
                 IStorageItem** newIncremental) override;
  HRESULT Compact(DWORD flags, IStorageItem** result) override;
  HRESULT SetIndexInfo(const IndexInfo* info) override;
  HRESULT EnumGroupItems(KeyBlob* groupKey, IKeyDataEnum** items) override;
  HRESULT AddDocument(IDataItem* item) override;
  HRESULT RemoveDocument(IDataItem* item) override;
  HRESULT GetDocumentInfo(IDataItem* source, IDataItem* target) override;
  HRESULT EnumGroups(IKeyDataEnum** groups) override;
  HRESULT FindGroup(IDataItem* item) override;
  HRESULT Verify(const VerifyOptions* options) override;
  HRESULT VerifyWithStreams(IStream* main, IStream* incremental, IStatusSink* sink,
                            const VerifyOptions* options) override;
  HRESULT Merge(IStream* stream, const VerifyOptions* options) override;
  HRESULT MergeWithStreams(IStream* main, IStream* incremental, IStream* stream, IStatusSink* sink,
                           const VerifyOptions* options) override;
  HRESULT MergeAlt(IStream* stream, const VerifyOptions* options) override;
  HRESULT MergeAltWithStreams(IStream* main, IStream* incremental, IStream* stream,
                              IStatusSink* sink, const VerifyOptions* options) override;
  HRESULT Reserved(std::uintptr_t argument) override;
  HRESULT ReservedWithStreams(IStream* stream, IStatusSink* sink, std::uintptr_t argument) override;
  HRESULT GetWordStreams(IDataItem* item, IWordStream** plain, IWordStream** full) override;

  IDocumentSource* Source() const { return source_; }

 private:
  HRESULT OpenBody(IStream* mainIndex, IStream* incrementalIndex, IDocumentSource* source,
                   DWORD openFlags, DWORD memoryBudget, IStatusSink* sink,
                   ICharacterInfo* characterInfo);
  // The held sink, or a default one made now.
  HRESULT EnsureSink();
  // Slots 16, 18, 20 and 22: a given sink replaces the held one.
  HRESULT ReplaceSink(IStatusSink* sink);

  HRESULT AddDocumentBody(IDataItem* item);
  HRESULT IndexDocumentWords(IDataItem* item, ULONG itemOffset);
  HRESULT EnsureIndexingContext();
  void DropIndexingContext();
  // Looks the data item's group up, then its item: FoundResult(kind) or a failure.
  HRESULT FindDocument(IDataItem* item);
  HRESULT CommitBody(IStream* storedStream, IStorageItem** newMain, IStorageItem** newIncremental);
  HRESULT CompactBody(DWORD flags, IStorageItem** result);
  HRESULT VerifyBody(const VerifyOptions* options);
  HRESULT MergeBody(IStream* stream, const VerifyOptions* options);

  IndexerKeyComparer keyComparer_;
  IndexerStorageProvider storageProvider_;
  IDocumentSource* source_ = nullptr;  // no reference
  IStream* mainStream_ = nullptr;      // as last given, no reference
  IStream* incrementalStream_ = nullptr;
  DWORD openFlags_ = 0;
  ULONG memoryBudget_ = 0;
  ComPtr<IStatusSink> sink_;
  IndexRuntimePtr runtime_;
  // Made with each runtime and dropped with it: the catalogue enumerators watch it.
  std::shared_ptr<const bool> catalogueLife_;
  std::unique_ptr<IndexingContext> context_;
  bool documentsAdded_ = false;
  // Set when words of catalogued documents were lost (a failed document tore the runs down,
  // or a document's words went in but its item record did not): the commit then indexes the
  // incremental part again from the catalogue.
  bool wordsLost_ = false;
  KeyBuffer groupKey_;
  KeyBuffer groupData_;
  KeyBuffer itemKey_;
  KeyBuffer itemData_;
  IndexInfoBufferPtr infoBuffer_;  // the title GetIndexInfo hands out
  ComPtr<ITopicEngine> topicEngine_;
};

// Reads a key or data through one of the data item's getters: a result of 1 (buffer too small)
// grows the buffer to the length written back and asks once more.
HRESULT ReadKeyBuffer(IDataItem* item, HRESULT (IDataItem::*getter)(KeyBlob*), KeyBuffer* buffer);
