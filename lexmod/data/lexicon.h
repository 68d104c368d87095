// The compressed lexicon: sorted internal words, front-coded and nibble-packed in fixed-size
// blocks, each followed by a reference to its grammatical record; the exception word list;
// the linked entries; and the case masks of the readings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "block_store.h"
#include "mor_tables.h"
#include "portable_file.h"
#include "text_conversion.h"

// One reading of a lexicon word: the record's four words and the entry's value.
struct LexiconItem {
  std::uint16_t caseWord = 0;
  std::uint16_t classWord = 0;
  std::uint16_t featureIndex = 0;
  std::uint16_t prefixWord = 0;
  std::uint16_t entryValue = 0;
};

// Modes of LexiconFind.
enum class LexiconFindMode { kReadings, kPosition };

// The block being read, held by its store, with its index (-1: none).
struct CachedBlock {
  const LxmBytes* bytes = nullptr;
  std::int32_t index = -1;
};

struct LexiconState {
  // Every lexicon block and linked block read since the file was opened: a lookup does not go
  // to the file again for a block it has seen.
  BlockStore blocks;
  BlockStore linkedBlocks;
  CachedBlock block;
  CachedBlock linkedBlock;
  std::vector<LexiconItem> items;  // the readings LexiconFind found
  std::int32_t currentItem = -1;
  CaseMasks caseMasks;  // of the last CaseMasksOf

  // The sequential reader: the next entry starts at `position` of block `readerBlock` with
  // `shared` letters in common with `word`.
  std::int32_t readerBlock = -1;
  std::size_t position = 0;
  std::size_t shared = 0;
  std::uint8_t word[kMaxWordLetters + 2] = {};
  std::size_t wordLength = 0;
  std::uint16_t recordIndex = 0;
  // The record stored in the entry itself, when recordIndex is R.
  std::uint16_t inlineRecord[mor::nibble::kInlineRecordWords] = {};
  std::uint16_t lastValue = 0;
  bool matchPending = false;  // LexiconFind's exact match, handed out first
  // While a suggestion search runs over the lexicon, the word being corrected: words that
  // differ from it both in the second and in the last letter are passed over.
  const std::uint8_t* filterWord = nullptr;

  // ReadingsOf: the lexicon stage, or the ending analysis once the lexicon has no more.
  bool readingsFromEndings = false;

  // The linked entry being read.
  std::int64_t linkedResume = -1;
  std::size_t linkedShared = 0;
  std::uint8_t linkedWord[kMaxWordLetters + 2] = {};
  std::size_t linkedLength = 0;
};

// Everything the lexicon readers use.
struct LexiconContext {
  const MorTables& tables;
  LxmFileRecord* file;      // lexicon blocks, records, case masks
  LxmFileRecord* linkFile;  // linked-entry blocks
  LexiconState& state;
};

// The block caches of an opened file, empty; LXM_ST_OK.
std::uint16_t LexiconPrepare(const MorTables& tables, LexiconState& state);

std::uint16_t LexiconFind(LexiconContext& lexicon, const std::uint8_t* word, LexiconFindMode mode);
// 1 with the next word in `buffer` (kMaxWordLetters + 1 bytes), 0 at the end or on an error.
int LexiconNextWord(LexiconContext& lexicon, std::uint8_t* buffer);
// 1 and the item, or LXM_ST_READ_ERROR (also for an index the file does not have).
std::uint16_t LexiconRecordOf(LexiconContext& lexicon, std::uint16_t recordIndex,
                              const std::uint16_t* inlineRecord, LexiconItem& item);
// 0 not in the list; 1 in it with the word's capitalization; 2 with another one.
int ExceptionLookup(const MorTables& tables, const std::uint8_t* word, std::int16_t capitalization,
                    CaseMasks& candidateMasks);
// 1 with the next word of linked entry `link` in the state's linked word, 0 when none.
int LinkedEntryNext(LexiconContext& lexicon, std::uint32_t link, bool next);
// LXM_ST_OK with the masks of the case word in the state, or LXM_ST_READ_ERROR.
std::uint16_t CaseMasksOf(LexiconContext& lexicon, std::uint16_t caseWord);

// How WriteResult capitalizes a reading's text: its case masks (which also become the state's
// current masks) and its abbreviation bit. LXM_ST_OK or LXM_ST_READ_ERROR.
std::uint16_t ResultCaseOf(LexiconContext& lexicon, const LexiconItem& item,
                           ResultCase& resultCase);

// The readings that the ending analysis finds for a word that the lexicon does not hold as
// it stands (inflected forms reduced to their stems).
class EndingCandidates {
 public:
  // LXM_ST_OK when a candidate is available, else the status that ended the analysis.
  virtual std::uint16_t First(const std::uint8_t* word, std::size_t length) = 0;
  virtual std::uint16_t Next() = 0;
  // The reading of the current candidate.
  virtual const LexiconItem& Candidate() const = 0;

 protected:
  ~EndingCandidates() = default;
};

// The readings of a word one by one: the lexicon's items (the state's current item names the
// reading), then, unless `lexiconOnly`, the ending analysis' candidates (`endings` may be
// null: there are none). LXM_ST_OK while a reading is available, else the status that ended.
std::uint16_t ReadingsOf(LexiconContext& lexicon, const std::uint8_t* word, bool next,
                         bool lexiconOnly, EndingCandidates* endings);

// What verification learns of a word.
enum class LexiconVerdict { kNotFound, kFound, kOtherCase, kOtherDialect };

// The converted word that verification compares with the readings.
struct VerifiedWord {
  const std::uint8_t* word;
  std::size_t length;
  std::int16_t capitalization;
  CaseMasks capitals;
  bool trailingPeriod;
};

// Verification skips the ending analysis with this option.
inline constexpr std::uint16_t kVerifyLexiconOnly = 0x2000;

struct LexiconVerifyAnswer {
  std::uint16_t status = LXM_ST_OK;  // a read error ends the check
  LexiconVerdict verdict = LexiconVerdict::kNotFound;
};

// Checks the word against its readings with the dialect and capitalization rules.
LexiconVerifyAnswer LexiconVerify(LexiconContext& lexicon, const VerifiedWord& word,
                                  std::uint16_t options, EndingCandidates* endings);
