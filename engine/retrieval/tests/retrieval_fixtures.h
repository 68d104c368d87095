// Small fixtures for the retriever's tests: an index stream in memory holding posting lists,
// a document table whose records are made up from the document number, and readers that
// drain streams and lists into vectors.
#pragma once

#include <memory>
#include <vector>

#include "common/buffered_stream.h"
#include "doc_table.h"
#include "hit_list.h"
#include "memory_streams.h"
#include "posting_section.h"
#include "posting_stream.h"

using Values = std::vector<ULONG>;

// Posting lists laid out one after another behind a few bytes of something else, as in the
// postings section of an index.
class PostingIndex {
 public:
  static constexpr ULONG kSectionOffset = 40;

  // The list's offset within the section.
  ULONG Add(const ByteVector& codes);
  // The list encoded by the index writer's encoder.
  ULONG AddEncoded(const Values& numbers);
  ULONG Length(ULONG offset) const;

  // A buffered stream over the bytes added so far; a later call may replace it.
  BufferedStream* Stream();
  PostingSection Section(ULONG kind, ULONG documentRecords, ULONG documents) const;

 private:
  ByteVector bytes_ = ByteVector(kSectionOffset, 0xEE);
  std::vector<std::pair<ULONG, ULONG>> lists_;  // offset, length
  std::unique_ptr<MemoryStream> memory_;
  BufferedStreamPtr stream_;
  std::size_t streamHolds_ = 0;
};

// Record n holds document n and the item locator 1000 + n; records above `count` do not exist.
class FakeDocTable final : public DocTable {
 public:
  explicit FakeDocTable(ULONG count) : count_(count) {}
  HRESULT Read(ULONG n, ULONG* documentNumber, ULONG* itemLocator) override;
  static ULONG LocatorOf(ULONG document) { return 1000 + document; }

  int reads = 0;
  HRESULT failure = S_OK;  // answered instead, when set

 private:
  ULONG count_;
};

// Every value NextPosting delivers up to the end.
Values Drain(PostingStream* stream);

struct Hit {
  ULONG document;
  ULONG score;
  bool operator==(const Hit&) const = default;
};
// Every result of the list, checking the item locator of each on the way.
HRESULT DrainResults(HitList* list, std::vector<Hit>* hits);

struct HitListReleaser {
  void operator()(HitList* list) const { list->Release(); }
};
using HitListPtr = std::unique_ptr<HitList, HitListReleaser>;
