#include "word_list_enum.h"

#include <gtest/gtest.h>

#include "common/index_file_header_reader.h"
#include "framework/class_factory.h"
#include "lookup_index_writer.h"
#include "memory_streams.h"
#include "platform/com_ptr.h"

namespace {

// A sink that counts the references it is given.
class ReferencedSink final : public IStatusSink {
 public:
  ULONG references = 0;
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT Notify(DWORD, std::uintptr_t, std::uintptr_t) override { return S_OK; }
  HRESULT Status(DWORD, std::intptr_t, std::intptr_t, DWORD) override { return S_OK; }
};

ComPtr<IWordListEnum> NewEnum() {
  ComPtr<IWordListEnum> enumerator;
  EXPECT_EQ(QueryCreatedObject(NewComObject<WordListEnum>(nullptr), IID_IWordListEnum,
                               enumerator.OutVoid()),
            S_OK);
  return enumerator;
}

Bytes ThreeWords() {
  WordIndexPlan plan;
  plan.words = {{u"cherry", {1, 2, 3}}, {u"apple", {1}}, {u"banana", {2, 4}}};
  return WriteWordIndex(plan).bytes;
}

// The entry number of the next entry, or 0 at the end.
ULONG NextNumber(IWordListEnum* enumerator) {
  WordListEntry entry{};
  WordListEntry* entries = &entry;
  ULONG fetched = 7;
  const HRESULT hr = enumerator->Next(1, &entries, &fetched);
  if (hr == WLENUM_S_END) {
    EXPECT_EQ(fetched, 0u);
    return 0;
  }
  EXPECT_EQ(hr, WLENUM_S_OK);
  EXPECT_EQ(fetched, 1u);
  return entry.entryNumber;
}

class WordListEnumTest : public ::testing::Test {
 protected:
  WordListEnumTest() : stream_(ThreeWords()), enumerator_(NewEnum()) {}
  MemoryStream stream_;
  ComPtr<IWordListEnum> enumerator_;
};

TEST_F(WordListEnumTest, NextWalksTheEntriesInStoredOrder) {
  ASSERT_EQ(enumerator_->Init(&stream_, 0, 0, nullptr), S_OK);
  const ULONG postingCounts[] = {1, 2, 3};  // apple, banana, cherry
  for (ULONG n = 1; n <= 3; ++n) {
    WordListEntry entry{};
    WordListEntry* entries = &entry;
    ULONG fetched = 0;
    ASSERT_EQ(enumerator_->Next(1, &entries, &fetched), WLENUM_S_OK);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(entry.entryNumber, n);
    EXPECT_EQ(entry.postingCount, postingCounts[n - 1]);
    EXPECT_EQ(entry.entryTotal, 3u);
  }
  EXPECT_EQ(NextNumber(enumerator_.Get()), 0u);
  EXPECT_EQ(NextNumber(enumerator_.Get()), 0u);
}

TEST_F(WordListEnumTest, SkipResetAndReinitialising) {
  ASSERT_EQ(enumerator_->Init(&stream_, 0, 0, nullptr), S_OK);
  // A skip of n lands on entry n.
  EXPECT_EQ(enumerator_->Skip(2), S_OK);
  EXPECT_EQ(NextNumber(enumerator_.Get()), 2u);
  EXPECT_EQ(enumerator_->Skip(1), S_OK);
  EXPECT_EQ(NextNumber(enumerator_.Get()), 3u);
  EXPECT_EQ(NextNumber(enumerator_.Get()), 0u);

  EXPECT_EQ(enumerator_->Reset(), WLENUM_S_OK);
  EXPECT_EQ(NextNumber(enumerator_.Get()), 1u);
  EXPECT_EQ(enumerator_->Skip(5), WLENUM_S_END);
  EXPECT_EQ(enumerator_->Reset(), WLENUM_S_OK);
  EXPECT_EQ(enumerator_->Skip(0), S_OK);
  EXPECT_EQ(NextNumber(enumerator_.Get()), 1u);

  // Initialising again starts over on the new stream.
  MemoryStream again(ThreeWords());
  ASSERT_EQ(enumerator_->Init(&again, 0, 0, nullptr), S_OK);
  EXPECT_EQ(NextNumber(enumerator_.Get()), 1u);
  enumerator_.Reset();
  EXPECT_EQ(again.references, 1u);
}

TEST_F(WordListEnumTest, OnlyTheLastSinkIsKept) {
  ReferencedSink first;
  ReferencedSink second;
  ASSERT_EQ(enumerator_->Init(&stream_, 0, 0, &first), S_OK);
  EXPECT_EQ(first.references, 1u);
  ASSERT_EQ(enumerator_->Init(&stream_, 0, 0, &second), S_OK);
  EXPECT_EQ(first.references, 0u);
  EXPECT_EQ(second.references, 1u);
  const ULONG streamReferences = stream_.references;
  enumerator_.Reset();
  EXPECT_EQ(second.references, 0u);
  // The index stream is given back too.
  EXPECT_LT(stream_.references, streamReferences);
}

TEST_F(WordListEnumTest, MisuseIsRefused) {
  // Not initialised: nothing to walk.
  WordListEntry entry{};
  WordListEntry* entries = &entry;
  EXPECT_EQ(enumerator_->Next(1, &entries, nullptr), E_UNEXPECTED);
  EXPECT_EQ(enumerator_->Skip(2), E_UNEXPECTED);
  EXPECT_EQ(enumerator_->Reset(), E_UNEXPECTED);
  EXPECT_EQ(enumerator_->Init(nullptr, 0, 0, nullptr), E_INVALIDARG);
  ASSERT_EQ(enumerator_->Init(&stream_, 0, 0, nullptr), S_OK);
  // Without a record the entry is still consumed.
  ULONG fetched = 0;
  EXPECT_EQ(enumerator_->Next(1, nullptr, &fetched), E_INVALIDARG);
  WordListEntry* none = nullptr;
  EXPECT_EQ(enumerator_->Next(1, &none, &fetched), E_INVALIDARG);
  EXPECT_EQ(NextNumber(enumerator_.Get()), 3u);

  IWordListEnum* clone = enumerator_.Get();
  EXPECT_EQ(enumerator_->Clone(&clone), E_NOTIMPL);
  EXPECT_EQ(clone, nullptr);

  ComPtr<IUnknown> unknown;
  EXPECT_EQ(enumerator_->QueryInterface(IID_IUnknown, unknown.OutVoid()), S_OK);
  ComPtr<IUnknown> other;
  EXPECT_EQ(enumerator_->QueryInterface(IID_IRetriever, other.OutVoid()), E_NOINTERFACE);
}

TEST_F(WordListEnumTest, DamagedIndexesFailWithTheirCodes) {
  MemoryStream notAnIndex(ByteVector(300, 0x5A));
  EXPECT_EQ(enumerator_->Init(&notAnIndex, 0, 0, nullptr), WLENUM_E_BAD_HEADER);
  // The failed stream is let go at once.
  EXPECT_EQ(notAnIndex.references, 1u);

  const Bytes good = ThreeWords();
  WrappedBytes probe(good);
  IndexDescriptor header;
  ASSERT_EQ(ReadIndexHeader(probe.record.get(), &header), S_OK);
  const ULONG wordList = header.Role(ROLE_WORDS).offset;
  struct Damage {
    ULONG at;  // within the word list
    BYTE value;
  };
  // The first entry's length, and its posting offset (after length, flags and count).
  const Damage damages[] = {{0, 0x00}, {3, 0x01}};
  for (const Damage& damage : damages) {
    Bytes bytes = good;
    bytes[wordList + damage.at] = damage.value;
    MemoryStream stream(bytes);
    ASSERT_EQ(enumerator_->Init(&stream, 0, 0, nullptr), S_OK);
    WordListEntry entry{};
    WordListEntry* entries = &entry;
    ULONG fetched = 0;
    EXPECT_EQ(enumerator_->Next(1, &entries, &fetched), WLENUM_E_BAD_ENTRY) << damage.at;
    EXPECT_EQ(enumerator_->Init(&stream_, 0, 0, nullptr), S_OK);
  }
}

}  // namespace
