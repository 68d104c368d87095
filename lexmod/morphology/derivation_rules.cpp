#include "derivation_rules.h"

namespace {

using mor::Load16;

constexpr std::size_t kTagPairRecordSize = 4;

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

DerivationRule SuffixRule(const std::uint8_t* record) {
  DerivationRule rule;
  rule.derivedTail = Load16(record);
  rule.baseTail = Load16(record + 2);
  rule.tagPair = Load16(record + 4);
  rule.action = static_cast<std::int8_t>(record[6]);
  rule.shared = record[7];
  return rule;
}

DerivationRule PrefixRule(const std::uint8_t* record) {
  DerivationRule rule;
  rule.prefix = Load16(record);
  rule.tagPair = Load16(record + 2);
  rule.action = static_cast<std::int8_t>(record[4]);
  rule.shared = record[5];
  return rule;
}

DerivationRule AffixRule(const std::uint8_t* record) {
  DerivationRule rule;
  rule.prefix = Load16(record);
  rule.derivedTail = Load16(record + 2);
  rule.baseTail = Load16(record + 4);
  rule.tagPair = Load16(record + 6);
  rule.action = static_cast<std::int8_t>(record[8]);
  rule.shared = record[9];
  return rule;
}

DerivationRule ConversionRule(const std::uint8_t* record) {
  DerivationRule rule;
  rule.tagPair = Load16(record);
  return rule;
}

}  // namespace

std::size_t DerivationRuleCount(const MorTables& tables, DerivationRelation relation) {
  if (relation == DerivationRelation::kParticiple || !tables.longFormat) return 0;
  return EndingRecordCount(tables, TableOf(relation));
}

std::optional<DerivationRule> DerivationRuleAt(const MorTables& tables, DerivationRelation relation,
                                               std::size_t index) {
  if (index >= DerivationRuleCount(tables, relation)) return std::nullopt;
  const mor::ending::Table table = TableOf(relation);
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
  if (tagPair == 0 || tagPair > count) return std::nullopt;
  const std::uint8_t* record = pairs.data() + (tagPair - 1u) * kTagPairRecordSize;
  return DerivationSides{Load16(record), Load16(record + 2)};
}
