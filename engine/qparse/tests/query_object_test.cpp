// The query object in-process: texts, option, sources, persistence and the result enumerator.
#include "query_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_sources.h"
#include "platform/com_ptr.h"

namespace {

// The reference taken by QueryInterface is the one that keeps the object alive, so resetting the
// returned pointer destroys it. The raw pointer stored in `object` is borrowed and dangles from
// then on.
ComPtr<IQuery> NewQuery(Query** object = nullptr) {
  Query* made = NewComObject<Query>(nullptr);
  if (object != nullptr) *object = made;
  ComPtr<IQuery> query;
  EXPECT_EQ(made->QueryInterface(IID_IQuery, query.OutVoid()), S_OK);
  return query;
}

class QueryTest : public testing::Test {
 protected:
  void SetUp() override {
    query = NewQuery(&object);
    ASSERT_EQ(query->Init(&first, 7), S_OK);
  }

  // Items are plain numbers carried in pointer form: they are cast back and never dereferenced.
  // The fetched items are returned whatever the result was, so a test can also check what a
  // failing Next handed over first.
  std::vector<std::uintptr_t> NextItems(IQueryResultEnum& results, ULONG count, HRESULT expected) {
    std::vector<IDataItem*> items(count, nullptr);
    ULONG fetched = 99;
    EXPECT_EQ(results.Next(count, items.data(), &fetched), expected);
    std::vector<std::uintptr_t> numbers;
    for (ULONG i = 0; i < fetched; ++i)
      numbers.push_back(reinterpret_cast<std::uintptr_t>(items[i]));
    return numbers;
  }

  // The arguments are the base number and the item counts of the two enumerators. This source
  // yields 1000 to 1002 from its first enumerator and 1100 to 1104 from its second; a count of -1
  // means that the pair lacks that enumerator.
  FakeSource first{1000, 3, 5};
  FakeSource second{2000, 4, 5};
  FakeSource third{3000, 0, 0};
  Query* object = nullptr;
  // Declared after the sources, so it is destroyed before them: the query releases its sources in
  // its destructor, and they must still exist then.
  ComPtr<IQuery> query;
};

// Persistence is refused through QueryInterface although the object implements it; the tests reach
// it through Persistence() on the class itself.
TEST(QueryInterfaces, AnswersItsTwoInterfacesButNotPersistence) {
  ComPtr<IQuery> query = NewQuery();
  ComPtr<IQueryCompiler> compiler;
  EXPECT_EQ(query->QueryInterface(IID_IQueryCompiler, compiler.OutVoid()), S_OK);
  ComPtr<IUnknown> identity;
  EXPECT_EQ(compiler->QueryInterface(IID_IUnknown, identity.OutVoid()), S_OK);
  ComPtr<IUnknown> other;
  EXPECT_EQ(query->QueryInterface(IID_IPersistStorage, other.OutVoid()), E_NOINTERFACE);
  EXPECT_EQ(query->QueryInterface(IID_IQueryResultEnum, other.OutVoid()), E_NOINTERFACE);
}

TEST(QueryInterfaces, TextsBeforeInitAreEmpty) {
  ComPtr<IQuery> query = NewQuery();
  INT needed = -1;
  // Filled beforehand so that the terminator written into the first character can be seen. Before
  // Init the needed size is 0, whereas an empty text after Init needs 2 bytes for its terminator.
  char16_t buffer[4] = u"xyz";
  EXPECT_EQ(query->GetText(8, &needed, buffer), S_OK);
  EXPECT_EQ(needed, 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(query->GetSummaryText(0, &needed, nullptr), S_OK);
  EXPECT_EQ(needed, 0);
}

// Sizes are in bytes: the needed size is stored first, then a short buffer fails before a
// missing one does.
TEST_F(QueryTest, TextProtocol) {
  // "hello" takes 5 characters and a terminator, (5 + 1) * 2 = 12 bytes. A needed size of -1 in a
  // row means the value was left untouched because there was nowhere to store it.
  struct Case {
    const char* name;
    INT size;
    bool withNeeded;
    bool withBuffer;
    HRESULT result;
    INT needed;
    bool copied;
  } const cases[] = {
      {"no needed-size pointer", 100, false, true, E_INVALIDARG, -1, false},
      {"size 0, no buffer", 0, true, false, E_FAIL, 12, false},
      {"one byte short", 11, true, true, E_FAIL, 12, false},
      {"large enough, no buffer", 100, true, false, E_INVALIDARG, 12, false},
      {"exact size", 12, true, true, S_OK, 12, true},
  };
  ASSERT_EQ(query->SetText(u"hello"), S_OK);
  ASSERT_EQ(query->SetSummaryText(u"hello"), S_OK);
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Both texts must follow the same protocol, so each row runs once for the query text and once
    // for the summary text.
    for (bool summary : {false, true}) {
      INT needed = -1;
      // The mark shows whether a failing call wrote to the buffer: it must still be there unless
      // the row expects a copy.
      char16_t buffer[50] = {u'#', 0};
      INT* neededOut = row.withNeeded ? &needed : nullptr;
      char16_t* bufferOut = row.withBuffer ? buffer : nullptr;
      EXPECT_EQ(summary ? query->GetSummaryText(row.size, neededOut, bufferOut)
                        : query->GetText(row.size, neededOut, bufferOut),
                row.result);
      EXPECT_EQ(needed, row.needed);
      EXPECT_EQ(std::u16string(buffer), row.copied ? u"hello" : u"#");
    }
  }
}

TEST_F(QueryTest, TextsFlagsAndBuffers) {
  INT needed = 0;
  // Asking for the size with no buffer is reported as E_FAIL even though the size is stored, so
  // callers must read `needed` in spite of the failure.
  EXPECT_EQ(query->GetText(0, &needed, nullptr), E_FAIL);
  EXPECT_EQ(needed, 2) << "an empty text after Init";
  ULONG flags = 99;
  EXPECT_EQ(query->GetTextFlags(&flags), S_OK);
  // The empty text made by Init does not count as a text: the flag appears once a real text has
  // been set.
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(query->SetText(nullptr), E_UNEXPECTED);

  ASSERT_EQ(query->SetText(u"short"), S_OK);
  // The first buffer holds 100 bytes, or 50 characters, and "short" needs only 12 bytes.
  EXPECT_EQ(object->TextCapacityBytes(), 100u) << "a text that fits keeps the first buffer";
  const std::u16string long_text(200, u'w');
  ASSERT_EQ(query->SetText(long_text.c_str()), S_OK);
  // 200 characters and a terminator make (200 + 1) * 2 = 402 bytes, so the buffer had to be
  // replaced.
  EXPECT_EQ(object->TextCapacityBytes(), 402u);
  std::u16string back(200, u'\0');
  // One extra character makes room for the terminator. The comparison below goes through c_str()
  // so that this terminator is not counted as part of the text.
  back.resize(201);
  EXPECT_EQ(query->GetText(402, &needed, back.data()), S_OK);
  EXPECT_EQ(back.c_str(), long_text);
  EXPECT_EQ(query->GetTextFlags(&flags), S_OK);
  EXPECT_EQ(flags, QUERY_HAS_TEXT);
  ASSERT_EQ(query->SetSummaryText(u"summary"), S_OK);
  EXPECT_EQ(query->GetTextFlags(&flags), S_OK);
  EXPECT_EQ(flags, QUERY_HAS_TEXT | QUERY_HAS_SUMMARY_TEXT);
}

TEST_F(QueryTest, OptionAndDirtyFlag) {
  IPersistStorage* persistence = object->Persistence();
  // S_OK means changed and S_FALSE unchanged. Both are success codes, so SUCCEEDED cannot tell
  // them apart and the exact value has to be compared.
  EXPECT_EQ(persistence->IsDirty(), S_FALSE) << "not changed since Init";
  ASSERT_EQ(query->SetOption(1), S_OK);
  EXPECT_EQ(persistence->IsDirty(), S_OK);
  ULONG option = 0;
  EXPECT_EQ(query->GetOption(&option), S_OK);
  EXPECT_EQ(option, 1u);
  CLSID clsid{};
  EXPECT_EQ(persistence->GetClassID(&clsid), E_NOTIMPL);
  EXPECT_EQ(persistence->Load(nullptr), E_NOTIMPL);
  EXPECT_EQ(persistence->Save(nullptr, FALSE), E_NOTIMPL);
  EXPECT_EQ(persistence->SaveCompleted(nullptr), E_NOTIMPL);
}

// A storage is only held: a counting unknown stands in for it.
class HeldStorage final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  // Never deletes: the storages in the test are locals, and only the count matters.
  ULONG Release() override { return --references; }
  // Only the three IUnknown methods exist behind this pointer. The query object may hold and
  // release it, but a call to any real storage method would run past the vtable.
  IStorage* AsStorage() { return reinterpret_cast<IStorage*>(this); }
  // Starts at 0 rather than 1, so it shows just the references that the query object holds.
  ULONG references = 0;
};

TEST_F(QueryTest, PersistenceHoldsOneStorage) {
  IPersistStorage* persistence = object->Persistence();
  HeldStorage storage;
  HeldStorage another;
  // A null storage is refused without taking the place of a real one: the next InitNew still
  // succeeds.
  EXPECT_EQ(persistence->InitNew(nullptr), STG_E_INVALIDPOINTER);
  EXPECT_EQ(persistence->InitNew(storage.AsStorage()), S_OK);
  EXPECT_EQ(storage.references, 1u);
  // While one storage is held a second is refused before it gets a reference, hence the count of 0
  // below.
  EXPECT_EQ(persistence->InitNew(another.AsStorage()), E_UNEXPECTED);
  EXPECT_EQ(another.references, 0u);
  EXPECT_EQ(persistence->HandsOffStorage(), S_OK);
  EXPECT_EQ(storage.references, 0u);
  // HandsOffStorage emptied the slot, so a new storage can be taken without creating a new object.
  EXPECT_EQ(persistence->InitNew(another.AsStorage()), S_OK);
  // This destroys the object, so `persistence` must not be used after this line.
  query.Reset();
  EXPECT_EQ(another.references, 0u) << "the object releases it when it goes";
}

TEST_F(QueryTest, SourcesAreKeptInOrderAndRemovedAtTheCursor) {
  ASSERT_EQ(query->AddSource(&second), S_OK);
  ASSERT_EQ(query->AddSource(&third), S_OK);
  EXPECT_EQ(object->Persistence()->IsDirty(), S_OK);
  EXPECT_EQ(first.references, 1u);
  IQuerySource* source = nullptr;
  // An argument of 1 goes back to the first source and 0 moves on to the next one. The pointer is
  // borrowed and is good only while the query keeps the source.
  ASSERT_EQ(query->GetSource(1, &source), S_OK);
  EXPECT_EQ(source, &first);
  EXPECT_EQ(first.references, 1u) << "GetSource adds no reference";
  // Removes the source that GetSource returned last. The list goes from first, second, third to
  // second, third, and the cursor is placed so that the next step gives second rather than
  // skipping it.
  ASSERT_EQ(query->RemoveSource(), S_OK);
  EXPECT_EQ(first.references, 0u);
  ASSERT_EQ(query->GetSource(0, &source), S_OK);
  EXPECT_EQ(source, &second) << "the source that took the removed one's place";
  ASSERT_EQ(query->GetSource(0, &source), S_OK);
  EXPECT_EQ(source, &third);
  // Running off the end clears the output and leaves the cursor on no source, so the RemoveSource
  // below has nothing to remove.
  EXPECT_EQ(query->GetSource(0, &source), S_FALSE);
  EXPECT_EQ(source, nullptr);
  EXPECT_EQ(query->RemoveSource(), S_FALSE) << "the cursor stands on no source";
  ASSERT_EQ(query->GetSource(1, &source), S_OK);
  EXPECT_EQ(source, &second);
  query.Reset();
  EXPECT_EQ(second.references, 0u);
  EXPECT_EQ(third.references, 0u);
}

// The first batch of ten is made of 3 items from the first source, 4 from the second and the first
// 3 of the second phase. The other 2 + 5 = 7 fall short of ten, so the next call gives S_FALSE.
TEST_F(QueryTest, ResultsComeFromEveryFirstEnumeratorThenEverySecond) {
  ASSERT_EQ(query->AddSource(&second), S_OK);
  ComPtr<IQueryResultEnum> results;
  ASSERT_EQ(query->CreateResultEnum(results.Out()), S_OK);
  // Creating the enumerator already asks the first source; the later ones wait until Next reaches
  // them.
  EXPECT_EQ(first.asked, 1);
  EXPECT_EQ(second.asked, 0) << "a source is asked when its turn comes";
  EXPECT_EQ(first.askedBy, query.Get());

  EXPECT_EQ(
      NextItems(*results, 10, S_OK),
      (std::vector<std::uintptr_t>{1000, 1001, 1002, 2000, 2001, 2002, 2003, 1100, 1101, 1102}));
  EXPECT_EQ(first.second->resets, 1) << "the second phase starts with a Reset";
  EXPECT_EQ(first.first->references, 0u) << "a drained enumerator is released";
  EXPECT_EQ(NextItems(*results, 10, S_FALSE),
            (std::vector<std::uintptr_t>{1103, 1104, 2100, 2101, 2102, 2103, 2104}));
  EXPECT_EQ(NextItems(*results, 4, S_FALSE), std::vector<std::uintptr_t>{});
  // Success means that as many items came as were asked for, so a request for none succeeds even
  // after the end.
  EXPECT_EQ(NextItems(*results, 0, S_OK), std::vector<std::uintptr_t>{});

  // The arrow calls the enumerator's Reset, which starts over and asks the first source again. The
  // dot further down drops the pointer, which must release whatever enumerators are still held.
  ASSERT_EQ(results->Reset(), S_OK);
  EXPECT_EQ(first.asked, 2);
  EXPECT_EQ(NextItems(*results, 2, S_OK), (std::vector<std::uintptr_t>{1000, 1001}));
  EXPECT_EQ(results->Skip(1), E_NOTIMPL);
  ComPtr<IQueryResultEnum> clone;
  EXPECT_EQ(results->Clone(clone.Out()), E_NOTIMPL);
  results.Reset();
  EXPECT_EQ(first.first->references + first.second->references + second.first->references +
                second.second->references,
            0u);
}

// A source whose pair has no first enumerator starts in the second phase; the sources after it
// are still asked.
TEST_F(QueryTest, SourcesWithoutFirstEnumeratorsStillGiveTheirResults) {
  FakeSource secondOnly{4000, -1, 2};
  FakeSource firstOnly{5000, 2, -1};
  // A second Init replaces the source list: nothing from the fixture's first source appears in the
  // results below.
  ASSERT_EQ(query->Init(&secondOnly, 0), S_OK);
  ASSERT_EQ(query->AddSource(&firstOnly), S_OK);
  ComPtr<IQueryResultEnum> results;
  ASSERT_EQ(query->CreateResultEnum(results.Out()), S_OK);
  // The first phase finds nothing at all, as firstOnly has no second enumerator and its items
  // would be 5000 and 5001; only 4100 and 4101 are expected.
  EXPECT_EQ(NextItems(*results, 10, S_FALSE), (std::vector<std::uintptr_t>{4100, 4101}));
  EXPECT_EQ(firstOnly.asked, 1);
  results.Reset();
  // These sources are locals of the test and die before the fixture's query, which would otherwise
  // release them after they are gone.
  query.Reset();  // before the sources go
}

TEST_F(QueryTest, FailuresOfSourcesAndEnumeratorsAreReturned) {
  first.answer = E_ACCESSDENIED;
  ComPtr<IQueryResultEnum> results;
  // The first source is asked during creation, so its failure comes out here and no enumerator is
  // handed over.
  EXPECT_EQ(query->CreateResultEnum(results.Out()), E_ACCESSDENIED);
  EXPECT_FALSE(results);

  first.answer = S_OK;
  second.answer = E_FAIL;
  ASSERT_EQ(query->AddSource(&second), S_OK);
  ASSERT_EQ(query->CreateResultEnum(results.Out()), S_OK);
  // The second source fails only when its turn comes, inside Next. The three items fetched before
  // that are still counted and returned along with the error.
  EXPECT_EQ(NextItems(*results, 10, E_FAIL), (std::vector<std::uintptr_t>{1000, 1001, 1002}));

  // A Reset that failed leaves nothing to enumerate.
  second.answer = S_OK;
  first.answer = E_FAIL;
  EXPECT_EQ(results->Reset(), E_FAIL);
  EXPECT_EQ(NextItems(*results, 3, E_UNEXPECTED), std::vector<std::uintptr_t>{});

  first.answer = S_OK;
  first.second->resetResult = E_ABORT;
  ASSERT_EQ(results->Reset(), S_OK);
  // The first phase gives 3 + 4 = 7 items; then the Reset that opens the second phase fails and
  // its code ends the batch.
  EXPECT_EQ(NextItems(*results, 20, E_ABORT).size(), 7u);
}

TEST(QueryResults, QueryWithoutSourcesHasNoResultEnumerator) {
  ComPtr<IQuery> query = NewQuery();
  ASSERT_EQ(query->Init(nullptr, 0), S_OK);
  ComPtr<IQueryResultEnum> results;
  // With no source to ask, creation fails at once instead of giving an empty enumerator.
  EXPECT_EQ(query->CreateResultEnum(results.Out()), E_UNEXPECTED);
  EXPECT_FALSE(results);
}

}  // namespace
