/*
 * Checks that WriteVarint and ReadVarint agree on a format whose first byte selects, by its top
 * two bits, a code of one, two, three or five bytes. Both functions advance the position they are
 * given, so calls can be chained over one buffer.
 */
#include "common/varint.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

struct VarintCase {
  ULONG value;
  Bytes bytes;
};

// Each form at both of its ends.
const VarintCase kShortestForms[] = {
    {0, {0x00}},
    {0x3F, {0x3F}},
    {0x40, {0x40, 0x40}},
    {0x3FFF, {0x7F, 0xFF}},
    {0x4000, {0x80, 0x40, 0x00}},
    {0x3FFFFF, {0xBF, 0xFF, 0xFF}},
    {0x400000, {0xC0, 0x00, 0x40, 0x00, 0x00}},
    {0xFFFFFFFF, {0xC0, 0xFF, 0xFF, 0xFF, 0xFF}},
};

TEST(Varint, WritesTheShortestFormAndReadsItBack) {
  for (const VarintCase& c : kShortestForms) {
    Bytes written(kMaxVarintBytes);
    ULONG length = 0;
    WriteVarint(written.data(), &length, c.value);
    written.resize(length);
    EXPECT_EQ(written, c.bytes) << c.value;
    EXPECT_EQ(VarintLength(c.value), c.bytes.size());

    ULONG position = 0;
    ULONG value = 0;
    ASSERT_TRUE(
        ReadVarint(c.bytes.data(), static_cast<ULONG>(c.bytes.size()), &position, 4, &value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(position, c.bytes.size());
  }
}

// For 0xC1 the version-4 read skips the low six bits and takes the next four bytes. The version-1
// read uses 0x01 as the top byte and leaves 0x05 unread.
TEST(Varint, LongFormDependsOnTheVersion) {
  // Current files ignore the first byte's low bits; version-1 files use them and take three
  // bytes after.
  const Bytes bytes = {0xC1, 0x02, 0x03, 0x04, 0x05};
  ULONG position = 0;
  ULONG value = 0;
  ASSERT_TRUE(ReadVarint(bytes.data(), 5, &position, 4, &value));
  EXPECT_EQ(value, 0x02030405U);
  EXPECT_EQ(position, 5U);

  position = 0;
  ASSERT_TRUE(ReadVarint(bytes.data(), 5, &position, 1, &value));
  EXPECT_EQ(value, 0x01020304U);
  EXPECT_EQ(position, 4U);
}

TEST(Varint, CodeCutShortIsRefusedWithoutMoving) {
  for (const VarintCase& c : kShortestForms) {
    for (ULONG cut = 0; cut < c.bytes.size(); ++cut) {
      ULONG position = 0;
      // A recognisable start value shows that a refused read stores nothing; cut 0 covers empty
      // input.
      ULONG value = 0xABCD;
      EXPECT_FALSE(ReadVarint(c.bytes.data(), cut, &position, 4, &value)) << c.value;
      EXPECT_EQ(position, 0U);
      EXPECT_EQ(value, 0xABCDU);
    }
  }
}

TEST(Varint, RandomValuesRoundTripBackToBack) {
  std::mt19937 random(7);
  std::vector<ULONG> values(2000);
  // The random shift spreads the values over the code lengths. Unshifted, only about one in 1024
  // would lie below 0x400000 and need fewer than five bytes.
  for (ULONG& value : values) value = random() >> (random() % 32);
  Bytes bytes(values.size() * kMaxVarintBytes);
  ULONG length = 0;
  // Each write appends at length, which the reads below must reach exactly.
  for (ULONG value : values) WriteVarint(bytes.data(), &length, value);
  ULONG position = 0;
  for (ULONG expected : values) {
    ULONG value = 0;
    ASSERT_TRUE(ReadVarint(bytes.data(), length, &position, 4, &value));
    ASSERT_EQ(value, expected);
  }
  EXPECT_EQ(position, length);
}

}  // namespace
