// The derivation rules of the long-format data file: four tables, one per relation, each rule
// relating a derived word to its base word by strings and a pair of feature records.
//
//   SuffixRuleTable      8 bytes   {u16 S1 @, u16 S2 @, u16 tag pair, s8 action, u8 shared tail}
//   PrefixRuleTable      6 bytes   {u16 P @, u16 tag pair, s8 action, u8 shared head}
//   AffixRuleTable       10 bytes  {u16 P @, u16 S1 @, u16 S2 @, u16 tag pair, s8 action,
//                                   u8 shared tail of S1}
//   ConversionRuleTable  2 bytes   {u16 tag pair}
//
// S1 is the derived word's suffix, S2 the base word's, P the derived word's prefix; the
// strings are counted strings of EndingStrings. Tag pair t names EndingTagTable record t-1,
// read here as {u16 derived-side FeatureTable record, u16 base-side record}. A positive
// action k names ContextClassTable group k-1, and each of the rule's two suffixes is then
// followed in EndingStrings by its context pattern. A shared count of 0 starts a group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "ending_table.h"
#include "mor_tables.h"

// The relations, in the order the engines run them; also the bits of a relation selector
// (bit k-1 for relation k).
enum class DerivationRelation : std::uint8_t {
  kSuffix = 1,
  kPrefix = 2,
  kAffix = 3,
  kConversion = 4,
  kParticiple = 5,
};
inline constexpr std::uint8_t kRelationCount = 5;

inline constexpr std::uint16_t RelationBit(DerivationRelation relation) {
  return static_cast<std::uint16_t>(1u << (static_cast<unsigned>(relation) - 1));
}

// One rule of any table; the strings a table lacks are absent.
struct DerivationRule {
  std::optional<std::uint16_t> prefix;       // P
  std::optional<std::uint16_t> derivedTail;  // S1
  std::optional<std::uint16_t> baseTail;     // S2
  std::uint16_t tagPair = 0;
  std::int8_t action = 0;
  std::uint8_t shared = 0;
};

std::size_t DerivationRuleCount(const MorTables& tables, DerivationRelation relation);
// The rule; nothing past the table or for the participle relation, which has none.
std::optional<DerivationRule> DerivationRuleAt(const MorTables& tables, DerivationRelation relation,
                                               std::size_t index);

// The two feature records a tag pair names; nothing for 0 or an index past the table.
struct DerivationSides {
  std::uint16_t derived = 0;
  std::uint16_t base = 0;
};
std::optional<DerivationSides> DerivationSidesOf(const MorTables& tables, std::uint16_t tagPair);

// The tag masks with a meaning for derivation.
namespace derivation_mask {
inline constexpr std::size_t kParticipleBase = 1;
inline constexpr std::size_t kParticipleDerived = 2;
inline constexpr std::size_t kParticipleForm1 = 12;
inline constexpr std::size_t kParticipleForm2 = 13;
inline constexpr std::size_t kNotDerived = 14;  // keeps a word off the derived side
inline constexpr std::size_t kNotBase = 15;     // off the base side
inline constexpr std::size_t kNoRules = 16;     // off both
// 16 + relation: no derivation by that relation.
inline constexpr std::size_t NoRelation(DerivationRelation relation) {
  return 16 + static_cast<std::size_t>(relation);
}
}  // namespace derivation_mask
