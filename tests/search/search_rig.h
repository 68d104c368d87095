// The real components as a host drives them, for the whole-system search tests: the modules of
// the build's bin folder registered into a registry of the test's own, documents written as
// files into a folder of the test's own, indexes built through the indexer in each way a host can
// build one, and searches through the retriever with the query object, over an index or by
// scanning the documents.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/host.h"
#include "api/query.h"
#include "api/retriever.h"
#include "file_document_source.h"
#include "platform/com_ptr.h"
#include "random_prose.h"
#include "testing/temporary_registry.h"

enum class PostingLevel { kPositions, kDocuments };

// How an index is put together.
struct IndexPlan {
  PostingLevel level = PostingLevel::kPositions;
  std::vector<const ProseDocument*> first;  // indexed in the first commit
  std::vector<const ProseDocument*>
      second;  // when not empty, a second commit: the incremental part
  std::vector<const ProseDocument*> removed;  // documents of `first` removed in the second commit
  std::uint32_t memoryBudget = 0;             // 0: the indexer's default
  bool compact = false;                       // fold the incremental part into the main one
};

struct BuiltIndex {
  ComPtr<IStorageItem> main;
  ComPtr<IStorageItem> incremental;
  int runsWritten = 0;  // temporary runs, over every commit
};

// What a search gave: the names of the documents found, or the failure.
struct SearchOutcome {
  HRESULT result = S_OK;
  std::set<std::string> names;
  std::set<std::string> repeated;  // handed out more than once
};

class SearchRig {
 public:
  // Registers the modules; false (with the reason) when one cannot be.
  bool Start(std::string* problem);
  ~SearchRig();

  // Writes the documents into the documents folder.
  void Write(const std::vector<ProseDocument>& documents) const;

  HRESULT Build(const IndexPlan& plan, BuiltIndex* out);

  // A new stream over an index's file, or null for no item.
  ComPtr<IStream> OpenIndex(IStorageItem* item) const;
  // The bytes of an index's file.
  std::vector<BYTE> IndexBytes(IStorageItem* item) const;

  SearchOutcome Search(IStream* main, IStream* second, const std::string& query) const;
  SearchOutcome Scan(const std::vector<const ProseDocument*>& documents,
                     const std::string& query) const;

  // The query object's check of a text: its result and error position.
  HRESULT Check(const std::string& query, int* errorPosition) const;

  const std::string& DocumentFolder() const { return documents_; }

 private:
  HRESULT CreateQuery(const std::string& text, ComPtr<IQuery>* out) const;
  HRESULT CreateRetriever(ComPtr<IRetriever>* out) const;
  HRESULT IndexDocuments(IStream* main, const IndexPlan& plan,
                         const std::vector<const ProseDocument*>& documents,
                         const std::vector<const ProseDocument*>& removed, BuiltIndex* out);
  // A data item for a document, with the keys and item data the host stores.
  HRESULT OpenItem(const ProseDocument* document, ComPtr<IDataItem>* out) const;
  HRESULT Compact(BuiltIndex* index);
  std::string PathOf(const ProseDocument* document) const;

  std::unique_ptr<TemporaryRegistry> registry_;
  bool runtimeStarted_ = false;
  std::string root_;
  std::string documents_;
  std::string temporary_;
  ComPtr<FileDocumentSource> source_;
  ComPtr<IStatusSink> sink_;
  int runsWritten_ = 0;
};

// Document names as one line, for failure messages.
std::string Listed(const std::set<std::string>& names);
