/*
 * Reads the derivation rules out of the ending tables of the data file and gives them one common
 * shape. A caller asks for the count of a relation or for a rule by index, and the record is
 * decoded by the layout of that relation's table. The tag pair of a rule is then resolved
 * separately into the feature records of its two sides. Nothing is cached or changed: each call
 * reads the table bytes again, and an index out of range gives an empty result.
 */
#include "derivation_rules.h"

namespace {

using mor::Load16;

constexpr std::size_t kTagPairRecordSize = 4;

// The default also catches the participle relation, which has no table, so callers must have ruled
// it out; a count of 0 does that.
mor::ending::Table TableOf(DerivationRelation relation) {
  switch (relation) {
    case DerivationRelation::kSuffix:
      return mor::ending::kDerivationA;
    case DerivationRelation::kPrefix:
      return mor::ending::kDerivationB;
    case DerivationRelation::kAffix:
      return mor::ending::kDerivationC;
    default:
      return mor::ending::kDerivationD;
  }
}

// The derivation records, by table (u16 words little-endian, then two bytes):
//
//   suffix      derived tail | base tail | tag pair | action | shared
//   prefix      prefix | tag pair | action | shared
//   affix       prefix | derived tail | base tail | tag pair | action | shared
//   conversion  tag pair
namespace suffix {
constexpr std::size_t kDerivedTail = 0, kBaseTail = 2, kTagPair = 4, kAction = 6, kShared = 7;
}  // namespace suffix
namespace prefix {
constexpr std::size_t kPrefix = 0, kTagPair = 2, kAction = 4, kShared = 5;
}  // namespace prefix
namespace affix {
constexpr std::size_t kPrefix = 0, kDerivedTail = 2, kBaseTail = 4, kTagPair = 6, kAction = 8,
                      kShared = 9;
}  // namespace affix
// A tag pair record: the derived side's tag record, then the base side's.
constexpr std::size_t kDerivedSideOffset = 0, kBaseSideOffset = 2;

DerivationRule SuffixRule(const std::uint8_t* record) {
  DerivationRule rule;
  rule.derivedTail = Load16(record + suffix::kDerivedTail);
  rule.baseTail = Load16(record + suffix::kBaseTail);
  rule.tagPair = Load16(record + suffix::kTagPair);
  // The byte is signed: 0xFF is action -1, not 255.
  rule.action = static_cast<std::int8_t>(record[suffix::kAction]);
  rule.shared = record[suffix::kShared];
  return rule;
}

// A string the table has no column for stays nullopt, and the code that builds candidates must not
// dereference it.
DerivationRule PrefixRule(const std::uint8_t* record) {
  DerivationRule rule;
  rule.prefix = Load16(record + prefix::kPrefix);
  rule.tagPair = Load16(record + prefix::kTagPair);
  rule.action = static_cast<std::int8_t>(record[prefix::kAction]);
  rule.shared = record[prefix::kShared];
  return rule;
}

DerivationRule AffixRule(const std::uint8_t* record) {
  DerivationRule rule;
  rule.prefix = Load16(record + affix::kPrefix);
  rule.derivedTail = Load16(record + affix::kDerivedTail);
  rule.baseTail = Load16(record + affix::kBaseTail);
  rule.tagPair = Load16(record + affix::kTagPair);
  rule.action = static_cast<std::int8_t>(record[affix::kAction]);
  rule.shared = record[affix::kShared];
  return rule;
}

// Action and shared count keep their default of 0.
DerivationRule ConversionRule(const std::uint8_t* record) {
  DerivationRule rule;
  rule.tagPair = Load16(record);
  return rule;
}

}  // namespace

std::size_t DerivationRuleCount(const MorTables& tables, DerivationRelation relation) {
  // Without the long format every relation counts 0 rules, so DerivationRuleAt gives nothing and
  // the tables are not touched.
  if (relation == DerivationRelation::kParticiple || !tables.longFormat) return 0;
  return EndingRecordCount(tables, TableOf(relation));
}

std::optional<DerivationRule> DerivationRuleAt(const MorTables& tables, DerivationRelation relation,
                                               std::size_t index) {
  if (index >= DerivationRuleCount(tables, relation)) return std::nullopt;
  const mor::ending::Table table = TableOf(relation);
  // Records have a fixed size per table: suffix rule 3 starts at byte 3 * 8 = 24.
  const std::uint8_t* record =
      tables.endingTables[table].data() + index * mor::ending::kRecordSize[table];
  switch (relation) {
    case DerivationRelation::kSuffix:
      return SuffixRule(record);
    case DerivationRelation::kPrefix:
      return PrefixRule(record);
    case DerivationRelation::kAffix:
      return AffixRule(record);
    default:
      return ConversionRule(record);
  }
}

std::optional<DerivationSides> DerivationSidesOf(const MorTables& tables, std::uint16_t tagPair) {
  const LxmBytes& pairs = tables.endingTables[mor::ending::kEndingTagTable];
  const std::size_t count = EndingRecordCount(tables, mor::ending::kEndingTagTable);
  // Tag pairs count from 1, so a value equal to the count is still valid and names the last
  // record.
  if (tagPair == 0 || tagPair > count) return std::nullopt;
  // Tag pair 3 starts at byte (3 - 1) * 4 = 8, with the derived side at 8 and the base side at 10.
  const std::uint8_t* record = pairs.data() + (tagPair - 1u) * kTagPairRecordSize;
  return DerivationSides{Load16(record + kDerivedSideOffset), Load16(record + kBaseSideOffset)};
}
