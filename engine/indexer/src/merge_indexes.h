// Merging two indexes into one: a first (older, main) index and a second (newer, incremental)
// one become a new index in the temporary stream "tempincf"."mdx". The documents of the second
// index follow those of the first, the word lists are merged entry by entry, and a word present
// in both gets the first posting list followed by a jump to the first number the second list
// must exceed, then the second list's bytes unchanged.
//
// A caller zeroes (default-constructs) a MergeContext, calls MergeIndexPair, then
// MergeIndexTables, and always CloseMergeContext, which deletes the temporaries and detaches
// the output. The detached output stays in `context.output` for the caller to take (and, after
// a failure, to close with BSTREAM_CLOSE_DELETE).
#pragma once

#include <memory>

#include "api/host.h"
#include "catalogue_key_comparer.h"
#include "common/buffered_stream.h"
#include "common/index_file_descriptor.h"
#include "common/index_file_handles.h"
#include "common/storage_provider.h"
#include "merge_totals.h"

inline constexpr HRESULT MERGE_S_OK = MakeResult(0x00040000);
// An input header cannot be read.
inline constexpr HRESULT MERGE_E_NO_HEADER = MakeResult(0x8004F050);
// The first index's section 2 cannot be read whole.
inline constexpr HRESULT MERGE_E_SHORT_SECTION = MakeResult(0x8004F047);
// The second index's section-20 bitmap does not end within the byte of the first index's last
// document.
inline constexpr HRESULT MERGE_E_BITMAP_ALIGNMENT = MakeResult(0x8004F061);
// The first index's items are not numbered 1, 2, ... in order.
inline constexpr HRESULT MERGE_E_ITEM_ORDER = MakeResult(0x8004F0BB);
inline constexpr HRESULT MERGE_E_OUT_OF_MEMORY = MakeResult(0x8004F03E);
// MergeIndexes' answer: it prepares its inputs and writes nothing.
inline constexpr HRESULT MERGE_E_NOT_WRITTEN = MakeResult(0x8004F038);
// A reader or scratch handle for MergeIndexes cannot be made.
inline constexpr HRESULT MERGE_E_NO_HANDLE = MakeResult(0x8004F048);

inline constexpr char kMergeOutputName[] = "tempincf";
inline constexpr char kMergeOutputExtension[] = "mdx";

// MergeIndexPair's options.
enum MergeOptions : DWORD {
  // The catalogue (sections 2, 3 and 4) is not merged: the output carries the attached one, or
  // none.
  MERGE_SKIP_CATALOGUE = 0x1,
  // The second index's document records are copied without renumbering.
  MERGE_KEEP_DOCUMENT_NUMBERS = 0x2,
  // The deletion bitmaps are not merged: the output carries the attached ones, or none.
  MERGE_SKIP_BITMAPS = 0x4,
};

// What a merge takes from its caller instead of the inputs, for the last merge of a build: the
// catalogue the build kept in streams of its own, the next index's deletion bitmaps and its
// stored stream. Each stream stays the caller's and is copied whole, from its start, so it must
// hold exactly the size given. Fields left zero are not used.
struct MergeAttachments {
  // Used with MERGE_SKIP_CATALOGUE: sections 3 and 4 and values 18 and 21.
  BufferedStream* groups = nullptr;
  ULONG groupsSize = 0;
  BufferedStream* items = nullptr;
  ULONG itemsSize = 0;
  ULONG groupCount = 0;
  ULONG itemCount = 0;
  // Used with MERGE_SKIP_BITMAPS: sections 20 then 21 in one stream, values 7, 8, 31 and 32.
  BufferedStream* bitmaps = nullptr;
  ULONG deletedSize = 0;
  ULONG deletedExtraSize = 0;
  ULONG deletedMain = 0;
  ULONG deletedIncremental = 0;
  // Section 40, whenever given.
  BufferedStream* stored = nullptr;
};

// One input of a merge: the caller's stream, a clone that reads posting lists while the
// stream itself reads the word list, and the header.
struct MergeInput {
  BufferedStream* stream = nullptr;  // the caller's
  BufferedStreamPtr postings;
  IndexDescriptor descriptor;
};

using MergeTotals = IndexTotals;

struct MergeContext {
  MergeInput first;
  MergeInput second;
  IKeyComparer* groupKeys = nullptr;  // the host's group-key comparison, or null for bytes
  DWORD options = 0;
  // The shifts applied to the second index's document records: the first index's size of
  // section 4 and its value 21.
  ULONG itemOffsetShift = 0;
  ULONG documentShift = 0;
  // Temporaries: "xgr" (section 2, then Groups), "xit" (Items), "xgx" (document records, then
  // posting lists), "xca" (word list), "xwi" (block index), "xde" (bitmaps).
  BufferedStreamPtr groups;
  BufferedStreamPtr items;
  BufferedStreamPtr documents;
  BufferedStreamPtr words;
  BufferedStreamPtr blocks;
  BufferedStreamPtr bitmaps;
  // "tempincf"."mdx"; detached by CloseMergeContext and left here for the caller.
  BufferedStreamPtr output;
  MergeAttachments attached;
  MergeTotals totals;
};

// Sets a merge up: clones both inputs, creates the temporaries ("xgr" and "xit" only when the
// catalogue is merged, "xde" only when the bitmaps are) and the output with `createFlag`, and
// reads both headers. `groupKeys` may be null. MERGE_S_OK; MERGE_E_NO_HEADER; a stream failure.
HRESULT MergeIndexPair(MergeContext* context, BufferedStream* first, BufferedStream* second,
                       IStorageProvider* provider, IKeyComparer* groupKeys, DWORD options,
                       int createFlag);

// Creates the temporaries that the context's options call for and the output with
// `createFlag`; MergeIndexPair's part after the clones.
HRESULT CreateMergeStreams(MergeContext* context, IStorageProvider* provider, int createFlag);

// Performs the merge and writes the new index into the output, which it hands back in
// `output` (still owned by the context). `sink` may be null.
HRESULT MergeIndexTables(MergeContext* context, IStatusSink* sink, BufferedStream** output);

// The word lists and posting lists into "xca", "xwi" and "xgx".
HRESULT MergeWordLists(MergeContext* context, IStatusSink* sink);

// Writes the new index into the output from the temporaries filled by the merge, its figures
// from both inputs' headers and the totals.
HRESULT WriteMergedIndex(MergeContext* context, IStatusSink* sink);

// The groups and items into "xgr" and "xit".
HRESULT MergeCatalogues(MergeContext* context, IStatusSink* sink);

// Closes the clones (nothing deleted) and deletes the temporaries; detaches the output. The
// first failure met, a negative sink answer, or MERGE_S_OK.
HRESULT CloseMergeContext(MergeContext* context, IStatusSink* sink);

// The merge behind IIndexer::Merge: opens readers on the indexes given (any may be null),
// loads their catalogues and deletion bitmaps and writes nothing. MERGE_E_NOT_WRITTEN once its
// buffers and handles are made, whatever the indexes hold; MERGE_E_OUT_OF_MEMORY or
// MERGE_E_NO_HANDLE before that.
HRESULT MergeIndexes(IndexFileReader* main, IndexFileReader* incremental, IndexFileReader* target,
                     IStatusSink* sink, IStorageProvider* provider, IKeyComparer* comparer);
