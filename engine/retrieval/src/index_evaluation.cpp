#include "index_evaluation.h"

#include <memory>
#include <new>
#include <vector>

#include "document_hit_list.h"
#include "retrieval_results.h"
#include "term_lookup.h"

namespace {

// The status sink's progress event, sent after every node.
constexpr DWORD kNotifyProgress = 1;
// The unit bit of the whole document; every other unit of a node is a part of it.
constexpr std::uint16_t kDocumentUnitBit = 0x100;

struct HitListRelease {
  void operator()(HitList* list) const { list->Release(); }
};
using HitListPtr = std::unique_ptr<HitList, HitListRelease>;

// The lists waiting for their operators. It holds one reference to each, so that the lists
// still pending when an evaluation fails are released with it.
class OperandStack {
 public:
  OperandStack() { lists_.reserve(kOperandStackDepth); }

  HRESULT Push(HitListPtr list) {
    if (lists_.size() >= kOperandStackDepth) return EVAL_E_STACK_FULL;
    lists_.push_back(std::move(list));
    return S_OK;
  }

  HRESULT Pop(HitListPtr* out) {
    if (lists_.empty()) return EVAL_E_STACK_EMPTY;
    *out = std::move(lists_.back());
    lists_.pop_back();
    return S_OK;
  }

 private:
  std::vector<HitListPtr> lists_;
};

// Closes the term lookup however the evaluation ends.
class OpenLookup {
 public:
  OpenLookup() = default;
  OpenLookup(const OpenLookup&) = delete;
  OpenLookup& operator=(const OpenLookup&) = delete;
  ~OpenLookup() { CloseTermLookup(&state); }

  TermLookupState state;
};

class IndexEvaluation {
 public:
  IndexEvaluation(const EvaluationContext& context, ULONG ordering)
      : context_(context), ordering_(ordering) {}

  HRESULT Open(DocTable* documents, RankSettings* rank) {
    return OpenTermLookup(context_.index, documents, rank, context_.characters, &lookup_.state);
  }

  HRESULT Run(HitList** out) {
    CompiledNode* nodes = context_.query->nodes->Nodes();
    for (std::uint32_t i = 0; i < context_.query->nodes->count; ++i) {
      HRESULT hr = Apply(nodes[i]);
      if (FAILED(hr)) return hr;
      hr = Progress();
      if (hr != S_OK) return hr;
    }
    HitListPtr result;
    const HRESULT hr = operands_.Pop(&result);
    if (FAILED(hr)) return hr;
    *out = result.release();
    return S_OK;
  }

 private:
  HRESULT Apply(const CompiledNode& node) {
    switch (node.op) {
      case QueryOperator::kTerm:
        return PushTerm(node);
      case QueryOperator::kNot:
        return Negate(node);
      case QueryOperator::kOrderedWithin:
      case QueryOperator::kAnd:
      case QueryOperator::kOr:
        return Combine(node);
    }
    return S_OK;  // an operator this evaluation does not know is passed over
  }

  HRESULT PushTerm(const CompiledNode& node) {
    const CompiledTerm& term = *node.term;
    // The lower-cased form, the one the index's words were folded to.
    const std::u16string text(term.formC, term.lengthC);
    const LONG field = term.fieldNumber == 0 ? kAnyFieldValue : static_cast<LONG>(term.fieldNumber);
    HitList* found = nullptr;
    const HRESULT hr =
        LookupTerm(&lookup_.state, text.c_str(), field, term.flags, &found, ordering_);
    HitListPtr list(found);
    if (FAILED(hr)) return hr;
    MarkSmallerUnit(node, list.get());
    return operands_.Push(std::move(list));
  }

  HRESULT Negate(const CompiledNode& node) {
    HitListPtr list;
    const HRESULT hr = operands_.Pop(&list);
    if (FAILED(hr)) return hr;
    MarkSmallerUnit(node, list.get());
    list->Not();
    return operands_.Push(std::move(list));
  }

  HRESULT Combine(const CompiledNode& node) {
    HitListPtr right;
    HitListPtr left;
    HRESULT hr = operands_.Pop(&right);
    if (SUCCEEDED(hr)) hr = operands_.Pop(&left);
    if (FAILED(hr)) return hr;
    hr = Operate(node, left.get(), right.get());
    if (FAILED(hr)) return hr;
    MarkSmallerUnit(node, left.get());
    return operands_.Push(std::move(left));
  }

  // A document-level index knows no unit smaller than the document. Words that share a
  // document need not share a sentence, and a document lacks a word in some sentence even
  // where another holds it, so the complement of such a list would drop true hits. Its
  // documents are marked as candidates instead: a NOT above them keeps every document, and
  // the scan that verifies such queries decides them.
  static void MarkSmallerUnit(const CompiledNode& node, HitList* list) {
    if (node.unitBit >= kDocumentUnitBit || list->Kind() != INDEX_KIND_DOCUMENT) return;
    static_cast<DocumentHitList*>(list)->MarkCandidates();
  }

  // The left operand becomes the result; the right one is consumed.
  static HRESULT Operate(const CompiledNode& node, HitList* left, HitList* right) {
    if (node.op == QueryOperator::kOr) return left->Or(right);  // OR has no distance
    if (node.op == QueryOperator::kOrderedWithin) return left->OrderedWithin(right, node.distance);
    if (node.distance != 0) return left->AndWithin(right, node.distance);
    return left->And(right);
  }

  HRESULT Progress() const {
    IStatusSink* sink = context_.index->sink;
    return sink == nullptr ? S_OK : sink->Notify(kNotifyProgress, 0, 0);
  }

  const EvaluationContext& context_;
  ULONG ordering_;
  OpenLookup lookup_;
  OperandStack operands_;
};

HRESULT Evaluate(const EvaluationContext& context, HitList** out, ULONG ordering,
                 DocTable* documents, RankSettings* rank) {
  auto evaluation = std::make_unique<IndexEvaluation>(context, ordering);
  const HRESULT hr = evaluation->Open(documents, rank);
  if (FAILED(hr)) return hr;
  return evaluation->Run(out);
}

}  // namespace

HRESULT EvaluateIndexQuery(const EvaluationContext& context, HitList** out, ULONG ordering,
                           DocTable* documents, RankSettings* rank) {
  *out = nullptr;
  try {
    return Evaluate(context, out, ordering, documents, rank);
  } catch (const std::bad_alloc&) {
    return RETR_E_OUT_OF_MEMORY;
  }
}
