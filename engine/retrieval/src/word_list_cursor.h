// The retriever's reader of an index's word list: the block index finds the block where a
// term or its prefix can first stand, and the entries are then read in stored order from
// there, each compared with the term and filtered, until no later entry can match.
#pragma once

#include <string>
#include <vector>

#include "common/index_file_handles.h"
#include "common/word_list.h"
#include "doc_table.h"
#include "hit_list.h"
#include "open_index_info.h"
#include "rank_settings.h"

// A field value that any entry has.
inline constexpr LONG kAnyFieldValue = -1;

// The buffer of the cursor's and the block index's own readers.
inline constexpr ULONG kWordListReaderBuffer = 2048;

// The block index (section 8). Its entries are read in order as far as the words looked up
// need, never twice, and kept; a word is then placed among them by bisection.
class WordDirectory {
 public:
  // A clone of the main reader and the place and count of the block entries.
  HRESULT Open(const OpenIndexInfo& info);
  // The byte offset in section 7 and the entry number of the block where `word` can first
  // stand: the first block whose first word equals it, else the last block whose first word
  // collates before it, else the start of the list (offset 0, entry 1).
  HRESULT FindBlock(const char16_t* word, ULONG* blockOffset, ULONG* entryNumber);

 private:
  struct Block {
    ULONG offset = 0;
    ULONG entryNumber = 0;
    ULONG wordAt = 0;  // index of the first word's first unit in words_
  };

  // Reads block entries until one collates at or after `word`, or none is left.
  HRESULT ReadThrough(const char16_t* word);
  HRESULT ReadBlock();
  // Whether a block entry fits the word list it indexes and follows the one before.
  bool Plausible(const WordBlockEntry& entry) const;
  const char16_t* FirstWordOf(const Block& block) const { return words_.data() + block.wordAt; }

  IndexFileReader reader_;
  ULONG offset_ = 0;  // section 8
  ULONG size_ = 0;
  ULONG count_ = 0;  // parameter value 6
  ULONG wordListLength_ = 0;
  ULONG wordEntries_ = 0;
  bool started_ = false;
  // A failure stays: the entries after a bad one cannot be found.
  HRESULT failure_ = S_OK;
  WordBlockReader blockReader_;
  std::vector<Block> blocks_;
  // The blocks' first words, each zero-terminated, one after another.
  std::vector<char16_t> words_;
};

class WordListCursor {
 public:
  HRESULT Open(OpenIndexInfo* info, DocTable* documents, RankSettings* rank);
  // Places the cursor before the first entry that can match `term` (zero-terminated, kept by
  // the caller until the last NextMatch). `fieldValue` -1 takes any field value; a `flagMask`
  // of 0 any flags; every bit of `requiredFieldBits` must be set in an entry's field mask.
  HRESULT Seek(const char16_t* term, LONG fieldValue, ULONG flagMask, ULONG requiredFieldBits,
               ULONG termFlags, ULONG ordering);
  // S_OK with a new list (reference count 1) of the next matching entry, RETR_S_END when no
  // further entry can match, or a failure.
  HRESULT NextMatch(HitList** out);

 private:
  enum class Verdict { kSkip, kCandidate, kPastRange };

  HRESULT NotifyEveryHundredth();
  Verdict CompareWithPattern(const WordEntry& entry) const;
  bool PassesFilters(const WordEntry& entry) const;
  HRESULT MakeList(const WordEntry& entry, HitList** out);

  // Pattern terms only: the term's characters before its first wildcard.
  std::u16string prefix_;
  bool pattern_ = false;
  const char16_t* term_ = nullptr;
  LONG fieldValue_ = -1;
  ULONG flagMask_ = 0;
  ULONG requiredFieldBits_ = 0;
  ULONG entryCount_ = 0;  // parameter value 0
  ULONG entryIndex_ = 0;  // entries read so far, counted from the list's start
  WordDirectory directory_;
  bool reducedFlags_ = false;
  OpenIndexInfo* info_ = nullptr;
  DocTable* documents_ = nullptr;
  RankSettings* rank_ = nullptr;
  ULONG termFlags_ = 0;
  ULONG ordering_ = 0;
  ULONG steps_ = 0;
  IndexFileReader reader_;
  WordListState entries_;
};

// A new, not yet initialised hit list of the index's kind; null for a kind that has none or
// when memory runs out.
HitList* NewHitListOfKind(const OpenIndexInfo& info);

// The progress call of a lookup: the sink's answer, or S_OK without a sink.
HRESULT NotifyLookupProgress(IStatusSink* sink);
