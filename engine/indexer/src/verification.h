// The checks that verification runs over an index file. Each reads the index through its own
// buffered-stream records, reports progress and every finding to the status sink, and changes
// nothing:
//
//   progress   Notify(VERIFY_EVENT_PROGRESS, phase, percent)
//   location   Notify(VERIFY_EVENT_PROGRESS, VERIFY_LOCATION, record number), before a finding
//   finding    Notify(VERIFY_EVENT_FINDING, &VerificationFinding, VERIFY_CODE)
//   tick       Notify(VERIFY_EVENT_TICK, 0, 0), every 1000 items of the catalogue check
//
// A negative answer to a finding stops the check, which then returns the finding's code (a
// positive number). A negative answer to progress, a location or a tick stops it with that
// answer. Otherwise each check returns VERIFY_S_DONE when it went through, one of the
// VERIFY_E_ results below when it completed after findings of that kind, or a failure.
#pragma once

#include "api/host.h"
#include "api/indexer.h"
#include "common/index_file_handles.h"
#include "platform/types.h"

inline constexpr HRESULT VERIFY_S_DONE = MakeResult(0x00040000);
// Completed after posting findings (out-of-range numbers, wrong counts).
inline constexpr HRESULT VERIFY_E_POSTINGS = MakeResult(0x8004F061);
// Completed after document records whose numbers went down.
inline constexpr HRESULT VERIFY_E_DOCUMENT_ORDER = MakeResult(0x8004F063);
// Completed after block-index words that differ from their word entries.
inline constexpr HRESULT VERIFY_E_BLOCK_WORD = MakeResult(0x8004F064);
// A section whose checksum differs from the one the parameter block records.
inline constexpr HRESULT VERIFY_E_CHECKSUM = MakeResult(0x8004F065);
// The header cannot be read, or its figures do not fit the file.
inline constexpr HRESULT VERIFY_E_NO_HEADER = MakeResult(0x8004F050);
inline constexpr HRESULT VERIFY_E_OUT_OF_MEMORY = MakeResult(0x8004F03E);

// Status events.
inline constexpr DWORD VERIFY_EVENT_TICK = 1;
inline constexpr DWORD VERIFY_EVENT_PROGRESS = 20;
inline constexpr DWORD VERIFY_EVENT_FINDING = 21;
// The phase argument of a location notification.
inline constexpr DWORD VERIFY_LOCATION = 0x40000;

// Progress phases: one per check.
inline constexpr DWORD VERIFY_PHASE_DOCUMENTS = 4;
inline constexpr DWORD VERIFY_PHASE_CHECKSUMS = 64;
inline constexpr DWORD VERIFY_PHASE_WORD_ORDER = 128;
inline constexpr DWORD VERIFY_PHASE_POSTINGS = 256;
inline constexpr DWORD VERIFY_PHASE_CATALOGUE = 1024;
inline constexpr DWORD VERIFY_PHASE_BLOCK_INDEX = 2048;

// What each finding says (decimal, as the host prints them).
enum VERIFY_CODE : HRESULT {
  VERIFY_WORD_ENTRY = 61552,              // an unreadable word entry, or one out of order
  VERIFY_BLOCK_UNREADABLE = 61553,        // a block-index entry cannot be read
  VERIFY_BLOCK_ORDER = 61554,             // entry number, offset or word not above the last block's
  VERIFY_BLOCK_ENTRY_UNREADABLE = 61555,  // no word entry at a block's offset
  VERIFY_BLOCK_WORD_DIFFERS = 61556,      // the entry at a block's offset is not the block's word
  VERIFY_DOCUMENT_FIRST = 61559,          // record 1 not document 1, or an item offset went down
  VERIFY_DOCUMENT_ITEM_BEYOND = 61560,    // an item offset past section 4
  VERIFY_DOCUMENT_TOO_HIGH = 61561,       // a document number above the item count
  VERIFY_DOCUMENT_DECREASES = 61562,      // a document number below an earlier one
  VERIFY_POSTING_RANGE = 61563,           // a posting outside [value 2, value 3 << value 17]
  VERIFY_POSTING_COUNT = 61564,           // a list with another number of postings than its entry
  VERIFY_GROUP_NUMBER = 61565,            // a main group's number is not its position
  VERIFY_GROUP_BEYOND = 61566,            // a main group's number beyond the group table
  VERIFY_GROUP_REPEATED = 61567,          // an incremental group number occurs twice
  VERIFY_GROUP_PARTS_DIFFER = 61568,      // a group's keys differ between the two parts
  VERIFY_GROUP_DUPLICATE = 61570,         // two groups with equal keys
  VERIFY_ITEM_GROUP = 61571,              // an item that does not point back to its group
  VERIFY_MAIN_CHAIN_COUNT = 61572,        // a main chain of another length than its group says
  VERIFY_INCREMENTAL_CHAIN_COUNT = 61573,
  VERIFY_ITEM_DUPLICATE = 61574,   // two live items of one group with equal keys
  VERIFY_MAIN_FIRST_ITEM = 61575,  // a main group's first item beyond the Items table
  VERIFY_MAIN_LAST_ITEM = 61576,   // a main group's last item before its first or beyond
  VERIFY_INCREMENTAL_FIRST_ITEM = 61577,
  VERIFY_INCREMENTAL_LAST_ITEM = 61578,
  VERIFY_MAIN_ITEMS_MORE = 61583,  // more items than the main part's item count
  VERIFY_INCREMENTAL_ITEMS_MORE = 61584,
  VERIFY_MAIN_ITEMS_FEWER = 61585,
  VERIFY_INCREMENTAL_ITEMS_FEWER = 61586,
};

// Base code and class of a finding.
inline constexpr DWORD kFindingBaseStructure = 61536;  // word list, block index, documents
inline constexpr DWORD kFindingBaseContents = 61537;   // postings, catalogue
inline constexpr WORD kFindingClassStructure = 80;
inline constexpr WORD kFindingClassContents = 81;

// The record handed with every finding; the host reads it while the check runs:
//
//   u32 0 | u32 0 | u32 0 | u32 base code | u16 0 | u16 check class
struct VerificationFinding {
  DWORD reserved[3];
  DWORD baseCode;
  WORD reserved2;
  WORD checkClass;
};
static_assert(sizeof(VerificationFinding) == 20);

// The word entries of section 7 and, with VERIFY_WORD_ORDER in the options, their order.
HRESULT VerifyWordOrder(IndexFileReader* index, IStatusSink* sink, const VerifyOptions& options);

// The block index of section 8 (read through `second`, a clone of `index`) against the word
// list.
HRESULT VerifyWordEntries(IndexFileReader* index, IndexFileReader* second, IStatusSink* sink,
                          const VerifyOptions& options);

// The checksum of every section. `second` is not used.
HRESULT VerifySectionChecksums(IndexFileReader* index, IndexFileReader* second, IStatusSink* sink,
                               const VerifyOptions& options);

// The document records of section 5.
HRESULT VerifyDocumentRecords(IndexFileReader* index, IStatusSink* sink,
                              const VerifyOptions& options);

// Every posting list of section 6, read through `index` while `second` (a clone of it) reads
// the word list.
HRESULT VerifyPostings(IndexFileReader* index, IndexFileReader* second, IStatusSink* sink,
                       const VerifyOptions& options);

// The Groups and Items tables of both parts, either of which may be null, and the deletion
// bitmaps, with the host's key comparison.
HRESULT VerifyCatalog(IndexFileReader* main, IndexFileReader* incremental, IStatusSink* sink,
                      IKeyComparer* comparer, const VerifyOptions& options);
