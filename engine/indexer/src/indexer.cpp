// The indexer object: its proxies, opening, the index information, and the sink.
#include "indexer.h"

#include <cstring>

#include "common/index_file_section_stream.h"
#include "common/index_info_reader.h"
#include "default_status_sink.h"

namespace {

// An 8-bit name of the indexer's streams as the host's storage items take it: null stays null.
std::u16string WideName(const char* name) {
  std::u16string wide;
  // Each byte is widened through unsigned char, so 0xE9 becomes 0x00E9; where char is signed, a
  // direct cast would give 0xFFE9. A null name ends up as an empty string here, so the caller has
  // to keep null and empty apart itself.
  for (; name != nullptr && *name != '\0'; ++name) {
    wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*name)));
  }
  return wide;
}

// Without a document source (a verification on streams alone) keys are equal byte for byte.
HRESULT CompareKeyBytes(const KeyBlob& a, const KeyBlob& b) {
  // 1 is a success code, so FAILED() does not catch a difference; a caller has to compare the
  // result with S_OK.
  constexpr HRESULT kDifferent = 1;
  if (a.length != b.length) return kDifferent;
  // Two empty keys are equal without reaching memcmp, so their byte pointers may be null.
  if (a.length == 0) return S_OK;
  return std::memcmp(a.bytes, b.bytes, a.length) == 0 ? S_OK : kDifferent;
}

HRESULT WrapStream(IStream* stream, BufferedStream** out) {
  *out = nullptr;
  // An absent index is no error: the result is S_OK with a null record, and the caller tests the
  // pointer.
  if (stream == nullptr) return S_OK;
  return BufferedStreamOpen(stream, kIndexStreamBuffer, out);
}

}  // namespace

// The comparer is a member of the indexer and has no count of its own. A reference taken on it
// counts on the indexer, which therefore outlives the pointer.
HRESULT IndexerKeyComparer::QueryInterface(REFIID iid, void** out) {
  return owner_->QueryInterface(iid, out);
}
ULONG IndexerKeyComparer::AddRef() {
  return owner_->AddRef();
}
ULONG IndexerKeyComparer::Release() {
  return owner_->Release();
}
HRESULT IndexerKeyComparer::CompareGroupKeys(KeyBlob* a, KeyBlob* b) {
  // The source is asked for on each call, so a later Open with another source takes effect without
  // a new comparer.
  IDocumentSource* source = owner_->Source();
  return source != nullptr ? source->CompareGroupKeys(a, b) : CompareKeyBytes(*a, *b);
}
HRESULT IndexerKeyComparer::CompareItemKeys(KeyBlob* a, KeyBlob* b) {
  IDocumentSource* source = owner_->Source();
  return source != nullptr ? source->CompareItemKeys(a, b) : CompareKeyBytes(*a, *b);
}

HRESULT IndexerStorageProvider::QueryInterface(REFIID iid, void** out) {
  return owner_->QueryInterface(iid, out);
}
ULONG IndexerStorageProvider::AddRef() {
  return owner_->AddRef();
}
ULONG IndexerStorageProvider::Release() {
  return owner_->Release();
}
HRESULT IndexerStorageProvider::CreateItem(const char* baseName, const char* extension, DWORD flags,
                                           IStorageItem** item) {
  IDocumentSource* source = owner_->Source();
  // Key comparison can do without a document source, but storage cannot: only the source makes
  // items.
  if (source == nullptr) return INDEXER_E_MISSING;
  return GuardedIndexer([&] {
    const std::u16string name = WideName(baseName);
    const std::u16string type = WideName(extension);
    // The original pointers decide what is null, because a null and an empty name both widen to an
    // empty string.
    return source->CreateItem(baseName != nullptr ? name.c_str() : nullptr,
                              extension != nullptr ? type.c_str() : nullptr, flags, item);
  });
}

Indexer::Indexer(IUnknown* outer) : ComClass(outer), keyComparer_(this), storageProvider_(this) {}

Indexer::~Indexer() {
  sink_.Reset();
  // The context goes before the runtime, which holds word-stream parameters that belong to it. The
  // topic engine is released last, after both.
  DropIndexingContext();
  if (runtime_) runtime_->sink.Reset();
  CloseIndexRuntime(std::move(runtime_));
  topicEngine_.Reset();
}

HRESULT Indexer::EnsureSink() {
  if (sink_) return S_OK;
  sink_ = DefaultStatusSink::Make<IStatusSink>();
  return sink_ ? S_OK : E_OUTOFMEMORY;
}

HRESULT Indexer::ReplaceSink(IStatusSink* sink) {
  // A null sink does not clear the held one: it stays, and a default is made only when none is
  // held.
  if (sink != nullptr) {
    sink_ = ComPtr<IStatusSink>::Share(sink);
    return S_OK;
  }
  return EnsureSink();
}

HRESULT Indexer::Open(IStream* mainIndex, IStream* incrementalIndex, IDocumentSource* source,
                      DWORD openFlags, DWORD memoryBudget, IStatusSink* sink,
                      ICharacterInfo* characterInfo) {
  return GuardedIndexer([&] {
    return OpenBody(mainIndex, incrementalIndex, source, openFlags, memoryBudget, sink,
                    characterInfo);
  });
}

HRESULT Indexer::OpenBody(IStream* mainIndex, IStream* incrementalIndex, IDocumentSource* source,
                          DWORD openFlags, DWORD memoryBudget, IStatusSink* sink,
                          ICharacterInfo* characterInfo) {
  // A second open starts over: what the first one gathered and did not commit is dropped.
  DropIndexingContext();
  // The life token is dropped before the runtime closes, so a catalogue enumerator watching it can
  // tell that its catalogue is going away.
  catalogueLife_.reset();
  CloseIndexRuntime(std::move(runtime_));
  documentsAdded_ = false;
  wordsLost_ = false;

  BufferedStream* main = nullptr;
  BufferedStream* incremental = nullptr;
  // Both streams are wrapped before any member is set, so a failure here leaves the earlier source
  // and stream pointers in place, although the earlier runtime is already closed.
  HRESULT hr = WrapStream(mainIndex, &main);
  if (FAILED(hr)) return hr;
  hr = WrapStream(incrementalIndex, &incremental);
  if (FAILED(hr)) {
    if (main != nullptr) BufferedStreamClose(main, 0);
    return hr;
  }
  ComPtr<IStatusSink> runtimeSink = ComPtr<IStatusSink>::Share(sink);
  if (!runtimeSink) runtimeSink = DefaultStatusSink::Make<IStatusSink>();
  if (!runtimeSink) {
    if (main != nullptr) BufferedStreamClose(main, 0);
    if (incremental != nullptr) BufferedStreamClose(incremental, 0);
    return INDEXER_E_OUT_OF_MEMORY;
  }
  // Verify and Merge open readers on these pointers later and no reference is taken, so the host
  // must keep the streams alive. The source is set before OpenIndexRuntime because the comparer
  // and provider passed to it ask for it on each call.
  mainStream_ = mainIndex;
  incrementalStream_ = incrementalIndex;
  source_ = source;
  openFlags_ = openFlags;
  // Only an indexer without a sink adopts this one. On a second Open the runtime reports to the
  // new sink, while Verify and Merge go on using the held one.
  const bool keepsThisSink = !sink_;
  if (keepsThisSink) sink_ = runtimeSink;

  IndexRuntimeOpenParams params;
  params.main = main;
  params.incremental = incremental;
  params.provider = &storageProvider_;
  params.comparer = &keyComparer_;
  params.sink = runtimeSink.Get();
  params.refresh = (openFlags & INDEXER_OPEN_REFRESH) != 0;
  params.memoryBudget = memoryBudget;
  hr = OpenIndexRuntime(params, &runtime_);
  // The runtime is tested rather than the result, because an open can fail and still leave a
  // usable runtime. Without one, the two records are already closed and must not be closed again
  // here.
  if (!runtime_) {
    // A failed open keeps no sink of its own.
    if (keepsThisSink) sink_.Reset();
    return hr;
  }
  catalogueLife_ = std::make_shared<const bool>(true);
  // Read back from the runtime, because a given 0 stands for kDefaultMemoryBudget.
  memoryBudget_ = runtime_->memoryBudget;
  runtime_->characterInfo = characterInfo;
  return FAILED(hr) ? hr : S_OK;
}

HRESULT Indexer::GetStoredStreams(IStream** main, IStream** incremental) {
  return GuardedIndexer([&]() -> HRESULT {
    if (main != nullptr) *main = nullptr;
    if (incremental != nullptr) *incremental = nullptr;
    if (!runtime_ || (runtime_->main == nullptr && runtime_->incremental == nullptr)) {
      return INDEXER_E_MISSING;
    }
    // A requested index that is not open leaves its output null and still gives S_OK, as long as
    // the other one is open.
    if (main != nullptr && runtime_->main != nullptr) {
      const HRESULT hr = OpenStoredStream(runtime_->main, main);
      if (FAILED(hr)) return hr;
    }
    if (incremental != nullptr && runtime_->incremental != nullptr) {
      const HRESULT hr = OpenStoredStream(runtime_->incremental, incremental);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

HRESULT Indexer::GetIndexInfo(IndexInfo* info) {
  return GuardedIndexer([&]() -> HRESULT {
    if (info == nullptr) return INDEXER_E_MISSING;
    // The buffer is a member because the title handed out lives in it and has to outlast this
    // call. Later calls reuse it.
    if (!infoBuffer_) {
      IndexInfoBuffer* buffer = nullptr;
      const HRESULT hr = IndexInfoBufferCreate(&buffer);
      if (FAILED(hr)) return hr;
      infoBuffer_.reset(buffer);
    }
    BufferedStream* stream = nullptr;
    if (runtime_)
      stream = runtime_->incremental != nullptr ? runtime_->incremental : runtime_->main;
    const HRESULT hr = ReadIndexInfo(infoBuffer_.get(), stream, info);
    return FAILED(hr) ? hr : S_OK;
  });
}

HRESULT Indexer::SetIndexInfo(const IndexInfo* info) {
  return GuardedIndexer([&]() -> HRESULT {
    if (info == nullptr || !runtime_) return INDEXER_E_MISSING;
    // The settings are fixed once a document has been added or an existing index is open, since
    // what is already indexed was written under them.
    if (documentsAdded_ || runtime_->main != nullptr || runtime_->incremental != nullptr) {
      return INDEXER_E_TOO_LATE;
    }
    IndexRuntime& runtime = *runtime_;
    runtime.title.clear();
    if (info->title != nullptr) runtime.title.assign(info->title, info->title + info->titleLength);
    runtime.info = *info;
    // This has to follow the struct copy, which brings in the caller's title pointer. The length
    // comes from the copy too: a null title with titleLength 5 ends as null and 0.
    runtime.info.title = runtime.title.empty() ? nullptr : runtime.title.data();
    runtime.info.titleLength = static_cast<std::uint16_t>(runtime.title.size());
    runtime.indexLinguisticOptions = 0;
    // An odd unit level makes every word a unit: n-grams are single characters then.
    if ((runtime.info.unitLevel & 1) != 0) runtime.info.ngramLength = 1;
    Catalogue* catalogue = runtime.catalogue.get();
    const bool scramble = (runtime.info.options & INDEX_OPT_SCRAMBLED_TEXT) != 0;
    // The catalogue's flag and both of its tables change together, so groups and items are never
    // written under different settings.
    if (catalogue != nullptr && catalogue->scramble != scramble) {
      catalogue->scramble = scramble;
      CatalogueTableSetScramble(catalogue->groups.get(), scramble);
      CatalogueTableSetScramble(catalogue->items.get(), scramble);
    }
    return S_OK;
  });
}

HRESULT Indexer::Reserved(std::uintptr_t) {
  return S_OK;
}

HRESULT Indexer::ReservedWithStreams(IStream* stream, IStatusSink* sink, std::uintptr_t argument) {
  return GuardedIndexer([&]() -> HRESULT {
    // Both parts now name the same stream, and they stay so for a later Verify or Merge.
    mainStream_ = stream;
    incrementalStream_ = stream;
    const HRESULT hr = ReplaceSink(sink);
    if (FAILED(hr)) return hr;
    return Reserved(argument);
  });
}

HRESULT ReadKeyBuffer(IDataItem* item, HRESULT (IDataItem::*getter)(KeyBlob*), KeyBuffer* buffer) {
  KeyBlob blob{static_cast<std::uint16_t>(buffer->bytes.size()), buffer->bytes.data()};
  HRESULT hr = (item->*getter)(&blob);
  if (hr == S_FALSE) {
    // With the initial 256 bytes and a 300-byte key, the first call gives S_FALSE and length 300,
    // the buffer becomes 300 and the second call fills it. The minimum of 1 keeps the vector from
    // becoming empty.
    buffer->bytes.resize(std::max<std::size_t>(blob.length, 1));
    // The blob is built again because resizing may move the bytes.
    blob = {static_cast<std::uint16_t>(buffer->bytes.size()), buffer->bytes.data()};
    hr = (item->*getter)(&blob);
    // An item whose key grows between the two calls is not read in part.
    if (hr == S_FALSE) return E_UNEXPECTED;
  }
  if (FAILED(hr)) return hr;
  // The vector's size is only the room available and stays grown for the next item; this length
  // says how much of it is the key.
  buffer->length = blob.length;
  return S_OK;
}
