/*
 * Checks the decoding of posting lists, which hold rising numbers as a mix of deltas, runs,
 * bitmaps, step-backs and jumps. Lists are read in two ways that must agree: WalkCodes loads one
 * code at a time into a PostingDecoderState, and CursorDecode feeds a PostingListCursor growing
 * slices of the bytes. Joined lists are built from the code-making helpers and read both ways, and
 * PostingListReader is run over a buffered stream. In a PostingDecoderState the current value
 * carries over from code to code, so codes must be loaded in list order.
 */
#include "common/posting_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/posting_list_cursor.h"
#include "memory_streams.h"
#include "posting_test_lists.h"

namespace {

// What a code-by-code reader sees: each number, with -1 for a step-back, -2 for a jump and
// -3 for a reposition, and whether the list was damaged.
struct CodeWalk {
  std::vector<long long> events;
  bool damaged = false;
};

// Puts the code at `*at` into the state; false when it is cut short.
bool LoadCode(const PostingBytes& bytes, ULONG* at, PostingDecoderState* state) {
  state->code[0] = bytes[*at];
  // The first byte alone tells how many bytes follow, so it must be in place before this call.
  ULONG following = PostingDecodeStart(state);
  // Tested before copying, and *at stays put on failure. For 0x01, 0xD0, 0x10 with *at 1, two
  // bytes should follow, and 1 + 1 + 2 is more than 3.
  if (*at + 1 + following > bytes.size()) return false;
  std::copy_n(bytes.begin() + *at + 1, following, state->code.begin() + 1);
  *at += 1 + following;
  return true;
}

long long EventOf(PostingStep step, ULONG value) {
  switch (step) {
    case PostingStep::kStepBack:
      return -1;
    case PostingStep::kJump:
      return -2;
    case PostingStep::kReposition:
      return -3;
    // Any other step counts as a number, so callers have to filter out kDamaged and kCodeDone
    // first. A 32-bit value is never negative as a long long and can't be confused with the
    // markers.
    default:
      return value;
  }
}

CodeWalk WalkCodes(const PostingBytes& bytes) {
  CodeWalk walk;
  PostingDecoderState state;
  ULONG at = 0;
  while (at < bytes.size()) {
    if (!LoadCode(bytes, &at, &state)) {
      walk.damaged = true;
      break;
    }
    ULONG value = 0;
    PostingStep step;
    // One code can deliver many numbers, so the decoder is called until it reports kCodeDone. On
    // damage the events gathered so far are kept.
    while ((step = PostingDecoder(&state, &value)) != PostingStep::kCodeDone) {
      if (step == PostingStep::kDamaged) {
        walk.damaged = true;
        return walk;
      }
      walk.events.push_back(EventOf(step, value));
    }
  }
  return walk;
}

Postings PostingsOf(const CodeWalk& walk) {
  Postings numbers;
  for (long long event : walk.events) {
    if (event >= 0) numbers.push_back(static_cast<ULONG>(event));
  }
  return numbers;
}

// The cursor over the bytes, taken in small slices to cross every code boundary.
Postings CursorDecode(const PostingBytes& bytes, bool* damaged) {
  PostingListCursor cursor;
  Postings numbers;
  ULONG position = 0;
  std::array<ULONG, 3> out{};
  // One more byte becomes visible in each round, starting from none, while cursor and position
  // carry over. A multi-byte code is therefore first seen incomplete, which must not count as
  // damage.
  for (ULONG visible = 0; visible <= bytes.size() && !cursor.Damaged(); ++visible) {
    ULONG count = 0;
    // A full out array may mean that more numbers are waiting, for instance from a run longer than
    // 3; a partly filled one means the cursor needs more bytes.
    do {
      count = cursor.Decode(bytes.data(), visible, &position, out.data(), out.size());
      numbers.insert(numbers.end(), out.begin(), out.begin() + count);
    } while (count == out.size());
  }
  *damaged = cursor.Damaged() || position != bytes.size();
  return numbers;
}

struct DecodeCase {
  const char* what;
  PostingBytes bytes;
  std::vector<long long> events;
};

// Numbers build on a current value that starts at 0. In 0x02, 0x75 the low five bits 10101 stand
// for 2 + 1, 2 + 3 and 2 + 5, giving 3, 5 and 7. After a bitmap the current value is the bitmap's
// end, not its last posting: 0xA0, 0x20 delivers 7 but ends at 12, so 0x05 gives 17. A step back
// by 5 (0xB4) returns to 7, and a jump with delta 0x0A then moves to 17 without delivering it, so
// 0x01 delivers 18.
const DecodeCase kDecodeCases[] = {
    {"deltas of every width",
     {0x05, 0x8F, 0xFF, 0xD0, 0x10, 0x00, 0xE0, 0x10, 0x00, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x01},
     {5, 4100, 8196, 1056772, 1056773}},
    {"runs of both widths", {0x03, 0x42, 0x90, 0x03}, {3, 4, 5, 6, 7, 8}},
    {"a 12-bit bitmap ends at base + 12", {0xA0, 0x20, 0x05}, {7, 17}},
    {"a 5-bit bitmap", {0x02, 0x75}, {2, 3, 5, 7}},
    {"a byte bitmap ends at base + 8n", {0x01, 0xC3, 0x80, 0x00, 0x01, 0x01}, {1, 2, 25, 26}},
    {"a step back delivers nothing", {0xA0, 0x20, 0xB3, 0x41}, {7, -1, 9}},
    {"a jump's delta only moves the current value", {0x02, 0xBA, 0x0A, 0x01}, {2, -2, -3, 13}},
    {"jumps follow each other", {0xBA, 0x05, 0xBA, 0x03, 0x01}, {-2, -3, -2, -3, 9}},
    {"a jump may follow a jump directly", {0xBA, 0xBA, 0x05, 0x01}, {-2, -2, -3, 6}},
    {"a short run starts from the value after a jump", {0x02, 0xBA, 0x05, 0x42}, {2, -2, -3, 8, 9}},
    {"a long run starts from the value after a step-back",
     {0xA0, 0x20, 0xB4, 0x90, 0x02},
     {7, -1, 8, 9}},
    {"a merged list: bitmap, step back to its last posting, jump past the first index",
     {0xA0, 0x20, 0xB4, 0xBA, 0x0A, 0x01},
     {7, -1, -2, -3, 18}},
};

TEST(PostingDecoder, ReadsEveryCode) {
  for (const DecodeCase& c : kDecodeCases) {
    CodeWalk walk = WalkCodes(c.bytes);
    EXPECT_FALSE(walk.damaged) << c.what;
    EXPECT_EQ(walk.events, c.events) << c.what;
    bool damaged = true;
    EXPECT_EQ(CursorDecode(c.bytes, &damaged), PostingsOf(walk)) << c.what;
    EXPECT_FALSE(damaged) << c.what;
  }
}

struct DamagedCase {
  const char* what;
  PostingBytes bytes;
  bool codesDamaged;  // the code-by-code decoder sees it too; the cursor always does
};

// Results are refused when they leave the 32-bit range: 5 less 6 is below 0, and 0xFFFFFFFE has no
// room for a run of 2. After a jump only a delta or another jump may come. The last two rows have
// valid codes but wrong numbers: 0x0A, 0xB3, 0x01 goes to 10, back to 6, then delivers 7, which
// only the cursor rejects.
const DamagedCase kDamagedCases[] = {
    {"group start", {0x01, 0xB8}, true},
    {"group end", {0x01, 0xB9}, true},
    {"unused marker", {0x01, 0xBB}, true},
    {"last unused marker", {0x01, 0xBF}, true},
    {"empty bitmap", {0x01, 0xC0}, true},
    {"bitmap without a set bit", {0x01, 0xC2, 0x00, 0x00}, true},
    {"5-bit bitmap without a set bit", {0x60}, true},
    {"empty run", {0x40}, true},
    {"empty long run", {0x90, 0x00}, true},
    {"a step back below 0", {0x05, 0xB5}, true},
    {"a delta past 32 bits", {0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, true},
    {"a run past 32 bits", {0xF0, 0xFF, 0xFF, 0xFF, 0xFE, 0x42}, true},
    {"a bitmap past 32 bits", {0xF0, 0xFF, 0xFF, 0xFF, 0xF0, 0xC3, 0x00, 0x00, 0x01}, true},
    {"a run after a jump", {0xBA, 0x41}, true},
    {"a bitmap after a jump", {0xBA, 0x70}, true},
    {"a step back after a jump", {0x05, 0xBA, 0xB0}, true},
    {"a code cut short", {0x01, 0xD0, 0x10}, true},
    {"a posting of 0", {0x00}, false},
    {"a posting not above the one before", {0x0A, 0xB3, 0x01}, false},
};

TEST(PostingDecoder, DamagedListsStopCleanly) {
  for (const DamagedCase& c : kDamagedCases) {
    EXPECT_EQ(WalkCodes(c.bytes).damaged, c.codesDamaged) << c.what;
    bool damaged = false;
    CursorDecode(c.bytes, &damaged);
    EXPECT_TRUE(damaged) << c.what;
  }
}

// Skipping 0xA0, 0x20 from 5 reports 12, the last set bit, while the bitmap ends at 17, which
// leaves a tail of 5. The step back by 5 returns to 12 and the jump's delta of 10 ends at 22.
// Delivered counts postings and not codes: 1 from the delta, 2 from the run and 1 from the bitmap
// make 4.
TEST(PostingDecoder, SkipCodeGivesEachCodesLastNumberAndTheBitmapTail) {
  const PostingBytes bytes = {0x03, 0x42, 0xA0, 0x20, 0xB4, 0xBA, 0x0A};
  PostingDecoderState state;
  ULONG at = 0;
  std::vector<long long> lasts;
  std::vector<ULONG> tails;
  while (at < bytes.size()) {
    ASSERT_TRUE(LoadCode(bytes, &at, &state));
    ULONG value = 0;
    PostingStep step = PostingSkipCode(&state, &value);
    ASSERT_NE(step, PostingStep::kDamaged);
    lasts.push_back(EventOf(step, value));
    tails.push_back(state.bitmapTail);
  }
  EXPECT_EQ(lasts, (std::vector<long long>{3, 5, 12, -1, -2, -3}));
  EXPECT_EQ(tails, (std::vector<ULONG>{0, 0, 5, 0, 0, 0}));
  EXPECT_EQ(state.current, 22U);
  EXPECT_EQ(state.delivered, 4U);
}

TEST(PostingDecoder, MadeCodesHaveTheirShortestForms) {
  struct Made {
    ULONG value;
    PostingBytes bytes;
  };
  // Values sit on both sides of the size limits: 6 bits fit in one byte, 12 in two, 20 in three
  // and 28 in four.
  const Made kDeltas[] = {{0x3F, {0x3F}},
                          {0x40, {0x80, 0x40}},
                          {0xFFF, {0x8F, 0xFF}},
                          {0x1000, {0xD0, 0x10, 0x00}},
                          {0xFFFFF, {0xDF, 0xFF, 0xFF}},
                          {0x100000, {0xE0, 0x10, 0x00, 0x00}},
                          {0x10000000, {0xF0, 0x10, 0x00, 0x00, 0x00}}};
  PostingDecoderState state;
  for (const Made& made : kDeltas) {
    MakeDeltaCode(&state, made.value);
    EXPECT_EQ(PostingBytes(state.code.begin(), state.code.begin() + state.codeLength), made.bytes)
        << made.value;
  }
  MakeStepBackCode(&state, 3);
  // The marker stores the distance less one, so 3 becomes 0xB2.
  EXPECT_EQ(state.code[0], 0xB2);
  EXPECT_EQ(state.codeLength, 1U);
  EXPECT_EQ(state.codeClass, POSTING_CLASS_MARKER);
  MakeJumpMarkerCode(&state);
  EXPECT_EQ(state.code[0], 0xBA);
  EXPECT_EQ(state.codeClass, POSTING_CLASS_MARKER);
}

// Joins two lists the way a two-index merge does: the first list's codes, a step back over a
// final bitmap's tail, a jump to `base`, then the second list's codes.
PostingBytes JoinLists(const PostingBytes& first, const PostingBytes& second, ULONG base) {
  PostingBytes joined = first;
  PostingDecoderState state;
  ULONG at = 0;
  ULONG last = 0;
  while (at < first.size()) {
    EXPECT_TRUE(LoadCode(first, &at, &state));
    ULONG value = 0;
    // Only numbers update last; a step back or a jump inside the first list delivers no posting.
    if (PostingSkipCode(&state, &value) == PostingStep::kNumber) last = value;
  }
  auto append = [&] {
    joined.insert(joined.end(), state.code.begin(), state.code.begin() + state.codeLength);
  };
  // The tail is that of the final code, as the loop has just skipped it. Stepping back first makes
  // the jump start at the last posting, so its delta is base - last. With last 7, tail 5 and base
  // 17 the added bytes are 0xB4, 0xBA, 0x0A.
  if (state.bitmapTail > 0) {
    MakeStepBackCode(&state, state.bitmapTail);
    append();
  }
  // The base must not be below last, or the unsigned difference wraps. When they are equal the
  // second list simply continues and no jump is written.
  if (last != base) {
    MakeJumpMarkerCode(&state);
    append();
    MakeDeltaCode(&state, base - last);
    append();
  }
  joined.insert(joined.end(), second.begin(), second.end());
  return joined;
}

TEST(PostingDecoder, MergedListsReadAsTheFirstThenTheSecondAboveTheBase) {
  std::mt19937 random(9);
  for (int trial = 0; trial < 200; ++trial) {
    Postings first = RandomPostings(random, 1 + random() % 300);
    Postings second = RandomPostings(random, 1 + random() % 300);
    // In about a third of the trials the base equals the last posting, so JoinLists is tested with
    // and without its jump.
    ULONG base = first.back() + static_cast<ULONG>(random() % 3 == 0 ? 0 : random() % 1000);
    PostingBytes firstBytes;
    PostingBytes secondBytes;
    ASSERT_EQ(EncodeList(first, true, &firstBytes), POSTING_S_OK);
    ASSERT_EQ(EncodeList(second, true, &secondBytes), POSTING_S_OK);

    // The second index's list was itself merged from a word only in its own second part, so
    // it starts with a jump to that part's base; after the join the jumps follow one another.
    ULONG innerBase = static_cast<ULONG>(1 + random() % 5000);
    PostingBytes onlySecond = {POSTING_JUMP};
    PostingDecoderState state;
    MakeDeltaCode(&state, innerBase);
    onlySecond.insert(onlySecond.end(), state.code.begin(), state.code.begin() + state.codeLength);
    onlySecond.insert(onlySecond.end(), secondBytes.begin(), secondBytes.end());
    PostingBytes joined = JoinLists(firstBytes, onlySecond, base);

    Postings expected = first;
    // Both jumps add up, so a second-list posting 4 with inner base 100 and base 50 reads as 154.
    for (ULONG n : second) expected.push_back(n + innerBase + base);
    bool damaged = true;
    ASSERT_EQ(CursorDecode(joined, &damaged), expected) << trial;
    EXPECT_FALSE(damaged);
    CodeWalk walk = WalkCodes(joined);
    EXPECT_FALSE(walk.damaged);
    EXPECT_EQ(PostingsOf(walk), expected);
  }
}

TEST(PostingListReader, ReadsALongListFromTheIndexInBlocks) {
  std::mt19937 random(13);
  Postings numbers = RandomPostings(random, 20000);
  PostingBytes list;
  ASSERT_EQ(EncodeList(numbers, true, &list), POSTING_S_OK);
  // More than two blocks, so the reader has to refill within the list.
  ASSERT_GT(list.size(), 2 * kPostingReadBlock);
  PostingBytes file(100, 0xEE);
  file.insert(file.end(), list.begin(), list.end());
  // 0xBB is an unused marker that decodes as damage, so reading beyond the given length would not
  // go unnoticed.
  file.insert(file.end(), 50, 0xBB);  // whatever follows the list is not read

  MemoryStream stream(file);
  BufferedStream* record = nullptr;
  ASSERT_EQ(BufferedStreamOpen(&stream, 1000, &record), BSTREAM_S_OK);
  BufferedStreamPtr owner(record);
  ASSERT_EQ(BufferedStreamSeek(record, 100, STREAM_SEEK_SET, nullptr), BSTREAM_S_OK);
  PostingListReader reader(record, static_cast<ULONG>(list.size()));
  Postings read;
  std::array<ULONG, 97> out{};
  ULONG count = 0;
  // The end of the list is a success with a count of 0, not an error.
  do {
    ASSERT_EQ(reader.Next(out.data(), out.size(), &count), POSTING_S_OK);
    read.insert(read.end(), out.begin(), out.begin() + count);
  } while (count > 0);
  EXPECT_EQ(read, numbers);
}

TEST(PostingListReader, AListCutShortIsDamaged) {
  const PostingBytes list = {0x05, 0x42, 0xD0, 0x10, 0x00};
  struct Cut {
    ULONG streamBytes;  // what the stream holds of the list
    ULONG length;       // what the word entry claims
  };
  // The list's last code takes bytes 3 to 5. The first cut claims a length that ends inside it,
  // the second has a stream that ends inside it, and the third has complete codes but claims 4
  // bytes the stream lacks. The 16 output places exceed the 4 postings, so a single Next reaches
  // the cut.
  for (Cut cut : {Cut{5, 4}, Cut{4, 5}, Cut{5, 9}}) {
    MemoryStream stream(PostingBytes(list.begin(), list.begin() + cut.streamBytes));
    BufferedStream* record = nullptr;
    ASSERT_EQ(BufferedStreamOpen(&stream, 0, &record), BSTREAM_S_OK);
    BufferedStreamPtr owner(record);
    PostingListReader reader(record, cut.length);
    std::array<ULONG, 16> out{};
    ULONG count = 0;
    EXPECT_EQ(reader.Next(out.data(), out.size(), &count), POSTING_E_DAMAGED)
        << cut.streamBytes << " " << cut.length;
  }
}

}  // namespace
