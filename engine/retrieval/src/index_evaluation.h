// Evaluation of a compiled query against one index: every term node becomes the hit list of
// the words it matches, and the operator nodes combine the lists in postfix order. The one
// list left is the query's answer, from which the result set draws documents and scores.
#pragma once

#include "api/compiled_query.h"
#include "api/host.h"
#include "doc_table.h"
#include "hit_list.h"
#include "open_index_info.h"
#include "platform/types.h"
#include "rank_settings.h"

// More operands would be pending than the operand stack holds.
inline constexpr HRESULT EVAL_E_STACK_FULL = MakeResult(0x8081F0CC);
// An operator finds fewer operands than it takes.
inline constexpr HRESULT EVAL_E_STACK_EMPTY = MakeResult(0x8081F0CB);

// The most hit lists pending at once.
inline constexpr ULONG kOperandStackDepth = 100;

// What one evaluation reads; it owns none of it.
struct EvaluationContext {
  OpenIndexInfo* index = nullptr;
  CompiledQuery* query = nullptr;
  // Folds the terms as the indexer folded the words; null takes the terms as compiled.
  ICharacterInfo* characters = nullptr;
};

// Evaluates the node list of `context.query` against `context.index`. `ordering` is
// kOrderByScore for documents best first, anything else for document order.
//
// S_OK with *out the result list (reference count 1), which the caller releases. A failure of
// a lookup, an operation or the operand stack, or a negative answer of the status sink, is
// returned with *out null. A positive answer of the sink's progress call also stops the
// evaluation and is returned with *out null: the search then finds nothing.
HRESULT EvaluateIndexQuery(const EvaluationContext& context, HitList** out, ULONG ordering,
                           DocTable* documents, RankSettings* rank);
