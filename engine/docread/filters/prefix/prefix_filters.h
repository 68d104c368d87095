// The callback filters of the prefix-header family that the word stream chooses by format.
#pragma once

#include "filter_context.h"

// Generation-5 documents, formats 2 and 3.
extern const FilterCallbacks kKvzDocFilter;
// Generation-6 documents, format 4, and bare generation-6 text, format 50.
extern const FilterCallbacks kKvzDoc2Filter;
extern const FilterCallbacks kKvzDoc2TextFilter;
// Graphics, formats 5 and 10.
extern const FilterCallbacks kKvzGraphicFilter;
// Product-15 presentations: format 6, and formats 23 and 24.
extern const FilterCallbacks kKvzP15DocFilter;
extern const FilterCallbacks kKvzP15Type15Filter;
