#include "typo_suggest.h"

#include <algorithm>
#include <cstring>

#include "build_parameters.h"
#include "edit_match.h"
#include "ending_analysis.h"
#include "exception_walk.h"
#include "letter_rewrites.h"

namespace {

constexpr std::uint16_t kPhaseOrder[] = {
    kPhaseStart,
    kPhaseExceptionsClose,
    kPhaseExceptionsSwap,
    kPhaseExceptionsDropFirst,
    kPhaseExceptionsReplaceFirst,
    kPhaseExceptionsAddFirst,
    kPhaseAccentA1,
    kPhaseAccentA2,
    kPhaseAccentA3,
    kPhaseAccentA4,
    kPhaseConsonantPartner,
    kPhaseUmlauts,
    kPhaseSharpS,
    kPhaseDoubleS,
    kPhaseAccents,
    kPhaseLexiconPosition,
    kPhaseLexiconClose,
    kPhaseParticiplePosition,
    kPhaseParticipleForms,
    kPhaseGenitive,
    kPhaseSwap,
    kPhaseDropFirst,
    kPhaseReplaceFirst,
    kPhaseAddFirst,
    kPhaseFullStops,
    kPhaseSplit,
    kPhaseExhausted,
};

// French words of more letters get no accent candidates.
constexpr std::size_t kFrenchAccentLetters = 7;
// Parts of a split word of up to this many letters must be exception words.
constexpr std::size_t kShortPartLetters = 4;
constexpr std::size_t kShortestPart = 2;
constexpr CaseMasks kNoCapitals{0, 0};
constexpr CaseMasks kFirstCapital{1, 0};

std::uint16_t NextPhase(std::uint16_t phase) {
  const auto* at = std::find(std::begin(kPhaseOrder), std::end(kPhaseOrder), phase);
  if (at == std::end(kPhaseOrder) || at + 1 == std::end(kPhaseOrder)) return kPhaseExhausted;
  return *(at + 1);
}

class TypoRun {
 public:
  TypoRun(Speller& speller, OutputBuffer out)
      : speller_(speller),
        lookup_(speller.lookup()),
        letters_(speller.tables().letters),
        out_(out) {}

  Suggestion Run();

 private:
  bool German() const { return speller_.IsLanguage('D', 'E'); }
  std::size_t AlphabetSize() const {
    return std::min<std::size_t>(speller_.tables().alphabet.size() / mor::alphabet::kEntrySize,
                                 kNoLetter);
  }
  void Start();
  void Advance();
  Suggestion SavedReadings();
  Suggestion Step();

  // The candidate T, built from a word: its letters, terminated.
  std::uint8_t* Candidate(const std::uint8_t* from, std::size_t length);
  Suggestion TryAccepted(bool lexiconOnly, bool keepForGerman);
  Suggestion TryException(bool capitalBit);

  Suggestion ExceptionsClose();
  Suggestion LettersInFront(bool exceptions);
  Suggestion FirstLetterReplaced(bool exceptions);
  Suggestion Accent(std::size_t series);
  Suggestion ConsonantPartner();
  Suggestion Umlauts();
  Suggestion SharpS();
  Suggestion DoubleS();
  Suggestion SpanishAccents();
  Suggestion FrenchAccents();
  Suggestion LexiconPosition();
  Suggestion LexiconClose();
  Suggestion CloseForm();
  bool NextScanWord(std::uint8_t first, Suggestion& failure);
  bool ParticiplesApply() const;
  Suggestion ParticiplePosition();
  Suggestion ParticipleForms();
  Suggestion Genitive();
  Suggestion Swap(bool exceptions);
  Suggestion DropFirst(bool exceptions);
  Suggestion WithoutFullStops();
  Suggestion Split();
  bool PartPasses(const std::uint8_t* part, std::size_t length);

  Speller& speller_;
  LookupState& lookup_;
  RuleLetters letters_;
  OutputBuffer out_;
  // Phases 20 to 24 ran in this call: the spelling rules behind them are lexicon-only.
  bool lexiconOnlyLater_ = false;
};

void TypoRun::Start() {
  lookup_.hasSaved = false;
  lookup_.candidate[0] = lookup_.typed[0];
  lookup_.phase = kPhaseExceptionsClose;
  lookup_.exceptionLength = static_cast<std::uint16_t>(lookup_.length - 1);
  lookup_.exceptions = {};
  lookup_.letter = 1;
  lookup_.splitResume = 0;
  std::memcpy(lookup_.copy, lookup_.typed, sizeof lookup_.copy);
}

void TypoRun::Advance() {
  lookup_.phase = NextPhase(lookup_.phase);
  lookup_.letter = 1;
  lookup_.exceptions = {};
}

std::uint8_t* TypoRun::Candidate(const std::uint8_t* from, std::size_t length) {
  std::memmove(lookup_.candidate, from, length);
  lookup_.candidate[length] = 0;
  return lookup_.candidate;
}

Suggestion TypoRun::TryAccepted(bool lexiconOnly, bool keepForGerman) {
  const std::uint8_t* t = lookup_.candidate;
  const std::size_t length = LetterCount(t);
  LexiconItem item;
  const std::uint16_t status = speller_.Accept(t, lexiconOnly, item);
  if (status == LXM_ST_NO_MORE) return Suggestion::None();
  if (status != LXM_ST_OK) return Suggestion::Failed(status);
  if (keepForGerman && German() && length < kTypedWordBytes) {
    std::memcpy(lookup_.saved, t, length + 1);
    lookup_.savedLength = length;
    lookup_.hasSaved = true;
  }
  return speller_.WriteWithItem(t, item, out_);
}

Suggestion TypoRun::TryException(bool capitalBit) {
  CaseMasks masks;
  if (ExceptionLookup(speller_.tables(), lookup_.candidate, kCapitalsNone, masks) == 0) {
    return Suggestion::None();
  }
  return speller_.WriteWithMasks(lookup_.candidate, capitalBit ? masks : kNoCapitals, out_);
}

Suggestion TypoRun::SavedReadings() {
  if (!German() || !lookup_.hasSaved) return Suggestion::None();
  LexiconContext& lexicon = speller_.lexicon();
  if (ReadingsOf(lexicon, lookup_.saved, true, false, EndingsOf(speller_.state())) == LXM_ST_OK) {
    const LexiconItem item = speller_.CurrentReading();
    if (speller_.Offerable(item)) return speller_.WriteWithItem(lookup_.saved, item, out_);
  }
  lookup_.hasSaved = false;
  return Suggestion::None();
}

Suggestion TypoRun::ExceptionsClose() {
  const std::uint8_t* w = lookup_.typed;
  const std::size_t n = lookup_.length;
  while (lookup_.exceptionLength <= n + 1 && lookup_.exceptionLength < kTypedWordBytes) {
    std::uint8_t word[kTypedWordBytes] = {w[0]};
    bool capital = false;
    if (ExceptionNextOfLength(speller_.tables(), lookup_.exceptionLength, lookup_.exceptions, word,
                              capital) == 1 &&
        word[0] <= w[0]) {
      if (word[0] != w[0] || !CloseToTyped(w, n, word, lookup_.exceptionLength)) continue;
      Candidate(word, lookup_.exceptionLength);
      return speller_.WriteWithMasks(lookup_.candidate, capital ? kFirstCapital : kNoCapitals,
                                     out_);
    }
    lookup_.exceptions = {};
    ++lookup_.exceptionLength;
  }
  Advance();
  return Suggestion::None();
}

Suggestion TypoRun::Swap(bool exceptions) {
  Advance();
  if (lookup_.length < 2) return Suggestion::None();
  std::uint8_t* t = Candidate(exceptions ? lookup_.copy : lookup_.typed, lookup_.length);
  std::swap(t[0], t[1]);
  return exceptions ? TryException(true) : TryAccepted(true, true);
}

Suggestion TypoRun::DropFirst(bool exceptions) {
  Advance();
  if (lookup_.length < 2) return Suggestion::None();
  Candidate((exceptions ? lookup_.copy : lookup_.typed) + 1, lookup_.length - 1);
  return exceptions ? TryException(true) : TryAccepted(true, true);
}

Suggestion TypoRun::FirstLetterReplaced(bool exceptions) {
  const std::size_t n = AlphabetSize();
  while (lookup_.letter < n) {
    std::uint8_t* t = Candidate(lookup_.typed, lookup_.length);
    t[0] = static_cast<std::uint8_t>(lookup_.letter++);
    const Suggestion tried = exceptions ? TryException(false) : TryAccepted(true, true);
    if (tried.Ends()) return tried;
  }
  Advance();
  return Suggestion::None();
}

Suggestion TypoRun::LettersInFront(bool exceptions) {
  const std::size_t n = AlphabetSize();
  while (lookup_.length + 1 <= kMaxWordLetters && lookup_.letter < n) {
    lookup_.candidate[0] = static_cast<std::uint8_t>(lookup_.letter++);
    std::memcpy(lookup_.candidate + 1, lookup_.copy, lookup_.length);
    lookup_.candidate[lookup_.length + 1] = 0;
    const Suggestion tried = exceptions ? TryException(false) : TryAccepted(true, true);
    if (tried.Ends()) return tried;
  }
  Advance();
  return Suggestion::None();
}

Suggestion TypoRun::Accent(std::size_t series) {
  const bool keep = lookup_.phase == kPhaseAccentA4;
  Advance();
  lexiconOnlyLater_ = true;
  const int vowel = letters_.VowelIndex(lookup_.copy[0]);
  if (vowel < 0) return Suggestion::None();
  const std::uint8_t accented = letters_.Accent(series, static_cast<std::size_t>(vowel));
  if (accented == kNoLetter) return Suggestion::None();
  Candidate(lookup_.copy, lookup_.length)[0] = accented;
  return TryAccepted(true, keep);
}

Suggestion TypoRun::ConsonantPartner() {
  Advance();
  lexiconOnlyLater_ = true;
  const std::uint8_t first = lookup_.copy[0];
  std::uint8_t partner = kNoLetter;
  if (first == letters_.C()) partner = letters_.CPartner();
  if (first == letters_.N()) partner = letters_.NPartner();
  if (first == kNoLetter || partner == kNoLetter) return Suggestion::None();
  Candidate(lookup_.copy, lookup_.length)[0] = partner;
  return TryAccepted(true, false);
}

Suggestion TypoRun::Umlauts() {
  Advance();
  if (!German()) return Suggestion::None();
  const std::uint8_t* w = lookup_.typed;
  bool first = true;
  for (std::size_t i = 0; i + 1 < lookup_.length; ++i) {
    const std::uint8_t umlaut = letters_.UmlautOf(w[i], w[i + 1]);
    if (umlaut == kNoLetter) continue;
    std::uint8_t* t = Candidate(w, i);
    t[i] = umlaut;
    std::memcpy(t + i + 1, w + i + 2, lookup_.length - i - 1);
    const Suggestion tried = TryAccepted(lexiconOnlyLater_, true);
    if (tried.Ends()) return tried;
    if (!first) continue;
    first = false;
    if (ReplaceDigraphs(letters_, t) == 0) continue;
    const Suggestion further = TryAccepted(lexiconOnlyLater_, true);
    if (further.Ends()) return further;
  }
  return Suggestion::None();
}

Suggestion TypoRun::SharpS() {
  Advance();
  if (!German() || letters_.SharpS() == kNoLetter) return Suggestion::None();
  const std::uint8_t* w = lookup_.typed;
  bool first = true;
  for (std::size_t i = 1; i + 1 < lookup_.length; ++i) {
    if (w[i] != letters_.S() || w[i + 1] != letters_.S()) continue;
    std::uint8_t* t = Candidate(w, i);
    t[i] = letters_.SharpS();
    std::memcpy(t + i + 1, w + i + 2, lookup_.length - i - 1);
    const Suggestion tried = TryAccepted(lexiconOnlyLater_, true);
    if (tried.Ends()) return tried;
    if (!first) continue;
    first = false;
    if (JoinDoubleS(letters_, t + i + 1) == 0) continue;
    const Suggestion further = TryAccepted(lexiconOnlyLater_, true);
    if (further.Ends()) return further;
  }
  return Suggestion::None();
}

Suggestion TypoRun::DoubleS() {
  Advance();
  if (!German() || letters_.SharpS() == kNoLetter) return Suggestion::None();
  const std::uint8_t* w = lookup_.typed;
  bool first = true;
  for (std::size_t i = 1; i < lookup_.length && lookup_.length + 1 <= kMaxWordLetters; ++i) {
    if (w[i] != letters_.SharpS()) continue;
    std::uint8_t* t = Candidate(w, i);
    t[i] = letters_.S();
    t[i + 1] = letters_.S();
    std::memcpy(t + i + 2, w + i + 1, lookup_.length - i);
    const Suggestion tried = TryAccepted(lexiconOnlyLater_, true);
    if (tried.Ends()) return tried;
    if (!first) continue;
    first = false;
    if (SplitSharpS(letters_, t + i + 2, kMaxWordLetters - (i + 2)) == 0) continue;
    const Suggestion further = TryAccepted(lexiconOnlyLater_, true);
    if (further.Ends()) return further;
  }
  return Suggestion::None();
}

Suggestion TypoRun::SpanishAccents() {
  const std::uint8_t* w = lookup_.typed;
  std::uint8_t* t = Candidate(w, lookup_.length);
  PlainVowels(letters_, t);
  for (std::size_t i = 0; i < lookup_.length; ++i) {
    const int vowel = letters_.VowelIndex(w[i]);
    if (vowel < 0) continue;
    const std::uint8_t accented = letters_.Accent(kSeriesA1, static_cast<std::size_t>(vowel));
    if (accented == kNoLetter) continue;
    t[i] = accented;
    const Suggestion tried = TryAccepted(lexiconOnlyLater_, false);
    if (tried.Ends()) return tried;
    t[i] = w[i];
  }
  return Suggestion::None();
}

Suggestion TypoRun::FrenchAccents() {
  const std::uint8_t* w = lookup_.typed;
  const std::uint8_t e = letters_.Vowel(kVowelE);
  if (lookup_.length > kFrenchAccentLetters) return Suggestion::None();
  // The last vowel takes its accent for the whole phase.
  std::size_t p = lookup_.length;
  std::uint8_t marked = kNoLetter;
  while (p-- > 0) {
    const int vowel = letters_.VowelIndex(w[p]);
    if (vowel < 0) continue;
    if (w[p] == e && p > 0 && w[p - 1] == e) continue;
    const std::size_t series = vowel == kVowelA   ? kSeriesA2
                               : vowel == kVowelE ? kSeriesA1
                                                  : kSeriesA3;
    marked = letters_.Accent(series, static_cast<std::size_t>(vowel));
    break;
  }
  if (marked == kNoLetter || p >= lookup_.length) return Suggestion::None();
  std::uint8_t* t = Candidate(w, lookup_.length);
  t[p] = marked;
  for (std::size_t q = p; q-- > 0;) {
    const int vowel = letters_.VowelIndex(w[q]);
    if (vowel < 0) continue;
    std::size_t series[3] = {kSeriesA3, kSeriesA3, kSeriesA3};
    std::size_t count = 1;
    if (vowel == kVowelA) {
      series[0] = kSeriesA2;
      count = 2;
    } else if (vowel == kVowelE) {
      series[0] = kSeriesA1;
      series[1] = kSeriesA2;
      count = 3;
    }
    if (q == 0) count = 1;
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint8_t accented = letters_.Accent(series[k], static_cast<std::size_t>(vowel));
      if (accented == kNoLetter) continue;
      t[q] = accented;
      const Suggestion tried = TryAccepted(lexiconOnlyLater_, false);
      if (tried.Ends()) return tried;
      t[q] = w[q];
    }
  }
  return Suggestion::None();
}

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

Suggestion TypoRun::Genitive() {
  Advance();
  const std::size_t n = lookup_.length;
  const std::uint8_t* w = lookup_.typed;
  if (!speller_.IsLanguage('N', 'L') || n < 3 || letters_.l.apostrophe == kNoLetter ||
      w[n - 2] != letters_.l.apostrophe || w[n - 1] != letters_.S()) {
    return Suggestion::None();
  }
  Candidate(w, n - 2);
  return TryAccepted(lexiconOnlyLater_, false);
}

Suggestion TypoRun::WithoutFullStops() {
  Advance();
  const std::uint8_t period = letters_.l.period;
  if (period == kNoLetter || std::memchr(lookup_.typed, period, lookup_.length) == nullptr) {
    return Suggestion::None();
  }
  std::size_t n = 0;
  for (std::size_t i = 0; i < lookup_.length; ++i) {
    if (lookup_.typed[i] != period) lookup_.candidate[n++] = lookup_.typed[i];
  }
  lookup_.candidate[n] = 0;
  return TryAccepted(true, false);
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

Suggestion TypoRun::Step() {
  switch (lookup_.phase) {
    case kPhaseExceptionsClose:
      return ExceptionsClose();
    case kPhaseExceptionsSwap:
      return Swap(true);
    case kPhaseExceptionsDropFirst:
      return DropFirst(true);
    case kPhaseExceptionsReplaceFirst:
      return FirstLetterReplaced(true);
    case kPhaseExceptionsAddFirst:
      return LettersInFront(true);
    case kPhaseAccentA1:
      return Accent(kSeriesA1);
    case kPhaseAccentA2:
      return Accent(kSeriesA2);
    case kPhaseAccentA3:
      return Accent(kSeriesA3);
    case kPhaseAccentA4:
      return Accent(kSeriesA4);
    case kPhaseConsonantPartner:
      return ConsonantPartner();
    case kPhaseUmlauts:
      return Umlauts();
    case kPhaseSharpS:
      return SharpS();
    case kPhaseDoubleS:
      return DoubleS();
    case kPhaseAccents:
      Advance();
      if (speller_.IsLanguage('E', 'S')) return SpanishAccents();
      if (speller_.IsLanguage('F', 'R')) return FrenchAccents();
      return Suggestion::None();
    case kPhaseLexiconPosition:
      return LexiconPosition();
    case kPhaseLexiconClose:
      return LexiconClose();
    case kPhaseParticiplePosition:
      return ParticiplePosition();
    case kPhaseParticipleForms:
      return ParticipleForms();
    case kPhaseGenitive:
      return Genitive();
    case kPhaseSwap:
      return Swap(false);
    case kPhaseDropFirst:
      return DropFirst(false);
    case kPhaseReplaceFirst:
      return FirstLetterReplaced(false);
    case kPhaseAddFirst:
      return LettersInFront(false);
    case kPhaseFullStops:
      return WithoutFullStops();
    case kPhaseSplit:
      return Split();
    default:
      return Suggestion::Exhausted();
  }
}

Suggestion TypoRun::Run() {
  if (lookup_.phase == kPhaseStart) Start();
  if (const Suggestion saved = SavedReadings(); saved.Ends()) return saved;
  while (lookup_.phase < kPhaseExhausted) {
    if (const Suggestion step = Step(); step.Ends()) return step;
  }
  return Suggestion::Exhausted();
}

}  // namespace

Suggestion TypoSuggest(Speller& speller, OutputBuffer out) {
  if (speller.lookup().length == 0) return Suggestion::Exhausted();
  return TypoRun(speller, out).Run();
}
