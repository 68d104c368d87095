// The callback filter of property-set streams (format 22), such as a compound document's
// summary information: the words of its title, subject, author, keywords and comments, each
// under its own field, with a field end after each property.
#pragma once

#include "filter_context.h"

// Run by a CallbackFilterHost over the property-set stream.
extern const FilterCallbacks kPropertySetFilter;
