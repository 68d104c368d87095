// The tests of derivation and the pieces both rule engines build candidates from.
#include <cstring>

#include "derivation_engine.h"
#include "ending_analysis.h"
#include "tags.h"

namespace {

constexpr std::uint16_t kNoSelection = 0;
constexpr std::uint16_t kAnyCaseAbove = 1;  // case words 0 and 1 only
constexpr std::uint16_t kEnglish = LxmLetterPair('E', 'N');

// One common bit is enough here, unlike the containment test in FeatureRunContains.
bool SharesBit(const LxmTagSet& a, const LxmTagSet& b) {
  for (std::size_t k = 0; k < mor::tag_mask::kTagSetWords; ++k) {
    if ((a.words[k] & b.words[k]) != 0) return true;
  }
  return false;
}

// The caller's record of the derivation the engine serves.
const TagRecord& CallerRecord(const InstanceState& state, DerivationDirection direction) {
  return direction == DerivationDirection::kForward ? state.derivation.forwardRecord
                                                    : state.derivation.reverseRecord;
}

}  // namespace

bool HasMask(const MorTables& tables, std::uint16_t feature, std::uint16_t value,
             std::size_t mask) {
  // A mask number beyond the loaded table counts as a mask the reading does not have, so the table
  // is not read out of range.
  return mask < tables.tagMasks.size() &&
         ReadingHasMask(tables, feature, value, tables.tagMasks[mask]);
}

// Bit k of the selector stands for category k, and one matching category suffices: selector 5
// passes a record that shares a tag with category 0 or category 2. kSelectAll passes before the
// record is read, so even an absent record passes.
bool RecordSelectorTest(const MorTables& tables, std::uint16_t record, std::uint16_t selector) {
  if (selector == kSelectAll) return true;
  if (selector == kNoSelection) return false;
  const std::optional<LxmTagSet> tags = FeatureRecordAt(tables, record);
  if (!tags) return false;
  for (unsigned k = 0; k < kCategoryCount; ++k) {
    if ((selector & (1u << k)) != 0 && SharesBit(*tags, CategoryMask(tables, k))) return true;
  }
  return false;
}

// Walks the records from `feature` on for as long as each has the continuation bit. A single
// record must hold all wanted tags; tags spread over two records of the run do not add up.
bool FeatureRunContains(const MorTables& tables, std::uint16_t feature, std::uint16_t record) {
  std::optional<LxmTagSet> wanted = FeatureRecordAt(tables, record);
  if (!wanted) return false;
  // The continuation bit is no tag.
  wanted->words[0] &= ~kFeatureContinues;
  for (std::size_t index = feature;; ++index) {
    const std::optional<LxmTagSet> run = FeatureRecordAt(tables, index);
    // The end of the table also stops a run whose last record still has the continuation bit.
    if (!run) return false;
    if (TagSetContains(*run, *wanted)) return true;
    if ((run->words[0] & kFeatureContinues) == 0) return false;
  }
}

// The selector is put to the rule's record, the containment test to the reading. An absent side
// record fails in the second test even under kSelectAll.
bool SideTest(const MorTables& tables, std::uint16_t feature, std::uint16_t sideRecord,
              std::uint16_t selector) {
  return RecordSelectorTest(tables, sideRecord, selector) &&
         FeatureRunContains(tables, feature, sideRecord);
}

// Forward, the item is the derived word, so it faces the derived selector and the mask for the
// current stage; in reverse it is the base and faces the base selector. The tests after the branch
// hold for both.
bool DerivedCandidateCheck(const InstanceState& state, DerivationDirection direction,
                           DerivationRelation stage, const LexiconItem& item) {
  const MorTables& tables = state.tables;
  const DerivationState& derivation = state.derivation;
  const std::uint16_t feature = item.featureIndex;
  if (direction == DerivationDirection::kForward) {
    if (HasMask(tables, feature, kResultDirect, derivation_mask::NoRelation(stage))) return false;
    if (!SelectorTest(tables, feature, kResultDirect, derivation.derivedSelector)) return false;
    if (HasMask(tables, feature, kResultDirect, derivation_mask::kNotDerived)) return false;
  } else {
    if (!SelectorTest(tables, feature, kResultDirect, derivation.baseSelector)) return false;
    if (HasMask(tables, feature, kResultDirect, derivation_mask::kNotBase)) return false;
  }
  if (HasMask(tables, feature, kResultDirect, derivation_mask::kNoRules)) return false;
  if (item.caseWord > kAnyCaseAbove) return false;
  // English keeps the case of the word: "us" derives nothing written "US".
  return state.language != kEnglish || item.caseWord == CallerRecord(state, direction).caseWord;
}

// Both runs must hold at least `count` letters, as no terminator is looked for. The result is
// `count` itself when they agree throughout.
std::size_t HeadMatch(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
  std::size_t same = 0;
  while (same < count && a[same] == b[same]) ++same;
  return same;
}

bool CandidateText::Append(const std::uint8_t* letters, std::size_t count) {
  // Failure sticks: once one piece is refused, later ones are too, even if they would fit.
  // Otherwise a word with a piece missing from its middle could be finished. The byte held back is
  // for the terminator.
  if (failed_ || length_ + count > kDerivedWordBytes - 1) {
    failed_ = true;
    return false;
  }
  // An empty piece may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (count > 0) std::memcpy(bytes_ + length_, letters, count);
  length_ += count;
  return true;
}

bool CandidateText::Finish(std::uint8_t* candidate) const {
  // An empty text is refused like a failed one, and `candidate` is then left untouched.
  if (failed_ || length_ == 0) return false;
  std::memcpy(candidate, bytes_, length_);
  candidate[length_] = 0;
  return true;
}

namespace {

// No offset and an offset without a readable string both give an empty vector, so a key does not
// tell them apart.
std::vector<std::uint8_t> StringOf(const MorTables& tables, std::optional<std::uint16_t> offset) {
  if (!offset) return {};
  const std::optional<EndingString> text = EndingStringAt(tables, *offset);
  if (!text) return {};
  return {text->letters, text->letters + text->length};
}

}  // namespace

CandidateKey CandidateKeyOf(const MorTables& tables, DerivationRelation relation,
                            const DerivationRule& rule) {
  // The key holds the letters, not their offsets, so rules that store equal strings in different
  // places get equal strings in their keys.
  return {relation, StringOf(tables, rule.prefix), StringOf(tables, rule.derivedTail),
          StringOf(tables, rule.baseTail), rule.action};
}

// engine.candidate must be filled beforehand. Unless the word is found, items, found and lastFound
// keep the values of the last hit. The scan position is not reset here, so the caller has to do
// that before ScanCandidateItems.
std::uint16_t LookUpCandidate(InstanceState& state, const CandidateKey& key) {
  DerivationEngineState& engine = state.derivation.engine;
  LexiconContext lexicon = LexiconOf(state);
  const std::uint16_t status = LexiconFind(lexicon, engine.candidate, LexiconFindMode::kReadings);
  // Both ways of not finding the word become one status, so that callers can tell a miss from a
  // failed read.
  if (status == LXM_ST_BAD_WORD || status == LXM_ST_NO_MORE) return LXM_ST_NO_MORE;
  if (status != LXM_ST_OK) return status;
  engine.items = state.lexicon.items;
  std::memcpy(engine.found, engine.candidate, sizeof engine.found);
  engine.lastFound = key;
  return LXM_ST_OK;
}

bool ScanCandidateItems(InstanceState& state, DerivationDirection direction) {
  DerivationEngineState& engine = state.derivation.engine;
  const MorTables& tables = state.tables;
  const auto stage = static_cast<DerivationRelation>(engine.stage);
  const std::uint16_t sideSelector = direction == DerivationDirection::kForward
                                         ? state.derivation.derivedSelector
                                         : state.derivation.baseSelector;
  while (engine.scanItem < engine.items.size()) {
    // The position moves on before the item is tested, so the call after an accepted reading
    // resumes behind it.
    const LexiconItem& item = engine.items[engine.scanItem++];
    if ((item.classWord & tables.dialectMask) == 0 ||
        (item.classWord & mor::record::kClassExcluded) != 0) {
      continue;
    }
    // This ends the whole scan rather than skipping one item: readings behind an analysis-only one
    // are not considered.
    if ((item.caseWord & mor::record::kCaseAnalysisOnly) != 0) break;
    if (item.entryValue >= tables.linkThreshold) continue;
    // Without a side record to test, the reading must carry the participle mask instead.
    const bool sidePasses =
        engine.scanSide ? SideTest(tables, item.featureIndex, *engine.scanSide, sideSelector)
                        : HasMask(tables, item.featureIndex, kResultDirect,
                                  derivation_mask::kParticipleDerived);
    if (!sidePasses || !DerivedCandidateCheck(state, direction, stage, item)) continue;
    // The buffer may have been changed since the lookup, so the word that these items belong to is
    // put back with each result.
    std::memcpy(engine.candidate, engine.found, sizeof engine.candidate);
    engine.result = TagRecordOf(item, kResultDirect);
    return true;
  }
  engine.scanning = false;
  return false;
}
