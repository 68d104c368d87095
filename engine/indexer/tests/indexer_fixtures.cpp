/*
 * Drives an indexer over documents and index files held in memory, and decodes the files it writes
 * into views of words, postings and live names. Library::Open creates the indexer over the current
 * main and incremental bytes; Add, Remove, Keep, Commit and Compact call through it, so Open must
 * come first, while Verify makes an indexer of its own. The indexer gets documents and storage
 * from TestHost, and Commit and Compact copy the finished bytes from there back into the library.
 * ReadIndexView decodes those bytes, and ModelView builds the same kind of view straight from the
 * word lists, so that the two can be compared.
 */
#include "indexer_fixtures.h"

#include <algorithm>
#include <cstring>

#include "common/index_byte_order.h"
#include "common/index_file_header_reader.h"
#include "group_record.h"
#include "indexer.h"
#include "item_record.h"

namespace {

constexpr DWORD VERIFY_EVENT_FINDING_CODE = 21;
constexpr DWORD DOCUMENT_FAILED_EVENT_CODE = 23;

std::vector<BYTE> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// A missing blob or one without bytes gives an empty string; otherwise the length decides, so zero
// bytes inside a key are kept.
std::string Text(const KeyBlob* blob) {
  return blob == nullptr || blob->bytes == nullptr
             ? std::string()
             : std::string(reinterpret_cast<const char*>(blob->bytes), blob->length);
}

std::string Text(const std::vector<BYTE>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// One index file: its words and document records, the names of its documents by number and
// its two deletion bitmaps.
struct PartImage {
  RunContents run;
  std::map<ULONG, std::string> names;
  ByteVector deleted;       // section 20
  ByteVector deletedExtra;  // section 21
};

// An empty extent, or one that runs past the end of the file, gives an empty vector, which callers
// treat as a section without content.
ByteVector Slice(const ByteVector& bytes, const SectionExtent& extent) {
  if (extent.size == 0 || extent.offset + extent.size > bytes.size()) return {};
  return {bytes.begin() + extent.offset, bytes.begin() + extent.offset + extent.size};
}

// Document numbers start at 1 and bits run from the highest in each byte: document 10 is bit 9, so
// byte 1 with mask 0x40. A document beyond the end of the bitmap counts as unmarked.
bool Marked(const ByteVector& bitmap, ULONG document) {
  const ULONG bit = document - 1;
  return bit / 8 < bitmap.size() && (bitmap[bit / 8] & (0x80 >> (bit % 8))) != 0;
}

void ReadNames(const ByteVector& bytes, const IndexDescriptor& descriptor, PartImage* part) {
  const ByteVector items = Slice(bytes, descriptor.Role(ROLE_ITEMS));
  const ByteVector groups = Slice(bytes, descriptor.Role(ROLE_GROUPS));
  for (std::size_t offset = 0; offset + 2 <= items.size();) {
    const ULONG length = LoadLe16(items.data() + offset);
    ItemRecord item;
    // The length counts its own two bytes and is the step to the next record, so a zero would keep
    // the loop on the same offset forever. A record that does not decode ends the walk, and the
    // names read so far stay.
    if (length == 0 || FAILED(DecodeItemRecord(items.data() + offset, length, &item))) break;
    GroupRecord group;
    if (item.groupOffset + 2 <= groups.size()) {
      const ULONG groupLength = LoadLe16(groups.data() + item.groupOffset);
      DecodeGroupRecord(groups.data() + item.groupOffset, groupLength, &group);
    }
    // The form "group/name" must match the one ModelView builds, or the two views would never
    // agree.
    part->names[item.document] = Text(group.key) + "/" + Text(item.key);
    offset += length;
  }
}

// When the stream or header cannot be read, the part keeps its run but has no names. AddPart then
// finds no live document in it and drops all its postings.
PartImage ReadPart(const ByteVector& bytes) {
  PartImage part;
  part.run = ReadRun(bytes);
  MemoryStream memory(bytes);
  BufferedStream* raw = nullptr;
  if (FAILED(BufferedStreamOpen(&memory, 0, &raw))) return part;
  // Declared after the memory stream it reads from, so it is destroyed before it.
  BufferedStreamPtr stream(raw);
  IndexDescriptor descriptor;
  if (ReadIndexHeader(stream.get(), &descriptor) != 0) return part;
  ReadNames(bytes, descriptor, &part);
  part.deleted = Slice(bytes, descriptor.Role(ROLE_DELETED));
  part.deletedExtra = Slice(bytes, descriptor.Role(ROLE_DELETED_EXTRA));
  return part;
}

// The document of a posting: through its unit's document record.
ULONG DocumentOf(const RunContents& run, ULONG posting) {
  ULONG record = posting;
  if ((run.values[PARAM_UNIT_LEVEL] & 1) != 0) {
    // Each unit covers 2^shift consecutive postings, counted from 1. With a shift of 3, postings 1
    // to 8 give record 1 and posting 9 gives ((9 - 1) >> 3) + 1 = 2. Without the unit bit, the
    // posting is itself the record number.
    record = ((posting - 1) >> run.values[PARAM_UNIT_SHIFT]) + 1;
  }
  if (record == 0 || record > run.records.size()) return 0;
  return run.records[record - 1].document;
}

// The deletion marks are passed separately because those that apply to a part can come from the
// other file. Calling this for both parts accumulates into one view, so a name that is live in
// both is counted twice in liveNames.
void AddPart(const PartImage& part, const ByteVector& marks, IndexView* view) {
  view->values.push_back(part.run.values);
  std::set<ULONG> live;
  for (const auto& [document, name] : part.names) {
    ++view->documents;
    if (Marked(marks, document)) continue;
    live.insert(document);
    ++view->liveNames[name];
  }
  for (const RunWordEntry& entry : part.run.words) {
    for (ULONG posting : entry.postings) {
      const ULONG document = DocumentOf(part.run, posting);
      // The live set holds only keys of part.names, so the at() calls below cannot throw.
      if (live.count(document) == 0) continue;
      view->words[entry.word].insert(part.names.at(document));
      ++view->postings[entry.word][part.names.at(document)];
    }
  }
}

}  // namespace

ULONG CountedWordStream::Release() {
  // The count is copied first because the member is gone once the object deletes itself.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

TestDataItem::TestDataItem(const DocumentKey& key, std::vector<std::string> words)
    : groupKey(Bytes(key.group)),
      groupData(Bytes("folder " + key.group)),
      itemKey(Bytes(key.name)),
      itemData(Bytes("size and time of " + key.name)),
      words(std::move(words)) {}

ULONG TestDataItem::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

std::vector<FakeToken> TestDataItem::Tokens() const {
  std::vector<FakeToken> tokens;
  for (const std::string& word : words) tokens.push_back(Word(word));
  return tokens;
}

HRESULT TestDataItem::OpenWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer,
                                     IStatusSink*, ITopicEngine*, IWordStream** out) {
  *out = nullptr;
  // Recorded before the failure check, so a refused opening leaves its parameters here too.
  if (params != nullptr) lastParams = *params;
  if (FAILED(openFailure)) return openFailure;
  *out = new CountedWordStream(tokenBuffer,
                               wordsInPlainStream ? std::vector<FakeToken>{} : Tokens(), streamEnd);
  return S_OK;
}

// The mirror of OpenWordStream: wordsInPlainStream decides which of the two streams carries the
// words, and the other is empty. The streamEnd answer is not applied here; this stream ends with
// the default.
HRESULT TestDataItem::OpenPlainWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer,
                                          IStatusSink*, ITopicEngine*, IWordStream** out) {
  *out = nullptr;
  if (params != nullptr) lastParams = *params;
  if (FAILED(openFailure)) return openFailure;
  *out =
      new CountedWordStream(tokenBuffer, wordsInPlainStream ? Tokens() : std::vector<FakeToken>{});
  return S_OK;
}

HRESULT TestDataItem::Store(const KeyBlob* from, std::vector<BYTE>* to) {
  to->assign(from->bytes, from->bytes + from->length);
  return S_OK;
}

HRESULT TestDataItem::Give(const std::vector<BYTE>& from, KeyBlob* to) {
  const auto needed = static_cast<std::uint16_t>(from.size());
  // A buffer that is too short gets no bytes, only the needed length and S_FALSE. For a 6-byte
  // key, a call with length 4 sets it to 6, and a second call with a 6-byte buffer receives the
  // key.
  if (to->length < needed) {
    to->length = needed;
    return S_FALSE;
  }
  if (needed != 0) std::memcpy(to->bytes, from.data(), needed);
  to->length = needed;
  return S_OK;
}

HRESULT TestHost::CreateItem(const char16_t*, const char16_t*, DWORD, IStorageItem** item) {
  // The host keeps ownership and the caller gets a plain pointer. Items stay until the host goes,
  // which lets BytesOf find them after a commit.
  items.push_back(std::make_unique<MemoryItem>());
  *item = items.back().get();
  return S_OK;
}

HRESULT TestHost::OpenDataItem(KeyBlob* groupKey, KeyBlob*, KeyBlob* itemKey, KeyBlob*,
                               IDataItem** item) {
  *item = nullptr;
  // Counts refused attempts as well, since it comes before the checks.
  ++reopened;
  const DocumentKey key{Text(groupKey), Text(itemKey)};
  if (unreadable.count(key.name) != 0) return E_FAIL;
  auto found = documents.find(key);
  if (found == documents.end()) return E_FAIL;
  *item = new TestDataItem(key, found->second);
  return S_OK;
}

// An unknown key still gives an item, with its keys but no words. Attach takes over the reference
// the new item starts with instead of adding one.
ComPtr<IDataItem> TestHost::Item(const DocumentKey& key) const {
  auto found = documents.find(key);
  return ComPtr<IDataItem>::Attach(
      new TestDataItem(key, found != documents.end() ? found->second : std::vector<std::string>{}));
}

std::shared_ptr<ByteVector> TestHost::BytesOf(IStorageItem* item) const {
  for (const auto& made : items) {
    if (made.get() == item) return made->bytes;
  }
  return nullptr;
}

// S_OK means equal and S_FALSE different; the result gives no ordering.
HRESULT TestHost::CompareBytes(const KeyBlob& a, const KeyBlob& b) {
  if (a.length != b.length) return S_FALSE;
  return std::memcmp(a.bytes, b.bytes, a.length) == 0 ? S_OK : S_FALSE;
}

// The code is in the second argument for a verification finding but in the first for a failed
// document. The event is recorded whatever answer is set for it.
HRESULT RecordingSink::Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) {
  events.push_back(event);
  if (event == VERIFY_EVENT_FINDING_CODE) findings.push_back(static_cast<ULONG>(b));
  if (event == DOCUMENT_FAILED_EVENT_CODE) failures.push_back(static_cast<ULONG>(a));
  auto found = answers.find(event);
  return found != answers.end() ? found->second : S_OK;
}

int RecordingSink::Count(DWORD event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

IndexView ReadIndexView(const ByteVector* main, const ByteVector* incremental) {
  IndexView view;
  if (main == nullptr) return view;
  const PartImage mainPart = ReadPart(*main);
  if (incremental == nullptr) {
    // A main index on its own is filtered by its own section 21. With an incremental index beside
    // it, section 20 of the incremental file marks the main documents and section 21 marks the
    // incremental ones.
    AddPart(mainPart, mainPart.deletedExtra, &view);
    return view;
  }
  const PartImage incrementalPart = ReadPart(*incremental);
  AddPart(mainPart, incrementalPart.deleted, &view);
  AddPart(incrementalPart, incrementalPart.deletedExtra, &view);
  return view;
}

// Fills only words, postings and liveNames; the document count and parameter values keep their
// defaults and are not comparable with a view read from files.
IndexView ModelView(const std::map<DocumentKey, std::vector<std::string>>& documents,
                    bool positionLevel) {
  IndexView view;
  for (const auto& [key, words] : documents) {
    const std::string name = key.group + "/" + key.name;
    ++view.liveNames[name];
    for (const std::string& word : words) {
      std::string folded = word;
      std::transform(folded.begin(), folded.end(), folded.begin(),
                     [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
      view.words[U(folded)].insert(name);
      int& count = view.postings[U(folded)][name];
      // For the words "Cat" and "cat" in one document, the folded word counts 2 at position level
      // and 1 at document level.
      count = positionLevel ? count + 1 : 1;
    }
  }
  return view;
}

VerifyOptions AllChecks(DWORD selector) {
  return {selector,
          VERIFY_WORD_ORDER | VERIFY_WORD_LIST | VERIFY_DOCUMENT_RECORDS | VERIFY_CHECKSUMS,
          VERIFY_POSTINGS | VERIFY_CATALOGUE | VERIFY_BLOCK_INDEX, 0, 100};
}

namespace {

std::unique_ptr<MemoryStream> StreamOver(const std::shared_ptr<ByteVector>& bytes) {
  return bytes ? std::make_unique<MemoryStream>(*bytes) : nullptr;
}

std::shared_ptr<ByteVector> CopyOf(const std::shared_ptr<ByteVector>& bytes) {
  return bytes ? std::make_shared<ByteVector>(*bytes) : nullptr;
}

}  // namespace

Library::Library(const IndexInfo& info) : info(info) {}

Library::~Library() {
  // Needed because members are destroyed in reverse order: the streams, declared after the
  // indexer, would otherwise go before it.
  Close();
}

HRESULT Library::Open(DWORD flags, ULONG budget) {
  Close();
  indexer = ComPtr<IIndexer>::Share(NewComObject<Indexer>(nullptr));
  mainStream_ = StreamOver(main);
  incrementalStream_ = StreamOver(incremental);
  refresh_ = (flags & INDEXER_OPEN_REFRESH) != 0;
  // Starts empty at each opening, so a refresh keeps only documents added or confirmed through
  // this indexer.
  seen_.clear();
  HRESULT hr = indexer->Open(mainStream_.get(), incrementalStream_.get(), &host, flags, budget,
                             &sink, &characters);
  if (FAILED(hr) || main) return hr;
  return indexer->SetIndexInfo(&info);
}

HRESULT Library::Add(const DocumentKey& key, std::vector<std::string> words) {
  // A changed document is replaced: the old one is removed, the new one added.
  if (model.count(key) != 0 && (main || incremental)) {
    const HRESULT removed = indexer->RemoveDocument(host.Item(key).Get());
    // S_FALSE would pass a FAILED check, yet here the model says the document is indexed, so it is
    // turned into an error.
    if (removed != S_OK) return removed == S_FALSE ? E_UNEXPECTED : removed;
  }
  // Must precede AddDocument: host.Item and OpenDataItem both take the words from this map. The
  // model follows only after success.
  host.documents[key] = words;
  const HRESULT hr = indexer->AddDocument(host.Item(key).Get());
  if (FAILED(hr)) return hr;
  model[key] = std::move(words);
  seen_.insert(key);
  return hr;
}

HRESULT Library::Remove(const DocumentKey& key) {
  const HRESULT hr = indexer->RemoveDocument(host.Item(key).Get());
  // Any other answer, S_FALSE included, leaves the model and the host as they were.
  if (hr == S_OK) {
    model.erase(key);
    host.documents.erase(key);
    seen_.erase(key);
  }
  return hr;
}

HRESULT Library::Keep(const DocumentKey& key) {
  // A blank item to receive the stored information, which is then discarded; only the S_OK answer
  // matters.
  ComPtr<IDataItem> target = host.Item({"", ""});
  const HRESULT hr = indexer->GetDocumentInfo(host.Item(key).Get(), target.Get());
  if (hr == S_OK) seen_.insert(key);
  return hr;
}

HRESULT Library::Commit() {
  ComPtr<IStorageItem> newMain;
  ComPtr<IStorageItem> newIncremental;
  const HRESULT hr = indexer->Commit(nullptr, newMain.Out(), newIncremental.Out());
  if (FAILED(hr)) return hr;
  if (newMain) {
    main = CopyOf(host.BytesOf(newMain.Get()));
    // A new main file replaces both old ones. The reset comes before the next check so that an
    // incremental file from the same commit is kept.
    incremental.reset();
  }
  if (newIncremental) incremental = CopyOf(host.BytesOf(newIncremental.Get()));
  if (refresh_) {
    std::erase_if(model, [&](const auto& entry) { return seen_.count(entry.first) == 0; });
  }
  return hr;
}

HRESULT Library::Compact() {
  ComPtr<IStorageItem> result;
  const HRESULT hr = indexer->Compact(COMPACT_MERGE_WITH_MAIN, result.Out());
  // Success without a result leaves the current files in place.
  if (FAILED(hr) || !result) return hr;
  main = CopyOf(host.BytesOf(result.Get()));
  incremental.reset();
  return hr;
}

void Library::Close() {
  // The indexer goes first, because it was opened over the two streams released after it.
  indexer.Reset();
  mainStream_.reset();
  incrementalStream_.reset();
}

HRESULT Library::Verify() {
  MemoryStream mainStream(main ? *main : ByteVector{});
  MemoryStream incrementalStream(incremental ? *incremental : ByteVector{});
  RecordingSink findings;  // outlives the indexer, which holds it
  ComPtr<IIndexer> checker = ComPtr<IIndexer>::Share(NewComObject<Indexer>(nullptr));
  const DWORD selector = VERIFY_MAIN | (incremental ? VERIFY_INCREMENTAL : 0);
  const VerifyOptions options = AllChecks(selector);
  const HRESULT hr = checker->VerifyWithStreams(
      &mainStream, incremental ? &incrementalStream : nullptr, &findings, &options);
  // The local sink hides the member of the same name, hence this->. The codes replace those of the
  // previous run, even when verification fails.
  this->findings = findings.findings;
  return hr;
}
