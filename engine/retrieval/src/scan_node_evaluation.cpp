#include "scan_node_evaluation.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "scan_hit_ranges.h"

namespace {

// What a subexpression yields: its value, the word number it stands at (in queries with an
// ordered-within operator) and the ranges over which it held.
struct Operand {
  bool value = false;
  ULONG position = 0;
  const HitRangeList* ranges = nullptr;
};

enum class Order { kEither, kLeftFirst };

// Whether a left range and a right range lie within `distance` words: in either order, or
// with the right one beginning after the left one begins. Overlapping ranges qualify.
bool Qualify(Order order, ULONG distance, HitRange left, HitRange right) {
  const std::int64_t reach = static_cast<std::int64_t>(left.end) + distance;
  if (order == Order::kLeftFirst) return left.start < right.start && right.start <= reach;
  const std::int64_t from = std::max<std::int64_t>(std::int64_t{left.start} - distance, 1);
  return right.end >= from && right.start <= reach;
}

HitRange Joined(Order order, HitRange left, HitRange right) {
  const ULONG start = order == Order::kLeftFirst ? left.start : std::min(left.start, right.start);
  return {start, std::max(left.end, right.end)};
}

// The proximity test of two operands, adding every qualifying pair, joined, to `node`. An
// operand without ranges (a NOT, or a term whose positions are not kept) sets no bound: the
// other's ranges are taken over and the test holds. A list that was never made and one that
// was cleared count alike, so the answer does not depend on earlier documents.
bool RangeTest(Order order, ULONG distance, const Operand& left, const Operand& right,
               ScanSlot* node) {
  const std::span<const HitRange> lefts = RangesOf(left.ranges);
  const std::span<const HitRange> rights = RangesOf(right.ranges);
  if (lefts.empty() || rights.empty()) {
    for (const HitRange& range : lefts.empty() ? rights : lefts) AddRangeOnce(node, range);
    return true;
  }
  bool qualified = false;
  for (const HitRange& l : lefts) {
    for (const HitRange& r : rights) {
      if (!Qualify(order, distance, l, r)) continue;
      AddRangeOnce(node, Joined(order, l, r));
      qualified = true;
    }
  }
  return qualified;
}

class NodeEvaluator {
 public:
  explicit NodeEvaluator(CompiledQuery* query)
      : nodes_(query->nodes->Nodes(), query->nodes->count),
        keepsPositions_((query->nodes->flags & NODES_HAVE_ORDERED_WITHIN) != 0) {}

  bool Run() {
    std::size_t next = 0;
    return Subexpression(&next, 0).value;
  }

 private:
  Operand Subexpression(std::size_t* next, ULONG incoming) {
    if (*next >= nodes_.size() || !nodes_[*next].IsTerm()) return {};
    Operand result = TermOperand(nodes_[(*next)++], incoming);
    Negations(next, &result);
    while (*next < nodes_.size() && nodes_[*next].IsTerm()) {
      const Operand right = Subexpression(next, result.position);
      if (*next >= nodes_.size()) break;  // a right operand with no operator to close it
      CompiledNode& closing = nodes_[(*next)++];
      result = Combine(closing, result, right);
      Negations(next, &result);
    }
    return result;
  }

  void Negations(std::size_t* next, Operand* operand) const {
    while (*next < nodes_.size() && nodes_[*next].op == QueryOperator::kNot) {
      operand->value = !operand->value;
      ++*next;
    }
  }

  Operand TermOperand(const CompiledNode& node, ULONG incoming) const {
    const ScanSlot* slot = node.scan.termSlot;
    Operand operand{slot->matched != 0, 0, slot->hitRanges};
    if (keepsPositions_) operand.position = FirstRangeStartAfter(slot->hitRanges, incoming);
    return operand;
  }

  Operand Combine(CompiledNode& node, const Operand& left, const Operand& right) const {
    ScanSlot* state = &node.scan.own;
    switch (node.op) {
      case QueryOperator::kAnd:
        return node.distance == 0 ? And(state, left, right)
                                  : AndWithin(state, node.distance, left, right);
      case QueryOperator::kOrderedWithin:
        return OrderedWithin(state, node.distance, left, right);
      case QueryOperator::kOr:
        return Or(state, left, right);
      default:
        return {};
    }
  }

  // Both operands hold, or the node held earlier in this unit.
  Operand And(ScanSlot* state, const Operand& left, const Operand& right) const {
    const bool both = left.value && right.value;
    ULONG p = left.position;
    ULONG q = right.position;
    if (!both && state->matched == 0) return {false, 0, state->hitRanges};
    if (both) {
      if (p < q) std::swap(p, q);  // p stands at the later of the two
      if (keepsPositions_) AddRangeOnce(state, {q, p});
    }
    state->matched = 1;
    return {true, p, state->hitRanges};
  }

  // Both operands hold within `distance` words of each other, in either order.
  Operand AndWithin(ScanSlot* state, ULONG distance, const Operand& left,
                    const Operand& right) const {
    bool near = left.value && right.value;
    const ULONG p = left.position;
    const ULONG q = right.position;
    if (near) {
      near = RangeTest(Order::kEither, distance, left, right, state);
      // The operands' own positions join the node's ranges only where they stood near.
      if (near && keepsPositions_) AddRangeOnce(state, {std::min(p, q), std::max(p, q)});
    }
    const bool result = near || state->matched != 0;
    state->matched = result ? 1 : 0;
    return {result, result ? p : 0, state->hitRanges};
  }

  // The right operand follows the left one within `distance` words.
  Operand OrderedWithin(ScanSlot* state, ULONG distance, const Operand& left,
                        const Operand& right) const {
    ULONG p = left.position;
    ULONG q = right.position;
    bool holds = false;
    if (left.value && right.value) {
      holds = RangeTest(Order::kLeftFirst, distance, left, right, state);
      if (!holds) p = 0;
    } else if (state->matched != 0) {
      holds = true;
      p = LastRangeStart(state->hitRanges);
    } else if (p != 0 && q != 0 && p > q) {
      holds = true;
      std::swap(p, q);
    } else if ((left.value && p == 0 && q != 0) || (right.value && q == 0 && p != 0)) {
      holds = true;
      if (p == 0) p = q;
    } else {
      p = 0;
    }
    if (holds) state->matched = 1;
    return {holds, p, state->hitRanges};
  }

  // Either operand holds, or the node held earlier in this unit. The ranges of both operands
  // are kept, so that a proximity test over the alternative sees every word that made it hold.
  Operand Or(ScanSlot* state, const Operand& left, const Operand& right) const {
    const bool either = state->matched != 0 || right.value;
    ULONG p = left.position;
    const ULONG q = right.position;
    if ((right.value && p > q) || (!left.value && p == 0)) p = q;
    for (const Operand* operand : {&left, &right}) {
      if (!operand->value) continue;
      for (const HitRange& range : RangesOf(operand->ranges)) AddRangeOnce(state, range);
    }
    bool result = left.value;
    if (either) {
      result = true;
      if (q == 0) p = LastRangeStart(state->hitRanges);
    } else if (!result) {
      p = 0;
    }
    if (result) state->matched = 1;
    return {result, p, state->hitRanges};
  }

  std::span<CompiledNode> nodes_;
  bool keepsPositions_;
};

}  // namespace

bool EvaluateNodes(CompiledQuery* query) {
  return NodeEvaluator(query).Run();
}
