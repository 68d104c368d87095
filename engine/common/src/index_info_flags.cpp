#include "common/index_info_flags.h"

#include <algorithm>

namespace {

constexpr WORD kBodyKinds = INDEX_UNIT_BODY | INDEX_UNIT_SUBDOCUMENTS;
constexpr std::uint16_t kWordPerUnitNgram = 1;

struct FlagPair {
  ULONG indexFlag;
  WORD unitFlag;
};

// How each index flag reads back as a unit flag.
constexpr FlagPair kUnitFlagsRead[] = {
    {INDEX_FLAG_UNIT_A, INDEX_UNIT_BODY},
    {INDEX_FLAG_UNIT_A2, INDEX_UNIT_SUBDOCUMENTS},
    {INDEX_FLAG_UNIT_B, INDEX_UNIT_SUMMARY},
    {INDEX_FLAG_UNIT_B2, INDEX_UNIT_SUMMARY_UNITS},
};

constexpr ULONG kKindFlags[] = {INDEX_FLAG_KIND_0, INDEX_FLAG_KIND_1, INDEX_FLAG_KIND_2};

ULONG UnitKindFlags(WORD unitFlags) {
  ULONG flags = 0;
  if ((unitFlags & kBodyKinds) != 0) flags |= INDEX_FLAG_UNIT_A;
  if ((unitFlags & INDEX_UNIT_SUBDOCUMENTS) != 0) flags |= INDEX_FLAG_UNIT_A2;
  if ((unitFlags & INDEX_UNIT_SUMMARY) != 0) flags |= INDEX_FLAG_UNIT_B;
  if ((unitFlags & INDEX_UNIT_SUMMARY_UNITS) != 0) flags |= INDEX_FLAG_UNIT_B | INDEX_FLAG_UNIT_B2;
  if (IsDocumentLevel(unitFlags)) flags |= INDEX_FLAG_DOCUMENT_LEVEL;
  return flags;
}

WORD UnitFlagsOf(ULONG indexFlags) {
  WORD unitFlags = 0;
  for (const FlagPair& pair : kUnitFlagsRead) {
    if ((indexFlags & pair.indexFlag) != 0) unitFlags |= pair.unitFlag;
  }
  return unitFlags;
}

std::uint8_t KindOf(ULONG indexFlags) {
  for (std::size_t kind = 0; kind < std::size(kKindFlags); ++kind) {
    if ((indexFlags & kKindFlags[kind]) != 0) return static_cast<std::uint8_t>(kind);
  }
  return INDEX_KIND_0;
}

}  // namespace

bool IsDocumentLevel(WORD unitFlags) {
  return (unitFlags & kIndexUnitKinds) == 0;
}

WORD WithDerivedUnitFlags(WORD unitFlags) {
  WORD kinds = unitFlags & kIndexUnitKinds;
  if (kinds == INDEX_UNIT_BODY) unitFlags |= INDEX_UNIT_BODY_ONLY;
  if ((kinds & INDEX_UNIT_SUMMARY) != 0 && (kinds & kBodyKinds) == 0) {
    unitFlags |= INDEX_UNIT_SUMMARY_ONLY;
  }
  return unitFlags;
}

WORD EffectiveUnitLevel(const IndexInfo& info) {
  if (IsDocumentLevel(info.unitFlags) || info.unitLevel == 0) return kUnitLevelDocument;
  return info.unitLevel;
}

ULONG IndexFlagsOf(const IndexInfo& info) {
  ULONG flags = UnitKindFlags(info.unitFlags);
  if ((info.options & INDEX_OPT_SETTING_2) != 0) flags |= INDEX_FLAG_NUMBERS;
  if (info.kind < std::size(kKindFlags)) flags |= kKindFlags[info.kind];
  if ((info.options & INDEX_OPT_SETTING_4) != 0) flags |= INDEX_FLAG_SETTING_4;
  return flags | (info.options & kLinguisticOptionMask);
}

void DescribeIndexInfo(const IndexInfo& info, IndexWriteDescriptor* descriptor) {
  auto& values = descriptor->values;
  values[PARAM_UNIT_LEVEL] = EffectiveUnitLevel(info);
  values[PARAM_INDEX_FLAGS] = IndexFlagsOf(info);
  values[PARAM_NGRAM_LENGTH] = info.ngramLength;
  values[PARAM_FLAG5_SETTING] =
      (info.options & INDEX_OPT_SETTING_2) != 0 ? info.numberDigits : kNumberDigitsUnused;
  values[PARAM_SCRAMBLE] = (info.options & INDEX_OPT_SCRAMBLED_TEXT) != 0 ? 1 : 0;
  ULONG length = info.title == nullptr ? 0 : std::min<ULONG>(info.titleLength, kMaxIndexTextLength);
  values[PARAM_TEXT_LENGTH] = length;
  descriptor->text.fill(0);
  if (length > 0) std::copy_n(info.title, length, descriptor->text.begin());
}

IndexInfo IndexInfoOfValues(const std::array<ULONG, kParameterCount>& values) {
  IndexInfo info = kIndexInfoDefaults;
  ULONG flags = values[PARAM_INDEX_FLAGS];
  info.unitFlags = UnitFlagsOf(flags);
  info.unitLevel = static_cast<WORD>(values[PARAM_UNIT_LEVEL]);
  info.options = 0;
  if (values[PARAM_SCRAMBLE] != 0) info.options |= INDEX_OPT_SCRAMBLED_TEXT;
  info.numberDigits = 0;
  if ((flags & INDEX_FLAG_NUMBERS) != 0) {
    info.options |= INDEX_OPT_SETTING_2;
    info.numberDigits = static_cast<std::uint8_t>(values[PARAM_FLAG5_SETTING]);
  }
  if ((flags & INDEX_FLAG_SETTING_4) != 0) info.options |= INDEX_OPT_SETTING_4;
  if ((flags & INDEX_FLAG_SETTING_8) != 0) info.options |= INDEX_OPT_SETTING_8;
  info.kind = KindOf(flags);
  info.ngramLength = static_cast<std::uint16_t>(values[PARAM_NGRAM_LENGTH]);
  info.documentTotal = values[PARAM_LOWEST_POSTING] + values[PARAM_DOCUMENT_RECORDS];
  info.deletedMain = values[PARAM_DELETED_MAIN];
  info.deletedIncremental = values[PARAM_DELETED_INCREMENTAL];
  return info;
}

ULONG LinguisticOptionsOf(ULONG indexFlags) {
  return indexFlags & kLinguisticOptionMask;
}

void SettleStoredIndexInfo(IndexInfo* info) {
  if ((info->unitLevel & kUnitLevelBit) != 0) info->ngramLength = kWordPerUnitNgram;
}
