// The smallest host of the search engine: it indexes the files of one folder, then searches the
// new index and prints the hits, best first.
//
//   embedding_example FOLDER QUERY
//
// prints one line for each hit, "score<TAB>file name", and exits with 0 when something was
// found, 1 when nothing was, and 2 on an error. It uses the public interfaces only (engine/api
// and platform): the components are created through the component runtime, by class identifier,
// from the registrations that the build (or the enlister) wrote, and the host hands them the
// three objects they call back: a document source, its character information and the storage
// items of the temporary streams. docs/embedding.md walks through it.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "api/class_ids.h"
#include "api/data_item.h"
#include "api/host.h"
#include "api/indexer.h"
#include "api/query.h"
#include "api/retriever.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "platform/stream.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFound = 0;
constexpr int kExitNothingFound = 1;
constexpr int kExitError = 2;

// The character classes that the word streams read (ICharacterInfo::Classify): a letter is the
// first word class, a digit is a letter with the digit bit, and everything else separates words.
constexpr DWORD kClassLetter = 0x02;
constexpr DWORD kClassDigit = CHARCLASS_DIGIT | kClassLetter;
constexpr DWORD kClassSeparator = 0x40;

// The host's objects are reference counted like the components' own. The host's interfaces carry
// no identifiers and the components never query for them, so only IUnknown is answered.
template <typename Interface>
class HostObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    this->AddRef();
    *out = this;
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  HostObject() = default;
  virtual ~HostObject() = default;

 private:
  std::atomic<ULONG> references_{1};
};

// Character information for Latin-1 text: every byte is the character of the same number, and
// only ASCII letters have a lower case. A full host (outside/host) converts every code page and
// classifies all of Unicode.
class Latin1Characters final : public HostObject<ICharacterInfo> {
 public:
  static ComPtr<ICharacterInfo> Create() { return ComPtr<ICharacterInfo>(new Latin1Characters); }

  HRESULT ConvertByte(CharacterSetCode, BYTE byte, WORD* out) override {
    if (out == nullptr) return E_POINTER;
    *out = byte;
    return S_OK;
  }
  HRESULT Convert(CharacterSetCode set, WORD count, const BYTE* bytes, WORD* out) override {
    if (bytes == nullptr || count == 0) return E_POINTER;
    return ConvertByte(set, bytes[0], out);
  }
  HRESULT ToLower(WORD character, WORD* out) override {
    if (out == nullptr) return E_POINTER;
    const bool upper = character >= 'A' && character <= 'Z';
    *out = upper ? static_cast<WORD>(character - 'A' + 'a') : character;
    return S_OK;
  }
  HRESULT Classify(WORD character, DWORD* charClass) override {
    if (charClass == nullptr) return E_POINTER;
    const bool letter = (character >= 'a' && character <= 'z') ||
                        (character >= 'A' && character <= 'Z') || character >= 0xC0;
    const bool digit = character >= '0' && character <= '9';
    *charClass = digit ? kClassDigit : letter ? kClassLetter : kClassSeparator;
    return S_OK;
  }
  INT TrailByteCount(CharacterSetCode, BYTE) override { return 0; }
  INT CharsetKind(CharacterSetCode) override { return CHARSET_SINGLE_BYTE; }

  HRESULT ReservedSlot3() override { return E_NOTIMPL; }
  HRESULT ReservedSlot5() override { return E_NOTIMPL; }
  HRESULT ReservedSlot7() override { return E_NOTIMPL; }
  HRESULT ReservedSlot8() override { return E_NOTIMPL; }
  HRESULT ReservedSlot9() override { return E_NOTIMPL; }
  HRESULT ReservedSlot10() override { return E_NOTIMPL; }
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }
  HRESULT ReservedSlot13() override { return E_NOTIMPL; }
  HRESULT ReservedSlot14() override { return E_NOTIMPL; }
};

// A temporary or scratch stream of the indexer, and the new index file that a commit writes:
// a file in the host's work folder, removed when the indexer deletes the item.
class WorkFile final : public HostObject<IStorageItem> {
 public:
  static HRESULT Create(const fs::path& folder, IStorageItem** out) {
    std::string path = (folder / "item-XXXXXX").string();
    const int file = mkstemp(path.data());
    if (file < 0) return STG_E_ACCESSDENIED;
    ::close(file);
    *out = new WorkFile(std::move(path));
    return S_OK;
  }

  HRESULT OpenStream(const void*, WORD, DWORD, IStream** stream) override {
    return CreateStreamOnFile(path_.c_str(), kFileStreamReadWrite, stream);
  }
  HRESULT Delete() override {
    std::error_code ignored;
    fs::remove(path_, ignored);
    return S_OK;
  }

 private:
  explicit WorkFile(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

// A data item's key, read as the key protocol asks: the length first, then the bytes.
std::string ReadKey(IDataItem* item, HRESULT (IDataItem::*getter)(KeyBlob*)) {
  KeyBlob blob{0, nullptr};
  if (FAILED((item->*getter)(&blob)) || blob.length == 0) return {};
  std::string key(blob.length, '\0');
  blob.bytes = reinterpret_cast<BYTE*>(key.data());
  if ((item->*getter)(&blob) != S_OK) return {};
  key.resize(blob.length);
  return key;
}

// Empty bytes are stored with no pointer: a length and a pointer are given together or not at all.
// A key's length is 16 bits, and a longer one is refused rather than cut short.
HRESULT StoreKey(IDataItem* item, HRESULT (IDataItem::*setter)(KeyBlob*), std::string key) {
  if (key.size() > UINT16_MAX) return E_INVALIDARG;
  BYTE* bytes = key.empty() ? nullptr : reinterpret_cast<BYTE*>(key.data());
  KeyBlob blob{static_cast<std::uint16_t>(key.size()), bytes};
  return (item->*setter)(&blob);
}

// The document source. A document is a file: its group key is the folder, its item key the
// file name. The components call it for each document's content, for the data items of the
// documents they catalogue and find, and for the storage of their temporary streams.
class FolderSource final : public HostObject<IDocumentSource> {
 public:
  static ComPtr<FolderSource> Create(const fs::path& folder, fs::path work) {
    return ComPtr<FolderSource>(new FolderSource(folder, std::move(work)));
  }

  ICharacterInfo* Characters() const { return characters_.Get(); }

  // A new data item (from itembag) that reads its content through this source.
  HRESULT NewItem(IDataItem** out) {
    ComPtr<IDataItem> item;
    HRESULT result = CoCreateInstance(CLSID_DataItem, nullptr, CLSCTX_INPROC_SERVER, IID_IDataItem,
                                      item.OutVoid());
    if (SUCCEEDED(result)) result = item->SetSource(this, characters_.Get(), nullptr);
    if (FAILED(result)) return result;
    *out = item.Detach();
    return S_OK;
  }

  HRESULT ItemOfFile(const std::string& name, IDataItem** out) {
    ComPtr<IDataItem> item;
    HRESULT result = NewItem(item.Out());
    if (SUCCEEDED(result)) result = StoreKey(item.Get(), &IDataItem::SetGroupKey, folder_);
    if (SUCCEEDED(result)) result = StoreKey(item.Get(), &IDataItem::SetItemKey, name);
    // The indexer stores a group's and an item's data beside their keys; this host keeps none.
    if (SUCCEEDED(result)) result = StoreKey(item.Get(), &IDataItem::SetGroupData, {});
    if (SUCCEEDED(result)) result = StoreKey(item.Get(), &IDataItem::SetItemData, {});
    if (FAILED(result)) return result;
    *out = item.Detach();
    return S_OK;
  }

  HRESULT CreateItem(const char16_t*, const char16_t*, DWORD, IStorageItem** item) override {
    if (item == nullptr) return E_POINTER;
    return WorkFile::Create(work_, item);
  }
  HRESULT GetCharacterInfo(ICharacterInfo** info) override {
    if (info == nullptr) return E_POINTER;
    *info = ComPtr<ICharacterInfo>::Share(characters_.Get()).Detach();
    return S_OK;
  }
  // The file's bytes; the data item finds out its format.
  HRESULT OpenContent(IDataItem* item, FormatType* format, IStorage** storage,
                      IStream** stream) override {
    if (storage != nullptr) *storage = nullptr;
    if (stream == nullptr) return E_POINTER;
    const fs::path path =
        fs::path(ReadKey(item, &IDataItem::GetGroupKey)) / ReadKey(item, &IDataItem::GetItemKey);
    if (format != nullptr) *format = FMT_REDETECT;
    return CreateStreamOnFile(path.c_str(), kFileStreamRead, stream);
  }
  // Only OpenContent gives content: a file has no separate plain text.
  HRESULT OpenContentStream(IDataItem*, FormatType*, IStream** stream) override {
    if (stream != nullptr) *stream = nullptr;
    return SOURCE_S_NO_CONTENT;
  }
  // The data item of a catalogued document or of a hit, from the keys the index stored.
  HRESULT OpenDataItem(KeyBlob* groupKey, KeyBlob* groupData, KeyBlob* itemKey, KeyBlob* itemData,
                       IDataItem** item) override {
    if (item == nullptr) return E_POINTER;
    ComPtr<IDataItem> made;
    HRESULT result = NewItem(made.Out());
    if (SUCCEEDED(result) && groupKey != nullptr) result = made->SetGroupKey(groupKey);
    if (SUCCEEDED(result) && groupData != nullptr) result = made->SetGroupData(groupData);
    if (SUCCEEDED(result) && itemKey != nullptr) result = made->SetItemKey(itemKey);
    if (SUCCEEDED(result) && itemData != nullptr) result = made->SetItemData(itemData);
    if (FAILED(result)) return result;
    *item = made.Detach();
    return S_OK;
  }
  HRESULT DocumentIndexed(IDataItem*) override { return S_OK; }
  HRESULT CompareGroupKeys(KeyBlob* a, KeyBlob* b) override { return CompareKeys(a, b); }
  HRESULT CompareItemKeys(KeyBlob* a, KeyBlob* b) override { return CompareKeys(a, b); }
  // Every stream of a compound document is read, as what detection finds it to be.
  HRESULT FilterSubStream(IStream*, FormatType*, IDataItem*) override { return S_OK; }

  HRESULT ReservedSlot4() override { return E_NOTIMPL; }
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }

 private:
  FolderSource(const fs::path& folder, fs::path work)
      : folder_(folder.string()), work_(std::move(work)), characters_(Latin1Characters::Create()) {}

  // 0 when the keys are equal; any answer whose low 16 bits are not 0 when they differ.
  static HRESULT CompareKeys(const KeyBlob* a, const KeyBlob* b) {
    if (a == nullptr || b == nullptr) return E_POINTER;
    const bool same =
        a->length == b->length && std::equal(a->bytes, a->bytes + a->length, b->bytes);
    return same ? S_OK : S_FALSE;
  }

  std::string folder_;
  fs::path work_;
  ComPtr<ICharacterInfo> characters_;
};

// The regular files of the folder, in name order.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Creates the indexer, hands it every file and commits: the new index is one storage item.
HRESULT BuildIndex(FolderSource* source, const fs::path& folder, ComPtr<IStorageItem>* index) {
  ComPtr<IIndexer> indexer;
  HRESULT result = CoCreateInstance(CLSID_Indexer, nullptr, CLSCTX_INPROC_SERVER, IID_IIndexer,
                                    indexer.OutVoid());
  // No index streams: a new index, with the default settings. No status sink: the default one.
  if (SUCCEEDED(result)) {
    result = indexer->Open(nullptr, nullptr, source, INDEXER_OPEN_INDEX_WORDS, 0, nullptr,
                           source->Characters());
  }
  for (const std::string& name : FileNames(folder)) {
    if (FAILED(result)) return result;
    ComPtr<IDataItem> item;
    result = source->ItemOfFile(name, item.Out());
    if (SUCCEEDED(result)) result = indexer->AddDocument(item.Get());
  }
  ComPtr<IStorageItem> incremental;
  if (SUCCEEDED(result)) result = indexer->Commit(nullptr, index->Out(), incremental.Out());
  if (SUCCEEDED(result) && !*index) result = E_UNEXPECTED;
  return result;
}

// Searches the index with the query text and prints each hit; *found tells whether there was one.
HRESULT Search(FolderSource* source, IStorageItem* index, const char* text, bool* found) {
  ComPtr<IStream> indexStream;
  HRESULT result = index->OpenStream(nullptr, 0, 0, indexStream.Out());
  ComPtr<IRetriever> retriever;
  if (SUCCEEDED(result)) {
    result = CoCreateInstance(CLSID_Retriever, nullptr, CLSCTX_INPROC_SERVER, IID_IRetriever,
                              retriever.OutVoid());
  }
  if (SUCCEEDED(result)) result = retriever->Init(source, RETRIEVER_OPT_SCORE_ORDER, nullptr);
  ComPtr<IQuery> query;
  if (SUCCEEDED(result)) {
    result =
        CoCreateInstance(CLSID_Query, nullptr, CLSCTX_INPROC_SERVER, IID_IQuery, query.OutVoid());
  }
  if (SUCCEEDED(result)) result = query->Init(nullptr, 0);
  if (SUCCEEDED(result)) result = query->SetText(Utf8ToUtf16(text).c_str());
  ComPtr<IQueryResultEnum> hits;
  if (SUCCEEDED(result)) {
    result = retriever->Search(indexStream.Get(), nullptr, query.Get(), nullptr, hits.Out());
  }
  if (SUCCEEDED(result) && !hits) result = E_UNEXPECTED;
  *found = false;
  while (SUCCEEDED(result)) {
    IDataItem* next = nullptr;
    ULONG fetched = 0;
    result = hits->Next(1, &next, &fetched);
    ComPtr<IDataItem> hit(next);
    if (result != S_OK || fetched == 0) break;
    std::uint32_t score = 0;
    hit->GetScore(&score);
    std::printf("%u\t%s\n", score, ReadKey(hit.Get(), &IDataItem::GetItemKey).c_str());
    *found = true;
  }
  return FAILED(result) ? result : S_OK;
}

// The host's work folder, removed with everything in it when the host ends.
class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "embedding-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  ~WorkFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

int Fail(const char* what, HRESULT result) {
  std::fprintf(stderr, "embedding_example: cannot %s (0x%08X)\n", what,
               static_cast<unsigned>(result));
  return kExitError;
}

int Run(const fs::path& folder, const char* query) {
  const WorkFolder work;
  if (work.Path().empty()) return Fail("make a work folder", E_FAIL);
  const ComPtr<FolderSource> source = FolderSource::Create(folder, work.Path());
  ComPtr<IStorageItem> index;
  HRESULT result = BuildIndex(source.Get(), folder, &index);
  if (FAILED(result)) return Fail("index the folder", result);
  bool found = false;
  result = Search(source.Get(), index.Get(), query, &found);
  if (FAILED(result)) return Fail("search the index", result);
  index->Delete();
  return found ? kExitFound : kExitNothingFound;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: embedding_example FOLDER QUERY\n");
    return kExitError;
  }
  std::error_code error;
  const fs::path folder = fs::canonical(argv[1], error);
  if (error || !fs::is_directory(folder)) return Fail("open the folder", STG_E_PATHNOTFOUND);
  // The runtime stays started while any component object is held.
  CoInitialize(nullptr);
  const int code = Run(folder, argv[2]);
  CoUninitialize();
  return code;
}
