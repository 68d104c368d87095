/*
 * Finds the word-list entries that match a term or wildcard pattern and makes a hit list from each
 * one's postings. WordListCursor::Open must come first, then Seek, which asks WordDirectory for a
 * starting block, then NextMatch, which walks forward from there. The walk relies on entries being
 * stored in collation order, so it can stop at the first one past the term's range. Seek may be
 * repeated, and block entries read for one term serve later ones.
 */
#include "word_list_cursor.h"

#include <algorithm>
#include <new>

#include "api/compiled_query.h"
#include "common/index_parameters.h"
#include "common/section_seek.h"
#include "common/word_collation.h"
#include "document_hit_list.h"
#include "framework/guarded.h"
#include "position_hit_list.h"
#include "position_rank.h"
#include "retrieval_results.h"
#include "wildcard.h"

namespace {

constexpr DWORD kProgressEvent = 1;
// The cursor reports progress after this many entries read.
constexpr ULONG kEntriesPerProgress = 100;
constexpr ULONG kWildcardTermFlags = TERM_HAS_QUESTION | TERM_HAS_STAR;

constexpr EntryGuard GuardedLookup{RETR_E_OUT_OF_MEMORY};

}  // namespace

HRESULT NotifyLookupProgress(IStatusSink* sink) {
  return sink == nullptr ? S_OK : sink->Notify(kProgressEvent, 0, 0);
}

HitList* NewHitListOfKind(const OpenIndexInfo& info) {
  switch (info.kind) {
    case INDEX_KIND_DOCUMENT:
      return new (std::nothrow) DocumentHitList;
    case INDEX_KIND_POSITION:
      return new (std::nothrow) PositionHitList;
    default:
      return nullptr;
  }
}

// Drops what an earlier index left, a kept failure included. Block entries are first read by
// FindBlock.
HRESULT WordDirectory::Open(const OpenIndexInfo& info) {
  offset_ = info.wordBlocksOffset;
  size_ = info.wordBlocksLength;
  count_ = info.wordBlocks;
  wordListLength_ = info.wordListLength;
  wordEntries_ = info.wordEntries;
  started_ = false;
  failure_ = S_OK;
  blockReader_ = WordBlockReader{};
  blockReader_.indexSize = size_;
  blockReader_.version = info.version;
  blockReader_.scramble = info.scramble != 0;
  blocks_.clear();
  words_.clear();
  return reader_.CloneFrom(*info.main, kWordListReaderBuffer);
}

// Reads only as far as this word needs, so a word at or before the last block read costs no
// further reading. The failure is tested first: after a bad entry each call returns the same code
// until Open clears it.
HRESULT WordDirectory::ReadThrough(const char16_t* word) {
  while (SUCCEEDED(failure_) && blocks_.size() < count_ &&
         (blocks_.empty() || CompareWords(FirstWordOf(blocks_.back()), word) < 0)) {
    failure_ = GuardedLookup([&] { return ReadBlock(); });
  }
  return failure_;
}

HRESULT WordDirectory::ReadBlock() {
  if (!started_) {
    HRESULT hr = SeekToFileOffset(reader_.Record(), offset_);
    if (FAILED(hr)) return hr;
    blockReader_.stream = reader_.Record();
    started_ = true;
  }
  HRESULT hr = ReadWordBlockEntry(&blockReader_);
  // The block index holds fewer entries than the header counts.
  if (hr == WORDLIST_E_END) return WORDLIST_E_INCONSISTENT;
  if (FAILED(hr)) return hr;
  const WordBlockEntry& entry = blockReader_.entry;
  if (!Plausible(entry)) return WORDLIST_E_INCONSISTENT;
  // The word's place is kept as an index because words_ may move as it grows, and it is taken
  // before the word is appended. A first word ab fills three units with its zero, so the next
  // block's wordAt is 3.
  blocks_.push_back({entry.blockOffset, entry.entryNumber, static_cast<ULONG>(words_.size())});
  words_.insert(words_.end(), entry.word.begin(), entry.word.begin() + entry.wordLength + 1);
  return S_OK;
}

bool WordDirectory::Plausible(const WordBlockEntry& entry) const {
  // Seek subtracts 1 from this number; a 0 would wrap round to the largest ULONG and NextMatch
  // would report the end at once.
  if (entry.entryNumber == 0 || entry.entryNumber > wordEntries_) return false;
  if (entry.blockOffset >= wordListLength_) return false;
  if (blocks_.empty()) return true;
  const Block& last = blocks_.back();
  return entry.blockOffset > last.offset && entry.entryNumber > last.entryNumber;
}

HRESULT WordDirectory::FindBlock(const char16_t* word, ULONG* blockOffset, ULONG* entryNumber) {
  HRESULT hr = ReadThrough(word);
  if (FAILED(hr)) return hr;
  // With blocks that begin with ant, dog and fox, dog takes the second block and cow the first,
  // since cow can only stand behind ant.
  const auto first = std::partition_point(blocks_.begin(), blocks_.end(), [&](const Block& b) {
    return CompareWords(FirstWordOf(b), word) < 0;
  });
  const Block* chosen = nullptr;
  if (first != blocks_.end() && CompareWords(FirstWordOf(*first), word) == 0) {
    chosen = &*first;
  } else if (first != blocks_.begin()) {
    chosen = &*(first - 1);
  }
  *blockOffset = chosen == nullptr ? 0 : chosen->offset;
  *entryNumber = chosen == nullptr ? 1 : chosen->entryNumber;
  return S_OK;
}

HRESULT WordListCursor::Open(OpenIndexInfo* info, DocTable* documents, RankSettings* rank) {
  info_ = info;
  documents_ = documents;
  rank_ = rank;
  entryCount_ = info->wordEntries;
  reducedFlags_ = (info->flags & kReducedFlagsBit) != 0;
  HRESULT hr = directory_.Open(*info);
  if (FAILED(hr)) return hr;
  return reader_.CloneFrom(*info->main, kWordListReaderBuffer);
}

HRESULT WordListCursor::Seek(const char16_t* term, LONG fieldValue, ULONG flagMask,
                             ULONG requiredFieldBits, ULONG termFlags, ULONG ordering) {
  entries_ = WordListState{};
  term_ = term;
  fieldValue_ = fieldValue;
  flagMask_ = flagMask;
  requiredFieldBits_ = requiredFieldBits;
  termFlags_ = termFlags;
  ordering_ = ordering;
  steps_ = 0;
  pattern_ = (termFlags & kWildcardTermFlags) != 0;
  HRESULT hr = GuardedLookup([&] {
    prefix_.clear();
    // For re?d* the prefix is re. It is copied because PatternPrefix gives a view into the term
    // with no zero after it, and FindBlock needs one.
    if (pattern_) prefix_.assign(PatternPrefix(term));
  });
  if (FAILED(hr)) return hr;

  ULONG blockOffset = 0;
  ULONG entryNumber = 0;
  hr = directory_.FindBlock(pattern_ ? prefix_.c_str() : term, &blockOffset, &entryNumber);
  if (FAILED(hr)) return hr;
  entries_.stream = reader_.Record();
  entries_.wordListSize = info_->wordListLength;
  entries_.postingSectionOffset = info_->postingsOffset;
  entries_.postingSectionSize = info_->postingsLength;
  entries_.version = info_->version;
  entries_.scramble = info_->scramble != 0;
  entries_.reducedFlags = reducedFlags_;
  hr = SeekWordBlock(&entries_, info_->wordListOffset, blockOffset, entryNumber);
  if (FAILED(hr)) return hr;
  // Counts the entries before the reader: a block starting at entry 101 gives 100, so NextMatch
  // finds the list's end wherever the walk began.
  entryIndex_ = entryNumber - 1;
  return S_OK;
}

HRESULT WordListCursor::NextMatch(HitList** out) {
  *out = nullptr;
  for (;;) {
    // For a pattern such as *ing the prefix is empty and no word is past its range, so this count
    // is what ends the walk.
    if (entryIndex_ >= entryCount_) return RETR_S_END;
    HRESULT hr = NotifyEveryHundredth();
    if (FAILED(hr)) return hr;
    hr = ReadWordEntry(&entries_);
    if (FAILED(hr)) return hr;
    ++entryIndex_;
    const WordEntry& entry = entries_.entry;
    const Verdict verdict = CompareWithPattern(entry);
    if (verdict == Verdict::kPastRange) return RETR_S_END;
    if (verdict == Verdict::kCandidate && PassesFilters(entry)) return MakeList(entry, out);
  }
}

// Runs before the read, so the sink is called ahead of the 100th and 200th entry since Seek, and
// its failure leaves that entry unread.
HRESULT WordListCursor::NotifyEveryHundredth() {
  ++steps_;
  if (steps_ % kEntriesPerProgress != 0) return S_OK;
  return NotifyLookupProgress(info_->sink);
}

WordListCursor::Verdict WordListCursor::CompareWithPattern(const WordEntry& entry) const {
  const char16_t* word = entry.word.data();
  if (!pattern_) {
    const int order = CompareWords(word, term_);
    if (order < 0) return Verdict::kSkip;
    return order == 0 ? Verdict::kCandidate : Verdict::kPastRange;
  }
  if (PastPrefixRange(word, prefix_)) return Verdict::kPastRange;
  // For re?d, read is a candidate, while red is one character short and is skipped; the walk goes
  // on, as later words may still begin with re.
  return MatchesPattern({word, entry.wordLength}, term_) ? Verdict::kCandidate : Verdict::kSkip;
}

bool WordListCursor::PassesFilters(const WordEntry& entry) const {
  // One shared bit is enough here, but requiredFieldBits_ must be wholly present: against an entry
  // value of 2, a mask of 6 passes here and fails there.
  if (flagMask_ != 0 && (entry.flags & flagMask_) == 0) return false;
  if (fieldValue_ != kAnyFieldValue && entry.fieldValue != static_cast<ULONG>(fieldValue_)) {
    return false;
  }
  return (entry.fieldMask & requiredFieldBits_) == requiredFieldBits_;
}

HRESULT WordListCursor::MakeList(const WordEntry& entry, HitList** out) {
  HitList* list = NewHitListOfKind(*info_);
  if (list == nullptr) return RETR_E_OUT_OF_MEMORY;
  // The list gets the main reader's record, not that of reader_, which has to stay at the next
  // word entry.
  HRESULT hr = list->InitFromPostings(PostingSectionOf(*info_), documents_, rank_,
                                      info_->main->Record(), entry.postingOffset,
                                      entry.postingLength, InitialRankWord(entry.flags), ordering_);
  if (FAILED(hr)) {
    list->Release();
    return hr;
  }
  *out = list;
  return S_OK;
}
