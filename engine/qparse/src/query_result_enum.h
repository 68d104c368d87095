// The results a query's sources supply: first every source's first enumerator, in source order,
// then every source's second enumerator.
#pragma once

#include "api/query.h"
#include "platform/com_ptr.h"

class Query;

// A new enumerator over `query`, which it does not hold a reference to: the query must outlive
// it. Empty when memory runs out.
ComPtr<IQueryResultEnum> NewQueryResultEnum(Query* query);
