// The documents a search leaves out: the deletion bitmap of the index searched. With an
// incremental index it is the incremental index's section 20 (the marks of the main index's
// documents); otherwise the main index's own section 21. Bit n - 1, most significant first
// within each byte, stands for document n; a set bit excludes the document.
#pragma once

#include "common/sparse_array.h"
#include "hit_list.h"
#include "open_index_info.h"

class FilterBitmap {
 public:
  HRESULT Load(const OpenIndexInfo& info);
  // 1 to keep the result's document, 0 to leave it out, or a failure.
  HRESULT Test(const ResultRecord& result);

 private:
  ULONG empty_ = 1;  // 1: nothing is excluded
  ULONG length_ = 0;
  SparseArray bits_;
};
