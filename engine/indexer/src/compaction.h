// Compaction: one purge pass rewrites an index without its deleted documents. The deleted
// items leave the catalogue, the remaining documents and their units are renumbered into one
// dense sequence, every posting list is re-encoded without the deleted numbers (a word that
// loses all its postings is dropped) and the deletion bitmaps are reset.
//
// The first pass purges an incremental index into "tempincf"."ndx"; the second purges the
// merge of that result with the main index into "tempincf"."sdx". A caller default-constructs
// a CompactContext, calls CompactIndex, then CompactTables, and always CloseCompactContext,
// which deletes the temporaries and detaches the output. The detached output stays in
// `context.output` for the caller to take (and, after a failure, to close with
// BSTREAM_CLOSE_DELETE).
#pragma once

#include <memory>
#include <vector>

#include "api/host.h"
#include "common/buffered_stream.h"
#include "common/index_file_descriptor.h"
#include "common/storage_provider.h"

inline constexpr HRESULT COMPACT_S_OK = MakeResult(0x00040000);
// CompactTables on an index without documents: nothing is written.
inline constexpr HRESULT COMPACT_S_EMPTY = 1;
// The index has no deletion bitmap.
inline constexpr HRESULT COMPACT_E_NO_BITMAP = MakeResult(0x8004F06D);
inline constexpr HRESULT COMPACT_E_NO_HEADER = MakeResult(0x8004F050);
// The first document record does not carry document number 1.
inline constexpr HRESULT COMPACT_E_FIRST_RECORD = MakeResult(0x8004F0BC);
// The rebuilt items do not match the document records.
inline constexpr HRESULT COMPACT_E_ITEMS_MISMATCH = MakeResult(0x8004F046);
// A posting lies in no document of the index.
inline constexpr HRESULT COMPACT_E_POSTING_OUTSIDE = MakeResult(0x8004F06E);
inline constexpr HRESULT COMPACT_E_OUT_OF_MEMORY = MakeResult(0x8004F03E);

inline constexpr char kCompactOutputName[] = "tempincf";
inline constexpr char kCompactFirstExtension[] = "ndx";
inline constexpr char kCompactSecondExtension[] = "sdx";

// CompactIndex's pass flags.
enum CompactPassFlags : DWORD {
  // The second pass, over a merge with the main index: output "sdx", and group numbers are
  // made dense. Without it the output is "ndx" and the groups keep their numbers, which the
  // main index beside the purged one shares.
  COMPACT_PASS_SECOND = 0x2,
};

struct CompactWork;

struct CompactContext {
  CompactContext();
  ~CompactContext();
  CompactContext(const CompactContext&) = delete;
  CompactContext& operator=(const CompactContext&) = delete;

  BufferedStream* input = nullptr;  // the caller's
  BufferedStreamPtr postings;       // a clone that reads posting lists
  IndexDescriptor descriptor;
  DWORD passFlags = 0;
  // The deletion bitmap the pass purges by: section 21 when it has bytes, else section 20.
  std::vector<BYTE> deleted;
  // Temporaries: "xgr" (Groups), "xit" (Items), "xgx" (document records, then posting lists),
  // "xca" (word list), "xwi" (block index), "xde" (bitmaps).
  BufferedStreamPtr groups;
  BufferedStreamPtr items;
  BufferedStreamPtr documents;
  BufferedStreamPtr words;
  BufferedStreamPtr blocks;
  BufferedStreamPtr bitmaps;
  // "tempincf"."ndx" or "sdx"; detached by CloseCompactContext and left here for the caller.
  BufferedStreamPtr output;
  // The ranges, the new numbering and the counters of the pass.
  std::unique_ptr<CompactWork> work;
};

// Sets a pass up over the index in `input` (the caller's; read from its start).
// COMPACT_S_OK; COMPACT_E_NO_HEADER; COMPACT_E_NO_BITMAP; COMPACT_E_OUT_OF_MEMORY; a stream
// failure.
HRESULT CompactIndex(CompactContext* context, BufferedStream* input, IStorageProvider* provider,
                     DWORD passFlags);

// The purge itself, ending with the new index written to the output. `stored` (copied whole as
// section 40) and `sink` may be null. COMPACT_S_OK; COMPACT_S_EMPTY when the index has no
// documents; or a failure.
HRESULT CompactTables(BufferedStream* stored, IStatusSink* sink, CompactContext* context);

// Rebuilds Groups and Items without the deleted items and fills the range table.
HRESULT CompactCatalogue(CompactContext* context, IStatusSink* sink);

// Rewrites the word list and the posting lists without the deleted documents.
HRESULT CompactPostings(CompactContext* context, IStatusSink* sink);

// Closes the clone (nothing deleted), deletes the temporaries and detaches the output.
// COMPACT_S_OK or the output's failure.
HRESULT CloseCompactContext(CompactContext* context);
