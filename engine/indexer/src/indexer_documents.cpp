// The documents the host hands over: adding, removing and looking them up, their word streams,
// and the catalogue's enumerators.
#include "catalogue_codes.h"
#include "default_status_sink.h"
#include "group_enumerator.h"
#include "indexer.h"
#include "reindex.h"

namespace {

// The public answers of the lookups: 0 found, 1 absent.
HRESULT FoundOrAbsent(HRESULT found) {
  // A failure passes through unchanged. Every success code other than the one for kFoundNone
  // becomes S_OK, so the host does not learn which part of the catalogue held the hit.
  if (FAILED(found)) return found;
  return found == FoundResult(kFoundNone) ? INDEXER_S_NOT_FOUND : S_OK;
}

// Notify takes its arguments as integers, so a pointer travels as its address. IndexDocumentWords
// passes the addresses of local blobs this way, and they end with that function.
std::uintptr_t PointerArgument(const void* pointer) {
  return reinterpret_cast<std::uintptr_t>(pointer);
}

// A removal is kept as the mark of the item's document number in its part's deletion bitmap,
// which covers the part's documents and no more. An item record whose number lies outside its
// part (a damaged catalogue) cannot be marked: the removal would be answered and then lost, and
// the document added in its place would stand beside it.
HRESULT CheckRemovable(const Catalogue& catalogue) {
  const LastItemFind& last = catalogue.lastFind;
  // Without a hit there is no number to check, and the answer is left to CatalogueRemove. With
  // one, document numbers start at 1: in a part of 40 documents 1 to 40 pass, while 0 and 41 are
  // refused.
  if (!last.hit) return S_OK;
  const PartBitmap& part = last.kind == kFoundIncremental ? catalogue.incremental : catalogue.main;
  if (last.document == 0 || last.document > part.documents) return INDEXER_E_ITEM_OUTSIDE_PART;
  return S_OK;
}

// Reads the full record behind the last item hit, so a successful CatalogueFindItem must come just
// before it. The read moves the position of the table it uses.
HRESULT ReadStoredItem(Catalogue* catalogue, ItemRecord* record) {
  const LastItemFind& last = catalogue->lastFind;
  if (!last.hit || last.items == nullptr) return CATALOGUE_E_MISSING;
  const ItemEntry& entry = last.items->entries[last.index];
  // The entry's offset counts within one table only, so its own flag picks between the incremental
  // and the main items. The same offset in the other table would point at unrelated bytes.
  CatalogueTable* table =
      (entry.flags & kItemIncremental) != 0 ? catalogue->items.get() : catalogue->mainItems.get();
  if (table == nullptr) return CATALOGUE_E_MISSING;
  const HRESULT hr = CatalogueTableSeek(table, entry.offset, kSeekToOffset);
  return FAILED(hr) ? hr : ItemsTableRead(table, record);
}

}  // namespace

// Builds the context on first need. context_ is set only after the set-up succeeded, so a failed
// set-up leaves it null and the next document tries again.
HRESULT Indexer::EnsureIndexingContext() {
  if (context_) return S_OK;
  auto context = std::make_unique<IndexingContext>();
  const HRESULT hr = IndexingContextInit(context.get(), runtime_.get());
  if (FAILED(hr)) {
    // The set-up may already have put the address of the context's params into the runtime when it
    // fails. The context dies on return, so those addresses must go first.
    ForgetWordStreamParams(runtime_.get());
    return hr;
  }
  context_ = std::move(context);
  // The topic engine belongs to the indexer and not to the context: it survives
  // DropIndexingContext and is not made a second time.
  if (!topicEngine_ && AnalysesTopics(*runtime_)) {
    topicEngine_ = CreateTopicEngine();
  }
  return S_OK;
}

// Deletes the temporary runs with the context, then clears the runtime's word-stream parameters,
// which would otherwise point into freed memory. Calling it without a context does nothing.
void Indexer::DropIndexingContext() {
  if (!context_) return;
  IndexingContextTeardown(context_.get());
  context_.reset();
  ForgetWordStreamParams(runtime_.get());
}

// Puts one document's words into the batch, before its item record is catalogued. The caller must
// have filled groupKey_ and itemKey_, and itemOffset must be the place the item record is going to
// take.
HRESULT Indexer::IndexDocumentWords(IDataItem* item, ULONG itemOffset) {
  documentsAdded_ = true;
  // Once words are lost the commit indexes the whole incremental part again, so the documents
  // that follow are only catalogued.
  if (wordsLost_) return S_OK;
  HRESULT hr = EnsureIndexingContext();
  if (FAILED(hr)) return hr;
  IStatusSink* sink = runtime_->sink.Get();
  KeyBlob groupKey = groupKey_.Blob();
  KeyBlob itemKey = itemKey_.Blob();
  // A failing answer from the sink refuses the document here, while the batch is still untouched,
  // so wordsLost_ need not be set.
  hr = sink->Notify(EVENT_DOCUMENT_WORDS, PointerArgument(&groupKey), PointerArgument(&itemKey));
  if (FAILED(hr)) return hr;

  DocumentStreams streams;
  // Streams that cannot be opened do not refuse the document by themselves. The sink is told the
  // failure, and unless it answers with one of its own, the document goes on without words and
  // still gets its document records.
  hr = OpenDocumentStreams(runtime_.get(), item, topicEngine_.Get(), false, &streams);
  if (FAILED(hr)) {
    // The cast goes through ULONG to keep the code at 32 bits. With 64-bit pointers, 0x80004005
    // would otherwise be sign-extended to 0xFFFFFFFF80004005.
    const HRESULT answer =
        sink->Notify(EVENT_DOCUMENT_FAILED, static_cast<std::uintptr_t>(static_cast<ULONG>(hr)), 0);
    if (FAILED(answer)) return answer;
    streams = DocumentStreams{};
  }
  if (!runtime_->done) {
    // The item is catalogued only after its words, so the part does not count it yet: with 12
    // documents in the incremental part this one is number 13.
    const ULONG document = runtime_->catalogue->incremental.documents + 1;
    hr = IndexingContextAddDocument(context_.get(), streams.plain.Get(), streams.full.Get(),
                                    itemOffset, document);
    if (FAILED(hr)) {
      // The runs go with the context; the documents catalogued so far are indexed again at the
      // commit.
      DropIndexingContext();
      wordsLost_ = true;
      return hr;
    }
  }
  // Both streams are released before the source hears that the document is done, so its callback
  // runs while nothing here still reads the item.
  streams = DocumentStreams{};
  if (source_ != nullptr) source_->DocumentIndexed(item);
  return S_OK;
}

HRESULT Indexer::AddDocument(IDataItem* item) {
  return GuardedIndexer([&] { return AddDocumentBody(item); });
}

// The order matters: the group is found or added, the item is read and checked, its words are
// indexed, and only then is its record catalogued. A failure while indexing words therefore leaves
// no item record behind.
HRESULT Indexer::AddDocumentBody(IDataItem* item) {
  if (item == nullptr || !runtime_ || !runtime_->catalogue) return INDEXER_E_MISSING;
  // After a commit the catalogue is written: what changes now would reach no index.
  if (runtime_->done) return INDEXER_E_DONE;
  Catalogue* catalogue = runtime_->catalogue.get();
  HRESULT hr = ReadKeyBuffer(item, &IDataItem::GetGroupKey, &groupKey_);
  if (FAILED(hr)) return hr;
  const HRESULT found = CatalogueFindGroup(catalogue, groupKey_.bytes.data(), groupKey_.length);
  if (FAILED(found)) return found;
  // Group data is asked for only when the group is new. For a known group the data this item would
  // offer is not read.
  if (found == FoundResult(kFoundNone)) {
    hr = ReadKeyBuffer(item, &IDataItem::GetGroupData, &groupData_);
    if (FAILED(hr)) return hr;
    hr = CatalogueAddGroup(catalogue, groupKey_.Value(), groupData_.Value());
    if (FAILED(hr)) return hr;
  }
  // The size of the items table before the record is appended is the offset the record will get: a
  // table of 300 bytes gives 300. The words are stored with this offset, so nothing may be
  // appended to the table between here and CatalogueAddItem.
  const ULONG itemOffset = CatalogueTableSize(*catalogue->items);
  hr = ReadKeyBuffer(item, &IDataItem::GetItemKey, &itemKey_);
  if (FAILED(hr)) return hr;
  hr = ReadKeyBuffer(item, &IDataItem::GetItemData, &itemData_);
  if (FAILED(hr)) return hr;
  // The record is checked before any word goes in, so that a refused document leaves nothing.
  if (itemKey_.length == 0) return CATALOGUE_E_MISSING;
  std::vector<BYTE> encoded;
  // The encoded bytes are thrown away; only the result counts. The three numbers have a fixed
  // width, so zeros serve as well as the real values for testing whether key and data fit a
  // record.
  hr = EncodeItemRecord({0, 0, 0, itemKey_.Value(), itemData_.Value()}, &encoded);
  if (FAILED(hr)) return hr;

  const bool indexWords = (openFlags_ & INDEXER_OPEN_INDEX_WORDS) != 0;
  if (indexWords) {
    hr = IndexDocumentWords(item, itemOffset);
    if (FAILED(hr)) return hr;
  }
  hr = CatalogueAddItem(catalogue, itemKey_.Value(), itemData_.Value(), nullptr);
  if (FAILED(hr)) {
    // Its words are in the batch while its record is not: the runs no longer match the items.
    if (indexWords) wordsLost_ = true;
    return hr;
  }
  hr = CatalogueCompleteGroup(catalogue);
  if (FAILED(hr)) return hr;
  if (runtime_->done && context_) return context_->lastFailure;
  return S_OK;
}

HRESULT Indexer::GetWordStreams(IDataItem* item, IWordStream** plain, IWordStream** full) {
  return GuardedIndexer([&]() -> HRESULT {
    // Each output that was given is cleared before the arguments are checked, so a failure leaves
    // no stale pointer. On success Detach passes one reference of each stream to the caller, who
    // must release it.
    if (plain != nullptr) *plain = nullptr;
    if (full != nullptr) *full = nullptr;
    if (!runtime_ || plain == nullptr || full == nullptr) return INDEXER_E_MISSING;
    DocumentStreams streams;
    const HRESULT hr =
        OpenDocumentStreams(runtime_.get(), item, topicEngine_.Get(), false, &streams);
    if (FAILED(hr)) return hr;
    *plain = streams.plain.Detach();
    *full = streams.full.Detach();
    return hr;
  });
}

// Looks up the group first, because the item search takes no group of its own and works in the one
// found last. The hit stays in the catalogue's lastFind and current, where RemoveDocument and
// GetDocumentInfo pick it up. Callers must have checked runtime_ and its catalogue.
HRESULT Indexer::FindDocument(IDataItem* item) {
  Catalogue* catalogue = runtime_->catalogue.get();
  HRESULT hr = ReadKeyBuffer(item, &IDataItem::GetGroupKey, &groupKey_);
  if (FAILED(hr)) return hr;
  const HRESULT group = CatalogueFindGroup(catalogue, groupKey_.bytes.data(), groupKey_.length);
  if (FAILED(group) || group == FoundResult(kFoundNone)) return group;
  hr = ReadKeyBuffer(item, &IDataItem::GetItemKey, &itemKey_);
  if (FAILED(hr)) return hr;
  return CatalogueFindItem(catalogue, itemKey_.bytes.data(), itemKey_.length);
}

HRESULT Indexer::RemoveDocument(IDataItem* item) {
  return GuardedIndexer([&]() -> HRESULT {
    if (!runtime_ || !runtime_->catalogue) return INDEXER_E_MISSING;
    Catalogue* catalogue = runtime_->catalogue.get();
    if (catalogue->openKind == kOpenNone) return INDEXER_E_NOT_OPEN;
    if (runtime_->done) return INDEXER_E_DONE;
    // A null item means the document of the last find, so the host can look one up and then remove
    // it without passing its keys again.
    if (item != nullptr) {
      // The item is looked for in its own group, never in whichever group was found last.
      const HRESULT found = FindDocument(item);
      if (FAILED(found) || found == FoundResult(kFoundNone)) return FoundOrAbsent(found);
    }
    const HRESULT hr = CheckRemovable(*catalogue);
    if (FAILED(hr)) return hr;
    // The null key makes the removal act on the last find, the same one CheckRemovable has just
    // examined. No other lookup may come between the two.
    return FoundOrAbsent(CatalogueRemove(catalogue, nullptr, 0));
  });
}

HRESULT Indexer::GetDocumentInfo(IDataItem* source, IDataItem* target) {
  return GuardedIndexer([&]() -> HRESULT {
    if (source == nullptr || target == nullptr) return E_INVALIDARG;
    if (!runtime_ || !runtime_->catalogue) return INDEXER_E_MISSING;
    Catalogue* catalogue = runtime_->catalogue.get();
    const HRESULT found = FindDocument(source);
    if (FAILED(found) || found == FoundResult(kFoundNone)) return FoundOrAbsent(found);
    ItemRecord record;
    HRESULT hr = ReadStoredItem(catalogue, &record);
    if (FAILED(hr)) return hr;
    // FindDocument left the item's group as the current one, so its key and data are taken from
    // there without another read.
    GroupRecord& group = catalogue->current.record;
    // The four blobs point straight into the group and item records and own nothing. They are
    // valid only during the setter calls below, so the target has to copy what it wants to keep.
    KeyBlob groupKey{static_cast<std::uint16_t>(group.key.size()), group.key.data()};
    KeyBlob groupData{static_cast<std::uint16_t>(group.data.size()), group.data.data()};
    KeyBlob itemKey{static_cast<std::uint16_t>(record.key.size()), record.key.data()};
    KeyBlob itemData{static_cast<std::uint16_t>(record.data.size()), record.data.data()};
    // The first setter that fails ends the transfer, and the values set before it stay in the
    // target.
    if (FAILED(hr = target->SetGroupKey(&groupKey))) return hr;
    if (FAILED(hr = target->SetGroupData(&groupData))) return hr;
    if (FAILED(hr = target->SetItemKey(&itemKey))) return hr;
    if (FAILED(hr = target->SetItemData(&itemData))) return hr;
    return S_OK;
  });
}

HRESULT Indexer::FindGroup(IDataItem* item) {
  return GuardedIndexer([&]() -> HRESULT {
    if (!runtime_ || !runtime_->catalogue) return INDEXER_E_MISSING;
    Catalogue* catalogue = runtime_->catalogue.get();
    if (catalogue->openKind == kOpenNone) return INDEXER_E_NOT_OPEN;
    // A null item is passed on as a lookup without a key, and groupKey_ keeps its earlier value.
    if (item == nullptr) return FoundOrAbsent(CatalogueLookupGroup(catalogue, nullptr, 0));
    const HRESULT hr = ReadKeyBuffer(item, &IDataItem::GetGroupKey, &groupKey_);
    if (FAILED(hr)) return hr;
    return FoundOrAbsent(CatalogueFindGroup(catalogue, groupKey_.bytes.data(), groupKey_.length));
  });
}

HRESULT Indexer::EnumGroups(IKeyDataEnum** groups) {
  return GuardedIndexer([&]() -> HRESULT {
    if (groups == nullptr) return INDEXER_E_MISSING;
    *groups = nullptr;
    if (!runtime_ || !runtime_->catalogue) return INDEXER_E_MISSING;
    Catalogue* catalogue = runtime_->catalogue.get();
    if (catalogue->openKind == kOpenNone) return INDEXER_E_NOT_OPEN_FOR_ENUM;
    // The enumerator can outlive this call while holding a plain catalogue pointer, so it is also
    // given a CatalogueLife made from catalogueLife_.
    auto made = GroupEnumerator::Make(Inner(), catalogue, CatalogueLife(catalogueLife_));
    if (!made) return E_FAIL;
    *groups = made.Detach();
    return S_OK;
  });
}

HRESULT Indexer::EnumGroupItems(KeyBlob* groupKey, IKeyDataEnum** items) {
  return GuardedIndexer([&]() -> HRESULT {
    if (items == nullptr) return INDEXER_E_MISSING;
    *items = nullptr;
    if (!runtime_ || !runtime_->catalogue || groupKey == nullptr) return INDEXER_E_MISSING;
    Catalogue* catalogue = runtime_->catalogue.get();
    if (catalogue->openKind == kOpenNone) return INDEXER_E_NOT_OPEN_FOR_ENUM;
    std::vector<GroupChain> chains;
    const HRESULT found = GroupChainsOf(catalogue, groupKey->bytes, groupKey->length, &chains);
    // An unknown group answers INDEXER_S_NOT_FOUND, which is a success code, and *items stays
    // null. A caller that tests only for failure would go on to use a null enumerator.
    if (FAILED(found) || found == FoundResult(kFoundNone)) return FoundOrAbsent(found);
    auto made =
        GroupItemEnumerator::Make(Inner(), std::move(chains), CatalogueLife(catalogueLife_));
    if (!made) return E_FAIL;
    *items = made.Detach();
    return S_OK;
  });
}
