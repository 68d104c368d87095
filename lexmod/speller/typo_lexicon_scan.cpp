// The candidates found by scanning the lexicon: its words close to the typed word, the
// participles behind a typed "ge", and the typed word split in two.
#include <cstring>

#include "build_parameters.h"
#include "edit_match.h"
#include "ending_analysis.h"
#include "exception_walk.h"
#include "typo_run.h"

namespace {

// Parts of a split word of up to this many letters must be exception words.
constexpr std::size_t kShortPartLetters = 4;
constexpr std::size_t kShortestPart = 2;

}  // namespace

Suggestion TypoRun::LexiconPosition() {
  Advance();
  const std::uint8_t first[] = {lookup_.typed[0], 0};
  const std::uint16_t status = LexiconFind(speller_.lexicon(), first, LexiconFindMode::kPosition);
  // A reader that cannot be positioned has nothing to scan.
  if (status != LXM_ST_OK && status != LXM_ST_BAD_WORD) Advance();
  return Suggestion::None();
}

// The forms of the scan word that are close to the typed word, one per call.
Suggestion TypoRun::CloseForm() {
  SynthesizedForm form;
  while (speller_.NextScanForm(form)) {
    if (!CloseToTyped(lookup_.typed, lookup_.length, form.letters, form.length)) continue;
    Candidate(form.letters, form.length);
    return speller_.WriteWithItem(lookup_.candidate, lookup_.scanItem, out_);
  }
  return Suggestion::None();
}

// The next lexicon word of the scan that begins with `first`, with its reading: None, a
// failure, or nothing (false) at the end of the scan.
bool TypoRun::NextScanWord(std::uint8_t first, Suggestion& failure) {
  LexiconContext& lexicon = speller_.lexicon();
  std::uint8_t* word = lookup_.scanWord;
  lexicon.state.filterWord = lookup_.forms ? nullptr : lookup_.typed;
  const int read = LexiconNextWord(lexicon, word);
  lexicon.state.filterWord = nullptr;
  if (read != 1 || word[0] != first) return false;
  if (LexiconRecordOf(lexicon, lexicon.state.recordIndex, lexicon.state.inlineRecord,
                      lookup_.scanItem) != 1) {
    failure = Suggestion::Failed(LXM_ST_READ_ERROR);
    return false;
  }
  return true;
}

Suggestion TypoRun::LexiconClose() {
  const std::uint8_t* w = lookup_.typed;
  for (;;) {
    if (const Suggestion form = CloseForm(); form.Ends()) return form;
    Suggestion failure;
    if (!NextScanWord(w[0], failure)) {
      if (failure.Ends()) return failure;
      break;
    }
    if (!speller_.Offerable(lookup_.scanItem)) continue;
    const std::size_t length = LetterCount(lookup_.scanWord);
    if (lookup_.forms) speller_.WalkFormsOf();
    if (!CloseToTyped(w, lookup_.length, lookup_.scanWord, length)) continue;
    Candidate(lookup_.scanWord, length);
    return speller_.WriteWithItem(lookup_.candidate, lookup_.scanItem, out_);
  }
  Advance();
  return Suggestion::None();
}

// German and Dutch words beginning with g e: the participles of the words that follow it.
bool TypoRun::ParticiplesApply() const {
  const std::uint8_t* w = lookup_.typed;
  return lookup_.forms && (German() || speller_.IsLanguage('N', 'L')) && lookup_.length >= 4 &&
         letters_.G() != kNoLetter && w[0] == letters_.G() && w[1] == letters_.Vowel(kVowelE);
}

Suggestion TypoRun::ParticiplePosition() {
  Advance();
  if (!ParticiplesApply()) {
    Advance();
    return Suggestion::None();
  }
  const std::uint8_t third[] = {lookup_.typed[2], 0};
  const std::uint16_t status = LexiconFind(speller_.lexicon(), third, LexiconFindMode::kPosition);
  if (status != LXM_ST_OK && status != LXM_ST_BAD_WORD) Advance();
  return Suggestion::None();
}

Suggestion TypoRun::ParticipleForms() {
  for (;;) {
    if (const Suggestion form = CloseForm(); form.Ends()) return form;
    Suggestion failure;
    if (!NextScanWord(lookup_.typed[2], failure)) {
      if (failure.Ends()) return failure;
      break;
    }
    if (speller_.Offerable(lookup_.scanItem)) speller_.WalkFormsOf();
  }
  Advance();
  return Suggestion::None();
}

bool TypoRun::PartPasses(const std::uint8_t* part, std::size_t length) {
  if (length < kShortestPart) return false;
  if (length <= kShortPartLetters) {
    CaseMasks masks;
    return ExceptionLookup(speller_.tables(), part, kCapitalsNone, masks) != 0;
  }
  LexiconContext& lexicon = speller_.lexicon();
  for (bool next = false;
       ReadingsOf(lexicon, part, next, true, EndingsOf(speller_.state())) == LXM_ST_OK;
       next = true) {
    const LexiconItem& item = speller_.CurrentReading();
    if (speller_.Offerable(item) && (item.prefixWord & mor::record::kPrefixAbbreviation) == 0) {
      return true;
    }
  }
  return false;
}

Suggestion TypoRun::Split() {
  const std::uint8_t* w = lookup_.typed;
  const std::size_t n = lookup_.length;
  // The joined result holds a letter more than the typed word; the candidate buffer of the
  // build bounds it.
  if (speller_.IsLanguage('N', 'O') || speller_.IsLanguage('D', 'K') ||
      n + 2 > std::min(kCandidateBytes, LxmBuild().wordBufferBytes)) {
    Advance();
    return Suggestion::None();
  }
  for (std::size_t j = lookup_.splitResume; j < n && w[j] != 0; ++j) {
    std::uint8_t first[kTypedWordBytes] = {};
    std::uint8_t second[kTypedWordBytes] = {};
    std::memcpy(first, w, j + 1);
    std::memcpy(second, w + j + 1, n - j - 1);
    if (!PartPasses(first, j + 1) || !PartPasses(second, n - j - 1)) continue;
    lookup_.splitResume = static_cast<std::uint16_t>(j + 1);
    std::uint8_t* t = Candidate(first, j + 1);
    t[j + 1] = letters_.l.f3;
    std::memcpy(t + j + 2, second, n - j);
    return speller_.WriteWithMasks(t, kNoCapitals, out_);
  }
  Advance();
  return Suggestion::None();
}
