// One change to an index folder: the writer's lock, the host's objects, the indexer opened on
// the index's files, and the commit that makes the indexer's new files the index.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "api/indexer.h"
#include "file_document_source.h"
#include "index_folder.h"
#include "platform/com_ptr.h"
#include "status_sink.h"

// The status events the host looks at.
enum IndexerEvent : DWORD {
  kEventDocumentStarts = 16,
  kEventVerifyProgress = 20,
  kEventVerifyFinding = 21,
  kEventDocumentFailed = 23,
};

class IndexChange {
 public:
  // What the sink answers for a document that cannot be indexed.
  using FailureObserver = std::function<HRESULT(HRESULT code)>;

  // Takes the folder's lock (making a new index when `create`) and creates the indexer, with
  // its temporary files in the index folder, where the next writer finds any leftovers.
  static HRESULT Begin(const std::string& folder, bool create, std::unique_ptr<IndexChange>* out,
                       std::string* step);

  // Opens the indexer on the index's files (none for a new index).
  HRESULT OpenIndexer(DWORD openFlags, DWORD memoryBudget);
  // Commits and makes the result the index. False in `changed` when there was nothing to write.
  HRESULT Commit(bool* changed);
  // Compacts the index into a new main file, which alone becomes the index.
  HRESULT Compact();

  bool IsNew() const { return writer_->Manifest().mainFile.empty(); }
  bool HasIncremental() const { return !writer_->Manifest().incrementalFile.empty(); }
  // The file of the document the indexer said it was about to index last.
  const std::string& CurrentDocument() const { return currentDocument_; }
  const std::string& Folder() const { return writer_->Folder(); }
  IIndexer* Indexer() const { return indexer_.Get(); }
  FileDocumentSource* Source() const { return source_.Get(); }
  // While set, a document that fails is answered with the observer's answer; without it the
  // indexer goes on without that document's words.
  void SetFailureObserver(FailureObserver observer) { onFailure_ = std::move(observer); }
  // Told of the file of each document the indexer is about to index.
  void SetStartObserver(std::function<void(const std::string& path)> observer) {
    onStart_ = std::move(observer);
  }
  // Told of each word stream that fails part way; its document keeps the words read so far.
  void SetStreamObserver(std::function<void(HRESULT code)> observer) {
    onStream_ = std::move(observer);
  }

  ~IndexChange();
  IndexChange(const IndexChange&) = delete;
  IndexChange& operator=(const IndexChange&) = delete;

 private:
  IndexChange() = default;

  HRESULT Answer(DWORD event, std::uintptr_t a, std::uintptr_t b);
  HRESULT MakeIndex(IStorageItem* mainItem, IStorageItem* incrementalItem);

  std::unique_ptr<IndexWriter> writer_;
  IndexStreams streams_;
  ComPtr<FileDocumentSource> source_;
  ComPtr<IStatusSink> sink_;
  ComPtr<IIndexer> indexer_;
  FailureObserver onFailure_;
  std::function<void(HRESULT code)> onStream_;
  std::function<void(const std::string& path)> onStart_;
  std::string currentDocument_;
};

// The indexer created through the component runtime.
HRESULT CreateIndexer(IIndexer** out);
