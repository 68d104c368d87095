// A small host for the indexer: a document source over an in-memory folder of documents (each
// a group, a name and its words), data items over them, word streams that count their
// references, and a reader that maps every posting of the indexes a commit hands out back to
// the name of its document.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/data_item.h"
#include "api/indexer.h"
#include "api_testing/data_item_stub.h"
#include "api_testing/document_source_stub.h"
#include "batch_fixtures.h"
#include "memory_streams.h"
#include "platform/com_ptr.h"

// A document as the host knows it.
struct DocumentKey {
  std::string group;
  std::string name;
  auto operator<=>(const DocumentKey&) const = default;  // NOLINT(modernize-use-nullptr): defaulted
};
// A word stream over a list of words that frees itself at its last reference.
class CountedWordStream final : public IWordStream {
 public:
  CountedWordStream(TokenBuffer* record, std::vector<FakeToken> tokens,
                    HRESULT end = WORDSTREAM_S_END)
      : stream_(record, std::move(tokens)) {
    stream_.endAnswer = end;
  }
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override;
  HRESULT Init(WordStreamInit*) override { return S_OK; }
  HRESULT Next() override { return stream_.Next(); }
  HRESULT Reserved(std::uintptr_t, std::uintptr_t, std::uintptr_t) override { return E_NOTIMPL; }

 private:
  ~CountedWordStream() = default;
  FakeWordStream stream_;
  ULONG references_ = 1;
};

// One document: its keys and data, and the words its full word stream gives (its plain stream
// gives none, as for a document without summary fields).
class TestDataItem final : public DataItemStub {
 public:
  TestDataItem(const DocumentKey& key, std::vector<std::string> words);

  std::vector<BYTE> groupKey, groupData, itemKey, itemData;
  std::vector<std::string> words;
  // The plain stream's words, for an index without units.
  bool wordsInPlainStream = false;
  HRESULT openFailure = S_OK;            // what both word-stream calls answer when set
  HRESULT streamEnd = WORDSTREAM_S_END;  // what the full stream answers after its words
  // The parameters the last word stream was opened with, read as a word stream reads them.
  WordStreamParams lastParams{};

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override;
  HRESULT SetSource(IDocumentSource*, ICharacterInfo*, IDetect*) override { return S_OK; }
  HRESULT OpenWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer, IStatusSink*,
                         ITopicEngine*, IWordStream** out) override;
  HRESULT OpenPlainWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer, IStatusSink*,
                              ITopicEngine*, IWordStream** out) override;
  HRESULT SetGroupKey(KeyBlob* key) override { return Store(key, &groupKey); }
  HRESULT SetItemKey(KeyBlob* key) override { return Store(key, &itemKey); }
  HRESULT SetGroupData(KeyBlob* data) override { return Store(data, &groupData); }
  HRESULT SetItemData(KeyBlob* data) override { return Store(data, &itemData); }
  HRESULT GetGroupKey(KeyBlob* key) override { return Give(groupKey, key); }
  HRESULT GetItemKey(KeyBlob* key) override { return Give(itemKey, key); }
  HRESULT GetGroupData(KeyBlob* data) override { return Give(groupData, data); }
  HRESULT GetItemData(KeyBlob* data) override { return Give(itemData, data); }

 private:
  ~TestDataItem() = default;
  static HRESULT Store(const KeyBlob* from, std::vector<BYTE>* to);
  static HRESULT Give(const std::vector<BYTE>& from, KeyBlob* to);
  std::vector<FakeToken> Tokens() const;
  ULONG references_ = 1;
};

// The document source: documents by key, storage items in memory, byte-wise key comparison.
class TestHost final : public DocumentSourceStub {
 public:
  std::map<DocumentKey, std::vector<std::string>> documents;
  std::vector<std::unique_ptr<MemoryItem>> items;
  std::set<std::string> unreadable;  // names that OpenDataItem refuses
  int indexedNotices = 0;
  int reopened = 0;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT CreateItem(const char16_t* name, const char16_t* extension, DWORD flags,
                     IStorageItem** item) override;
  HRESULT OpenDataItem(KeyBlob* groupKey, KeyBlob* groupData, KeyBlob* itemKey, KeyBlob* itemData,
                       IDataItem** item) override;
  HRESULT DocumentIndexed(IDataItem*) override {
    ++indexedNotices;
    return S_OK;
  }
  HRESULT CompareGroupKeys(KeyBlob* a, KeyBlob* b) override { return CompareBytes(*a, *b); }
  HRESULT CompareItemKeys(KeyBlob* a, KeyBlob* b) override { return CompareBytes(*a, *b); }
  HRESULT FilterSubStream(IStream*, FormatType*, IDataItem*) override { return S_OK; }

  // A data item over the document, with one reference for the caller.
  ComPtr<IDataItem> Item(const DocumentKey& key) const;
  // The bytes behind a storage item this host made; null for another.
  std::shared_ptr<ByteVector> BytesOf(IStorageItem* item) const;

 private:
  static HRESULT CompareBytes(const KeyBlob& a, const KeyBlob& b);
};

// A sink that records every event and answers as told.
class RecordingSink final : public IStatusSink {
 public:
  std::vector<DWORD> events;
  std::map<DWORD, HRESULT> answers;  // by event; S_OK otherwise
  HRESULT statusAnswer = S_OK;       // to a failing word stream
  std::vector<ULONG> findings;       // the codes of verification findings
  std::vector<ULONG> failures;       // the codes of documents that could not be indexed

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Notify(DWORD event, std::uintptr_t, std::uintptr_t) override;
  HRESULT Status(DWORD, std::intptr_t, std::intptr_t, DWORD) override { return statusAnswer; }
  int Count(DWORD event) const;
};

// What the searches of a main index and its incremental index would see: for every word, the
// names of the live documents that hold it, and every live name with how often it is live.
struct IndexView {
  std::map<std::u16string, std::set<std::string>> words;
  // For every word and live document, its postings there: one in a document-level index, one
  // a position in a position-level one.
  std::map<std::u16string, std::map<std::string, int>> postings;
  std::map<std::string, int> liveNames;
  ULONG documents = 0;                        // items of both parts, live or not
  std::vector<std::array<ULONG, 51>> values;  // the parameter values of each part
};

// Reads an index file image, or a main index and its incremental one.
IndexView ReadIndexView(const ByteVector* main, const ByteVector* incremental);

// The same from documents as the host holds them: words are folded to lower case.
IndexView ModelView(const std::map<DocumentKey, std::vector<std::string>>& documents,
                    bool positionLevel);

// A verification of every check.
VerifyOptions AllChecks(DWORD selector);

// One index folder as a host keeps it from one opening of the indexer to the next: the main and
// incremental files, and the documents they should hold. Each opening is a new indexer over the
// files as they stand.
class Library {
 public:
  explicit Library(const IndexInfo& info);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  TestHost host;
  RecordingSink sink;
  AsciiCharacterInfo characters;
  std::shared_ptr<ByteVector> main;
  std::shared_ptr<ByteVector> incremental;
  std::map<DocumentKey, std::vector<std::string>> model;  // the live documents
  IndexInfo info;
  ComPtr<IIndexer> indexer;

  // Opens a new indexer with these flags; the index information is stored when no index exists.
  HRESULT Open(DWORD flags, ULONG budget = 0);
  // Adds the document, first removing the one of the same key when the index holds it.
  HRESULT Add(const DocumentKey& key, std::vector<std::string> words);
  HRESULT Remove(const DocumentKey& key);
  // In refresh mode: the document is still there, unchanged.
  HRESULT Keep(const DocumentKey& key);
  // Commits and takes the new files; in refresh mode the documents not seen are gone.
  HRESULT Commit();
  // Purges and folds the incremental index into the main one.
  HRESULT Compact();
  void Close();

  // Every check over the files as they stand; the codes of its findings are kept.
  HRESULT Verify();
  std::vector<ULONG> findings;
  IndexView View() const { return ReadIndexView(main.get(), incremental.get()); }

 private:
  std::unique_ptr<MemoryStream> mainStream_;
  std::unique_ptr<MemoryStream> incrementalStream_;
  bool refresh_ = false;
  std::set<DocumentKey> seen_;
};
