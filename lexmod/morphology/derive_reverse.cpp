// From a derived word back to its bases. The rules are walked in groups that share letters at
// the end of S1 (at the start of P for prefix rules), as the ending analysis walks its
// endings, so a word visits only the group of its last (first) letter and each rule compares
// only the letters it does not share with the rule before it. The participle relation goes
// through the ending analysis of the word.
#include <algorithm>
#include <cstring>

#include "derivation_engine.h"
#include "ending_analysis.h"
#include "ending_stems.h"

namespace {

constexpr std::size_t kMinimumCandidate = 3;
constexpr std::int8_t kActionAlternate = -1;

using Engine = DerivationEngineState;

// The string by which the rules of a relation are grouped: S1, or P for prefix rules.
std::optional<EndingString> GroupString(const MorTables& tables, DerivationRelation relation,
                                        const DerivationRule& rule) {
  const std::optional<std::uint16_t> offset =
      relation == DerivationRelation::kPrefix ? rule.prefix : rule.derivedTail;
  if (!offset) return std::nullopt;
  return EndingStringAt(tables, *offset);
}

bool StartsGroup(DerivationRelation relation, const EndingString& text,
                 const DerivationWord& word) {
  if (text.length == 0 || word.length == 0) return false;
  if (relation == DerivationRelation::kPrefix) return text.letters[0] == word.letters[0];
  return text.letters[text.length - 1] == word.letters[word.length - 1];
}

// Letters of `text` beyond the `shared` ones that match the word: from the end leftwards for
// suffixes, from the start for prefixes. Where the text is longer than the word only the
// overlapping letters count, so such a rule never matches.
std::size_t MatchedLetters(DerivationRelation relation, const EndingString& text,
                           std::size_t shared, const DerivationWord& word) {
  if (relation == DerivationRelation::kPrefix) {
    const std::size_t limit = std::min(text.length, word.length);
    if (shared >= limit) return shared;
    return shared + HeadMatch(word.letters + shared, text.letters + shared, limit - shared);
  }
  std::size_t matched = shared;
  while (matched < text.length && matched < word.length &&
         text.letters[text.length - 1 - matched] == word.letters[word.length - 1 - matched]) {
    ++matched;
  }
  return matched;
}

// The word without S1, rebuilt with S2 by the rule's action.
bool SuffixBase(const MorTables& tables, const DerivationWord& word, const DerivationRule& rule,
                CandidateText& base) {
  if (rule.action < kActionAlternate) return false;
  EndingEntry entry;
  entry.ending = *rule.derivedTail;
  entry.base = *rule.baseTail;
  entry.action = rule.action;
  const std::optional<EndingString> s1 = EndingStringAt(tables, entry.ending);
  if (!s1 || s1->length > word.length) return false;
  StemCursor cursor;
  std::uint8_t built[kStemBytes] = {};
  if (!NextStem(tables, entry, {word.letters, word.length}, cursor, built)) return false;
  return base.Append(built, strnlen(reinterpret_cast<const char*>(built), kStemBytes));
}

bool BuildBase(const MorTables& tables, DerivationRelation relation, const DerivationWord& word,
               const DerivationRule& rule, std::uint8_t* out) {
  CandidateText candidate;
  switch (relation) {
    case DerivationRelation::kSuffix:
      if (!SuffixBase(tables, word, rule, candidate)) return false;
      break;
    case DerivationRelation::kPrefix: {
      const std::optional<EndingString> prefix = EndingStringAt(tables, *rule.prefix);
      if (!prefix || rule.action < kActionAlternate || prefix->length > word.length) return false;
      candidate.Append(word.letters + prefix->length, word.length - prefix->length);
      if (rule.action == kActionAlternate &&
          !AlternateFromMarked(tables.letters, candidate.data(), candidate.size())) {
        return false;
      }
      break;
    }
    case DerivationRelation::kAffix: {
      const std::optional<EndingString> prefix = EndingStringAt(tables, *rule.prefix);
      if (!prefix || prefix->length > word.length) return false;
      const DerivationWord rest{word.letters + prefix->length, word.length - prefix->length,
                                word.reading};
      if (!SuffixBase(tables, rest, rule, candidate)) return false;
      break;
    }
    default:
      candidate.Append(word.letters, word.length);
      break;
  }
  return candidate.size() >= kMinimumCandidate && candidate.Finish(out);
}

// An affix rule also needs the word to begin with P, with letters left between P and S1.
bool AffixFits(const MorTables& tables, const DerivationWord& word, const DerivationRule& rule) {
  const std::optional<EndingString> prefix = EndingStringAt(tables, *rule.prefix);
  const std::optional<EndingString> s1 = EndingStringAt(tables, *rule.derivedTail);
  const std::optional<EndingString> s2 = EndingStringAt(tables, *rule.baseTail);
  if (!prefix || !s1 || !s2 || s1->length > word.length) return false;
  if (prefix->length >= word.length - s1->length + s2->length) return false;
  return prefix->length <= word.length &&
         std::equal(prefix->letters, prefix->letters + prefix->length, word.letters);
}

bool StageRuns(const InstanceState& state, const DerivationWord& word, DerivationRelation stage) {
  const MorTables& tables = state.tables;
  const std::uint16_t feature = word.reading.featureIndex;
  if ((state.derivation.relationSelector & RelationBit(stage)) == 0) return false;
  if (stage != DerivationRelation::kParticiple) {
    return !HasMask(tables, feature, kResultDirect, derivation_mask::NoRelation(stage));
  }
  return HasMask(tables, feature, kResultDirect, derivation_mask::kParticipleDerived) &&
         !HasMask(tables, feature, kResultDirect, derivation_mask::NoRelation(stage));
}

// Where the walk through the rule's group leaves the rule: passed over, matched, or the end of
// the group (and so of the stage).
enum class GroupStep { kPass, kMatch, kEnd };

GroupStep WalkGroup(Engine& engine, const MorTables& tables, DerivationRelation relation,
                    const DerivationRule& rule, const DerivationWord& word) {
  const std::optional<EndingString> text = GroupString(tables, relation, rule);
  if (!engine.inGroup) {
    if (rule.shared != 0 || !text || !StartsGroup(relation, *text, word)) return GroupStep::kPass;
    engine.inGroup = true;
    engine.matched = 0;
  } else if (rule.shared == 0) {
    return GroupStep::kEnd;
  }
  if (!text || engine.matched < rule.shared) return GroupStep::kPass;
  engine.matched = std::min(engine.matched, text->length);
  if (rule.shared < text->length) {
    engine.matched = MatchedLetters(relation, *text, rule.shared, word);
  }
  return engine.matched == text->length ? GroupStep::kMatch : GroupStep::kPass;
}

// One rule of the stage. LXM_ST_OK (with or without an item scan set up), LXM_ST_NO_MORE at
// the end of the stage, or the status of a failed read.
std::uint16_t ApplyRule(InstanceState& state, const DerivationWord& word,
                        const DerivationRule& rule) {
  Engine& engine = state.derivation.engine;
  const MorTables& tables = state.tables;
  const auto relation = static_cast<DerivationRelation>(engine.stage);
  if (relation != DerivationRelation::kConversion) {
    const GroupStep step = WalkGroup(engine, tables, relation, rule, word);
    if (step == GroupStep::kEnd) return LXM_ST_NO_MORE;
    if (step == GroupStep::kPass) return LXM_ST_OK;
    if (relation == DerivationRelation::kAffix && !AffixFits(tables, word, rule)) return LXM_ST_OK;
  }
  const std::optional<DerivationSides> sides = DerivationSidesOf(tables, rule.tagPair);
  if (!sides || !SideTest(tables, word.reading.featureIndex, sides->derived,
                          state.derivation.derivedSelector)) {
    return LXM_ST_OK;
  }
  const CandidateKey key = CandidateKeyOf(tables, relation, rule);
  if (relation == DerivationRelation::kConversion && engine.conversionLooked) {
    if (!engine.lastFound || engine.lastFound->relation != relation) return LXM_ST_NO_MORE;
  } else if (!engine.lastFound || !(*engine.lastFound == key)) {
    const bool built = BuildBase(tables, relation, word, rule, engine.candidate);
    if (relation == DerivationRelation::kConversion) engine.conversionLooked = true;
    const std::uint16_t status = built ? LookUpCandidate(state, key) : LXM_ST_NO_MORE;
    if (status == LXM_ST_NO_MORE) {
      return relation == DerivationRelation::kConversion ? LXM_ST_NO_MORE : LXM_ST_OK;
    }
    if (status != LXM_ST_OK) return status;
  }
  engine.scanning = true;
  engine.scanItem = 0;
  engine.scanSide = sides->base;
  return LXM_ST_OK;
}

// The participle relation backwards: the stems of the word's ending analysis that are verbs
// whose participle forms the word is. LXM_ST_OK with a result, LXM_ST_NO_MORE when the
// analysis is exhausted, or the status of a failed read.
std::uint16_t NextParticipleBase(InstanceState& state, const DerivationWord& word) {
  Engine& engine = state.derivation.engine;
  const MorTables& tables = state.tables;
  for (;;) {
    const bool next = engine.participleNext;
    engine.participleNext = true;
    const std::uint16_t status = EndingAnalysis(state, word.letters, word.length, next);
    if (status != LXM_ST_OK) return status == LXM_ST_BAD_WORD ? LXM_ST_NO_MORE : status;
    const auto index = static_cast<std::size_t>(state.lexicon.currentItem);
    if (index >= state.lexicon.items.size()) continue;
    const LexiconItem item = state.lexicon.items[index];
    const std::uint16_t value = state.analysis.ending.endingValue;
    const std::size_t stemLength =
        strnlen(reinterpret_cast<const char*>(state.analysis.ending.stem), kResultTextBytes);
    const bool participle =
        HasMask(tables, item.featureIndex, value, derivation_mask::kParticipleForm1) ||
        HasMask(tables, item.featureIndex, value, derivation_mask::kParticipleForm2);
    if (!participle || stemLength < kMinimumCandidate || stemLength >= kDerivedWordBytes) continue;
    if ((item.classWord & tables.dialectMask) == 0 ||
        (item.classWord & mor::record::kClassExcluded) != 0 ||
        (item.caseWord & mor::record::kCaseAnalysisOnly) != 0 ||
        item.entryValue >= tables.linkThreshold ||
        !HasMask(tables, item.featureIndex, kResultDirect, derivation_mask::kParticipleBase) ||
        !DerivedCandidateCheck(state, DerivationDirection::kReverse,
                               DerivationRelation::kParticiple, item)) {
      continue;
    }
    std::memcpy(engine.candidate, state.analysis.ending.stem, stemLength);
    engine.candidate[stemLength] = 0;
    engine.result = TagRecordOf(item, kResultDirect);
    return LXM_ST_OK;
  }
}

void Restart(Engine& engine) {
  engine = Engine{};
  engine.stage = static_cast<std::uint8_t>(DerivationRelation::kSuffix);
}

void EndStage(Engine& engine) {
  ++engine.stage;
  engine.stageEntered = false;
}

}  // namespace

std::uint16_t DeriveByRulesReverse(InstanceState& state, const DerivationWord& word, bool next) {
  Engine& engine = state.derivation.engine;
  if (!next) Restart(engine);
  while (engine.stage <= kRelationCount) {
    if (engine.scanning) {
      if (ScanCandidateItems(state, DerivationDirection::kReverse)) return LXM_ST_OK;
      continue;
    }
    const auto stage = static_cast<DerivationRelation>(engine.stage);
    if (!engine.stageEntered) {
      engine.stageEntered = true;
      engine.rule = 0;
      engine.inGroup = false;
      engine.matched = 0;
      if (!StageRuns(state, word, stage)) {
        EndStage(engine);
        continue;
      }
    }
    std::uint16_t status = LXM_ST_NO_MORE;
    if (stage == DerivationRelation::kParticiple) {
      status = NextParticipleBase(state, word);
      if (status == LXM_ST_OK) return LXM_ST_OK;
    } else if (const auto rule = DerivationRuleAt(state.tables, stage, engine.rule)) {
      ++engine.rule;
      status = ApplyRule(state, word, *rule);
    }
    if (status == LXM_ST_NO_MORE) {
      EndStage(engine);
    } else if (status != LXM_ST_OK) {
      return status;
    }
  }
  return LXM_ST_NO_MORE;
}
