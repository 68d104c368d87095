/*
 * Checks which codes the posting encoder picks for rising numbers and that its output decodes to
 * the same numbers. Fixed cases compare exact bytes; long, random and dense lists lean on a round
 * trip through EncodeList and DecodeAll. The encoder may hold numbers back while it weighs a run
 * against a bitmap, so several cases sit right at the point where it has to decide.
 */
#include "common/posting_encoder.h"

#include <gtest/gtest.h>

#include "common/posting_list_cursor.h"
#include "posting_test_lists.h"

namespace {

Postings DecodeAll(const PostingBytes& bytes) {
  PostingListCursor cursor;
  Postings numbers;
  std::array<ULONG, 256> out{};
  ULONG position = 0;
  ULONG count = 0;
  do {
    count = cursor.Decode(bytes.data(), static_cast<ULONG>(bytes.size()), &position, out.data(),
                          static_cast<ULONG>(out.size()));
    numbers.insert(numbers.end(), out.begin(), out.begin() + count);
  } while (count > 0);
  EXPECT_FALSE(cursor.Damaged());
  // Every byte has to be used up, which catches stray codes that deliver no number.
  EXPECT_EQ(position, bytes.size());
  return numbers;
}

struct EncodeCase {
  const char* what;
  Postings numbers;
  // When true, the first number gets a code of its own: 1, 2, 3 becomes 0x01, 0x42 instead of
  // 0x43.
  bool firstCodeAlone;
  PostingBytes bytes;
};

Postings Stepped(ULONG first, ULONG last, ULONG step) {
  Postings numbers;
  // Needs a step above 0 and a last far enough below the ULONG maximum, or n wraps and the loop
  // does not end.
  for (ULONG n = first; n <= last; n += step) numbers.push_back(n);
  return numbers;
}

Postings Joined(Postings numbers, const Postings& more) {
  numbers.insert(numbers.end(), more.begin(), more.end());
  return numbers;
}

PostingBytes Repeated(PostingBytes head, const PostingBytes& pattern, int times,
                      const PostingBytes& tail) {
  for (int k = 0; k < times; ++k) head.insert(head.end(), pattern.begin(), pattern.end());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// A delta after a bitmap counts from the bitmap's end. For 1, 3, 14 the bitmap 0x74 covers 1 to 5,
// so 14 is written as 9. For 1, 3, 13 three plain codes with deltas 1, 2 and 10 come out instead.
// The largest bitmap, 0xCF, has 15 bytes or 120 bits: from 9 it ends at 129, which leaves 130 as a
// run of one, 0x41. A delta of 1 takes that form unless the first code must stand alone.
const EncodeCase kEncodeCases[] = {
    {"a run", {1, 2, 3}, false, {0x43}},
    {"the first number alone", {1, 2, 3}, true, {0x01, 0x42}},
    {"64 needs two bytes, not a 9-byte bitmap", {64}, false, {0x80, 0x40}},
    {"4096 needs three", {4096}, false, {0xD0, 0x10, 0x00}},
    {"2^28 needs five", {0x10000000}, false, {0xF0, 0x10, 0x00, 0x00, 0x00}},
    {"0xFFFFFFF needs four", {0xFFFFFFF}, false, {0xEF, 0xFF, 0xFF, 0xFF}},
    {"two numbers in a 5-bit bitmap", {1, 3}, false, {0x74}},
    {"four in a 12-bit bitmap", {1, 3, 5, 7}, false, {0xAA, 0xA0}},
    {"a bitmap, then a delta from its end", {1, 3, 100}, false, {0x74, 0x80, 0x5F}},
    {"a run of 32 takes the long run code", Stepped(1, 32, 1), false, {0x90, 0x20}},
    {"a lone delta of 8 waits for a bitmap", {8, 10, 12}, false, {0xA0, 0x15}},
    {"a lone delta of 9 is written at once", {9, 11, 13}, false, {0x09, 0x6A}},
    {"a gap the bitmap can still bridge", {1, 3, 13}, false, {0x41, 0x02, 0x0A}},
    {"a gap one too wide flushes the bitmap", {1, 3, 14}, false, {0x74, 0x09}},
    {"a run of 11 that stops is written at once",
     Joined(Stepped(1, 11, 1), {13, 15}),
     false,
     {0x4B, 0x6A}},
    {"a run that fills the bitmap flushes it",
     Joined({2, 4, 6}, Stepped(7, 13, 1)),
     false,
     {0xA5, 0x7F, 0x41}},
    {"a run that goes on stays pending across a flush", Stepped(3, 13, 1), false, {0x03, 0x4A}},
    {"a span past 120 numbers writes the full bitmap", Stepped(3, 123, 3), false,
     Repeated({0xCF}, {0x24, 0x92, 0x49}, 5, {0x03})},
    {"a span of exactly 121", Stepped(1, 121, 3), false,
     Repeated({0xCF}, {0x92, 0x49, 0x24}, 5, {0x41})},
    {"a span counted from the last flush", Joined({9, 10}, Stepped(13, 130, 3)), false,
     Repeated({0x09, 0xCF}, {0x92, 0x49, 0x24}, 5, {0x41})},
};

TEST(PostingEncoder, WritesTheDrawnCodes) {
  for (const EncodeCase& c : kEncodeCases) {
    PostingBytes bytes;
    ASSERT_EQ(EncodeList(c.numbers, c.firstCodeAlone, &bytes), POSTING_S_OK) << c.what;
    EXPECT_EQ(bytes, c.bytes) << c.what;
    EXPECT_EQ(DecodeAll(bytes), c.numbers) << c.what;
  }
}

TEST(PostingEncoder, LongRunsSplitAt4095) {
  Postings numbers;
  for (ULONG n = 1; n <= 5000; ++n) numbers.push_back(n);
  PostingBytes bytes;
  ASSERT_EQ(EncodeList(numbers, false, &bytes), POSTING_S_OK);
  ASSERT_GE(bytes.size(), 2U);
  // The count has 12 bits, so the first code carries 4095 numbers; the remaining 905 are checked
  // only by decoding.
  EXPECT_EQ(bytes[0], 0x9F);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(DecodeAll(bytes), numbers);
}

TEST(PostingEncoder, RandomListsDecodeToTheSameNumbers) {
  std::mt19937 random(5);
  for (int list = 0; list < 400; ++list) {
    Postings numbers = RandomPostings(random, 1 + random() % 700);
    // Both settings must give back the same numbers, although their bytes can differ.
    for (bool firstCodeAlone : {false, true}) {
      PostingBytes bytes;
      ASSERT_EQ(EncodeList(numbers, firstCodeAlone, &bytes), POSTING_S_OK);
      ASSERT_EQ(DecodeAll(bytes), numbers) << list;
    }
  }
}

TEST(PostingEncoder, DenseListsChooseBitmaps) {
  // Every other number: a bitmap holds 60 of them in 16 bytes, deltas would need 60.
  Postings numbers;
  for (ULONG n = 2; n <= 2000; n += 2) numbers.push_back(n);
  PostingBytes bytes;
  ASSERT_EQ(EncodeList(numbers, false, &bytes), POSTING_S_OK);
  // The 1000 numbers span 2000 values, about 17 bitmaps of 16 bytes or 272 bytes, which is below
  // the limit of 333.
  EXPECT_LT(bytes.size(), numbers.size() / 3);
  EXPECT_EQ(bytes[0] & 0xF0, 0xC0);
  EXPECT_EQ(DecodeAll(bytes), numbers);
}

TEST(PostingEncoder, RefusesNumbersThatDoNotRiseAndOutputThatDoesNotFit) {
  PostingEncoderState state;
  EXPECT_EQ(PostingEncoder(&state, 0), POSTING_E_NOT_RISING);
  ASSERT_EQ(PostingEncoder(&state, 9), POSTING_S_OK);
  EXPECT_EQ(PostingEncoder(&state, 9), POSTING_E_NOT_RISING);
  EXPECT_EQ(PostingEncoder(&state, 4), POSTING_E_NOT_RISING);
  // Refused numbers leave the state as it was, so the next one is still compared with 9.
  EXPECT_EQ(state.previous, 9U);

  PostingBytes bytes;
  // This number needs a five-byte code and gets room for 4. No part of the code may be left in the
  // output.
  EXPECT_EQ(EncodeList({0x10000000}, false, &bytes, 4), POSTING_E_OUTPUT_FULL);
  EXPECT_EQ(bytes.size(), 0U);
}

}  // namespace
