// The merge of a build's runs into one index at the commit, in a single pass over them.
#pragma once

#include <vector>

#include "api/host.h"
#include "common/buffered_stream.h"
#include "common/storage_provider.h"
#include "merge_indexes.h"

// Merges `runs` (two or more, oldest first, each reopened for reading) into one new index in
// "tempincf"."mdx", which carries the catalogue, the bitmaps and the stored stream of
// `attachments`. The runs fold as in rounds of pairwise merges (an odd last run into the one
// before it, then neighbours pairwise, until one is left), document numbers kept, and the result
// is byte for byte the index of the last of those merges; but every run is read once and only the
// result is written (beside the indexes of subtrees, for a build of very many runs). The runs stay
// the caller's; the output is detached and handed back. A failure deletes the output.
HRESULT MergeRunList(const std::vector<BufferedStream*>& runs, IStorageProvider* provider,
                     IStatusSink* sink, const MergeAttachments& attachments,
                     BufferedStreamPtr* output);
