// The end of a build: the last batch is flushed carrying the catalogue, the runs are merged
// into one index, and that index is merged with the open incremental index unless it
// replaces it. The result is the new main index when none was open, else the new incremental
// index.
#pragma once

#include "common/buffered_stream.h"
#include "index_runtime.h"
#include "indexing_context.h"
#include "merge_indexes.h"

// The streams a build hands out; either may be null.
struct BuildResult {
  BufferedStreamPtr main;
  BufferedStreamPtr incremental;
};

// The deletion bitmaps of the next index as written to the DelList stream: sections 20 and 21.
struct DeletionBytes {
  ULONG mainBytes = 0;
  ULONG incrementalBytes = 0;
};

// What the build takes from the catalogue for the index it writes.
struct BuildCatalogue {
  RunCatalogue run;
  MergeAttachments attachments;
  ULONG deletedNow = 0;  // both parts' deleted counts now
  ULONG deletedAtOpen = 0;
};

// Writes the working deletion bitmaps to the DelList stream from its start: the main part's
// bytes, then the incremental part's, whose bits past its last document are set.
HRESULT WriteDeletionBitmaps(IndexRuntime* runtime, DeletionBytes* bytes);

// The catalogue's streams and figures, with `stored` (or null) as section 40.
HRESULT GatherBuildCatalogue(IndexRuntime* runtime, const DeletionBytes& bytes,
                             BufferedStream* stored, BuildCatalogue* catalogue);

// Finishes the build of `context`. With `replacesIncremental` the runs hold every document of
// the incremental part (a re-indexing), so they become the new incremental index of a pair
// rather than being merged with the old one. A build with nothing to do marks the runtime done,
// tells the sink and hands out nothing. S_OK or a failure; the streams of a failed step are
// deleted.
HRESULT FinishBuild(IndexingContext* context, BufferedStream* stored, bool replacesIncremental,
                    BuildResult* result);

// Merges `first` (the older index) with `second` into a new index stream with the merge's
// `options`; the catalogue, the bitmaps and the stored stream come from `attachments` when
// given. The inputs stay the caller's.
HRESULT MergeIndexStreams(IndexRuntime* runtime, BufferedStream* first, BufferedStream* second,
                          DWORD options, const MergeAttachments* attachments,
                          BufferedStreamPtr* output);

// The merge of a commit: document numbers kept, and the catalogue and the bitmaps those of
// `attachments`, or none.
HRESULT MergeBuildPair(IndexRuntime* runtime, BufferedStream* first, BufferedStream* second,
                       const MergeAttachments* attachments, BufferedStreamPtr* output);

// Closes a temporary stream of the build with delete.
void CloseDeleting(BufferedStreamPtr* stream);
