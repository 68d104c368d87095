// The steps of a merge that MergeIndexTables runs besides the catalogue and the word lists.
#pragma once

#include "merge_indexes.h"

// Folds the second index's two deletion bitmaps into one over the documents of both inputs:
// its section 20 covers the first index's documents, and its section 21 continues directly
// after the first index's last document's bit.
HRESULT MergeDeletionBitmaps(MergeContext* context);
