// What a data item stores for its host and hands back: keys and data through the KeyBlob
// protocol, numeric properties and strings.
#include <string>
#include <vector>

#include "data_item_fixture.h"

namespace {

using Bytes = std::vector<BYTE>;

// Which value a row works on.
enum class Slot { kGroupKey, kItemKey, kGroupData, kItemData };

// The four accessor pairs differ only in name, so choosing them by slot lets one table of rows run
// against each of them. The result after the switch is reached only by a value outside the enum.
HRESULT Set(IDataItem& item, Slot slot, KeyBlob* blob) {
  switch (slot) {
    case Slot::kGroupKey:
      return item.SetGroupKey(blob);
    case Slot::kItemKey:
      return item.SetItemKey(blob);
    case Slot::kGroupData:
      return item.SetGroupData(blob);
    case Slot::kItemData:
      return item.SetItemData(blob);
  }
  return E_FAIL;
}

HRESULT Get(IDataItem& item, Slot slot, KeyBlob* blob) {
  switch (slot) {
    case Slot::kGroupKey:
      return item.GetGroupKey(blob);
    case Slot::kItemKey:
      return item.GetItemKey(blob);
    case Slot::kGroupData:
      return item.GetGroupData(blob);
    case Slot::kItemData:
      return item.GetItemData(blob);
  }
  return E_FAIL;
}

struct GetterCase {
  const char* name;
  Slot slot;
  bool set;        // whether `stored` was set
  Bytes stored;    // what was set
  int capacity;    // the caller's length
  bool buffer;     // whether the caller gives a buffer
  HRESULT result;  // what the getter answers
  bool copied;     // whether the stored bytes reached the buffer
};

// A value that was not set answers "too small" with length 0 even when there are 8 bytes of room,
// while empty data that was set answers S_OK. That difference is how a host tells the two apart.
// The empty rows use the data slots because a key of length 0 is refused by its setter.
const GetterCase kGetterCases[] = {
    {"never set", Slot::kGroupKey, false, {}, 8, true, DATAITEM_S_BUFFER_TOO_SMALL, false},
    {"never set, size asked",
     Slot::kItemData,
     false,
     {},
     0,
     false,
     DATAITEM_S_BUFFER_TOO_SMALL,
     false},
    {"room to spare", Slot::kItemKey, true, {1, 2, 3}, 8, true, S_OK, true},
    {"exactly the room", Slot::kGroupData, true, {1, 2, 3}, 3, true, S_OK, true},
    {"one byte short",
     Slot::kItemKey,
     true,
     {1, 2, 3},
     2,
     true,
     DATAITEM_S_BUFFER_TOO_SMALL,
     false},
    {"size asked", Slot::kGroupKey, true, {9, 8}, 0, false, DATAITEM_S_BUFFER_TOO_SMALL, false},
    {"room but no buffer",
     Slot::kGroupKey,
     true,
     {9, 8},
     5,
     false,
     DATAITEM_S_BUFFER_TOO_SMALL,
     false},
    {"empty data that was set", Slot::kItemData, true, {}, 4, true, S_OK, false},
    {"empty data, size asked", Slot::kGroupData, true, {}, 0, false, S_OK, false},
};

TEST_F(DataItemTest, KeyAndDataGettersFollowTheBlobProtocol) {
  GiveSource();
  for (const GetterCase& row : kGetterCases) {
    SCOPED_TRACE(row.name);
    // Each row gets an item of its own, so a value stored by an earlier row cannot turn a "never
    // set" row into a set one.
    ComPtr<IDataItem> fresh;
    ASSERT_EQ(CoCreateInstance(CLSID_DataItem, nullptr, CLSCTX_INPROC_SERVER, IID_IDataItem,
                               fresh.OutVoid()),
              S_OK);
    // Without a source the getters would answer DATAITEM_E_NO_SOURCE before looking at the blob.
    ASSERT_EQ(fresh->SetSource(&source, nullptr, nullptr), S_OK);
    if (row.set) {
      Bytes stored = row.stored;
      // An empty vector may still return a non-null data(), and bytes with length 0 are refused,
      // so empty data must be passed with an explicit null.
      KeyBlob in{static_cast<std::uint16_t>(stored.size()),
                 stored.empty() ? nullptr : stored.data()};
      ASSERT_EQ(Set(*fresh, row.slot, &in), S_OK);
      stored.assign(stored.size(), 0xEE);  // the item keeps a copy of its own
    }
    // The 16 bytes exceed the largest capacity in the table, 8, so a getter that writes past the
    // caller's length changes a 0x55 and is noticed.
    Bytes buffer(16, 0x55);
    KeyBlob out{static_cast<std::uint16_t>(row.capacity), row.buffer ? buffer.data() : nullptr};
    EXPECT_EQ(Get(*fresh, row.slot, &out), row.result);
    // The length comes back as the full stored size whether or not anything was copied: the row
    // that is one byte short passes 2 in and reads 3 back, which is what it has to allocate.
    EXPECT_EQ(out.length, row.stored.size());
    Bytes expected(16, 0x55);
    // Bytes behind the copied ones must stay 0x55 as well, so the whole buffer is compared and not
    // just the stored part.
    if (row.copied) std::copy(row.stored.begin(), row.stored.end(), expected.begin());
    EXPECT_EQ(buffer, expected);
  }
}

TEST_F(DataItemTest, GettersNeedADescriptorAndASource) {
  Bytes key{1, 2};
  KeyBlob in{2, key.data()};
  ASSERT_EQ(item->SetGroupKey(&in), S_OK);  // setters work before the source
  Bytes buffer(4, 0x55);
  KeyBlob out{4, buffer.data()};
  EXPECT_EQ(item->GetGroupKey(&out), DATAITEM_E_NO_SOURCE);
  EXPECT_EQ(item->GetItemData(&out), DATAITEM_E_NO_SOURCE);
  // A refusal for want of a source leaves the descriptor and the buffer as they were, so the same
  // blob can be used again further down.
  EXPECT_EQ(out.length, 4);
  EXPECT_EQ(buffer, Bytes(4, 0x55));
  GiveSource();
  // With the source in place, the missing descriptor is the one thing left to refuse.
  EXPECT_EQ(item->GetGroupKey(nullptr), E_INVALIDARG);
  EXPECT_EQ(item->GetGroupKey(&out), S_OK);
  EXPECT_EQ(buffer[1], 2);
}

TEST_F(DataItemTest, RefusedValuesKeepTheOldOne) {
  GiveSource();
  Bytes old{7, 7, 7};
  BYTE byte = 1;
  struct Refusal {
    const char* name;
    Slot slot;
    KeyBlob blob;
  };
  // A key needs both a length and bytes. Data needs the two to agree: length 0 with null is valid
  // empty data, so just the mismatched pairs are listed for the data slots.
  const Refusal refusals[] = {
      {"key of length 0", Slot::kGroupKey, {0, &byte}},
      {"key without bytes", Slot::kItemKey, {1, nullptr}},
      {"key empty", Slot::kGroupKey, {0, nullptr}},
      {"data with length but no bytes", Slot::kGroupData, {3, nullptr}},
      {"data with bytes but length 0", Slot::kItemData, {0, &byte}},
  };
  for (const Refusal& row : refusals) {
    SCOPED_TRACE(row.name);
    KeyBlob in{3, old.data()};
    // The old value is set anew in each row, because rows share the item and some share a slot.
    ASSERT_EQ(Set(*item, row.slot, &in), S_OK);
    KeyBlob refused = row.blob;
    EXPECT_EQ(Set(*item, row.slot, &refused), E_INVALIDARG);
    EXPECT_EQ(Set(*item, row.slot, nullptr), E_INVALIDARG);
    // The buffer starts as zeros, so it equals the three sevens only if the getter really copied
    // the old value.
    Bytes buffer(3);
    KeyBlob out{3, buffer.data()};
    EXPECT_EQ(Get(*item, row.slot, &out), S_OK);
    EXPECT_EQ(buffer, old);
  }
}

TEST_F(DataItemTest, NumericPropertiesAreStoredAsGiven) {
  // Both variables start with something other than the expected default, so the 2 and the 0 must
  // have been written by the getters.
  CharacterSetCode characterSet = 0;
  ASSERT_EQ(item->GetCharacterSet(&characterSet), S_OK);
  EXPECT_EQ(characterSet, 2);
  FormatType format = 99;
  ASSERT_EQ(item->GetFormatType(&format), S_OK);
  EXPECT_EQ(format, 0u);

  const InfoValue info{0xDEADBEEF, 0xCAFE};
  EXPECT_EQ(item->SetInfoB(&info), S_OK);
  EXPECT_EQ(item->SetInfoB(nullptr), E_INVALIDARG);
  EXPECT_EQ(item->SetScore(41), S_OK);
  EXPECT_EQ(item->SetInfoPair(5, 6), S_OK);
  EXPECT_EQ(item->SetLanguage(LANGUAGE_GERMAN), S_OK);
  EXPECT_EQ(item->SetIndexNumber(1), S_OK);
  EXPECT_EQ(item->SetItemNumber(123456), S_OK);
  EXPECT_EQ(item->SetCharacterSet(29), S_OK);

  InfoValue got{};
  ASSERT_EQ(item->GetInfoB(&got), S_OK);
  EXPECT_EQ(got.value, info.value);
  EXPECT_EQ(got.extra, info.extra);
  // The variable still holds the values of SetInfoB here. Reading 0 shows that GetInfoA wrote to
  // it and that the two infos are stored apart.
  ASSERT_EQ(item->GetInfoA(&got), S_OK);
  EXPECT_EQ(got.value, 0u);
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  ASSERT_EQ(item->GetInfoPair(&first, &second), S_OK);
  // One comparison covers both values and their order: 5 + 6 * 10 is 65, while swapped values
  // would give 6 + 5 * 10, which is 56.
  EXPECT_EQ(first + second * 10, 65u);
  std::uint32_t score = 0;
  ASSERT_EQ(item->GetScore(&score), S_OK);
  EXPECT_EQ(score, 41u);
  LanguageId language = 0;
  ASSERT_EQ(item->GetLanguage(&language), S_OK);
  EXPECT_EQ(language, LANGUAGE_GERMAN);
  std::uint16_t indexNumber = 0;
  ASSERT_EQ(item->GetIndexNumber(&indexNumber), S_OK);
  EXPECT_EQ(indexNumber, 1);
  std::uint32_t itemNumber = 0;
  ASSERT_EQ(item->GetItemNumber(&itemNumber), S_OK);
  EXPECT_EQ(itemNumber, 123456u);
  ASSERT_EQ(item->GetCharacterSet(&characterSet), S_OK);
  EXPECT_EQ(characterSet, 29);

  EXPECT_EQ(item->GetScore(nullptr), E_INVALIDARG);
  EXPECT_EQ(item->GetInfoC(nullptr), E_INVALIDARG);
  // One missing pointer of the two is enough for a refusal.
  EXPECT_EQ(item->GetInfoPair(&first, nullptr), E_INVALIDARG);
  EXPECT_EQ(item->GetFormatType(nullptr), E_INVALIDARG);
  EXPECT_EQ(item->GetItemNumber(nullptr), E_INVALIDARG);
}

TEST_F(DataItemTest, StringGetterGivesTheSizeFirst) {
  ASSERT_EQ(item->SetTitle(u"ab"), S_OK);
  std::uint16_t length = 0;
  // Lengths count the terminating zero, so "ab" needs 3. A null buffer is accepted here because
  // length 0 makes the call a question about the size.
  EXPECT_EQ(item->GetTitle(nullptr, &length), DATAITEM_S_STRING_TOO_LONG);
  EXPECT_EQ(length, 3);
  char16_t buffer[3] = {u'x', u'x', u'x'};
  // Room for the two letters but not for the terminator is still too little, and no part of the
  // string is copied.
  length = 2;
  EXPECT_EQ(item->GetTitle(buffer, &length), DATAITEM_S_STRING_TOO_LONG);
  EXPECT_EQ(buffer[0], u'x');
  length = 3;
  EXPECT_EQ(item->GetTitle(buffer, &length), S_OK);
  EXPECT_EQ(std::u16string(buffer), u"ab");

  EXPECT_EQ(item->GetTitle(buffer, nullptr), E_INVALIDARG);
  // Once the length claims enough room, a null buffer is an error and no longer a size question.
  length = 3;
  EXPECT_EQ(item->GetTitle(nullptr, &length), E_INVALIDARG);
}

TEST_F(DataItemTest, EmptyStringsClearAllButTheItemString) {
  using Setter = HRESULT (IDataItem::*)(const char16_t*);
  using Getter = HRESULT (IDataItem::*)(char16_t*, std::uint16_t*);
  // Member function pointers let the same steps run over five pairs of accessors. The pairs share
  // one item, and each expects its string to be unset at the start, so setting one string must not
  // touch another.
  struct Pair {
    const char* name;
    Setter set;
    Getter get;
    std::uint16_t emptyLength;  // what an empty string set leaves
  };
  const Pair pairs[] = {
      {"item string", &IDataItem::SetItemString, &IDataItem::GetItemString, 1},
      {"title", &IDataItem::SetTitle, &IDataItem::GetTitle, 0},
      {"summary", &IDataItem::SetSummary, &IDataItem::GetSummary, 0},
      {"author", &IDataItem::SetAuthor, &IDataItem::GetAuthor, 0},
      {"topics", &IDataItem::SetTopics, &IDataItem::GetTopics, 0},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.name);
    IDataItem& it = *item;
    char16_t buffer[8] = {u'x', u'x'};
    std::uint16_t length = 8;
    EXPECT_EQ((it.*pair.get)(buffer, &length), S_OK);  // unset: an empty string
    // An unset string reports length 0 and not 1, although a terminator is written to the buffer.
    EXPECT_EQ(length, 0);
    EXPECT_EQ(buffer[0], 0);

    ASSERT_EQ((it.*pair.set)(u"word"), S_OK);
    length = 8;
    ASSERT_EQ((it.*pair.get)(buffer, &length), S_OK);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(std::u16string(buffer), u"word");

    ASSERT_EQ((it.*pair.set)(u""), S_OK);
    length = 0;
    // The item string keeps an empty string as a value, so its size is 1 for the terminator and a
    // null buffer with length 0 is too small. The others fall back to unset and answer S_OK.
    EXPECT_EQ((it.*pair.get)(nullptr, &length),
              pair.emptyLength == 0 ? S_OK : DATAITEM_S_STRING_TOO_LONG);
    EXPECT_EQ(length, pair.emptyLength);

    // The word is set again so that the null pointer has something to clear; null clears the item
    // string too.
    ASSERT_EQ((it.*pair.set)(u"word"), S_OK);
    ASSERT_EQ((it.*pair.set)(nullptr), S_OK);
    length = 0;
    EXPECT_EQ((it.*pair.get)(nullptr, &length), S_OK);
    EXPECT_EQ(length, 0);
  }
}

TEST_F(DataItemTest, OverlongStringIsKeptToWhatItsLengthCanTell) {
  // 70000 characters and a terminator do not fit a 16-bit length. The item keeps 65534 characters,
  // which with the terminator make 0xFFFF.
  const std::u16string longText(70000, u'a');
  ASSERT_EQ(item->SetAuthor(longText.c_str()), S_OK);
  std::uint16_t length = 0;
  EXPECT_EQ(item->GetAuthor(nullptr, &length), DATAITEM_S_STRING_TOO_LONG);
  EXPECT_EQ(length, 0xFFFF);
  // The filler shows that each place was written: no question mark may remain, and the last place
  // must hold the terminator.
  std::u16string buffer(0xFFFF, u'?');
  ASSERT_EQ(item->GetAuthor(buffer.data(), &length), S_OK);
  EXPECT_EQ(buffer.back(), 0);
  EXPECT_EQ(buffer.find(u'?'), std::u16string::npos);
}

TEST_F(DataItemTest, SourceIsRequiredAndHeldOnce) {
  EXPECT_EQ(item->SetSource(nullptr, nullptr, nullptr), E_INVALIDARG);
  GiveSource();
  // The fake starts with a count of 1 for its owner, and the item adds one.
  EXPECT_EQ(source.references, 2);
  // Handing the same source again, when the item holds the only other reference, keeps it
  // alive: the new reference is taken before the old one goes.
  source.references = 1;  // as if the host had let go of its own
  ASSERT_EQ(item->SetSource(&source, nullptr, nullptr), S_OK);
  EXPECT_FALSE(source.endedEarly);
  EXPECT_EQ(source.references, 1);
  // Puts the owner's reference back, so that the item's own release later brings the count to 1
  // and not to 0.
  source.references = 2;
}

}  // namespace
