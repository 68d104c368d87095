/*
 * Checks the byte codes of posting streams in both directions: values written through a stream are
 * compared with expected bytes, and hand-made or index-written bytes with the values they decode
 * to. `CodedList` puts bytes into a small index and copies them into a stream, which `Drain` then
 * reads to its end. A stream that was written has to be rewound before it is read. Codes act on a
 * running value that starts at 0, so many cases turn on where a code leaves that value. The last
 * tests handle whole entries, single positions or groups, on top of the same codes.
 */
#include <gtest/gtest.h>

#include <random>

#include "common/posting_decoder.h"
#include "common/posting_list_cursor.h"
#include "document_posting_stream.h"
#include "position_posting_stream.h"
#include "posting_test_lists.h"
#include "retrieval_fixtures.h"

namespace {

// The code bytes of a stream that the caller has rewound.
ByteVector BytesOf(PostingStream& stream) {
  ByteVector bytes;
  TempStream& raw = stream.Bytes();
  raw.Rewind();
  BYTE byte = 0;
  while (raw.ReadByte(&byte) == S_OK) bytes.push_back(byte);
  // Rewound again so that the caller can go on to decode the same stream from its first code.
  raw.Rewind();
  return bytes;
}

// A stream over hand-made codes, copied in as a list is copied from an index.
class CodedList {
 public:
  explicit CodedList(const ByteVector& codes, ULONG upperBound = 0) : offset_(index_.Add(codes)) {
    EXPECT_EQ(stream_.CopyFromIndex(index_.Section(INDEX_KIND_DOCUMENT, upperBound, upperBound),
                                    upperBound, index_.Stream(), offset_, index_.Length(offset_)),
              S_OK);
  }
  PositionPostingStream& Stream() { return stream_; }

 private:
  // Members are initialised in the order of their declaration: `index_` must exist before
  // `offset_`, whose initialiser adds the codes to it.
  PostingIndex index_;
  ULONG offset_;
  PositionPostingStream stream_;
};

Values Decoded(const ByteVector& codes) {
  CodedList list(codes);
  return Drain(&list.Stream());
}

struct EncodeCase {
  const char* what;
  Values values;
  ByteVector bytes;
};

// For 64 and 65 the first delta goes out as twelve bits, 0x80 0x40, and 65 follows as a run of
// one, 0x41. In the fourth case the delta 0x2000 alone would fit in 20 bits, but the value
// 0x102000 does not, so the four-byte form is used.
const EncodeCase kEncodeCases[] = {
    {"a run of four", {1, 2, 3, 4}, {0x44}},
    {"values that do not rise are dropped", {5, 5, 3}, {0x05}},
    {"a delta of 12 bits, then a run", {64, 65}, {0x80, 0x40, 0x41}},
    {"the width follows the value, not the delta",
     {0x100000, 0x102000},
     {0xE0, 0x10, 0x00, 0x00, 0xE0, 0x00, 0x20, 0x00}},
    {"three bytes while the value stays within 20 bits",
     {0x1000, 0x2000},
     {0xD0, 0x10, 0x00, 0xD0, 0x10, 0x00}},
    {"five bytes beyond 28 bits",
     {0x10000000, 0x10010000},
     {0xF0, 0x10, 0x00, 0x00, 0x00, 0xF0, 0x00, 0x01, 0x00, 0x00}},
};

TEST(PostingEncoding, WritesTheDrawnCodes) {
  for (const EncodeCase& c : kEncodeCases) {
    DocumentPostingStream stream;
    ASSERT_EQ(stream.Open(0), S_OK);
    for (ULONG value : c.values) {
      DocumentEntry entry;
      entry.SetValue(value);
      // A value that does not rise is dropped and still returns S_OK, so a writer gets no sign of
      // it here.
      ASSERT_EQ(stream.WriteEntry(entry), S_OK);
    }
    ASSERT_EQ(stream.Rewind(), S_OK);
    EXPECT_EQ(BytesOf(stream), c.bytes) << c.what;
    Values expected;
    for (ULONG v : c.values) {
      if (expected.empty() || v > expected.back()) expected.push_back(v);
    }
    EXPECT_EQ(Drain(&stream), expected) << c.what;
    // Reading on past the end gives the end value again.
    EXPECT_EQ(stream.NextPosting(), kPostingEnd) << c.what;
  }
}

TEST(PostingEncoding, RunsAndGroupsSplitWhereTheyMust) {
  PositionPostingStream stream;
  ASSERT_EQ(stream.Open(0), S_OK);
  Values values;
  for (ULONG v = 1; v <= 4097; ++v) values.push_back(v);
  values.push_back(5000);
  for (ULONG v : values) ASSERT_EQ(stream.EncodePosting(v), S_OK);
  // A group from 5001 to 5003 closes the run of 5001 and 5002 before its end marker.
  ASSERT_EQ(stream.EncodePostingMarker(kGroupStartMarker), S_OK);
  for (ULONG v : {5001u, 5002u}) ASSERT_EQ(stream.EncodePosting(v), S_OK);
  ASSERT_EQ(stream.EncodePostingMarker(kGroupEndMarker), S_OK);
  ASSERT_EQ(stream.Rewind(), S_OK);
  // The first run stops at its largest length, 4095 (0x9F 0xFF); 4096 follows as a delta of 1 and
  // 4097 as a run of one. 5000 is a delta of 903 = 0x387, written 0x83 0x87. Between the group
  // markers 0xB8 and 0xB9 stands the run of two, counted from 5000.
  const ByteVector expected = {0x9F, 0xFF, 0x01, 0x41, 0x83, 0x87, 0xB8, 0x42, 0xB9};
  EXPECT_EQ(BytesOf(stream), expected);
  Values decoded = Drain(&stream);
  values.insert(values.end(), {kGroupStartMarker, 5001, 5002, kGroupEndMarker});
  EXPECT_EQ(decoded, values);
}

TEST(PostingEncoding, RandomListsComeBackFromTheRetrieversOwnEncoder) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    const Values values = RandomPostings(random, 1 + random() % 3000);
    DocumentPostingStream stream;
    ASSERT_EQ(stream.Open(0), S_OK);
    for (ULONG v : values) ASSERT_EQ(stream.EncodePosting(v), S_OK);
    ASSERT_EQ(stream.Rewind(), S_OK);
    ASSERT_EQ(Drain(&stream), values) << "round " << round;
    ASSERT_EQ(stream.Rewind(), S_OK);  // a second rewind starts again
    ASSERT_EQ(Drain(&stream), values) << "round " << round;
  }
}

TEST(PostingDecoding, ReadsListsWrittenByTheIndexWriter) {
  std::mt19937 random(11);
  PostingIndex index;
  std::vector<std::pair<ULONG, Values>> lists;
  for (int k = 0; k < 60; ++k) {
    Values values = RandomPostings(random, 1 + random() % 2000);
    if (k % 5 == 0) {  // dense lists, which the writer turns into bitmaps
      values.clear();
      for (ULONG v = 1 + random() % 50; values.size() < 500; v += 1 + random() % 4) {
        values.push_back(v);
      }
    }
    lists.emplace_back(index.AddEncoded(values), values);
  }
  // All sixty lists are in the index before the first is read, so each copy has to find its own
  // codes by offset and length among the others.
  for (const auto& [offset, values] : lists) {
    DocumentPostingStream stream;
    ASSERT_EQ(stream.CopyFromIndex(index.Section(INDEX_KIND_DOCUMENT, 0, 0), 0, index.Stream(),
                                   offset, index.Length(offset)),
              S_OK);
    EXPECT_EQ(Drain(&stream), values);
    EXPECT_EQ(stream.DecodedCount(), values.size());
  }
}

struct DecodeCase {
  const char* what;
  ByteVector codes;
  Values values;
};

// The running value explains the results. In the first case the bitmap after 2 covers 3 to 7 and
// gives 3, 5 and 7; the value then stands at 7 and the delta 1 gives 8. In the step back case 10
// goes back by 4 to 6, and the delta 6 gives 12. After the jump marker 2 + 63 = 65 is not
// delivered, and the next delta gives 66.
const DecodeCase kDecodeCases[] = {
    {"5-bit bitmap, then a delta from its end", {0x02, 0x75, 0x01}, {2, 3, 5, 7, 8}},
    {"12-bit bitmap leaves the value at its base + 12", {0xA1, 0x40, 0x02}, {4, 6, 14}},
    {"byte bitmap", {0x05, 0xC2, 0x80, 0x01, 0x01}, {5, 6, 21, 22}},
    {"a bitmap without a set bit ends the list", {0x03, 0xC1, 0x00, 0x05}, {3}},
    {"step back", {0x0A, 0xB3, 0x06}, {10, 12}},
    {"the number after a jump only moves the value", {0x02, 0xBA, 0x3F, 0x01}, {2, 66}},
    {"jumps that follow one another", {0xBA, 0x10, 0xBA, 0x10, 0x01}, {33}},
    {"long deltas; the low nibble of F is ignored",
     {0xD1, 0x00, 0x00, 0xE0, 0x00, 0x00, 0x01, 0xF7, 0x00, 0x00, 0x00, 0x02},
     {0x10000, 0x10001, 0x10003}},
    {"group markers leave the value alone",
     {0xB8, 0x03, 0x05, 0xB9, 0x01},
     {kGroupStartMarker, 3, 8, kGroupEndMarker, 9}},
    {"BB to BF end the list", {0x03, 0xBC, 0x01}, {3}},
    {"a code cut short ends the list", {0x03, 0xD0, 0x01}, {3}},
    {"a value beyond 32 bits ends the list", {0xF0, 0xFF, 0xFF, 0xFF, 0xF0, 0x3F}, {0xFFFFFFF0}},
    {"a step below 0 ends the list", {0x02, 0xB7, 0x01}, {2}},
};

TEST(PostingDecoding, ReadsEveryCode) {
  for (const DecodeCase& c : kDecodeCases) EXPECT_EQ(Decoded(c.codes), c.values) << c.what;
}

// After a final bitmap the merged list steps back to its last posting, may jump to the
// second list's base, and continues with the second list's codes from there: runs too.
TEST(PostingDecoding, RunsAfterAStepBackOrAJumpCountFromTheMovedValue) {
  // 0x74 is the 5-bit bitmap 1, 3 (the value ends at 5); B1 steps back to 3.
  EXPECT_EQ(Decoded({0x74, 0xB1, 0x43}), (Values{1, 3, 4, 5, 6}));
  Values long_run = {1, 3};
  for (ULONG v = 4; v < 44; ++v) long_run.push_back(v);
  EXPECT_EQ(Decoded({0x74, 0xB1, 0x90, 0x28}), long_run);
  Values jumped = {1, 3};
  // The jump of 7 takes the value from 3 to 10 without a posting, so the run of 40 (0x28) starts
  // at 11 and ends at 50.
  for (ULONG v = 11; v < 51; ++v) jumped.push_back(v);
  EXPECT_EQ(Decoded({0x74, 0xB1, 0xBA, 0x07, 0x90, 0x28}), jumped);
  EXPECT_EQ(Decoded({0x74, 0xB1, 0xBA, 0x07, 0x42}), (Values{1, 3, 11, 12}));
}

void AppendCode(const PostingDecoderState& code, ByteVector* out) {
  // Only the first `codeLength` bytes of the array belong to the code.
  out->insert(out->end(), code.code.begin(), code.code.begin() + code.codeLength);
}

// Two lists joined as merging joins them: the first list's codes, a step back over the tail
// of its final bitmap, a jump to the second index's base when the last posting is not the
// base, and the second list's codes, which count from the base.
ByteVector MergedList(const Values& first, const Values& second, ULONG base) {
  PostingBytes merged;
  EXPECT_EQ(EncodeList(first, false, &merged), POSTING_S_OK);
  PostingListCursor cursor;
  ULONG position = 0;
  // One slot more than there are postings, so that a full output array does not stop the decoder
  // right at the last posting.
  std::vector<ULONG> numbers(first.size() + 1);
  cursor.Decode(merged.data(), static_cast<ULONG>(merged.size()), &position, numbers.data(),
                static_cast<ULONG>(numbers.size()));
  const ULONG last = first.back();
  // A final bitmap can leave the running value beyond the last posting. If a list ends with a
  // 5-bit bitmap for 1 and 3, the value stands at 5 and the tail is 2; without a step back the
  // codes that follow would all count from 2 too far.
  const ULONG tail = cursor.Current() - last;
  PostingDecoderState code;
  if (tail > 0) {
    EXPECT_LE(tail, kMaxStepBack);
    MakeStepBackCode(&code, tail);
    AppendCode(code, &merged);
  }
  // The delta to the base needs the jump marker before it, or the base itself would be decoded as
  // a posting. When the last posting is the base, the value already stands where the second list
  // counts from.
  if (last != base) {
    MakeJumpMarkerCode(&code);
    AppendCode(code, &merged);
    MakeDeltaCode(&code, base - last);
    AppendCode(code, &merged);
  }
  PostingBytes tailList;
  EXPECT_EQ(EncodeList(second, false, &tailList), POSTING_S_OK);
  merged.insert(merged.end(), tailList.begin(), tailList.end());
  return merged;
}

TEST(PostingDecoding, MergedListsGiveBothIndexesDocuments) {
  std::mt19937 random(5);
  for (int round = 0; round < 200; ++round) {
    Values first;
    // The size limit is drawn again on each pass, so the length varies. It is at least 1, so
    // `first` gets a posting and `first.back()` below is valid.
    for (ULONG v = 1 + random() % 4; first.size() < 1 + random() % 60; v += 1 + random() % 3) {
      first.push_back(v);
    }
    // Every third round the base equals the last posting, which takes the path without a jump; the
    // other rounds put it 0 to 499 beyond.
    const ULONG base = first.back() + (round % 3 == 0 ? 0 : random() % 500);
    Values second;
    ULONG v = 0;
    // Half the second lists open with a run, short or long, right after the merge codes.
    for (ULONG run = round % 2 == 0 ? 1 + random() % 100 : 0; run > 0; --run) second.push_back(++v);
    while (second.size() < 1 + random() % 300) {
      v += random() % 4 == 0 ? 1 + random() % 90 : 1;  // long runs and gaps
      second.push_back(v);
    }
    Values expected = first;
    // The second list is numbered from 1 in its own index; with base 10 its document 3 becomes 13.
    for (ULONG s : second) expected.push_back(base + s);
    const ByteVector codes = MergedList(first, second, base);
    ASSERT_EQ(Decoded(codes), expected) << "round " << round;
  }
}

TEST(PostingDecoding, ComplementDeliversWhatTheListLacks) {
  struct ComplementCase {
    ByteVector codes;
    ULONG bound;
    Values values;
  };
  const ComplementCase cases[] = {
      {{0x02, 0x01, 0x02}, 6, {1, 4, 6}},  // 2, 3, 5
      {{}, 6, {1, 2, 3, 4, 5, 6}},
      {{0x41, 0x05}, 6, {2, 3, 4, 5}},  // 1, 6
      {{0x02, 0x3F}, 3, {1, 3}},        // 2, 65 past the bound
      {{0x46}, 6, {}},
  };
  for (const ComplementCase& c : cases) {
    // The bound is inclusive: with bound 6 and the postings 2, 3 and 5, document 6 is still
    // delivered. A posting past the bound, like 65 with bound 3, takes nothing away.
    CodedList list(c.codes, c.bound);
    list.Stream().Complement();
    EXPECT_EQ(Drain(&list.Stream()), c.values);
    EXPECT_EQ(list.Stream().NextPosting(), kPostingEnd);
    ASSERT_EQ(list.Stream().Rewind(), S_OK);
    EXPECT_EQ(Drain(&list.Stream()), c.values) << "after a rewind";
  }
}

// The bound a list opened for its index kind takes; a damaged position-level index whose
// document count runs past its records is held to what the records can hold.
TEST(PostingDecoding, ComplementIsBoundByWhatTheIndexHolds) {
  struct BoundCase {
    const char* what;
    ULONG kind;
    ULONG records;
    ULONG documents;
  };
  constexpr ULONG kFarTooMany = 200000;
  // Each case comes to a bound of 6. The document-level list goes by its records and disregards
  // the far larger document count; the position-level list takes the smaller of the two counts,
  // once the documents and once the records.
  const BoundCase cases[] = {
      {"document-level: its records", INDEX_KIND_DOCUMENT, 6, kFarTooMany},
      {"position-level: its documents", INDEX_KIND_POSITION, 40, 6},
      {"position-level, more documents than records", INDEX_KIND_POSITION, 6, kFarTooMany},
  };
  PostingIndex index;
  const ULONG offset = index.Add({0x02, 0x01, 0x02});  // 2, 3, 5
  for (const BoundCase& c : cases) {
    DocumentPostingStream stream;
    ASSERT_EQ(stream.OpenForKindFromIndex(index.Section(c.kind, c.records, c.documents),
                                          index.Stream(), offset, index.Length(offset)),
              S_OK);
    stream.Complement();
    EXPECT_EQ(Drain(&stream), (Values{1, 4, 6})) << c.what;
  }
}

TEST(PostingDecoding, AListCutShortByTheIndexIsAnError) {
  PostingIndex index;
  const ULONG offset = index.Add({0x01, 0x02});
  DocumentPostingStream stream;
  // The index holds two bytes and 100 are asked for, so the copy itself fails. This differs from a
  // code cut short within a complete copy, which just ends the list.
  EXPECT_EQ(stream.CopyFromIndex(index.Section(INDEX_KIND_DOCUMENT, 0, 0), 0, index.Stream(),
                                 offset, 100),
            BSTREAM_E_END_OF_DATA);
}

TEST(PositionEntries, GroupsAndSinglePositionsComeBackAsEntries) {
  CodedList list({0xB8, 0x03, 0x05, 0xB9, 0x02});
  PositionEntry entry;
  ASSERT_EQ(entry.Init(), S_OK);
  ASSERT_EQ(list.Stream().ReadEntry(&entry), S_OK);
  EXPECT_EQ(entry.GetFirst(), 3u);
  EXPECT_EQ(entry.GetLast(), 8u);
  // The positions have to be rewound before `NextPosition` can read them from the first.
  entry.Positions()->Rewind();
  Values positions;
  ULONG p = 0;
  while (entry.NextPosition(&p) == S_OK) positions.push_back(p);
  EXPECT_EQ(positions, (Values{3, 8}));
  entry.Clear();
  ASSERT_EQ(list.Stream().ReadEntry(&entry), S_OK);
  // The group left the running value at 8, so the delta 2 gives the single position 10, which is
  // both first and last of its entry.
  EXPECT_EQ(entry.GetFirst(), 10u);
  EXPECT_EQ(entry.GetLast(), 10u);
  EXPECT_EQ(list.Stream().ReadEntry(&entry), RETR_S_END);

  CodedList open({0xB8, 0x03});
  // A list that ends inside a group is an error, while one that ends between entries gives
  // RETR_S_END.
  EXPECT_EQ(open.Stream().ReadEntry(&entry), RETR_E_OPEN_GROUP);
}

TEST(PositionEntries, WrittenEntriesReadBackAndMerge) {
  PositionEntry single;
  PositionEntry group;
  PositionEntry other;
  ASSERT_EQ(single.Init(), S_OK);
  ASSERT_EQ(group.Init(), S_OK);
  ASSERT_EQ(other.Init(), S_OK);
  // The test sets the bounds itself next to adding the positions, and they have to agree with
  // them.
  single.SetFirst(4);
  single.SetLast(4);
  ASSERT_EQ(single.AddPosition(4), S_OK);
  for (ULONG p : {7u, 9u, 12u}) ASSERT_EQ(group.AddPosition(p), S_OK);
  group.SetFirst(7);
  group.SetLast(12);
  for (ULONG p : {9u, 10u}) ASSERT_EQ(other.AddPosition(p), S_OK);
  other.SetFirst(9);
  other.SetLast(10);

  PositionPostingStream stream;
  ASSERT_EQ(stream.Open(0), S_OK);
  ASSERT_EQ(stream.WriteEntry(&single), S_OK);
  ASSERT_EQ(stream.WriteEntry(&group), S_OK);
  ASSERT_EQ(stream.Rewind(), S_OK);
  // An entry with one position is written bare; one with several is put between group markers.
  EXPECT_EQ(Drain(&stream), (Values{4, kGroupStartMarker, 7, 9, 12, kGroupEndMarker}));

  // Merged: the other's position first on equal values, both kept; the bounds widen.
  ASSERT_EQ(group.MergeFrom(&other), S_OK);
  EXPECT_EQ(group.GetFirst(), 7u);
  EXPECT_EQ(group.GetLast(), 12u);
  Values merged;
  ULONG p = 0;
  group.Positions()->Rewind();
  while (group.NextPosition(&p) == S_OK) merged.push_back(p);
  EXPECT_EQ(merged, (Values{7, 9, 9, 10, 12}));

  // An empty entry takes the other's positions whole.
  PositionEntry empty;
  ASSERT_EQ(empty.Init(), S_OK);
  ASSERT_EQ(empty.MergeFrom(&single), S_OK);
  EXPECT_EQ(empty.GetFirst(), 4u);
  // Merging into an empty entry moves the positions, and the source is left cleared. `other`,
  // merged into a filled entry above, still has its 9 and 10 when it is copied below.
  EXPECT_EQ(single.GetFirst(), 0u);

  PositionEntry copy;
  ASSERT_EQ(copy.Init(), S_OK);
  ASSERT_EQ(copy.CopyFrom(&other), S_OK);
  // `empty` holds position 4 by now. `CopyFrom` appends in call order without sorting, so `copy`
  // ends up with a first of 9 and a last of 4: entries have to be copied in rising order if the
  // bounds are to enclose the positions.
  ASSERT_EQ(copy.CopyFrom(&empty), S_OK);
  EXPECT_EQ(copy.GetFirst(), 9u);
  EXPECT_EQ(copy.GetLast(), 4u);  // the last of the entry copied last
  Values copied;
  copy.Positions()->Rewind();
  while (copy.NextPosition(&p) == S_OK) copied.push_back(p);
  EXPECT_EQ(copied, (Values{9, 10, 4}));
}

}  // namespace
