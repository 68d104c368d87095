// The layout and limits of Groups and Items records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_codes.h"
#include "catalogue_fixtures.h"
#include "common/index_byte_order.h"
#include "group_record.h"
#include "item_record.h"

namespace {

TEST(CatalogueRecordsTest, GroupRecordLaysOutItsFieldsLittleEndian) {
  // The expected length is 24 header bytes + 3 of key + 2 of data = 29. The key starts at 24 and
  // the data at 27, and the four 32-bit fields begin at byte 8. The number 0x01020304 has four
  // different bytes, so any swap in their order shows.
  GroupRecord record{0x01020304, 7, 0x1000, 0x2000, Bytes("key"), Bytes("da")};
  std::vector<BYTE> bytes;
  ASSERT_EQ(EncodeGroupRecord(record, &bytes), S_OK);
  const std::vector<BYTE> expected = {29, 0, 24,   0, 27, 0, 0,    0, 4, 3,   2,   1,   7,   0,  0,
                                      0,  0, 0x10, 0, 0,  0, 0x20, 0, 0, 'k', 'e', 'y', 'd', 'a'};
  EXPECT_EQ(bytes, expected);
  GroupRecord back;
  ASSERT_EQ(DecodeGroupRecord(bytes.data(), bytes.size(), &back), S_OK);
  EXPECT_EQ(back.number, record.number);
  EXPECT_EQ(back.itemCount, 7u);
  EXPECT_EQ(back.firstItem, 0x1000u);
  EXPECT_EQ(back.lastItem, 0x2000u);
  EXPECT_EQ(back.key, record.key);
  EXPECT_EQ(back.data, record.data);
}

TEST(CatalogueRecordsTest, ItemRecordLaysOutItsFieldsLittleEndian) {
  // With no data the data offset, 22, equals the record's length: 20 header bytes + 2 of key. An
  // empty tail is thus a valid offset at the very end.
  ItemRecord record{9, 0x30, 0x0A0B0C0D, Bytes("it"), Bytes("")};
  std::vector<BYTE> bytes;
  ASSERT_EQ(EncodeItemRecord(record, &bytes), S_OK);
  const std::vector<BYTE> expected = {22, 0,    20, 0, 22, 0,    0,    0,    9,    0,   0,
                                      0,  0x30, 0,  0, 0,  0x0D, 0x0C, 0x0B, 0x0A, 'i', 't'};
  EXPECT_EQ(bytes, expected);
  ItemRecord back;
  ASSERT_EQ(DecodeItemRecord(bytes.data(), bytes.size(), &back), S_OK);
  EXPECT_EQ(back.document, 9u);
  EXPECT_EQ(back.groupOffset, 0x30u);
  EXPECT_EQ(back.nextItem, 0x0A0B0C0Du);
  EXPECT_EQ(back.key, record.key);
  EXPECT_TRUE(back.data.empty());
}

// Key and data together may take 4099 bytes; a byte more, or none at all, is refused.
TEST(CatalogueRecordsTest, RecordsOutsideTheirLimitsAreRefused) {
  struct Case {
    std::size_t keyBytes;
    std::size_t dataBytes;
    HRESULT group;
    HRESULT item;
  };
  // The limit is on the sum, not on either part: 2000 + 2099 = 4099 passes and 2000 + 2100 does
  // not. A record with data but no key also encodes, so refusing empty keys is not the encoder's
  // work.
  const std::vector<Case> cases = {
      {1, 0, S_OK, S_OK},
      {0, 0, CATALOGUE_E_BAD_RECORD, CATALOGUE_E_BAD_RECORD},
      {0, 1, S_OK, S_OK},
      {2000, 2099, S_OK, S_OK},
      {2000, 2100, CATALOGUE_E_BAD_RECORD, CATALOGUE_E_BAD_RECORD},
      {4099, 0, S_OK, S_OK},
      {4099, 1, CATALOGUE_E_BAD_RECORD, CATALOGUE_E_BAD_RECORD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyBytes + c.dataBytes);
    const std::vector<BYTE> key(c.keyBytes, 'k');
    const std::vector<BYTE> data(c.dataBytes, 'd');
    std::vector<BYTE> bytes;
    EXPECT_EQ(EncodeGroupRecord({1, 0, 0, 0, key, data}, &bytes), c.group);
    EXPECT_EQ(EncodeItemRecord({1, 0, 0, key, data}, &bytes), c.item);
    if (c.group == S_OK) {
      // Encoded again because the item record was written to the same buffer in between.
      ASSERT_EQ(EncodeGroupRecord({1, 0, 0, 0, key, data}, &bytes), S_OK);
      GroupRecord back;
      ASSERT_EQ(DecodeGroupRecord(bytes.data(), bytes.size(), &back), S_OK);
      EXPECT_EQ(back.key.size(), c.keyBytes);
      EXPECT_EQ(back.data.size(), c.dataBytes);
    }
  }
}

TEST(CatalogueRecordsTest, DamagedRecordsFailToDecode) {
  std::vector<BYTE> good;
  // This record is 24 + 3 + 4 = 31 bytes long, with its key at 24 and its data at 27. Each case
  // below changes one 16-bit field against those figures: 30 is one short of the length, 25 and 20
  // miss the key's only valid place, 23 lies before the key, and 32 is one past the end.
  ASSERT_EQ(EncodeGroupRecord({1, 0, 0, 0, Bytes("key"), Bytes("data")}, &good), S_OK);
  struct Case {
    const char* what;
    std::size_t at;
    WORD value;
  };
  const std::vector<Case> cases = {
      {"length not the record's", kGroupLengthAt, 30},
      {"key offset past the header", kGroupKeyOffsetAt, 25},
      {"key offset inside the header", kGroupKeyOffsetAt, 20},
      {"data offset before the key", kGroupDataOffsetAt, 23},
      {"data offset past the end", kGroupDataOffsetAt, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy, so one damaged field alone must make the decoder refuse.
    std::vector<BYTE> bytes = good;
    StoreLe16(bytes.data() + c.at, c.value);
    GroupRecord back;
    EXPECT_EQ(DecodeGroupRecord(bytes.data(), bytes.size(), &back), CATALOGUE_E_BAD_RECORD);
  }
  ItemRecord item;
  // The size given covers an item header and nothing more, while the length word in the bytes
  // still says 31.
  EXPECT_EQ(DecodeItemRecord(good.data(), kItemHeaderSize, &item), CATALOGUE_E_BAD_RECORD);
}

}  // namespace
