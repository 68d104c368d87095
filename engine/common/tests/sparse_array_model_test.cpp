// The byte and bit array against plain models: a map of the bytes written over the whole
// index space, and a vector of bits over a dense stretch.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "common/sparse_array.h"
#include "sparse_array_pages.h"

namespace {

using ByteModel = std::map<std::uint32_t, BYTE>;

// Finds the lowest set bit at or after `from`, or nothing. The search starts at the byte that
// holds `from`, so earlier bits of that byte must be skipped: from 8001 it begins in byte 1000 and
// passes over bit 8000.
std::optional<std::uint32_t> ModelNextSetBit(const ByteModel& model, std::uint32_t from) {
  for (auto it = model.lower_bound(from >> 3); it != model.end(); ++it) {
    for (unsigned bit = 0; bit < 8; ++bit) {
      // Byte indexes use the full 32 bits, so the product needs 64; byte 0x20000000 would
      // otherwise come out as bit 0.
      const std::uint64_t number = std::uint64_t{it->first} * 8 + bit;
      if (number > 0xFFFFFFFF) return std::nullopt;  // bytes past the last bit number
      if (number >= from && (it->second & (0x80 >> bit)) != 0) {
        return static_cast<std::uint32_t>(number);
      }
    }
  }
  return std::nullopt;
}

std::uint64_t ModelCountBits(const ByteModel& model, std::uint32_t first, std::uint64_t count) {
  // The range is cut at 2^32, so 100 bits from 0xFFFFFFFF count as one. The cut also leaves out
  // written bytes too high to have bit numbers.
  const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{first} + count, 1ull << 32);
  std::uint64_t ones = 0;
  for (auto it = model.lower_bound(first >> 3); it != model.end(); ++it) {
    for (unsigned bit = 0; bit < 8; ++bit) {
      const std::uint64_t number = std::uint64_t{it->first} * 8 + bit;
      if (number >= first && number < end && (it->second & (0x80 >> bit)) != 0) ++ones;
    }
  }
  return ones;
}

std::optional<std::uint32_t> NextSetBit(const SparseArray& array, std::uint32_t from) {
  std::uint32_t found = 0;
  const HRESULT hr = SparseArrayNextSetBit(array, from, &found);
  // S_FALSE is the normal answer for no further bit; any other code fails the test here and then
  // reads as nothing found.
  EXPECT_TRUE(hr == S_OK || hr == S_FALSE) << hr;
  if (hr != S_OK) return std::nullopt;
  return found;
}

// Indexes that favour page and tree boundaries, a busy window, and the whole space.
class IndexSource {
 public:
  IndexSource(std::uint32_t pageSize, unsigned seed) : random_(seed) {
    // The edge is held in 64 bits so that the loop ends. With pages of 16 the powers run up to
    // 2^28, and the next, 2^32, stops it; in 32 bits it would wrap to zero and loop for good.
    for (std::uint64_t edge = pageSize; edge <= 0xFFFFFFFF; edge *= pageSize) {
      edges_.push_back(static_cast<std::uint32_t>(edge));
      edges_.push_back(static_cast<std::uint32_t>(edge * 2));
    }
    edges_.push_back(0);
    edges_.push_back(0xFFFFFFFF);
  }

  std::uint32_t Next() {
    switch (random_() % 3) {
      case 0: {
        const std::uint32_t edge = edges_[random_() % edges_.size()];
        // Gives an index from 32 below the edge to 31 above it. Unsigned wrapping is intended:
        // edge 0 also yields indexes near 0xFFFFFFFF, and the top edge yields some just above 0.
        return edge + static_cast<std::uint32_t>(random_() % 64) - 32;
      }
      case 1:
        // A window of 4096 numbers makes repeated hits on the same place likely, which draws from
        // the whole space would hardly ever give.
        return 100000 + static_cast<std::uint32_t>(random_() % 4096);
      default:
        return static_cast<std::uint32_t>(random_());
    }
  }

  // The limit must not be zero, as it is the divisor.
  std::uint32_t Below(std::uint32_t limit) { return static_cast<std::uint32_t>(random_() % limit); }

 private:
  std::mt19937 random_;
  std::vector<std::uint32_t> edges_;
};

class SparseArrayModel : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(SparseArrayModel, BytesAndBitsMatchAMapOfTheWrittenBytes) {
  const std::uint32_t pageSize = GetParam();
  SparseArray array;
  ASSERT_EQ(SparseArrayInit(&array, pageSize), S_OK);
  ByteModel model;
  // The page size doubles as the seed, so each parameter has its own sequence and repeats it on
  // every run.
  IndexSource indexes(pageSize, pageSize);

  for (int step = 0; step < 20000; ++step) {
    const std::uint32_t index = indexes.Next();
    const std::uint32_t bit = index;  // a bit number, not a byte index
    // The same number serves as a byte index in some cases and a bit number in others: 100000 is
    // byte 100000 or a bit in byte 12500.
    const std::uint32_t byte = bit >> 3;
    const BYTE mask = static_cast<BYTE>(0x80 >> (bit & 7));
    switch (indexes.Below(5)) {
      case 0: {
        // At least a third of the byte writes store zero, so written zeros are mixed with bytes
        // that were never written.
        const auto value = static_cast<BYTE>(indexes.Below(3) == 0 ? 0 : indexes.Below(256));
        ASSERT_EQ(SparseArraySetByte(&array, index, value), S_OK);
        model[index] = value;
        break;
      }
      case 1:
        ASSERT_EQ(SparseArraySetBit(&array, bit), S_OK);
        model[byte] |= mask;
        break;
      case 2:
        ASSERT_EQ(SparseArrayClearBit(&array, bit), S_OK);
        // Clearing a bit in an absent byte adds a zero entry to the model. That changes no answer,
        // because a missing byte also counts as zero.
        model[byte] &= static_cast<BYTE>(~mask);
        break;
      case 3: {
        // The starting value differs from zero, so a call that reported success without filling
        // the output would be noticed for a missing byte.
        BYTE value = 0xEE;
        ASSERT_EQ(SparseArrayGetByte(&array, index, &value), S_OK);
        const auto it = model.find(index);
        ASSERT_EQ(value, it == model.end() ? 0 : it->second) << "byte " << index;
        break;
      }
      default: {
        int value = -1;
        ASSERT_EQ(SparseArrayTestBit(&array, bit, &value), S_OK);
        const auto it = model.find(byte);
        ASSERT_EQ(value, it != model.end() && (it->second & mask) != 0 ? 1 : 0) << "bit " << bit;
        break;
      }
    }
  }

  for (const auto& [index, value] : model) {
    BYTE stored = 0xEE;
    ASSERT_EQ(SparseArrayGetByte(&array, index, &stored), S_OK);
    ASSERT_EQ(stored, value) << "byte " << index;
  }

  // The walks read what is there and make nothing.
  PageCounter pages;
  std::vector<std::uint32_t> walked;
  // The walk has to stop after bit 0xFFFFFFFF, since adding one would wrap to 0 and start it over.
  for (auto bit = NextSetBit(array, 0); bit;
       bit = *bit == 0xFFFFFFFF ? std::nullopt : NextSetBit(array, *bit + 1)) {
    walked.push_back(*bit);
  }
  std::vector<std::uint32_t> expected;
  for (auto bit = ModelNextSetBit(model, 0); bit;
       bit = *bit == 0xFFFFFFFF ? std::nullopt : ModelNextSetBit(model, *bit + 1)) {
    expected.push_back(*bit);
  }
  EXPECT_EQ(walked, expected);
  // The whole space is 2^32 bits, one more than 32 bits can express, which is why the count is a
  // 64-bit number.
  EXPECT_EQ(SparseArrayCountBits(array, 0, 1ull << 32), expected.size());

  for (int probe = 0; probe < 300; ++probe) {
    const std::uint32_t from = indexes.Next();
    ASSERT_EQ(NextSetBit(array, from), ModelNextSetBit(model, from)) << "from " << from;
    // A quarter of the probes ask for the full 2^32 bits from wherever they start, so most of
    // those run past the end and must be cut there.
    const std::uint64_t count = indexes.Below(4) == 0 ? (1ull << 32) : indexes.Below(200000);
    ASSERT_EQ(SparseArrayCountBits(array, from, count), ModelCountBits(model, from, count))
        << from << " + " << count;
  }
  EXPECT_EQ(pages.allocated(), 0);
}

TEST_P(SparseArrayModel, ADenseStretchOfBitsMatchesAVectorOfBool) {
  const std::uint32_t pageSize = GetParam();
  constexpr std::uint32_t kFirst = 0xFFF00000;  // reaches the last bit number
  constexpr std::uint32_t kSpan = 0x100000;
  SparseArray array;
  ASSERT_EQ(SparseArrayInit(&array, pageSize), S_OK);
  std::vector<bool> model(kSpan);
  std::mt19937 random(pageSize + 1);

  for (int step = 0; step < 60000; ++step) {
    // Runs of neighbours, as deletion marks of consecutive documents come.
    const std::uint32_t start = random() % kSpan;
    const std::uint32_t run = 1 + random() % 40;
    const bool set = random() % 3 != 0;
    // The run is clipped to the stretch; beyond it kFirst + k would wrap to bit 0 and k would
    // leave the vector.
    for (std::uint32_t k = start; k < std::min(start + run, kSpan); ++k) {
      ASSERT_EQ(
          set ? SparseArraySetBit(&array, kFirst + k) : SparseArrayClearBit(&array, kFirst + k),
          S_OK);
      model[k] = set;
    }
  }

  std::vector<std::uint32_t> walked;
  for (auto bit = NextSetBit(array, kFirst); bit;
       bit = *bit == 0xFFFFFFFF ? std::nullopt : NextSetBit(array, *bit + 1)) {
    walked.push_back(*bit);
  }
  std::vector<std::uint32_t> expected;
  for (std::uint32_t k = 0; k < kSpan; ++k) {
    if (model[k]) expected.push_back(kFirst + k);
  }
  EXPECT_EQ(walked, expected);
  const auto modelOnes = static_cast<std::uint64_t>(expected.size());
  // Nothing was set outside the stretch, so a count over the whole space must give the same total.
  EXPECT_EQ(SparseArrayCountBits(array, 0, 1ull << 32), modelOnes);
  for (std::uint32_t probe = 0; probe < 200; ++probe) {
    const std::uint32_t first = random() % kSpan;
    // The divisor is at least 2, because `first` is below kSpan, and the count never exceeds kSpan
    // - first. The model is therefore read only within its bounds.
    const std::uint32_t count = random() % std::min<std::uint32_t>(kSpan - first + 1, 50000);
    std::uint64_t expected = 0;
    for (std::uint32_t b = first; b < first + count; ++b) expected += model[b] ? 1 : 0;
    ASSERT_EQ(SparseArrayCountBits(array, kFirst + first, count), expected);
    int value = -1;
    ASSERT_EQ(SparseArrayTestBit(&array, kFirst + first, &value), S_OK);
    ASSERT_EQ(value, model[first] ? 1 : 0);
  }
}

// Pages of 16 need trees down to depth 7 to cover all indexes, while 4096 and 8192 get there at
// depth 2.
INSTANTIATE_TEST_SUITE_P(PageSizes, SparseArrayModel, ::testing::Values(16u, 4096u, 8192u));

TEST(SparseArrayWalks, SkipWhatIsMissingAndStopAtTheEnds) {
  SparseArray empty;
  std::uint32_t found = 0;
  // An array that was never set up counts as having no bits; the walks do not report it as an
  // error, unlike the byte and bit accessors.
  EXPECT_EQ(SparseArrayNextSetBit(empty, 0, &found), S_FALSE);
  EXPECT_EQ(SparseArrayCountBits(empty, 0, 1ull << 32), 0u);

  SparseArray array;
  ASSERT_EQ(SparseArrayInit(&array, kSparseIndexPageSize), S_OK);
  EXPECT_EQ(SparseArrayNextSetBit(array, 0, &found), S_FALSE);
  // Pages that exist but hold only zeros are passed over too.
  BYTE zero = 0;
  ASSERT_EQ(SparseArrayGetByte(&array, 5, &zero), S_OK);
  // Byte 2^27 lies in the depth-2 tree and byte 5 in the depth-0 page, so the walk has to cross
  // zero pages in two trees.
  ASSERT_EQ(SparseArrayGetByte(&array, 1u << 27, &zero), S_OK);
  EXPECT_EQ(SparseArrayNextSetBit(array, 0, &found), S_FALSE);

  ASSERT_EQ(SparseArraySetBit(&array, 0xFFFFFFFF), S_OK);
  ASSERT_EQ(SparseArrayNextSetBit(array, 0, &found), S_OK);
  EXPECT_EQ(found, 0xFFFFFFFFu);
  // The starting bit itself is included in the search.
  ASSERT_EQ(SparseArrayNextSetBit(array, 0xFFFFFFFF, &found), S_OK);
  EXPECT_EQ(found, 0xFFFFFFFFu);
  EXPECT_EQ(SparseArrayCountBits(array, 0xFFFFFFFF, 1), 1u);
  EXPECT_EQ(SparseArrayCountBits(array, 0xFFFFFFFF, 100), 1u);
  // This range ends at bit 0xFFFFFFFE, one short of the only bit set.
  EXPECT_EQ(SparseArrayCountBits(array, 0, 0xFFFFFFFF), 0u);

  // Bits inside one byte, on both sides of the range's edges.
  ASSERT_EQ(SparseArraySetByte(&array, 1000, 0xA5), S_OK);
  // 0xA5 is 10100101, so bits 8000, 8002, 8005 and 8007 are set. The range of 6 from 8001 covers
  // 8001 to 8006 and finds 8002 and 8005; the range of 2 from 7999 starts in the byte before and
  // finds only 8000.
  const struct {
    std::uint32_t first;
    std::uint64_t count;
    std::uint64_t ones;
  } ranges[] = {{8000, 8, 4}, {8001, 1, 0}, {8002, 1, 1}, {8001, 6, 2},
                {8007, 1, 1}, {8000, 0, 0}, {7999, 2, 1}, {8005, 3, 2}};
  for (const auto& r : ranges) {
    EXPECT_EQ(SparseArrayCountBits(array, r.first, r.count), r.ones) << r.first << "+" << r.count;
  }
  ASSERT_EQ(SparseArrayNextSetBit(array, 8001, &found), S_OK);
  EXPECT_EQ(found, 8002u);
  ASSERT_EQ(SparseArrayNextSetBit(array, 8008, &found), S_OK);
  EXPECT_EQ(found, 0xFFFFFFFFu);
}

}  // namespace
