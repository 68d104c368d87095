/*
 * Turns the parsed source into the binary tables of the ending block, each a run of fixed-width
 * little-endian records apart from the string pool. The builders share one StringPool and store
 * 16-bit offsets into it, so equal strings from different tables meet in one place. The pool's
 * bytes are copied out last, once every builder has placed its strings. The derivation tables are
 * filled only for the long format and otherwise stay empty with a count of 0.
 */
#include "ending_tables.h"

#include <algorithm>
#include <map>
#include <optional>

#include "byte_output.h"

namespace morphc {
namespace {

// Flag in the top bit of a 16-bit field, set where a context class or class range has `continues`.
constexpr std::uint16_t kContinues = 0x8000;

// Counts equal letters from the end backwards: "ation" and "ition" share 4.
std::size_t SharedTail(const Word& a, const Word& b) {
  std::size_t shared = 0;
  while (shared < a.size() && shared < b.size() &&
         a[a.size() - 1 - shared] == b[b.size() - 1 - shared]) {
    ++shared;
  }
  return shared;
}

std::size_t SharedHead(const Word& a, const Word& b) {
  std::size_t shared = 0;
  while (shared < a.size() && shared < b.size() && a[shared] == b[shared]) ++shared;
  return shared;
}

// EndingStrings: length-prefixed strings, each followed by its context pattern when a rule
// has one. Equal strings share one place, so that runs of entries with the same strings are
// recognisable by their offsets. Offset 0 holds the empty string.
class StringPool {
 public:
  // The empty string is its length byte 0 alone. Registering it in places_ makes Place return 0
  // for an empty word instead of appending another zero byte.
  StringPool() : pool_{0} { places_[Bytes{0}] = 0; }

  std::uint16_t Place(const Word& text, const std::optional<Word>& pattern = std::nullopt) {
    Bytes unit = Prefixed(text);
    if (pattern) {
      Bytes after = Prefixed(*pattern);
      unit.insert(unit.end(), after.begin(), after.end());
    }
    // The key is the whole unit, text and pattern together, so the same text with and without a
    // pattern gets two places. A new unit's offset is the pool size before it is appended: the
    // first three-letter string goes to offset 1 and fills four bytes, and the next new one starts
    // at 5.
    auto [place, added] = places_.try_emplace(unit, pool_.size());
    if (added) pool_.insert(pool_.end(), unit.begin(), unit.end());
    // The limit keeps the top bit of every offset clear, which is what lets the context class
    // table OR kContinues into one.
    if (place->second > 0x7FFF) throw std::runtime_error("EndingStrings outgrow 32767 bytes");
    return static_cast<std::uint16_t>(place->second);
  }
  const Bytes& bytes() const { return pool_; }

 private:
  static Bytes Prefixed(const Word& text) {
    Bytes unit{static_cast<std::uint8_t>(text.size())};
    unit.insert(unit.end(), text.begin(), text.end());
    return unit;
  }

  Bytes pool_;
  std::map<Bytes, std::size_t, WordOrder> places_;
};

void BuildEndingTable(const Source& source, StringPool& pool, EndingTables& out) {
  Bytes& index = out.tables[mor::ending::kEndingIndex];
  Bytes& table = out.tables[mor::ending::kEndingTable];
  for (std::size_t i = 0; i < source.endings.size(); ++i) {
    const Ending& e = source.endings[i];
    // A group is a run of neighbouring endings with the same last letter. The source has to list
    // them in that order, or a letter would get several index records. No ending may be empty,
    // because back() is taken of each.
    bool group_start = i == 0 || source.endings[i - 1].ending.back() != e.ending.back();
    std::size_t shared = group_start ? 0 : SharedTail(source.endings[i - 1].ending, e.ending);
    if (group_start) {
      // An index record is four bytes: the letter, a zero and the number of the group's first
      // ending. That is why the count below divides the size by 4.
      index.push_back(e.ending.back());
      index.push_back(0);
      Put16(index, static_cast<std::uint16_t>(i));
    }
    // Patterns are stored only for a positive action. Otherwise the bare text is placed, and it
    // can share its offset with the same text used elsewhere.
    bool context = e.action > 0;
    Put16(table, pool.Place(e.ending, context ? e.ending_pattern : std::nullopt));
    Put16(table, pool.Place(e.base, context ? e.base_pattern : std::nullopt));
    Put16(table, e.class_range);
    Put16(table, e.value);
    table.push_back(static_cast<std::uint8_t>(e.action));
    // The last of the record's ten bytes tells how many final letters this ending shares with the
    // one before it. It is 0 at the start of a group, so the number never refers back into another
    // group.
    table.push_back(static_cast<std::uint8_t>(shared));
  }
  out.counts[mor::ending::kEndingIndex] = Count(index.size() / 4, "ending groups");
  out.counts[mor::ending::kEndingTable] = Count(source.endings.size(), "endings");
}

void BuildSmallTables(const Source& source, StringPool& pool, EndingTables& out) {
  Bytes& contexts = out.tables[mor::ending::kContextClassTable];
  for (const ContextClass& c : source.context_classes) {
    Put16(contexts,
          static_cast<std::uint16_t>(pool.Place(c.letters) | (c.continues ? kContinues : 0)));
    contexts.push_back(c.prefix_letter);
    contexts.push_back(0);
  }
  out.counts[mor::ending::kContextClassTable] = Count(source.context_classes.size(), "contexts");

  Bytes& pairs = out.tables[mor::ending::kSpellingPairTable];
  for (const auto& [first, second] : source.spelling_pairs) {
    Put16(pairs, pool.Place(first));
    Put16(pairs, pool.Place(second));
  }
  out.counts[mor::ending::kSpellingPairTable] = Count(source.spelling_pairs.size(), "pairs");

  Bytes& ranges = out.tables[mor::ending::kClassRangeTable];
  for (const ClassRange& r : source.class_ranges) {
    // The flag takes the top bit of the field, which leaves 15 bits for `low`; `high` has all 16.
    Put16(ranges, static_cast<std::uint16_t>(r.low | (r.continues ? kContinues : 0)));
    Put16(ranges, r.high);
  }
  out.counts[mor::ending::kClassRangeTable] = Count(source.class_ranges.size(), "class ranges");

  Bytes& tags = out.tables[mor::ending::kEndingTagTable];
  for (const TagPair& pair : source.tag_pairs) {
    Put16(tags, pair.first);
    Put16(tags, pair.second);
  }
  out.counts[mor::ending::kEndingTagTable] = Count(source.tag_pairs.size(), "tag pairs");

  Bytes& starts = out.tables[mor::ending::kParadigmStart];
  // The starts are signed and keep their bit pattern, so -1 is written as 0xFFFF.
  for (std::int16_t start : source.paradigm_start) Put16(starts, static_cast<std::uint16_t>(start));
  out.counts[mor::ending::kParadigmStart] = Count(source.paradigm_start.size(), "paradigms");

  Bytes& list = out.tables[mor::ending::kParadigmEndingList];
  for (std::uint16_t entry : source.paradigm_endings) Put16(list, entry);
  out.counts[mor::ending::kParadigmEndingList] =
      Count(source.paradigm_endings.size(), "paradigm endings");
}

// The derivation rules, each table in groups: suffix and affix rules by the last letter of
// the derived word's suffix, prefix rules by the first letter of their prefix.
void BuildDerivationTables(const Source& source, StringPool& pool, EndingTables& out) {
  auto rules_of = [&](RuleKind kind) {
    std::vector<const DerivationRule*> rules;
    for (const DerivationRule& rule : source.derivation_rules) {
      if (rule.kind == kind) rules.push_back(&rule);
    }
    // Prefix rules need a non-empty prefix, as front() is taken of it. A rule with an empty
    // derived suffix gets -1 and so sorts ahead of every letter. Conversion rules all get 0 and
    // keep their source order.
    auto group_letter = [&](const DerivationRule* rule) -> int {
      if (kind == RuleKind::kPrefix) return rule->prefix.front();
      if (kind == RuleKind::kConversion) return 0;
      return rule->derived_suffix.empty() ? -1 : rule->derived_suffix.back();
    };
    // The sort must be stable, so that rules with the same group letter stay in the order of the
    // source.
    std::stable_sort(rules.begin(), rules.end(),
                     [&](auto* a, auto* b) { return group_letter(a) < group_letter(b); });
    return rules;
  };
  // Writes the eight bytes that suffix and affix rules have in common. `before` is the rule
  // written just ahead in the same table, null for the first, and is needed for the shared tail.
  auto suffix_fields = [&](Bytes& out_table, const DerivationRule* rule,
                           const DerivationRule* before) {
    bool context = rule->action > 0;
    Put16(out_table,
          pool.Place(rule->derived_suffix, context ? rule->derived_pattern : std::nullopt));
    Put16(out_table, pool.Place(rule->base_suffix, context ? rule->base_pattern : std::nullopt));
    Put16(out_table, rule->tag_pair);
    out_table.push_back(static_cast<std::uint8_t>(rule->action));
    bool same_group = before != nullptr && !before->derived_suffix.empty() &&
                      !rule->derived_suffix.empty() &&
                      before->derived_suffix.back() == rule->derived_suffix.back();
    out_table.push_back(static_cast<std::uint8_t>(
        same_group ? SharedTail(before->derived_suffix, rule->derived_suffix) : 0));
  };

  const DerivationRule* before = nullptr;
  for (const DerivationRule* rule : rules_of(RuleKind::kSuffix)) {
    suffix_fields(out.tables[mor::ending::kDerivationA], rule, before);
    before = rule;
    ++out.counts[mor::ending::kDerivationA];
  }
  // Each table starts again without a predecessor, so its first record has a shared count of 0.
  before = nullptr;
  for (const DerivationRule* rule : rules_of(RuleKind::kPrefix)) {
    Bytes& table = out.tables[mor::ending::kDerivationB];
    Put16(table, pool.Place(rule->prefix));
    Put16(table, rule->tag_pair);
    table.push_back(static_cast<std::uint8_t>(rule->action));
    // Prefix rules are compared from the front: "under" after "un" stores 2.
    bool same_group = before != nullptr && before->prefix.front() == rule->prefix.front();
    table.push_back(
        static_cast<std::uint8_t>(same_group ? SharedHead(before->prefix, rule->prefix) : 0));
    before = rule;
    ++out.counts[mor::ending::kDerivationB];
  }
  before = nullptr;
  for (const DerivationRule* rule : rules_of(RuleKind::kAffix)) {
    Bytes& table = out.tables[mor::ending::kDerivationC];
    Put16(table, pool.Place(rule->prefix));
    // An affix record is the prefix offset followed by the suffix fields, ten bytes in all. Its
    // shared count covers the derived suffix only, not the prefix.
    suffix_fields(table, rule, before);
    before = rule;
    ++out.counts[mor::ending::kDerivationC];
  }
  for (const DerivationRule* rule : rules_of(RuleKind::kConversion)) {
    Put16(out.tables[mor::ending::kDerivationD], rule->tag_pair);
    ++out.counts[mor::ending::kDerivationD];
  }
}

}  // namespace

EndingTables BuildEndingTables(const Source& source) {
  StringPool pool;
  EndingTables tables;
  BuildEndingTable(source, pool, tables);
  BuildSmallTables(source, pool, tables);
  if (source.long_format) BuildDerivationTables(source, pool, tables);
  tables.tables[mor::ending::kEndingStrings] = pool.bytes();
  // The count for the pool is its length in bytes, not its number of strings.
  tables.counts[mor::ending::kEndingStrings] = Count(pool.bytes().size(), "ending string bytes");
  return tables;
}

}  // namespace morphc
