// The indexer's interface as a host calls it: opening, the lookups, the answers at the edges,
// the enumerators, and documents that fail on the way in.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "common/index_byte_order.h"
#include "common/index_file_header_reader.h"
#include "default_status_sink.h"
#include "group_enumerator.h"
#include "group_record.h"
#include "indexer.h"
#include "indexer_fixtures.h"
#include "item_record.h"

namespace {

inline constexpr HRESULT kVerified = MakeResult(0x00040000);

IndexInfo DocumentLevel() {
  IndexInfo info = kIndexInfoDefaults;
  info.numberDigits = 0;
  return info;
}

// A folder with a main index of three documents and an incremental index of two.
void BuildPair(Library* library) {
  ASSERT_EQ(library->Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library->Add({"/a", "one"}, {"alpha", "beta"}), S_OK);
  ASSERT_EQ(library->Add({"/a", "two"}, {"beta"}), S_OK);
  ASSERT_EQ(library->Add({"/b", "three"}, {"gamma"}), S_OK);
  ASSERT_EQ(library->Commit(), S_OK);
  ASSERT_EQ(library->Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library->Add({"/b", "four"}, {"delta", "alpha"}), S_OK);
  ASSERT_EQ(library->Add({"/c", "five"}, {"epsilon"}), S_OK);
  ASSERT_EQ(library->Commit(), S_OK);
  library->Close();
  ASSERT_TRUE(library->main && library->incremental);
}

void ExpectMatchesModel(const Library& library) {
  const IndexView view = library.View();
  const IndexView model = ModelView(library.model, (library.info.unitLevel & 1) != 0);
  EXPECT_EQ(view.liveNames, model.liveNames);
  EXPECT_EQ(view.words, model.words);
  EXPECT_EQ(view.postings, model.postings);
}

TEST(IndexerTest, AFirstCommitHandsOutTheMainIndexOnly) {
  Library library(DocumentLevel());
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/a", "one"}, {"Alpha"}), S_OK);
  ComPtr<IStorageItem> main;
  ComPtr<IStorageItem> incremental;
  ASSERT_EQ(library.indexer->Commit(nullptr, main.Out(), incremental.Out()), S_OK);
  EXPECT_TRUE(main);
  EXPECT_FALSE(incremental);
  EXPECT_EQ(library.host.indexedNotices, 1);
}

TEST(IndexerTest, TheIndexInformationCanBeSetOnlyBeforeAnything) {
  Library library(DocumentLevel());
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/a", "one"}, {"alpha"}), S_OK);
  EXPECT_EQ(library.indexer->SetIndexInfo(&library.info), INDEXER_E_TOO_LATE);
  ASSERT_EQ(library.Commit(), S_OK);

  // Over an open index the record is the index's, and it cannot be replaced.
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  EXPECT_EQ(library.indexer->SetIndexInfo(&library.info), INDEXER_E_TOO_LATE);
  IndexInfo info{};
  ASSERT_EQ(library.indexer->GetIndexInfo(&info), S_OK);
  EXPECT_EQ(info.unitLevel, kUnitLevelDocument);
  EXPECT_EQ(info.documentTotal, 1U);
}

TEST(IndexerTest, ASinkThatRefusesTheWordsKeepsTheDocumentOut) {
  Library library(DocumentLevel());
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  library.sink.answers[EVENT_DOCUMENT_WORDS] = E_ABORT;
  library.host.documents[{"/a", "refused"}] = {"lost"};
  EXPECT_EQ(library.indexer->AddDocument(library.host.Item({"/a", "refused"}).Get()), E_ABORT);
  library.sink.answers.clear();
  ASSERT_EQ(library.Add({"/a", "kept"}, {"kept"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  library.Close();
  ExpectMatchesModel(library);
}

TEST(IndexerTest, LookupsAnswerFoundOrAbsent) {
  Library library(DocumentLevel());
  BuildPair(&library);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  IIndexer* indexer = library.indexer.Get();
  EXPECT_EQ(indexer->RemoveDocument(library.host.Item({"/a", "unknown"}).Get()), S_FALSE);
  EXPECT_EQ(indexer->RemoveDocument(library.host.Item({"/nowhere", "one"}).Get()), S_FALSE);
  EXPECT_EQ(indexer->FindGroup(library.host.Item({"/b", "x"}).Get()), S_OK);
  EXPECT_EQ(indexer->FindGroup(library.host.Item({"/z", "x"}).Get()), S_FALSE);

  // GetDocumentInfo hands the stored keys and data out; a removal without an item then
  // removes that document.
  ComPtr<IDataItem> target = library.host.Item({"", ""});
  ASSERT_EQ(indexer->GetDocumentInfo(library.host.Item({"/b", "four"}).Get(), target.Get()), S_OK);
  const auto* stored = static_cast<TestDataItem*>(target.Get());
  EXPECT_EQ(std::string(stored->itemData.begin(), stored->itemData.end()), "size and time of four");
  EXPECT_EQ(std::string(stored->groupData.begin(), stored->groupData.end()), "folder /b");
  EXPECT_EQ(indexer->RemoveDocument(nullptr), S_OK);
  library.model.erase({"/b", "four"});
  EXPECT_EQ(indexer->GetDocumentInfo(nullptr, target.Get()), E_INVALIDARG);
  ASSERT_EQ(library.Commit(), S_OK);
  library.Close();
  ExpectMatchesModel(library);
  EXPECT_EQ(library.Verify(), kVerified);
}

TEST(IndexerTest, WithNoIndexOpenLookupsAndEnumerationsAreRefused) {
  Library library(DocumentLevel());
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ComPtr<IKeyDataEnum> groups;
  EXPECT_EQ(library.indexer->EnumGroups(groups.Out()), INDEXER_E_NOT_OPEN_FOR_ENUM);
  EXPECT_EQ(library.indexer->RemoveDocument(nullptr), INDEXER_E_NOT_OPEN);
  EXPECT_EQ(library.indexer->FindGroup(nullptr), INDEXER_E_NOT_OPEN);
}

TEST(IndexerTest, TheEnumeratorsWalkGroupsAndLiveItems) {
  Library library(DocumentLevel());
  BuildPair(&library);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Remove({"/a", "one"}), S_OK);
  // A group known to the main index that gains an item since it was opened.
  ASSERT_EQ(library.Add({"/a", "six"}, {"zeta"}), S_OK);

  ComPtr<IKeyDataEnum> groups;
  ASSERT_EQ(library.indexer->EnumGroups(groups.Out()), S_OK);
  std::vector<std::string> names;
  KeyBlob* key = nullptr;
  KeyBlob* data = nullptr;
  while (groups->Next(1, &key, &data, nullptr) == S_OK) {
    names.emplace_back(reinterpret_cast<char*>(key->bytes), key->length);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"/a", "/b", "/c"}));
  EXPECT_EQ(groups->Skip(1), E_NOTIMPL);

  std::string group = "/a";
  KeyBlob groupKey{static_cast<std::uint16_t>(group.size()), reinterpret_cast<BYTE*>(group.data())};
  ComPtr<IKeyDataEnum> items;
  ASSERT_EQ(library.indexer->EnumGroupItems(&groupKey, items.Out()), S_OK);
  names.clear();
  ULONG fetched = 0;
  while (items->Next(1, &key, &data, &fetched) == S_OK) {
    EXPECT_EQ(fetched, 1U);
    names.emplace_back(reinterpret_cast<char*>(key->bytes), key->length);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"two", "six"}));

  std::string absent = "/none";
  KeyBlob absentKey{static_cast<std::uint16_t>(absent.size()),
                    reinterpret_cast<BYTE*>(absent.data())};
  EXPECT_EQ(library.indexer->EnumGroupItems(&absentKey, items.Out()), S_FALSE);
}

// An enumerator outlives a second opening of its indexer, but not the catalogue it walked.
TEST(IndexerTest, AnEnumeratorEndsWithTheCatalogueItWalks) {
  Library library(DocumentLevel());
  BuildPair(&library);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ComPtr<IKeyDataEnum> groups;
  ASSERT_EQ(library.indexer->EnumGroups(groups.Out()), S_OK);
  std::string group = "/a";
  KeyBlob groupKey{static_cast<std::uint16_t>(group.size()), reinterpret_cast<BYTE*>(group.data())};
  ComPtr<IKeyDataEnum> items;
  ASSERT_EQ(library.indexer->EnumGroupItems(&groupKey, items.Out()), S_OK);
  MemoryStream main(*library.main);
  ASSERT_EQ(library.indexer->Open(&main, nullptr, &library.host, 0, 0, &library.sink,
                                  &library.characters),
            S_OK);
  KeyBlob* key = nullptr;
  KeyBlob* data = nullptr;
  EXPECT_EQ(groups->Next(1, &key, &data, nullptr), ENUM_E_MISSING);
  EXPECT_EQ(items->Next(1, &key, &data, nullptr), ENUM_E_MISSING);
  items.Reset();
  groups.Reset();
  library.Close();  // before the stream it was opened on
}

TEST(IndexerTest, ACommitWithNothingToDoHandsOutNothing) {
  Library library(DocumentLevel());
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/a", "one"}, {"alpha"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  for (const DWORD flags : {DWORD{INDEXER_OPEN_INDEX_WORDS}, DWORD{0}}) {
    ASSERT_EQ(library.Open(flags), S_OK);
    library.sink.events.clear();
    ComPtr<IStorageItem> main;
    ComPtr<IStorageItem> incremental;
    ASSERT_EQ(library.indexer->Commit(nullptr, main.Out(), incremental.Out()), S_OK);
    EXPECT_FALSE(main);
    EXPECT_FALSE(incremental);
    EXPECT_EQ(library.sink.Count(EVENT_NOTHING_TO_DO_OPEN), 1);
  }
}

// The events of a first build, progress ticks left out: the context and its run start at the
// first document, each document is announced, and the commit writes one run that is itself the
// new index (no final merge). A commit with nothing added and no index open sends 15, not 41.
TEST(IndexerTest, ABuildSendsItsStepsToTheSink) {
  // The run's events: it starts, then the steps of its flush, then it is written.
  enum : DWORD { kRunStarts = 4, kFlush = 5, kSorted, kListsFilled, kPostings, kRunWritten };
  const auto steps = [](const RecordingSink& sink) {
    std::vector<DWORD> seen;
    std::copy_if(sink.events.begin(), sink.events.end(), std::back_inserter(seen),
                 [](DWORD event) { return event != EVENT_TICK; });
    return seen;
  };
  Library library(DocumentLevel());
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/a", "one"}, {"alpha"}), S_OK);
  ASSERT_EQ(library.Add({"/a", "two"}, {"beta"}), S_OK);
  EXPECT_EQ(steps(library.sink), (std::vector<DWORD>{EVENT_CONTEXT_STARTS, kRunStarts,
                                                     EVENT_DOCUMENT_WORDS, EVENT_DOCUMENT_WORDS}));
  // Both word streams of each document are opened, each followed by a tick.
  EXPECT_GE(library.sink.Count(EVENT_TICK), 4);
  library.sink.events.clear();
  ASSERT_EQ(library.Commit(), S_OK);
  EXPECT_EQ(steps(library.sink),
            (std::vector<DWORD>{kFlush, kSorted, kListsFilled, kPostings, kRunWritten}));

  Library empty(DocumentLevel());
  ASSERT_EQ(empty.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ComPtr<IStorageItem> main;
  ComPtr<IStorageItem> incremental;
  ASSERT_EQ(empty.indexer->Commit(nullptr, main.Out(), incremental.Out()), S_OK);
  EXPECT_FALSE(main);
  EXPECT_EQ(steps(empty.sink), std::vector<DWORD>{EVENT_NOTHING_TO_DO});
}

// A refresh that sees none of the documents again removes them all: marking every document at
// the open is not a change the commit may take for "nothing to do".
TEST(IndexerTest, ARefreshThatKeepsNothingRemovesEverything) {
  Library library(DocumentLevel());
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/a", "one"}, {"alpha"}), S_OK);
  ASSERT_EQ(library.Add({"/b", "two"}, {"beta"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS | INDEXER_OPEN_REFRESH), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  library.Close();
  EXPECT_TRUE(library.model.empty());
  ExpectMatchesModel(library);
  EXPECT_EQ(library.Verify(), kVerified);
}

TEST(IndexerTest, ACommitBesideAPairMergesIntoANewIncrementalIndex) {
  Library library(DocumentLevel());
  BuildPair(&library);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/c", "six"}, {"alpha", "omega"}), S_OK);
  ComPtr<IStorageItem> main;
  ComPtr<IStorageItem> incremental;
  ASSERT_EQ(library.indexer->Commit(nullptr, main.Out(), incremental.Out()), S_OK);
  EXPECT_FALSE(main);
  ASSERT_TRUE(incremental);
  library.incremental = std::make_shared<ByteVector>(*library.host.BytesOf(incremental.Get()));
  library.Close();
  ExpectMatchesModel(library);
  EXPECT_EQ(library.Verify(), kVerified);
}

// Removals alone, with no word indexing: the incremental part is read again and the new index
// carries the new marks; a document that cannot be read again keeps its place without words.
TEST(IndexerTest, ACommitOfRemovalsReindexesTheIncrementalPart) {
  Library library(DocumentLevel());
  BuildPair(&library);
  ASSERT_EQ(library.Open(0), S_OK);
  ASSERT_EQ(library.Remove({"/a", "two"}), S_OK);
  ASSERT_EQ(library.Remove({"/c", "five"}), S_OK);
  library.host.unreadable.insert("five");
  ASSERT_EQ(library.Commit(), S_OK);
  library.Close();
  // The document that cannot be read again is told with the host's answer.
  EXPECT_EQ(library.sink.failures, std::vector<ULONG>{static_cast<ULONG>(E_FAIL)});
  ExpectMatchesModel(library);
  EXPECT_EQ(library.Verify(), kVerified);
}

// Documents catalogued without words and read again at the commit replace the incremental
// index: the old one is not merged in a second time.
TEST(IndexerTest, AReindexedIncrementalPartReplacesTheOldOne) {
  Library library(DocumentLevel());
  BuildPair(&library);
  ASSERT_EQ(library.Open(0), S_OK);
  ASSERT_EQ(library.Add({"/d", "seven"}, {"alpha", "eta"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  library.Close();
  const IndexView view = library.View();
  EXPECT_EQ(view.documents, 6U);
  ExpectMatchesModel(library);
  EXPECT_EQ(library.Verify(), kVerified);
}

// A document whose words fail part-way tears the runs down; the documents catalogued before it
// keep their words, because the commit reads the incremental part again.
TEST(IndexerTest, AFailedDocumentDoesNotCostTheOthersTheirWords) {
  Library library(DocumentLevel());
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/a", "one"}, {"alpha"}), S_OK);
  ASSERT_EQ(library.Add({"/a", "two"}, {"beta"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);

  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/b", "three"}, {"gamma"}), S_OK);
  auto* failing = new TestDataItem({"/b", "broken"}, {"lost"});
  failing->streamEnd = E_UNEXPECTED;
  library.host.documents[{"/b", "broken"}] = {"lost"};
  library.sink.statusAnswer = E_ABORT;
  ComPtr<IDataItem> broken = ComPtr<IDataItem>::Attach(failing);
  EXPECT_TRUE(FAILED(library.indexer->AddDocument(broken.Get())));
  library.sink.statusAnswer = S_OK;
  library.host.documents.erase({"/b", "broken"});
  ASSERT_EQ(library.Add({"/b", "four"}, {"delta"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  library.Close();
  ExpectMatchesModel(library);
  EXPECT_EQ(library.Verify(), kVerified);
}

// An item record too long is refused before its words go in: none of them reach the next
// document.
TEST(IndexerTest, ARefusedRecordLeavesNoWordsBehind) {
  Library library(DocumentLevel());
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ComPtr<IDataItem> item = library.host.Item({"/a", "huge"});
  auto* huge = static_cast<TestDataItem*>(item.Get());
  huge->words = {"orphan"};
  huge->itemData.assign(5000, 'x');
  EXPECT_EQ(library.indexer->AddDocument(item.Get()), MakeResult(0x8004F041));
  ASSERT_EQ(library.Add({"/a", "next"}, {"next"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  library.Close();
  ExpectMatchesModel(library);
}

// A name that two groups share: the removal takes the one of the item's own group, whichever
// group was looked at last.
TEST(IndexerTest, ARemovalFindsTheItemInItsOwnGroup) {
  Library library(DocumentLevel());
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/a", "same.txt"}, {"first"}), S_OK);
  ASSERT_EQ(library.Add({"/b", "same.txt"}, {"second"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  EXPECT_EQ(library.indexer->FindGroup(library.host.Item({"/b", "x"}).Get()), S_OK);
  ASSERT_EQ(library.Remove({"/a", "same.txt"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  library.Close();
  ExpectMatchesModel(library);
}

TEST(IndexerTest, VerifyAndMergeNeedAnIndexSelected) {
  Library library(DocumentLevel());
  BuildPair(&library);
  MemoryStream main(*library.main);
  MemoryStream incremental(*library.incremental);
  RecordingSink sink;
  ComPtr<IIndexer> indexer = ComPtr<IIndexer>::Share(NewComObject<Indexer>(nullptr));
  VerifyOptions none = AllChecks(0);
  EXPECT_EQ(indexer->VerifyWithStreams(&main, &incremental, &sink, &none), INDEXER_E_NO_SELECTION);
  EXPECT_EQ(indexer->MergeWithStreams(&main, &incremental, &main, &sink, &none),
            INDEXER_E_NO_SELECTION);
  EXPECT_EQ(main.reads + incremental.reads, 0);

  VerifyOptions both = AllChecks(VERIFY_MAIN | VERIFY_INCREMENTAL);
  EXPECT_EQ(indexer->Verify(&both), kVerified);
  VerifyOptions absent = AllChecks(VERIFY_INCREMENTAL);
  EXPECT_EQ(indexer->VerifyWithStreams(&main, nullptr, &sink, &absent), INDEXER_E_NO_STREAM);

  // The merge of the interface checks everything and then always reports that it wrote nothing.
  MemoryStream target(*library.main);
  EXPECT_EQ(indexer->MergeWithStreams(&main, &incremental, &target, &sink, &both),
            MakeResult(0x8004F038));
  EXPECT_EQ(indexer->Reserved(7), S_OK);
}

// Every section of both files is covered by its checksum: one flipped byte anywhere fails.
TEST(IndexerTest, AFlippedByteInAnySectionFailsVerification) {
  Library library(IndexInfo{kIndexInfoDefaults});
  BuildPair(&library);
  ASSERT_EQ(library.Verify(), kVerified);
  for (std::shared_ptr<ByteVector>* file : {&library.main, &library.incremental}) {
    const ByteVector intact = **file;
    MemoryStream stream(intact);
    BufferedStream* raw = nullptr;
    ASSERT_TRUE(SUCCEEDED(BufferedStreamOpen(&stream, 0, &raw)));
    BufferedStreamPtr record(raw);
    IndexDescriptor descriptor;
    ASSERT_EQ(ReadIndexHeader(record.get(), &descriptor), 0);
    int flipped = 0;
    for (ULONG slot = 1; slot <= descriptor.directory.slots; ++slot) {
      const IndexDirectoryEntry& section = descriptor.directory.entries[slot];
      if (section.size == 0) continue;
      SCOPED_TRACE("section " + std::to_string(section.id));
      **file = intact;
      (**file)[section.offset + section.size / 2] ^= 0x10;
      EXPECT_NE(library.Verify(), kVerified);
      ++flipped;
    }
    EXPECT_GE(flipped, 6);
    **file = intact;
  }
}

TEST(IndexerTest, TheDefaultSinkStopsAtTheFirstFinding) {
  ComPtr<IStatusSink> sink = DefaultStatusSink::Make<IStatusSink>();
  ASSERT_TRUE(sink);
  EXPECT_EQ(sink->Notify(EVENT_TICK, 0, 0), S_OK);
  EXPECT_EQ(sink->Notify(EVENT_VERIFY_FINDING, 0, 61552), MakeResult(0x8004F070));
  EXPECT_EQ(sink->Status(22, 0, 0, 3), MakeResult(0x00040000));
  void* other = nullptr;
  EXPECT_EQ(sink->QueryInterface(IID_IIndexer, &other), E_NOINTERFACE);
}

// A commit writes the catalogue: changes after it would reach no index, so they are refused
// rather than answered as done.
TEST(IndexerTest, AfterACommitTheIndexerTakesNoChanges) {
  for (const DWORD flags : {DWORD{INDEXER_OPEN_INDEX_WORDS}, DWORD{0}}) {
    SCOPED_TRACE(flags);
    Library library(DocumentLevel());
    BuildPair(&library);
    ASSERT_EQ(library.Open(flags), S_OK);
    ASSERT_EQ(library.Add({"/a", "six"}, {"zeta"}), S_OK);
    ASSERT_EQ(library.Commit(), S_OK);
    library.host.documents[{"/a", "seven"}] = {"eta"};
    EXPECT_EQ(library.indexer->AddDocument(library.host.Item({"/a", "seven"}).Get()),
              INDEXER_E_DONE);
    EXPECT_EQ(library.indexer->RemoveDocument(library.host.Item({"/a", "one"}).Get()),
              INDEXER_E_DONE);
    EXPECT_EQ(library.indexer->Commit(nullptr, nullptr, nullptr), INDEXER_E_DONE);
  }
}

// The word-stream parameters live in the indexing context: once a commit has ended it, the
// indexer hands none out, before and after a commit that re-indexes alike.
TEST(IndexerTest, WordStreamsNeedTheParametersOfALiveContext) {
  for (const DWORD flags : {DWORD{INDEXER_OPEN_INDEX_WORDS}, DWORD{0}}) {
    SCOPED_TRACE(flags);
    Library library(DocumentLevel());
    ASSERT_EQ(library.Open(flags), S_OK);
    ComPtr<IDataItem> item = library.host.Item({"/a", "one"});
    ComPtr<IWordStream> plain;
    ComPtr<IWordStream> full;
    EXPECT_EQ(library.indexer->GetWordStreams(item.Get(), plain.Out(), full.Out()),
              INDEXER_E_MISSING);
    ASSERT_EQ(library.Add({"/a", "one"}, {"alpha"}), S_OK);
    if (flags != 0) {
      ASSERT_EQ(library.indexer->GetWordStreams(item.Get(), plain.Out(), full.Out()), S_OK);
      EXPECT_TRUE(plain && full);
      plain.Reset();
      full.Reset();
    }
    ASSERT_EQ(library.Commit(), S_OK);
    EXPECT_EQ(library.indexer->GetWordStreams(item.Get(), plain.Out(), full.Out()),
              INDEXER_E_MISSING);
    EXPECT_FALSE(plain || full);
  }
}

// Stores `value` in a field of the catalogue record whose key is `key`, as a damaged catalogue
// might hold it. Groups and items both begin with their length and keep the key after a header.
void PatchCatalogueRecord(ByteVector* file, SectionRole table, const std::string& key,
                          ULONG fieldAt, ULONG value) {
  MemoryStream stream(*file);
  BufferedStream* raw = nullptr;
  ASSERT_TRUE(SUCCEEDED(BufferedStreamOpen(&stream, 0, &raw)));
  BufferedStreamPtr record(raw);
  IndexDescriptor descriptor;
  ASSERT_EQ(ReadIndexHeader(record.get(), &descriptor), 0);
  const ULONG headerSize = table == ROLE_GROUPS ? kGroupHeaderSize : kItemHeaderSize;
  const SectionExtent records = descriptor.Role(table);
  for (ULONG at = records.offset; at < records.offset + records.size;) {
    BYTE* bytes = file->data() + at;
    if (std::equal(key.begin(), key.end(), bytes + headerSize)) {
      StoreLe32(bytes + fieldAt, value);
      return;
    }
    at += LoadLe16(bytes + kItemLengthAt);
  }
  FAIL() << "no record " << key;
}

// Gives the item record of `name` another document number.
void RenumberItem(ByteVector* file, const std::string& name, ULONG document) {
  PatchCatalogueRecord(file, ROLE_ITEMS, name, kItemDocumentAt, document);
}

// The offset of the item record of `name` in its Items table.
ULONG ItemOffset(const ByteVector& file, const std::string& name) {
  MemoryStream stream(file);
  BufferedStream* raw = nullptr;
  EXPECT_TRUE(SUCCEEDED(BufferedStreamOpen(&stream, 0, &raw)));
  BufferedStreamPtr record(raw);
  IndexDescriptor descriptor;
  EXPECT_EQ(ReadIndexHeader(record.get(), &descriptor), 0);
  const SectionExtent items = descriptor.Role(ROLE_ITEMS);
  for (ULONG at = 0; at < items.size;) {
    const BYTE* bytes = file.data() + items.offset + at;
    if (std::equal(name.begin(), name.end(), bytes + kItemHeaderSize)) return at;
    at += LoadLe16(bytes + kItemLengthAt);
  }
  ADD_FAILURE() << "no item " << name;
  return 0;
}

// A group's item chain that does not hold together ends the enumeration of its items with the
// code of what is wrong. The main index's group "/a" holds "one", then "two".
TEST(IndexerTest, ABrokenItemChainEndsTheItemEnumeration) {
  struct Patch {
    SectionRole table;
    const char* key;
    ULONG fieldAt;
    ULONG value;  // kSelf: the offset of the record itself
  };
  constexpr ULONG kSelf = ~0U;
  struct Case {
    const char* label;
    std::vector<Patch> patches;
    HRESULT expected;
  };
  const Case cases[] = {
      {"an item of another group", {{ROLE_ITEMS, "two", kItemGroupAt, 9999}}, ENUM_E_ITEM_GROUP},
      {"a chain longer than its count",
       {{ROLE_GROUPS, "/a", kGroupItemCountAt, 1}},
       ENUM_E_CHAIN_TOO_LONG},
      {"a chain shorter than its count",
       {{ROLE_GROUPS, "/a", kGroupItemCountAt, 3}},
       ENUM_E_CHAIN_SHORT},
      {"a chain that turns back",
       {{ROLE_GROUPS, "/a", kGroupItemCountAt, 3}, {ROLE_ITEMS, "two", kItemNextAt, kSelf}},
       ENUM_E_CHAIN_BACKWARDS},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    Library library(DocumentLevel());
    BuildPair(&library);
    for (const Patch& patch : test.patches) {
      const ULONG value = patch.value == kSelf ? ItemOffset(*library.main, patch.key) : patch.value;
      PatchCatalogueRecord(library.main.get(), patch.table, patch.key, patch.fieldAt, value);
    }
    ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
    std::string group = "/a";
    KeyBlob groupKey{static_cast<std::uint16_t>(group.size()),
                     reinterpret_cast<BYTE*>(group.data())};
    ComPtr<IKeyDataEnum> items;
    ASSERT_EQ(library.indexer->EnumGroupItems(&groupKey, items.Out()), S_OK);
    KeyBlob* key = nullptr;
    KeyBlob* data = nullptr;
    HRESULT answer = S_OK;
    for (int step = 0; step < 4 && answer == S_OK; ++step)
      answer = items->Next(1, &key, &data, nullptr);
    EXPECT_EQ(answer, test.expected);
  }
}

// A removal of an item whose number its part's bitmap cannot hold is refused, rather than
// answered and lost: a replacement would otherwise leave the old document live beside the new.
TEST(IndexerTest, ARemovalThatCannotBeMarkedIsRefused) {
  struct Case {
    const char* label;
    bool inIncremental;
    DocumentKey key;
    ULONG document;
  };
  const Case cases[] = {
      {"main item numbered 0", false, {"/a", "two"}, 0},
      {"main item past the main documents", false, {"/a", "two"}, 9},
      {"incremental item numbered 0", true, {"/b", "four"}, 0},
      {"incremental item past its documents", true, {"/b", "four"}, 300},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    Library library(DocumentLevel());
    BuildPair(&library);
    RenumberItem(test.inIncremental ? library.incremental.get() : library.main.get(), test.key.name,
                 test.document);
    ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
    ComPtr<IDataItem> target = library.host.Item({"", ""});
    ASSERT_EQ(library.indexer->GetDocumentInfo(library.host.Item(test.key).Get(), target.Get()),
              S_OK);
    EXPECT_EQ(library.indexer->RemoveDocument(nullptr), INDEXER_E_ITEM_OUTSIDE_PART);
    EXPECT_EQ(library.Remove(test.key), INDEXER_E_ITEM_OUTSIDE_PART);
    // The intact documents are removed as before.
    EXPECT_EQ(library.Remove({"/c", "five"}), S_OK);
  }
}

}  // namespace
