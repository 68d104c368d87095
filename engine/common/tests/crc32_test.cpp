/*
 * Checks the CRC functions against a bitwise reference that shares no code with them. Crc32Update
 * is compared with it directly, over many lengths and seeds. SectionCrc32 goes through a fixture
 * that opens a buffered record on a 3000-byte memory stream and computes the expected value from
 * the stream's own bytes, bypassing the record.
 */
#include "common/crc32.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/section_crc32.h"
#include "memory_streams.h"

namespace {

// The checksum one bit at a time, straight from the polynomial.
ULONG BitwiseCrc(const std::vector<BYTE>& bytes, ULONG crc) {
  for (BYTE byte : bytes) {
    crc ^= byte;
    // Bits leave at the low end, which is the reflected form; neither the seed nor the result is
    // inverted here.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return crc;
}

TEST(Crc32, MatchesTheStandardCheckValueWhenInvertedByTheCaller) {
  const std::vector<BYTE> check = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  // Crc32Update inverts nothing itself, so the caller passes the all-ones seed and complements the
  // result.
  EXPECT_EQ(~Crc32Update(check.data(), check.size(), 0xFFFFFFFF), 0xCBF43926U);
}

TEST(Crc32, AgreesWithTheBitwiseFormForAnyLengthAndSeed) {
  std::mt19937 random(11);
  for (std::size_t length : {0, 1, 7, 8, 9, 63, 64, 65, 4096, 5000}) {
    std::vector<BYTE> bytes(length);
    for (BYTE& byte : bytes) byte = static_cast<BYTE>(random());
    for (ULONG seed : {ULONG{0}, Crc32Seed, kKeyHashSeed, ULONG{0xFFFFFFFF}}) {
      EXPECT_EQ(Crc32Update(bytes.data(), bytes.size(), seed), BitwiseCrc(bytes, seed))
          << length << " " << seed;
    }
  }
}

class SectionCrc32Test : public ::testing::Test {
 protected:
  // stream_ is declared before record_, so it exists when the record is opened on it and outlives
  // the record on destruction.
  SectionCrc32Test() : stream_(Pattern(3000)) {
    BufferedStream* record = nullptr;
    EXPECT_EQ(BufferedStreamOpen(&stream_, 256, &record), BSTREAM_S_OK);
    record_.reset(record);
  }

  ULONG Expected(ULONG offset, ULONG size) const {
    std::vector<BYTE> section(stream_.Bytes().begin() + offset,
                              stream_.Bytes().begin() + offset + size);
    return BitwiseCrc(section, Crc32Seed);
  }

  MemoryStream stream_;
  BufferedStreamPtr record_;
  std::vector<BYTE> buffer_ = std::vector<BYTE>(100);
};

TEST_F(SectionCrc32Test, ReadsTheSectionInChunksAndNotifiesAfterEach) {
  CountingSink sink;
  ULONG checksum = 0;
  EXPECT_EQ(SectionCrc32(record_.get(), false, buffer_.data(), 100, 720, 1050, &checksum, &sink),
            BSTREAM_S_OK);
  EXPECT_EQ(checksum, Expected(720, 1050));
  // 1050 bytes through a 100-byte buffer make ten full chunks and one of 50, hence 11 calls.
  EXPECT_EQ(sink.notifications, 11);
}

TEST_F(SectionCrc32Test, ChecksumsBytesAlreadyInMemory) {
  std::vector<BYTE> block(stream_.Bytes().begin(), stream_.Bytes().begin() + 544);
  ULONG checksum = 0;
  EXPECT_EQ(SectionCrc32(nullptr, true, block.data(), 544, 0, 544, &checksum, nullptr),
            BSTREAM_S_OK);
  EXPECT_EQ(checksum, Expected(0, 544));
}

TEST_F(SectionCrc32Test, AnEmptySectionHasChecksumZeroNotTheSeed) {
  // Starting from 1 shows that the 0 is written and not just left over.
  ULONG checksum = 1;
  EXPECT_EQ(SectionCrc32(record_.get(), false, buffer_.data(), 100, 720, 0, &checksum, nullptr),
            BSTREAM_S_OK);
  EXPECT_EQ(checksum, 0U);
  EXPECT_EQ(stream_.reads, 0);
}

TEST_F(SectionCrc32Test, StopsOnARefusingSinkAndOnAStreamThatEndsEarly) {
  CountingSink sink;
  sink.allowed = 2;
  ULONG checksum = 0;
  EXPECT_EQ(SectionCrc32(record_.get(), false, buffer_.data(), 100, 0, 1000, &checksum, &sink),
            E_ABORT);
  // Two calls are allowed and the third is refused but still counted, so the other seven of the
  // ten chunks are not reported.
  EXPECT_EQ(sink.notifications, 3);

  // Only 100 bytes exist past offset 2900, so a request for 500 runs out after one chunk.
  EXPECT_EQ(SectionCrc32(record_.get(), false, buffer_.data(), 100, 2900, 500, &checksum, nullptr),
            SECTION_E_SHORT);
}

}  // namespace
