// From a base word to the words derived from it: each rule whose base side the word's reading
// has builds a candidate from the word, and the candidate's lexicon readings that have the
// rule's derived side are the results. The participle relation goes through the word's own
// inflected forms instead.
#include "derivation_engine.h"
#include "ending_analysis.h"
#include "ending_stems.h"
#include "form_synthesis.h"

namespace {

// Counted over the whole candidate, prefix and suffix included.
constexpr std::size_t kMinimumCandidate = 4;
constexpr std::int8_t kActionPlain = 0;
// The letters taken from the word go through AlternateToMarked, and a word it cannot change fails
// the rule.
constexpr std::int8_t kActionAlternate = -1;

using Engine = DerivationEngineState;

// The length test comes first, as the subtraction would otherwise point before the word. An empty
// tail fits every word.
bool EndsWith(const DerivationWord& word, const EndingString& tail) {
  return tail.length <= word.length && std::equal(tail.letters, tail.letters + tail.length,
                                                  word.letters + word.length - tail.length);
}

// The word with the base suffix S2 replaced by the derived suffix S1, by the rule's action.
bool SuffixStem(const MorTables& tables, const DerivationWord& word, const DerivationRule& rule,
                CandidateText& stem) {
  // Both tails must be present, so this serves suffix and affix rules alone. The stem must come in
  // empty, because the alternation below runs over all of it.
  const std::optional<EndingString> s1 = EndingStringAt(tables, *rule.derivedTail);
  const std::optional<EndingString> s2 = EndingStringAt(tables, *rule.baseTail);
  if (!s1 || !s2 || !EndsWith(word, *s2)) return false;
  // For the word "able" with S2 "le" and S1 "ility", core is 4 - 2 = 2, and the plain action gives
  // "ab" + "ility" = "ability".
  const std::size_t core = word.length - s2->length;
  if (rule.action > 0) {
    // The context rule of the ending analysis, with S2 in the ending's part and S1 in the
    // base's.
    EndingEntry entry;
    entry.ending = *rule.baseTail;
    entry.base = *rule.derivedTail;
    entry.action = rule.action;
    // A fresh cursor and a single call: just the first stem that NextStem builds is used.
    StemCursor cursor;
    std::uint8_t built[kStemBytes] = {};
    if (!NextStem(tables, entry, {word.letters, word.length}, cursor, built)) return false;
    std::size_t length = 0;
    while (built[length] != 0) ++length;
    return stem.Append(built, length);
  }
  if (rule.action != kActionPlain && rule.action != kActionAlternate) return false;
  if (!stem.Append(word.letters, core)) return false;
  // Done before S1 is added, so the letters of the suffix stay as they are.
  if (rule.action == kActionAlternate &&
      !AlternateToMarked(tables.letters, stem.data(), stem.size())) {
    return false;
  }
  return stem.Append(*s1);
}

bool BuildCandidate(const MorTables& tables, DerivationRelation relation,
                    const DerivationWord& word, const DerivationRule& rule, std::uint8_t* out) {
  CandidateText candidate;
  switch (relation) {
    case DerivationRelation::kSuffix:
      if (!SuffixStem(tables, word, rule, candidate)) return false;
      break;
    case DerivationRelation::kPrefix: {
      const std::optional<EndingString> prefix = EndingStringAt(tables, *rule.prefix);
      // Any action from -1 up is accepted here; a positive one is treated like the plain action,
      // with no context test.
      if (!prefix || rule.action < kActionAlternate) return false;
      candidate.Append(*prefix);
      // Marks where the word begins, so that the alternation leaves the prefix alone.
      const std::size_t start = candidate.size();
      candidate.Append(word.letters, word.length);
      if (rule.action == kActionAlternate &&
          !AlternateToMarked(tables.letters, candidate.data() + start, word.length)) {
        return false;
      }
      break;
    }
    case DerivationRelation::kAffix: {
      const std::optional<EndingString> prefix = EndingStringAt(tables, *rule.prefix);
      // The suffix exchange gets a text of its own, which keeps the prefix out of the alternation.
      CandidateText stem;
      if (!prefix || !SuffixStem(tables, word, rule, stem)) return false;
      candidate.Append(*prefix);
      candidate.Append(stem.data(), stem.size());
      break;
    }
    default:
      candidate.Append(word.letters, word.length);
      break;
  }
  return candidate.size() >= kMinimumCandidate && candidate.Finish(out);
}

bool StageRuns(const InstanceState& state, const DerivationWord& word, DerivationRelation stage) {
  // A selector of 0x0005 runs the suffix (bit 0) and affix (bit 2) stages and no others.
  if ((state.derivation.relationSelector & RelationBit(stage)) == 0) return false;
  if (stage != DerivationRelation::kParticiple) return true;
  return HasMask(state.tables, word.reading.featureIndex, kResultDirect,
                 derivation_mask::kParticipleBase);
}

// One rule of the stage: sets up the item scan of its candidate, or leaves the engine as it
// was when the rule yields nothing. LXM_ST_OK, or the status of a failed read.
std::uint16_t ApplyRule(InstanceState& state, const DerivationWord& word,
                        const DerivationRule& rule) {
  Engine& engine = state.derivation.engine;
  const MorTables& tables = state.tables;
  const auto relation = static_cast<DerivationRelation>(engine.stage);
  // The base side is tested before anything is built, so a rule for another category costs no
  // lookup.
  const std::optional<DerivationSides> sides = DerivationSidesOf(tables, rule.tagPair);
  if (!sides ||
      !SideTest(tables, word.reading.featureIndex, sides->base, state.derivation.baseSelector)) {
    return LXM_ST_OK;
  }
  if (relation == DerivationRelation::kConversion && engine.conversionLooked) {
    // Every conversion rule has the word itself for its candidate: one lookup serves all.
    if (!engine.lastFound || engine.lastFound->relation != relation) {
      // The lookup of the word itself found nothing, so no later conversion rule can succeed;
      // moving the index to the end finishes the stage.
      engine.rule = DerivationRuleCount(tables, relation);
      return LXM_ST_OK;
    }
  } else {
    const CandidateKey key = CandidateKeyOf(tables, relation, rule);
    if (relation == DerivationRelation::kSuffix || relation == DerivationRelation::kAffix) {
      const std::optional<EndingString> s2 = EndingStringAt(tables, *rule.baseTail);
      if (!s2 || !EndsWith(word, *s2)) return LXM_ST_OK;
    }
    // Consecutive rules may have the same strings and action but different tag pairs. They scan
    // the items of one lookup again, each with its own derived side.
    if (!engine.lastFound || !(*engine.lastFound == key)) {
      const bool built = BuildCandidate(tables, relation, word, rule, engine.candidate);
      if (relation == DerivationRelation::kConversion) engine.conversionLooked = true;
      // A candidate that cannot be built counts as one the lexicon lacks.
      const std::uint16_t status = built ? LookUpCandidate(state, key) : LXM_ST_NO_MORE;
      if (status == LXM_ST_NO_MORE && relation == DerivationRelation::kConversion) {
        engine.rule = DerivationRuleCount(tables, relation);
      }
      // A missing candidate is no failure: OK without a scan set up sends the main loop to the
      // next rule.
      if (status != LXM_ST_OK) return status == LXM_ST_NO_MORE ? LXM_ST_OK : status;
    }
  }
  // Here just the scan is prepared; DeriveByRules runs it on its next pass.
  engine.scanning = true;
  engine.scanItem = 0;
  engine.scanSide = sides->derived;
  return LXM_ST_OK;
}

// The participle relation: the word's forms that are participles, where the lexicon has them
// as words of their own.
std::uint16_t NextParticiple(InstanceState& state, const DerivationWord& word, bool& exhausted) {
  Engine& engine = state.derivation.engine;
  const MorTables& tables = state.tables;
  const TagRecord& reading = word.reading;
  // The first call of a derivation starts the synthesis and later ones ask for the following form;
  // Restart clears the flag.
  const bool next = engine.participleNext;
  engine.participleNext = true;
  if (FormSynthesis(state, word.letters, word.length, reading.classWord, reading.featureIndex,
                    reading.prefixWord, next) != 0) {
    exhausted = true;
    return LXM_ST_OK;
  }
  const SynthesizedForm form = SynthesizedFormOf(state);
  // Either of the two form masks is enough, tested for the ending that made this form.
  const bool participle =
      HasMask(tables, reading.featureIndex, form.endingValue, derivation_mask::kParticipleForm1) ||
      HasMask(tables, reading.featureIndex, form.endingValue, derivation_mask::kParticipleForm2);
  CandidateText candidate;
  candidate.Append(form.letters, form.length);
  if (!participle || form.length < kMinimumCandidate || !candidate.Finish(engine.candidate)) {
    // A form that is no participle or is too short is dropped, and the main loop asks for the next
    // one.
    return LXM_ST_OK;
  }
  CandidateKey key;
  key.relation = DerivationRelation::kParticiple;
  // There are no rule strings to serve as key, so the whole form stands in their place and tells
  // one lookup from another.
  key.derivedTail.assign(form.letters, form.letters + form.length);
  const std::uint16_t status = LookUpCandidate(state, key);
  if (status == LXM_ST_NO_MORE) return LXM_ST_OK;
  if (status != LXM_ST_OK) return status;
  engine.scanning = true;
  engine.scanItem = 0;
  // No side record: the scan then applies the participle test to the items.
  engine.scanSide.reset();
  return LXM_ST_OK;
}

void Restart(Engine& engine) {
  engine = Engine{};
  // A default engine stands past the last relation, which means exhausted, so the stage has to be
  // set to the first one.
  engine.stage = static_cast<std::uint8_t>(DerivationRelation::kSuffix);
}

}  // namespace

// Each call returns one result, left in the engine state, and the next call resumes from there. A
// pass of the loop scans an item list, applies one rule, tries one form or changes the stage. Word
// and selectors must stay the same between calls with next set.
std::uint16_t DeriveByRules(InstanceState& state, const DerivationWord& word, bool next) {
  Engine& engine = state.derivation.engine;
  if (!next) Restart(engine);
  while (engine.stage <= kRelationCount) {
    if (engine.scanning) {
      // After a hit the scan stays open, so the next call looks at the remaining items first. A
      // scan without a hit must have closed itself, or the loop would not end.
      if (ScanCandidateItems(state, DerivationDirection::kForward)) return LXM_ST_OK;
      continue;
    }
    const auto stage = static_cast<DerivationRelation>(engine.stage);
    if (!engine.stageEntered) {
      engine.stageEntered = true;
      engine.rule = 0;
      // A stage that is not selected starts behind its last rule and so ends on the normal path
      // below.
      if (!StageRuns(state, word, stage)) engine.rule = DerivationRuleCount(state.tables, stage);
      // The participle stage has 0 rules and does not look at the index, so it must be skipped
      // here.
      if (stage == DerivationRelation::kParticiple && !StageRuns(state, word, stage)) {
        ++engine.stage;
        continue;
      }
    }
    std::uint16_t status = LXM_ST_OK;
    bool stageEnded = false;
    if (stage == DerivationRelation::kParticiple) {
      status = NextParticiple(state, word, stageEnded);
    } else if (const auto rule = DerivationRuleAt(state.tables, stage, engine.rule)) {
      // Advanced before the rule is applied, so an index that ApplyRule sets to end the stage
      // stands as written.
      ++engine.rule;
      status = ApplyRule(state, word, *rule);
    } else {
      stageEnded = true;
    }
    if (status != LXM_ST_OK) return status;
    if (stageEnded) {
      ++engine.stage;
      engine.stageEntered = false;
    }
  }
  // The stage is now past the last relation, so further calls with next set come here at once.
  return LXM_ST_NO_MORE;
}
