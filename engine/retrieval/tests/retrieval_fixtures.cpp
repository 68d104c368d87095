/*
 * Keeps posting lists in one growing byte vector and serves them through a buffered stream that is
 * rebuilt when lists were added. The offsets handed out count from the start of the postings
 * section, not of the stream. The drain helpers read a posting stream or a hit list to its end and
 * return what came out.
 */
#include "retrieval_fixtures.h"

#include <gtest/gtest.h>

#include "posting_test_lists.h"

ULONG PostingIndex::Add(const ByteVector& codes) {
  // The filler before the section is already in the vector, so the first list gets offset 0.
  const auto offset = static_cast<ULONG>(bytes_.size() - kSectionOffset);
  bytes_.insert(bytes_.end(), codes.begin(), codes.end());
  lists_.emplace_back(offset, static_cast<ULONG>(codes.size()));
  return offset;
}

ULONG PostingIndex::AddEncoded(const Values& numbers) {
  PostingBytes codes;
  EXPECT_EQ(EncodeList(numbers, false, &codes), POSTING_S_OK);
  return Add(codes);
}

ULONG PostingIndex::Length(ULONG offset) const {
  // Only the exact start of a list is found; an offset inside one fails the test and gives 0.
  for (const auto& [start, length] : lists_) {
    if (start == offset) return length;
  }
  ADD_FAILURE() << "no list at " << offset;
  return 0;
}

BufferedStream* PostingIndex::Stream() {
  // Lists added since the stream was made need a new one; hit lists keep no stream.
  if (!stream_ || streamHolds_ != bytes_.size()) {
    streamHolds_ = bytes_.size();
    // The old stream is let go before the memory it reads from is replaced below.
    stream_.reset();
    ByteVector bytes = bytes_;
    bytes.insert(bytes.end(), 16, 0xEE);  // what follows the section
    memory_ = std::make_unique<MemoryStream>(std::move(bytes));
    BufferedStream* record = nullptr;
    EXPECT_EQ(BufferedStreamOpen(memory_.get(), 0, &record), BSTREAM_S_OK);
    stream_.reset(record);
  }
  return stream_.get();
}

PostingSection PostingIndex::Section(ULONG kind, ULONG documentRecords, ULONG documents) const {
  return PostingSection{kind, kSectionOffset, documentRecords, documents};
}

HRESULT FakeDocTable::Read(ULONG n, ULONG* documentNumber, ULONG* itemLocator) {
  // Counts failed reads too.
  ++reads;
  if (failure != S_OK) return failure;
  if (n == 0 || n > count_) return MakeResult(0x8081F0CE);
  *documentNumber = n;
  *itemLocator = LocatorOf(n);
  return S_OK;
}

Values Drain(PostingStream* stream) {
  Values values;
  for (ULONG value = stream->NextPosting(); value != kPostingEnd; value = stream->NextPosting()) {
    values.push_back(value);
  }
  return values;
}

HRESULT DrainResults(HitList* list, std::vector<Hit>* hits) {
  ResultRecord record;
  HRESULT hr = S_OK;
  while ((hr = list->NextResult(&record)) == S_OK) {
    EXPECT_EQ(record.itemLocator, FakeDocTable::LocatorOf(record.documentNumber));
    hits->push_back(Hit{record.documentNumber, record.score});
  }
  // The code that ended the loop is returned, so the caller can tell the end from a failure; hits
  // read before it are kept.
  return hr;
}
