// The value of a compiled query's postfix node list at one moment of a text scan, from the
// match states and hit ranges that the words read so far have left in the block.
#pragma once

#include "api/compiled_query.h"

// Reads the postfix list as nested subexpressions (a term, the NOTs after it, then each right
// operand and the operator that closes it) and combines them; every operator node's match
// state and hit ranges are updated on the way. False for an empty list.
bool EvaluateNodes(CompiledQuery* query);
