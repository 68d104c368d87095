// The resumable ending analysis.
#include "ending_analysis.h"

#include <cstring>

#include "ending_stems.h"

namespace {

struct Analysis {
  InstanceState& state;
  EndingAnalysisState& s;
  LexiconContext lexicon;
};

StemWord WordOf(const EndingAnalysisState& s) {
  return {s.word, s.length};
}

// The letters that the word's tail has in common with E, counted from E's right end over the
// letters E does not share with the entry before.
std::uint16_t TailMatch(const EndingAnalysisState& s, const EndingString& ending,
                        std::size_t shared) {
  std::uint16_t equal = 0;
  for (std::size_t j = ending.length - shared; j-- > 0;) {
    if (s.length + j < ending.length) break;
    if (s.word[s.length - ending.length + j] != ending.letters[j]) break;
    ++equal;
  }
  return equal;
}

bool EndingMatches(EndingAnalysisState& s, const MorTables& tables, const EndingEntry& entry) {
  if (s.matchedTail < entry.sharedTail) return false;
  const auto ending = EndingStringAt(tables, entry.ending);
  if (!ending) return false;
  if (ending->length < s.matchedTail) s.matchedTail = static_cast<std::uint16_t>(ending->length);
  if (entry.sharedTail < ending->length) {
    s.matchedTail =
        static_cast<std::uint16_t>(entry.sharedTail + TailMatch(s, *ending, entry.sharedTail));
  }
  return s.matchedTail == ending->length;
}

// The next entry of the letter's group; false at the group's end.
bool AdvanceEntry(EndingAnalysisState& s, const MorTables& tables) {
  s.resume = kStageNone;
  s.stage = 0;
  const auto entry = EndingEntryAt(tables, std::size_t{s.entry} + 1);
  if (!entry || entry->sharedTail == 0) return false;
  ++s.entry;
  s.sharedTail = entry->sharedTail;
  return true;
}

bool SameStrings(const EndingEntry& a, const EndingEntry& b) {
  return a.ending == b.ending && a.base == b.base && a.action == b.action;
}

// Looks the stem up unless the entry before looked the same stem up (its items are still in
// the list). LXM_ST_OK, or the status of a failed read.
std::uint16_t LookUpStem(Analysis& a, const EndingEntry& entry) {
  EndingAnalysisState& s = a.s;
  if (BuildsPlainStem(entry.action) && s.entry > 0 && s.lastLookupEntry == s.entry - 1 &&
      std::strcmp(reinterpret_cast<const char*>(s.lastStem),
                  reinterpret_cast<const char*>(s.stem)) == 0) {
    const auto before = EndingEntryAt(a.state.tables, s.entry - 1u);
    if (before && SameStrings(*before, entry)) {
      s.lastLookupEntry = s.entry;
      return LXM_ST_OK;
    }
  }
  const std::uint16_t status = LexiconFind(a.lexicon, s.stem, LexiconFindMode::kReadings);
  if (status != LXM_ST_OK && status != LXM_ST_BAD_WORD) return status;
  std::memcpy(s.lastStem, s.stem, sizeof s.lastStem);
  s.lastLookupEntry = s.entry;
  return LXM_ST_OK;
}

bool Admits(Analysis& a, const EndingEntry& entry, const LexiconItem& item) {
  const std::uint16_t paradigm = item.classWord & kParadigmClassMask;
  const StemCursor cursor{a.s.resume, a.s.stage};
  if (!a.s.collect &&
      (paradigm == 0 || !ClassInRanges(a.state.tables, paradigm, entry.rangeIndex))) {
    return false;
  }
  return StageAdmits(a.state.tables, entry, cursor, item);
}

// The items of the current stem from `from` on: true with a candidate.
bool EnumerateItems(Analysis& a, const EndingEntry& entry, std::size_t from) {
  const std::vector<LexiconItem>& items = a.state.lexicon.items;
  const auto ending = EndingStringAt(a.state.tables, entry.ending);
  for (std::size_t i = from; i < items.size(); ++i) {
    if (!Admits(a, entry, items[i])) continue;
    a.state.lexicon.currentItem = static_cast<std::int32_t>(i);
    a.s.endingValue = entry.value;
    if (!a.s.collect) return true;
    // Collecting: every stem's items go to list 2; a failed append is passed over.
    if (ending && ending->length < a.s.length &&
        AppendResult(a.s.stem, a.state.analysis.roots.collected, items[i], entry.value) ==
            LXM_ST_OK) {
      return true;
    }
  }
  return false;
}

std::uint16_t Run(Analysis& a, bool resumeItems) {
  EndingAnalysisState& s = a.s;
  const MorTables& tables = a.state.tables;
  for (;;) {
    const auto entry = EndingEntryAt(tables, s.entry);
    if (!entry) break;
    if (resumeItems) {
      resumeItems = false;
      // The item after the current one (-1 before the first: item 0).
      const std::size_t from = static_cast<std::size_t>(a.state.lexicon.currentItem) + 1;
      if (EnumerateItems(a, *entry, from)) return LXM_ST_OK;
    } else if (s.resume == kStageNone && !EndingMatches(s, tables, *entry)) {
      if (!AdvanceEntry(s, tables)) break;
      continue;
    }
    StemCursor cursor{s.resume, s.stage};
    const bool built = NextStem(tables, *entry, WordOf(s), cursor, s.stem);
    // A stage whose stems are exhausted ends the entry.
    if (!built) {
      if (!AdvanceEntry(s, tables)) break;
      continue;
    }
    s.resume = cursor.stage;
    s.stage = cursor.position;
    if (const std::uint16_t status = LookUpStem(a, *entry)) {
      s.ended = true;
      return status;
    }
    if (EnumerateItems(a, *entry, 0)) return LXM_ST_OK;
  }
  s.ended = true;
  return LXM_ST_NO_MORE;
}

}  // namespace

LexiconContext LexiconOf(InstanceState& state) {
  return {state.tables, state.file.get(), state.linkFile.get(), state.lexicon};
}

std::uint16_t EndingAnalysis(InstanceState& state, const std::uint8_t* word, std::size_t length,
                             bool next) {
  EndingAnalysisState& s = state.analysis.ending;
  Analysis a{state, s, LexiconOf(state)};
  if (next) {
    if (s.ended) return LXM_ST_NO_MORE;
    return Run(a, true);
  }
  s.ended = true;
  state.lexicon.currentItem = -1;
  if (length == 0 || length >= sizeof s.word) return LXM_ST_NO_MORE;
  std::memmove(s.word, word, length);
  s.word[length] = 0;
  s.length = length;
  const auto first = EndingGroupOf(state.tables, s.word[length - 1]);
  if (!first || !EndingEntryAt(state.tables, *first)) return LXM_ST_NO_MORE;
  s.entry = *first;
  s.matchedTail = 0;
  s.sharedTail = 0;
  s.resume = kStageNone;
  s.stage = 0;
  s.lastLookupEntry = -1;
  s.ended = false;
  return Run(a, false);
}

std::uint16_t InstanceEndings::First(const std::uint8_t* word, std::size_t length) {
  return EndingAnalysis(state_, word, length, false);
}

std::uint16_t InstanceEndings::Next() {
  return EndingAnalysis(state_, nullptr, 0, true);
}

const LexiconItem& InstanceEndings::Candidate() const {
  static const LexiconItem kNone{};
  const auto& items = state_.lexicon.items;
  const auto index = static_cast<std::size_t>(state_.lexicon.currentItem);
  return index < items.size() ? items[index] : kNone;
}
