// Packs the parser's pending lists into one CompiledQuery block (the layout is drawn in
// api/compiled_query.h). Sizes are computed first, the block is allocated zeroed, then each
// section is written in order.
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "common/global_memory.h"
#include "pending_query.h"

namespace {

constexpr std::size_t kRecordAlignment = 8;
static_assert(alignof(CompiledTerm) <= kRecordAlignment);
static_assert(alignof(CompiledNode) <= kRecordAlignment);

constexpr std::size_t AlignUp(std::size_t size) {
  return (size + kRecordAlignment - 1) & ~(kRecordAlignment - 1);
}

std::size_t TermTextBytes(const PendingTerm& term) {
  return 2 * (term.formA.size() + term.formB.size() + term.formC.size()) + 1;
}

// A unit's list: its count, then one pointer to a state slot per node.
std::size_t SlotListBytes(std::size_t count) {
  // NOLINTNEXTLINE(bugprone-sizeof-expression): the list holds pointers to the slots.
  return sizeof(ScanSlotList) + sizeof(ScanSlot*) * count;
}

std::size_t TermRecordSize(const PendingTerm& term) {
  return AlignUp(sizeof(CompiledTerm) + TermTextBytes(term));
}

// Unit bits of the units from the largest NOT unit up to the document, without the field and
// record units; the document's bit when that leaves none; always the end-of-document bit.
std::uint16_t UnitMask(std::uint16_t largestNotUnit) {
  std::uint16_t mask = 0;
  for (std::uint16_t unit = largestNotUnit; unit <= kUnitDocument; ++unit) mask |= 1u << unit;
  mask &= ~((1u << kUnitField) | (1u << kUnitRecord));
  if (mask == 0) mask = 1u << kUnitDocument;
  return mask | 0x200;
}

// A query of no term, or of one bare star: a star under NOT, restricted to a field or taken
// literally does not match every document.
bool MatchesEverything(const PendingQuery& query) {
  if (query.terms.empty()) return true;
  if (query.terms.size() != 1 || (query.nodeFlags & NODES_HAVE_NOT) != 0) return false;
  constexpr std::uint32_t kRestricting = TERM_FIELD | TERM_SUMMARY_FIELD | TERM_NOWILDCARD_MODE;
  const PendingTerm& term = query.terms[0];
  return (term.flags & kRestricting) == 0 && (query.text == u"*" || term.formA == u"*");
}

std::uint32_t TermListFlagsOf(const PendingQuery& query) {
  std::uint32_t flags = 0;
  if (query.termKinds & KIND_FIRST_PAGES) {
    flags |= TERMS_SOME_FIRST_PAGES;
    if (!(query.termKinds & KIND_NOT_FIRST_PAGES)) flags |= TERMS_ALL_FIRST_PAGES;
  }
  if (query.termKinds & KIND_NOWILDCARD) flags |= TERMS_SOME_NOWILDCARD;
  if (query.termKinds & KIND_SUMMARY_FIELD) flags |= TERMS_SOME_SUMMARY_FIELD;
  if (query.termKinds & KIND_OTHER) flags |= TERMS_SOME_NOT_SUMMARY_FIELD;
  if (MatchesEverything(query)) flags |= TERMS_MATCH_EVERYTHING;
  return flags;
}

void FillFirstCharacters(const PendingQuery& query, std::uint8_t* table) {
  auto mark = [table](const std::u16string& form) {
    if (!form.empty()) table[std::min<std::size_t>(form[0], kFirstCharacterEntries - 1)] = 1;
  };
  const bool wildcards = !(query.termKinds & KIND_NOWILDCARD);
  for (const PendingTerm& term : query.terms) {
    mark(term.formA);
    mark(term.formB);
    mark(term.formC);
    const char16_t first = term.formA.empty() ? 0 : term.formA[0];
    if (wildcards && (first == u'*' || first == u'?' || first == u'[')) {
      std::fill(table, table + kFirstCharacterEntries, 1);
    }
  }
}

// An operand whose subexpression holds an ordered-within node goes first, so that the text
// scan meets the positions it needs; ordered-within operators keep their order.
std::vector<PendingNode> OrderOperands(const std::vector<PendingNode>& nodes) {
  struct Operand {
    std::size_t start;
    bool orderedWithin;
  };
  std::vector<PendingNode> out;
  std::vector<Operand> stack;
  out.reserve(nodes.size());
  for (const PendingNode& node : nodes) {
    if (node.op == QueryOperator::kTerm) {
      stack.push_back({out.size(), false});
    } else if (node.op != QueryOperator::kNot) {
      if (stack.size() < 2) return nodes;
      const Operand right = stack.back();
      stack.pop_back();
      Operand& left = stack.back();
      if (node.op != QueryOperator::kOrderedWithin && right.orderedWithin && !left.orderedWithin) {
        std::rotate(out.begin() + left.start, out.begin() + right.start, out.end());
      }
      left.orderedWithin =
          left.orderedWithin || right.orderedWithin || node.op == QueryOperator::kOrderedWithin;
    } else if (stack.empty()) {
      return nodes;
    }
    out.push_back(node);
  }
  return out;
}

std::vector<PendingNode> OrderedNodes(const std::vector<PendingNode>& nodes) {
  if (nodes.size() <= 2) return nodes;
  try {
    return OrderOperands(nodes);
  } catch (const std::bad_alloc&) {
    return nodes;
  }
}

// Every NOT node, and every operator closing a subexpression that holds one, in node order.
std::vector<std::size_t> NotScope(const std::vector<PendingNode>& nodes) {
  std::vector<std::size_t> listed;
  std::vector<bool> negated;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const QueryOperator op = nodes[i].op;
    if (op == QueryOperator::kTerm) {
      negated.push_back(false);
    } else if (op == QueryOperator::kNot) {
      listed.push_back(i);
      if (!negated.empty()) negated.back() = true;
    } else if (negated.size() >= 2) {
      const bool right = negated.back();
      negated.pop_back();
      negated.back() = negated.back() || right;
      if (negated.back()) listed.push_back(i);
    }
  }
  return listed;
}

// Sizes and offsets of the block's sections.
struct BlockLayout {
  std::size_t termList = 0;
  std::size_t nodeList = 0;
  std::size_t unitGroups = 0;
  std::size_t text = 0;
  std::size_t total = 0;
  std::array<std::uint32_t, kUnitSlots> nodesPerUnit{};
  std::uint32_t unitsUsed = 0;
};

BlockLayout LayOut(const PendingQuery& query, std::size_t notScopeCount, bool hasNot) {
  BlockLayout layout;
  for (const PendingNode& node : query.nodes) {
    if (node.unit < kUnitSlots && layout.nodesPerUnit[node.unit]++ == 0) ++layout.unitsUsed;
  }
  layout.termList = AlignUp(sizeof(CompiledQuery) + kFirstCharacterEntries);
  std::size_t size = layout.termList + sizeof(CompiledTermList);
  for (const PendingTerm& term : query.terms) size += TermRecordSize(term);
  layout.nodeList = size;
  size += sizeof(CompiledNodeList) + sizeof(CompiledNode) * query.nodes.size();
  layout.unitGroups = size = AlignUp(size);
  size += sizeof(UnitGroupTable) + sizeof(UnitGroupEntry) * layout.unitsUsed;
  for (std::uint32_t count : layout.nodesPerUnit) {
    if (count != 0) size += SlotListBytes(count);
  }
  if (hasNot) size += SlotListBytes(notScopeCount);
  layout.text = size;
  size += sizeof(CompiledQueryText) + 2 * query.text.size();
  layout.total = size;
  return layout;
}

class BlockWriter {
 public:
  BlockWriter(std::uint8_t* block, const BlockLayout& layout) : block_(block), layout_(layout) {}

  template <typename T>
  T* At(std::size_t offset) {
    return reinterpret_cast<T*>(block_ + offset);
  }

  CompiledTerm* WriteTerms(const PendingQuery& query, CompiledTermList* list) {
    list->count = static_cast<std::uint32_t>(query.terms.size());
    list->flags = TermListFlagsOf(query);
    std::size_t offset = layout_.termList + sizeof(CompiledTermList);
    CompiledTerm* previous = nullptr;
    for (const PendingTerm& pending : query.terms) {
      auto* term = At<CompiledTerm>(offset);
      term->flags = pending.flags;
      term->fieldNumber = pending.fieldNumber;
      term->firstPages = pending.firstPages;
      term->textBytes = static_cast<std::uint32_t>(TermTextBytes(pending));
      term->lengthA = static_cast<std::uint32_t>(pending.formA.size());
      term->lengthB = static_cast<std::uint32_t>(pending.formB.size());
      term->lengthC = static_cast<std::uint32_t>(pending.formC.size());
      auto* forms = reinterpret_cast<char16_t*>(term + 1);
      term->formA = forms;
      term->formB = forms + pending.formA.size();
      term->formC = term->formB + pending.formB.size();
      char16_t* end = std::copy(pending.formA.begin(), pending.formA.end(), forms);
      end = std::copy(pending.formB.begin(), pending.formB.end(), end);
      std::copy(pending.formC.begin(), pending.formC.end(), end);
      if (previous != nullptr) previous->next = term;
      previous = term;
      offset += TermRecordSize(pending);
    }
    return list->First();
  }

 private:
  std::uint8_t* block_;
  const BlockLayout& layout_;
};

}  // namespace

HRESULT EmitCompiledQuery(const PendingQuery& query, CompiledQuery** compiled) {
  const std::vector<PendingNode> nodes = OrderedNodes(query.nodes);
  const bool hasNot = (query.nodeFlags & NODES_HAVE_NOT) != 0;
  const std::vector<std::size_t> notScope = hasNot ? NotScope(nodes) : std::vector<std::size_t>();
  const BlockLayout layout = LayOut(query, notScope.size(), hasNot);

  HGLOBAL handle = nullptr;
  auto* block = static_cast<std::uint8_t*>(GlobalAllocBlock(&handle, layout.total));
  if (block == nullptr) return QUERY_E_OUT_OF_MEMORY;
  std::memset(block, 0, layout.total);
  BlockWriter writer(block, layout);

  auto* head = writer.At<CompiledQuery>(0);
  head->handle = handle;
  head->firstCharacters = block + sizeof(CompiledQuery);
  head->terms = writer.At<CompiledTermList>(layout.termList);
  head->nodes = writer.At<CompiledNodeList>(layout.nodeList);
  head->unitGroups = writer.At<UnitGroupTable>(layout.unitGroups);
  head->text = writer.At<CompiledQueryText>(layout.text);

  FillFirstCharacters(query, head->firstCharacters);
  CompiledTerm* firstTerm = writer.WriteTerms(query, head->terms);
  std::vector<CompiledTerm*> terms;
  for (CompiledTerm* term = firstTerm; term != nullptr; term = term->next) terms.push_back(term);

  CompiledNodeList* list = head->nodes;
  list->count = static_cast<std::uint32_t>(nodes.size());
  list->flags = query.nodeFlags;
  if (query.noScan) list->flags &= ~NODES_NEED_TEXT_SCAN;
  if (query.nodeFlags & NODES_HAVE_ORDERED_WITHIN) {
    list->smallestDistance =
        query.smallestDistance != 0 ? query.smallestDistance : kDefaultOrderedDistance;
  }
  list->unitMask = UnitMask(hasNot ? query.largestNotUnit : 0);
  CompiledNode* out = list->Nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const PendingNode& pending = nodes[i];
    CompiledNode& node = out[i];
    node.termNumber = pending.termNumber;
    node.op = pending.op;
    node.distance = pending.distance;
    node.unitBit = static_cast<std::uint16_t>(1u << std::min<std::uint16_t>(pending.unit, 15));
    if (pending.op == QueryOperator::kTerm && pending.termNumber >= 1 &&
        pending.termNumber <= terms.size()) {
      node.term = terms[pending.termNumber - 1];
      node.scan.termSlot = &node.term->scan;
    } else {
      node.termNumber = kOperatorTermNumber;
    }
  }
  auto slotOf = [&](std::size_t i) -> ScanSlot* {
    return out[i].IsTerm() ? out[i].scan.termSlot : &out[i].scan.own;
  };

  UnitGroupTable* groups = head->unitGroups;
  groups->unitCount = layout.unitsUsed;
  UnitGroupEntry* entry = groups->Units();
  auto* lists = reinterpret_cast<std::uint8_t*>(entry + layout.unitsUsed);
  for (std::uint16_t unit = 0; unit < kUnitSlots; ++unit) {
    if (layout.nodesPerUnit[unit] == 0) continue;
    groups->unitMask |= 1u << unit;
    auto* slots = reinterpret_cast<ScanSlotList*>(lists);
    *entry++ = {1u << unit, slots};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].unit == unit) slots->Slots()[slots->count++] = slotOf(i);
    }
    lists += SlotListBytes(slots->count);
  }
  if (hasNot) {
    groups->notScope = reinterpret_cast<ScanSlotList*>(lists);
    for (std::size_t i : notScope) groups->notScope->Slots()[groups->notScope->count++] = slotOf(i);
  }

  head->text->byteLength = static_cast<std::uint32_t>(2 * query.text.size());
  std::memcpy(reinterpret_cast<std::uint8_t*>(head->text + 1), query.text.data(),
              2 * query.text.size());
  *compiled = head;
  return QUERY_S_OK;
}
