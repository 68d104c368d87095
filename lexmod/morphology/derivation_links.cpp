/*
 * Finds the words that the lexicon itself links to a given word, in either direction.
 * CollectDerivationLinks first settles the entry value under which the word's links are stored,
 * then walks the linked entries of that value and tests their three code letters against the
 * selectors of the request. The word behind the letters of a passing link is looked up in turn,
 * and its fitting readings are appended to list 1. Lookups leave their readings in the lexicon
 * part of the instance state, so a value needed after the next lookup has to be copied out first.
 */
#include "derivation_links.h"

#include <algorithm>
#include <cstring>

#include "ending_analysis.h"
#include "tags.h"

namespace {

// The code letters of a link: the relation selector bit, the category selector bits and the
// tag mask of each (none: the letter does not serve that test).
struct CodeLetter {
  char16_t letter;
  // The bits are those of RelationBit: s is 0x0001 for suffix and r is 0x0010 for participle, so
  // one relation selector steers both the rules and the links.
  std::uint16_t relationBit;
  // One letter may hold several bits, and any of them satisfies the test: m has 0x0102 and passes
  // a selector of 0x0002 as well as one of 0x0100.
  std::uint16_t categoryBits;
  int mask;
};
constexpr int kNoMask = -1;
constexpr CodeLetter kCodeLetters[] = {
    {u's', 0x0001, 0x0002, 0}, {u'p', 0x0002, 0, kNoMask}, {u'c', 0x0004, 0, kNoMask},
    {u'v', 0x0008, 0x0001, 1}, {u'r', 0x0010, 0, kNoMask}, {u'a', 0, 0x0004, 2},
    {u'b', 0, 0x0008, 3},      {u'n', 0, 0x0200, 9},       {u'm', 0, 0x0102, 8},
};
constexpr std::size_t kCodeLetterCount = 3;

// A null result makes all three letter tests fail, so a link with an unknown letter is passed
// over.
const CodeLetter* CodeLetterOf(char16_t letter) {
  for (const CodeLetter& code : kCodeLetters) {
    if (code.letter == letter) return &code;
  }
  return nullptr;
}

// A reading that carries just one of the two flags is refused as a link target.
bool BothOrNeither(const LexiconItem& item) {
  const bool analysisOnly = (item.caseWord & mor::record::kCaseAnalysisOnly) != 0;
  const bool excluded = (item.classWord & mor::record::kClassExcluded) != 0;
  return analysisOnly == excluded;
}

// The two ranges of entry values: a word's derivation links [D, L), and the links of a
// derived word (0, D).
struct LinkRanges {
  std::uint32_t derivation;  // D
  std::uint32_t lower;       // L
  // With D = 100 and L = 200, value 100 belongs to a base, 99 to a derived word, and 0 or 200 to
  // neither.
  bool OfBase(std::uint32_t v) const { return derivation <= v && v < lower; }
  bool OfDerived(std::uint32_t v) const { return 0 < v && v < derivation; }
};

// The entry value whose links the word has, or 0 for none.
std::uint16_t LinkValueOf(InstanceState& state, const DerivationWord& word,
                          DerivationDirection direction, const LinkRanges& ranges,
                          std::uint16_t& status) {
  const TagRecord& record = word.reading;
  const bool forward = direction == DerivationDirection::kForward;
  auto inRange = [&](std::uint32_t v) { return forward ? ranges.OfBase(v) : ranges.OfDerived(v); };
  status = LXM_ST_OK;
  if (record.entryValue == 0) return 0;
  // The reading's own entry value serves without a lookup when it already lies in the range of the
  // direction.
  if (inRange(record.entryValue)) return record.entryValue;
  LexiconContext lexicon = LexiconOf(state);
  const std::uint16_t found = LexiconFind(lexicon, word.letters, LexiconFindMode::kReadings);
  if (found != LXM_ST_OK) {
    // A word the lexicon does not have simply has no links; other failures reach the caller
    // through status.
    if (found != LXM_ST_BAD_WORD && found != LXM_ST_NO_MORE) status = found;
    return 0;
  }
  for (const LexiconItem& item : state.lexicon.items) {
    // Otherwise the value comes from a twin reading that carries both flags and equals the given
    // one once they are masked off.
    const bool marked = (item.caseWord & mor::record::kCaseAnalysisOnly) != 0 &&
                        (item.classWord & mor::record::kClassExcluded) != 0;
    const bool sameReading = (item.classWord & ~mor::record::kClassExcluded) == record.classWord &&
                             (item.caseWord & ~mor::record::kCaseAnalysisOnly) == record.caseWord &&
                             item.prefixWord == record.prefixWord &&
                             item.featureIndex == record.featureIndex;
    if (marked && sameReading && inRange(item.entryValue)) return item.entryValue;
  }
  return 0;
}

// The characters of the link's three code letters.
bool CodeLettersOf(const MorTables& tables, const std::uint8_t* link, char16_t* letters) {
  const AlphabetView alphabet = AlphabetView::Of(tables);
  for (std::size_t k = 0; k < kCodeLetterCount; ++k) {
    letters[k] = alphabet.CharacterOf(link[k]);
    if (letters[k] == 0) return false;
  }
  return true;
}

// The readings of one link's word that the link leads to, appended to list 1.
std::uint16_t AppendLinkTargets(InstanceState& state, const std::uint8_t* target,
                                char16_t categoryLetter, DerivationDirection direction,
                                const LinkRanges& ranges) {
  LexiconContext lexicon = LexiconOf(state);
  const std::uint16_t found = LexiconFind(lexicon, target, LexiconFindMode::kReadings);
  if (found == LXM_ST_BAD_WORD || found == LXM_ST_NO_MORE) return LXM_ST_OK;
  if (found != LXM_ST_OK) return found;
  const bool forward = direction == DerivationDirection::kForward;
  // The loop walks a copy, so it does not depend on the lexicon state staying as it is while
  // results are appended.
  const std::vector<LexiconItem> items = state.lexicon.items;
  for (const LexiconItem& item : items) {
    // The range is the opposite of the one the search started from: a forward link must end at a
    // derived word, a reverse link at a base.
    const bool inRange =
        forward ? ranges.OfDerived(item.entryValue) : ranges.OfBase(item.entryValue);
    if ((item.classWord & state.tables.dialectMask) == 0 || !inRange || !BothOrNeither(item) ||
        !CategoryLetterMask(state.tables, categoryLetter, item.featureIndex)) {
      continue;
    }
    if (AppendResult(target, state.analysis.roots.found, item, kResultDirect) != LXM_ST_OK) {
      return LXM_ST_NO_MEMORY;
    }
  }
  return LXM_ST_OK;
}

}  // namespace

bool RelationLetterTest(char16_t letter, std::uint16_t relationSelector) {
  const CodeLetter* code = CodeLetterOf(letter);
  return code != nullptr && (code->relationBit & relationSelector) != 0;
}

bool CategoryLetterTest(char16_t letter, std::uint16_t categorySelector) {
  const CodeLetter* code = CodeLetterOf(letter);
  return code != nullptr && (code->categoryBits & categorySelector) != 0;
}

bool CategoryLetterMask(const MorTables& tables, char16_t letter, std::uint16_t feature) {
  const CodeLetter* code = CodeLetterOf(letter);
  if (code == nullptr || code->mask == kNoMask) return false;
  return HasMask(tables, feature, kResultDirect, static_cast<std::size_t>(code->mask));
}

std::uint16_t CollectDerivationLinks(InstanceState& state, const DerivationWord& word,
                                     DerivationDirection direction) {
  const MorTables& tables = state.tables;
  const DerivationState& derivation = state.derivation;
  const LinkRanges ranges{tables.derivationBound, tables.linkLowerBound};
  std::uint16_t status = LXM_ST_OK;
  const std::uint16_t value = LinkValueOf(state, word, direction, ranges, status);
  if (status != LXM_ST_OK || value == 0) return status;
  LexiconContext lexicon = LexiconOf(state);
  // The first call passes false to start the walk, later ones true to go on; any answer but 1 ends
  // it.
  for (bool next = false; LinkedEntryNext(lexicon, value, next) == 1; next = true) {
    const LexiconState& read = state.lexicon;
    // An entry of three letters or fewer has no word after the code.
    if (read.linkedLength <= kCodeLetterCount) continue;
    char16_t letters[kCodeLetterCount] = {};
    if (!CodeLettersOf(tables, read.linkedWord, letters) ||
        !RelationLetterTest(letters[0], derivation.relationSelector) ||
        !CategoryLetterTest(letters[1], derivation.baseSelector) ||
        !CategoryLetterTest(letters[2], derivation.derivedSelector)) {
      continue;
    }
    // The target is read before the lookup, which the link reader does not disturb.
    std::uint8_t target[kDerivedWordBytes] = {};
    // The length is capped at 63, and the zeroed buffer supplies the terminator: an entry of 80
    // letters would leave 77 and is cut to 63.
    const std::size_t length =
        std::min(read.linkedLength - kCodeLetterCount, kDerivedWordBytes - 1);
    std::memcpy(target, read.linkedWord + kCodeLetterCount, length);
    // The category to check is that of the side being looked up: letter 3 for a derived word,
    // letter 2 for a base.
    const char16_t categoryLetter =
        direction == DerivationDirection::kForward ? letters[2] : letters[1];
    status = AppendLinkTargets(state, target, categoryLetter, direction, ranges);
    if (status != LXM_ST_OK) return status;
  }
  return LXM_ST_OK;
}
