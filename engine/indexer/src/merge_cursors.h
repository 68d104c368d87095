// The cursors of the merge that folds a build's runs into one index in a single pass. Each
// cursor stands for one index of the tree of pairwise merges that the runs fold through, and
// yields that index's word-list entries in collation order, each with its whole posting list in
// memory, without that index ever being written:
//
//   RunCursor   reads a run: its word list, and each entry's posting list from the run itself;
//   PairCursor  merges two cursors entry by entry as a merge of their two indexes does, joining
//               the posting lists of a word present in both.
//
// A pair cursor's header holds the figures that a merge of the two indexes would have written
// and that a merge above it reads, so the index at the top of the tree is byte for byte the
// one that merging the runs pair by pair writes.
#pragma once

#include <memory>
#include <vector>

#include "common/buffered_stream.h"
#include "common/index_file_descriptor.h"
#include "common/word_list.h"

class EntryCursor {
 public:
  virtual ~EntryCursor() = default;
  // Moves to the next entry; past the last one, ended() turns true.
  virtual HRESULT Next() = 0;

  bool ended() const { return ended_; }
  // The current entry: word, flags, field and posting count (its posting offset and length
  // are not kept).
  const WordEntry& entry() const { return entry_; }
  // The current entry's posting list. The cursor above may take it by swapping; the cursor
  // refills whatever vector it is left with on its next move.
  std::vector<BYTE>& postings() { return postings_; }
  const IndexDescriptor& header() const { return header_; }

 protected:
  // Takes what the entry of a merged index carries over from its source entry.
  void TakeEntry(const WordEntry& from);
  // Lets a list much longer than most go before the next one is read.
  void ReleaseLongPostings();

  bool ended_ = false;
  WordEntry entry_;
  std::vector<BYTE> postings_;
  IndexDescriptor header_;
};

class RunCursor final : public EntryCursor {
 public:
  RunCursor();
  ~RunCursor() override;
  RunCursor(const RunCursor&) = delete;
  RunCursor& operator=(const RunCursor&) = delete;

  // Makes the readers of `run` (the caller's, reopened for reading), one for the word list and
  // one for the posting lists, detaches the run and reads its header. MERGE_E_NO_HEADER when
  // it is no index.
  HRESULT Open(BufferedStream* run);
  // Appends the run's document records, as they stand, to `destination`.
  HRESULT CopyDocumentRecords(BufferedStream* destination);
  HRESULT Next() override;

 private:
  HRESULT ReadPostings();

  BufferedStreamPtr wordReader_;
  BufferedStreamPtr postingReader_;
  std::unique_ptr<WordListState> list_;
  bool listOpen_ = false;
};

class PairCursor final : public EntryCursor {
 public:
  PairCursor(std::unique_ptr<EntryCursor> first, std::unique_ptr<EntryCursor> second);

  // Works out the base of the second index's postings and this pair's header from the two
  // headers. INDEX_E_INCONSISTENT when a figure passes 32 bits.
  HRESULT Open();
  HRESULT Next() override;

  const EntryCursor& first() const { return *first_; }
  const EntryCursor& second() const { return *second_; }

 private:
  HRESULT MoveOn();
  void TakeFirst();
  void TakeSecond();
  HRESULT TakeBoth();
  HRESULT AppendSecondPostings();

  std::unique_ptr<EntryCursor> first_;
  std::unique_ptr<EntryCursor> second_;
  ULONG base_ = 0;  // the first unit number the second index's numbers follow
  bool firstTaken_ = true;
  bool secondTaken_ = true;
};
