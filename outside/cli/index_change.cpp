#include "index_change.h"

#include <filesystem>

#include "api/class_ids.h"
#include "interruption.h"
#include "platform/com.h"

namespace {

std::string TextOf(const KeyBlob& blob) {
  if (blob.bytes == nullptr) return {};
  return std::string(blob.bytes, blob.bytes + blob.length);
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

HRESULT CreateIndexer(IIndexer** out) {
  return CoCreateInstance(CLSID_Indexer, nullptr, CLSCTX_INPROC_SERVER, IID_IIndexer,
                          reinterpret_cast<void**>(out));
}

HRESULT IndexChange::Begin(const std::string& folder, bool create,
                           std::unique_ptr<IndexChange>* out, std::string* step) {
  std::unique_ptr<IndexChange> change(new IndexChange());
  *step = "open the index " + folder;
  HRESULT result = IndexWriter::Open(folder, create, &change->writer_);
  if (SUCCEEDED(result)) result = change->writer_->OpenStreams(&change->streams_);
  if (FAILED(result)) return result;
  *step = "start the document source";
  result = FileDocumentSource::Create({change->writer_->Folder(), PlainContent::kNone},
                                      change->source_.Out());
  if (FAILED(result)) return result;
  IndexChange* self = change.get();
  change->sink_ = ComPtr<IStatusSink>::Attach(StatusSink::Create(
      [self](DWORD event, std::uintptr_t a, std::uintptr_t b) { return self->Answer(event, a, b); },
      [self](DWORD, std::intptr_t code) {
        if (self->onStream_) self->onStream_(static_cast<HRESULT>(code));
      }));
  if (!change->sink_) return E_OUTOFMEMORY;
  *step = "create the indexer";
  result = CreateIndexer(change->indexer_.Out());
  if (FAILED(result)) return result;
  *out = std::move(change);
  return S_OK;
}

IndexChange::~IndexChange() {
  // The indexer goes first, so that its temporary files are gone before the leftovers are swept.
  indexer_.Reset();
  streams_ = IndexStreams{};
  if (writer_) writer_->RemoveLeftovers();
}

HRESULT IndexChange::Answer(DWORD event, std::uintptr_t a, std::uintptr_t b) {
  // A negative answer stops the indexer, which then removes the files it was writing.
  if (Interrupted()) return E_ABORT;
  if (event == kEventDocumentStarts) {
    const auto* group = reinterpret_cast<const KeyBlob*>(a);
    const auto* item = reinterpret_cast<const KeyBlob*>(b);
    currentDocument_ = group != nullptr && item != nullptr
                           ? FileDocumentSource::FilePathOf(TextOf(*group), TextOf(*item))
                           : std::string();
    if (onStart_) onStart_(currentDocument_);
  }
  if (event != kEventDocumentFailed || !onFailure_) return S_OK;
  return onFailure_(static_cast<HRESULT>(a));
}

HRESULT IndexChange::OpenIndexer(DWORD openFlags, DWORD memoryBudget) {
  return indexer_->Open(streams_.main.Get(), streams_.incremental.Get(), source_.Get(), openFlags,
                        memoryBudget, sink_.Get(), source_->CharacterInformation());
}

// The new files replace the old: a new main file stands alone, a new incremental file joins the
// main file it was written for.
HRESULT IndexChange::MakeIndex(IStorageItem* mainItem, IStorageItem* incrementalItem) {
  IndexManifest next = writer_->Manifest();
  if (mainItem != nullptr) {
    next.mainFile = FileNameOf(source_->PathOfItem(mainItem));
    next.incrementalFile.clear();
  }
  if (incrementalItem != nullptr) {
    next.incrementalFile = FileNameOf(source_->PathOfItem(incrementalItem));
  }
  if (!IsPlainFileName(next.mainFile) ||
      (!next.incrementalFile.empty() && !IsPlainFileName(next.incrementalFile))) {
    return E_UNEXPECTED;
  }
  // The old files are still open for reading; they are deleted once the manifest is replaced.
  streams_ = IndexStreams{};
  return writer_->Replace(next);
}

HRESULT IndexChange::Commit(bool* changed) {
  ComPtr<IStorageItem> mainItem;
  ComPtr<IStorageItem> incrementalItem;
  const HRESULT result = indexer_->Commit(nullptr, mainItem.Out(), incrementalItem.Out());
  if (FAILED(result)) return result;
  *changed = mainItem || incrementalItem;
  if (!*changed) return S_OK;
  // The indexer lets go of the old files' streams before they are deleted.
  indexer_.Reset();
  return MakeIndex(mainItem.Get(), incrementalItem.Get());
}

HRESULT IndexChange::Compact() {
  ComPtr<IStorageItem> item;
  const HRESULT result = indexer_->Compact(COMPACT_MERGE_WITH_MAIN, item.Out());
  if (FAILED(result)) return result;
  if (!item) return E_UNEXPECTED;
  indexer_.Reset();
  return MakeIndex(item.Get(), nullptr);
}
