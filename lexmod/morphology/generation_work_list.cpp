// The work list of tag-directed generation, built from source tag sets through the groups,
// rules and sub-lists of the generation tables.
#include <algorithm>
#include <new>

#include "instance_state.h"
#include "tag_generation.h"

namespace {

namespace gen = mor::generation;

constexpr std::size_t kTagSetBytes = mor::tag_mask::kTagSetSize;
constexpr std::size_t kEntryRuleOffset = 2 + gen::kRuleHeadSize;  // behind the sub-list index

LxmTagSet TagSetAt(const std::uint8_t* bytes) {
  LxmTagSet set{};
  for (std::size_t k = 0; k < mor::tag_mask::kTagSetWords; ++k)
    set.words[k] = mor::Load32(bytes + mor::tag_mask::kTagSetWordSize * k);
  return set;
}

bool Contains(const LxmTagSet& set, const LxmTagSet& part) {
  return TagSetContains(set, part);
}

bool SharesAny(const LxmTagSet& a, const LxmTagSet& b) {
  for (std::size_t k = 0; k < mor::tag_mask::kTagSetWords; ++k) {
    if ((a.words[k] & b.words[k]) != 0) return true;
  }
  return false;
}

LxmTagSet Or(const LxmTagSet& a, const LxmTagSet& b) {
  LxmTagSet set{};
  for (std::size_t k = 0; k < mor::tag_mask::kTagSetWords; ++k)
    set.words[k] = a.words[k] | b.words[k];
  return set;
}

bool Equal(const GenerationWorkRecord& a, const GenerationWorkRecord& b) {
  return std::equal(a.include.words, a.include.words + mor::tag_mask::kTagSetWords,
                    b.include.words) &&
         std::equal(a.exclude.words, a.exclude.words + mor::tag_mask::kTagSetWords,
                    b.exclude.words);
}

// An include/exclude pair read from the tables.
struct Pair {
  LxmTagSet include;
  LxmTagSet exclude;
  bool Admits(const LxmTagSet& tags) const {
    return Contains(tags, include) && !SharesAny(tags, exclude);
  }
};

Pair PairAt(const std::uint8_t* bytes) {
  return {TagSetAt(bytes), TagSetAt(bytes + kTagSetBytes)};
}

// The records of sub-list `index`; none for an index the tables do not have.
struct SubList {
  const std::uint8_t* records = nullptr;
  std::size_t count = 0;
};

SubList SubListAt(const MorTables& tables, std::size_t index) {
  const std::size_t lists = tables.ruleCounts.size() / 2;
  if (index >= lists) return {};
  std::size_t first = 0;
  for (std::size_t k = 0; k < index; ++k) first += mor::Load16(tables.ruleCounts.data() + 2 * k);
  const std::size_t count = mor::Load16(tables.ruleCounts.data() + 2 * index);
  if ((first + count) * gen::kRuleSize > tables.rules.size()) return {};
  return {tables.rules.data() + first * gen::kRuleSize, count};
}

std::uint16_t Append(GenerationWorkList& list, const GenerationWorkRecord& pair) {
  for (const GenerationWorkRecord& present : list) {
    if (Equal(present, pair)) return LXM_ST_OK;
  }
  if (list.size() >= kMaxWorkRecords) return LXM_ST_NO_MEMORY;
  try {
    list.push_back(pair);
  } catch (const std::bad_alloc&) {
    return LXM_ST_NO_MEMORY;
  }
  return LXM_ST_OK;
}

}  // namespace

std::uint16_t AcquireGenerationTables(const InstanceState& state) {
  const MorTables& tables = state.tables;
  return tables.groupCount == 0 || !tables.groups ? LXM_ST_NO_MEMORY : LXM_ST_OK;
}

std::uint16_t WorkListAdd(InstanceState& state, const LxmTagSet& tags) {
  const MorTables& tables = state.tables;
  GenerationWorkList& list = state.tagGeneration.workList;
  const std::size_t groups = std::min<std::size_t>(
      {tables.groupCount, tables.groups.size() / gen::kGroupSize, tables.groupEntries.size()});
  for (std::size_t g = 0; g < groups; ++g) {
    const LxmTagSet group =
        TagSetAt(tables.groups.data() + g * gen::kGroupSize + gen::kGroupHeadSize);
    // Only the first word of the group's set says whether the group applies.
    if ((group.words[0] & tags.words[0]) == 0) continue;
    const LxmBytes& entries = tables.groupEntries[g];
    for (std::size_t r = 0; r + 1 <= entries.size() / gen::kEntrySize; ++r) {
      const std::uint8_t* rule = entries.data() + r * gen::kEntrySize;
      const Pair own = PairAt(rule + kEntryRuleOffset);
      if (!own.Admits(tags)) continue;
      const std::uint16_t subList = mor::Load16(rule);
      if (subList == 0) {
        if (const std::uint16_t status = Append(list, {Or(own.include, group), own.exclude})) {
          return status;
        }
        continue;
      }
      const SubList records = SubListAt(tables, subList);
      for (std::size_t q = 0; q < records.count; ++q) {
        const Pair extra = PairAt(records.records + q * gen::kRuleSize + gen::kRuleHeadSize);
        if (!extra.Admits(tags)) continue;
        const GenerationWorkRecord pair{Or(Or(own.include, group), extra.include),
                                        Or(own.exclude, extra.exclude)};
        if (const std::uint16_t status = Append(list, pair)) return status;
      }
    }
  }
  return LXM_ST_OK;
}

bool WorkListMatch(const InstanceState& state, const LxmTagSet& tags) {
  const TagGenerationState& generation = state.tagGeneration;
  for (const GenerationWorkRecord& record : generation.workList) {
    if (Contains(tags, record.include) && !SharesAny(tags, record.exclude) &&
        CategoryTest(state.tables, record, generation.selector) != 0) {
      return true;
    }
  }
  return false;
}
