/*
 * Checks the readers of the Items and Groups tables against a small index written to memory.
 * Catalogue lays out the raw records and notes their offsets, WithItems turns them into an index
 * file, and OpenedIndex with InfoOf supplies what a reader's Open needs. The tests go from an item
 * locator to the item's group offset and on to the group, swap in damaged item bytes, or make the
 * stream fail.
 */
#include "index_reader_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "common/index_byte_order.h"
#include "index_reader_fixtures.h"
#include "index_reader_results.h"

namespace {

std::string Text(const KeyBlob& blob) {
  return std::string(reinterpret_cast<const char*>(blob.bytes), blob.length);
}

// Two groups and three items, the second group's item first in the Items table.
struct Catalogue {
  Catalogue() {
    // Group 1 takes 24 header bytes, 4 of key and 11 of data, so group2At becomes 39; it is read
    // off before the second record is appended.
    const Bytes group1 = CatalogueRecord({1, 2, 0, 0}, {"docs", "folder data"});
    const Bytes group2 = CatalogueRecord({2, 1, 0, 0}, {"mail", ""});
    groups = group1;
    group2At = static_cast<ULONG>(groups.size());
    groups.insert(groups.end(), group2.begin(), group2.end());
    // The locators come out as 0, 28 and 60 for documents 3, 1 and 2, so table order and document
    // order differ.
    AddItem(3, group2At, {"inbox/1", "m"});
    AddItem(1, 0, {"a.txt", "size=10"});
    AddItem(2, 0, {"b.txt", ""});
  }
  void AddItem(ULONG document, ULONG group, const CatalogueEntry& entry) {
    locators.push_back(static_cast<ULONG>(items.size()));
    const Bytes record = CatalogueRecord({document, group, 0}, entry);
    items.insert(items.end(), record.begin(), record.end());
  }
  // The locators stay those of the original items, so replaced bytes must keep the records where
  // they were.
  Bytes WithItems(const Bytes& replaced) const {
    IndexPlan plan;
    plan.records = {{1, 0, locators[1]}, {2, 0, locators[2]}, {3, 0, locators[0]}};
    plan.groups = groups;
    plan.items = replaced;
    return WritePlan(plan);
  }
  Bytes File() const { return WithItems(items); }

  Bytes groups;
  Bytes items;
  ULONG group2At = 0;
  std::vector<ULONG> locators;
};

struct Item {
  HRESULT result = S_OK;
  ULONG group = 0;
  ULONG number = 0;
  std::string key;
  std::string data;
};

Item ReadItemAt(ItemsTableReader& reader, ULONG locator) {
  Item item;
  KeyBlob key{};
  KeyBlob data{};
  item.result = reader.ReadItem(locator, &item.group, &item.number, &key, &data);
  // Text copies the bytes into strings of the Item's own; after a failed read key and data stay
  // empty.
  if (SUCCEEDED(item.result)) {
    item.key = Text(key);
    item.data = Text(data);
  }
  return item;
}

}  // namespace

TEST(CatalogueReaders, GiveTheEntriesOfAHitAndItsGroup) {
  const Catalogue catalogue;
  OpenedIndex index(catalogue.File());
  const OpenIndexInfo info = InfoOf(index);
  ItemsTableReader items;
  GroupsTableReader groups;
  ASSERT_EQ(items.Open(info), S_OK);
  ASSERT_EQ(groups.Open(info), S_OK);
  const ULONG kept = index.reader().Tell();

  const Item second = ReadItemAt(items, catalogue.locators[2]);
  ASSERT_EQ(second.result, S_OK);
  EXPECT_EQ(second.number, 2u);
  EXPECT_EQ(second.group, 0u);
  EXPECT_EQ(second.key, "b.txt");
  EXPECT_EQ(second.data, "");
  const Item mail = ReadItemAt(items, catalogue.locators[0]);
  ASSERT_EQ(mail.result, S_OK);
  EXPECT_EQ(mail.number, 3u);
  EXPECT_EQ(mail.group, catalogue.group2At);
  EXPECT_EQ(mail.key, "inbox/1");
  EXPECT_EQ(mail.data, "m");

  KeyBlob key{};
  KeyBlob data{};
  ASSERT_EQ(groups.ReadGroup(mail.group, &key, &data), S_OK);
  EXPECT_EQ(Text(key), "mail");
  EXPECT_EQ(data.length, 0u);
  ASSERT_EQ(groups.ReadGroup(0, &key, &data), S_OK);
  EXPECT_EQ(Text(key), "docs");
  EXPECT_EQ(Text(data), "folder data");

  // Each reader reads through a clone of its own: the main reader has not moved.
  EXPECT_EQ(index.reader().Tell(), kept);
  items.Close();
  groups.Close();
  EXPECT_EQ(ReadItemAt(items, 0).result, INDEX_E_NO_STREAM);
}

TEST(CatalogueReaders, RefuseRecordsThatDoNotFitTheirHeaders) {
  const Catalogue catalogue;
  struct Damage {
    const char* what;
    ULONG at;  // within the first item record
    WORD value;
  };
  // The sound record is 28 bytes long, with a 20-byte header and its data at 27. The values break
  // it one at a time: a length of 22 ends before the data offset, a data offset of 20 leaves no
  // room for a key, and 40 lies past the record's end.
  const Damage damages[] = {
      {"a length past the longest item", 0, 4120},
      {"a length that cuts the key", 0, 22},
      {"a key that does not follow the header", 2, 21},
      {"an empty key", 4, 20},
      {"data past the record", 4, 40},
  };
  for (const Damage& damage : damages) {
    Bytes items = catalogue.items;
    StoreLe16(items.data() + damage.at, damage.value);
    OpenedIndex index(catalogue.WithItems(items));
    ItemsTableReader reader;
    ASSERT_EQ(reader.Open(InfoOf(index)), S_OK);
    EXPECT_EQ(ReadItemAt(reader, 0).result, READER_E_BAD_CATALOGUE_RECORD) << damage.what;
  }
}

TEST(CatalogueReaders, ALocatorPastTheFileOrAFailingStreamIsReported) {
  const Catalogue catalogue;
  OpenedIndex index(catalogue.File(), OpenedIndex::kSmallBuffer);
  const OpenIndexInfo info = InfoOf(index);
  ItemsTableReader reader;
  ASSERT_EQ(reader.Open(info), S_OK);
  // A locator counts from the start of the Items table, so one as large as the whole file lands
  // past the end.
  EXPECT_TRUE(FAILED(ReadItemAt(reader, static_cast<ULONG>(index.stream().Bytes().size())).result));
  index.stream().readFailure = STG_E_READFAULT;
  EXPECT_EQ(ReadItemAt(reader, catalogue.locators[1]).result, STG_E_READFAULT);
  // The reader must still work once the fault is gone, without being opened again.
  index.stream().readFailure = S_OK;
  EXPECT_EQ(ReadItemAt(reader, catalogue.locators[1]).key, "a.txt");
}
