/*
 * Frees a compiled query's scan state before the block that the state hangs on.
 */
#include "result_set_base.h"

#include "common/global_memory.h"
#include "text_scan.h"

void CompiledQueryFree::operator()(CompiledQuery* query) const {
  FreeScanState(query);
  GlobalFreeBlock(query, query->handle);
}
