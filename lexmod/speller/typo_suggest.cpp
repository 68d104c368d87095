/*
 * Looks for corrections of a mistyped word by walking a fixed table of phases and returning to the
 * caller as soon as one attempt yields a result or a failure. TypoSuggest wraps the speller in a
 * TypoRun, whose Run first offers further readings of a saved German candidate and then repeats
 * Step. What must survive between calls (phase, letter position, candidate, saved word) is held in
 * the lookup state, so a new TypoRun can take up the search where the previous one stopped.
 */
#include "typo_suggest.h"

#include <algorithm>
#include <cstring>

#include "ending_analysis.h"
#include "exception_walk.h"
#include "typo_run.h"

namespace {

// The phase numbers have gaps, so the successor is read from this table rather than by adding one:
// 5 is followed by 20, 63 by 80. A new phase needs an entry here, a case in Step and a number
// below kPhaseExhausted, or Run's loop would not reach it.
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

std::uint16_t NextPhase(std::uint16_t phase) {
  const auto* at = std::find(std::begin(kPhaseOrder), std::end(kPhaseOrder), phase);
  // The last entry and a phase that is not in the table, such as kPhasePhonetic, both lead to
  // kPhaseExhausted, which ends the walk.
  if (at == std::end(kPhaseOrder) || at + 1 == std::end(kPhaseOrder)) return kPhaseExhausted;
  return *(at + 1);
}

}  // namespace

void TypoRun::Start() {
  lookup_.hasSaved = false;
  lookup_.candidate[0] = lookup_.typed[0];
  lookup_.phase = kPhaseExceptionsClose;
  // The length is at least 1 here because TypoSuggest turns empty words away; with 0 the result
  // would wrap to 65535.
  lookup_.exceptionLength = static_cast<std::uint16_t>(lookup_.length - 1);
  lookup_.exceptions = {};
  lookup_.letter = 1;
  lookup_.splitResume = 0;
  std::memcpy(lookup_.copy, lookup_.typed, sizeof lookup_.copy);
}

// The letter position and the exception state are reset together with the phase, so that the next
// phase does not begin where the last one stopped.
void TypoRun::Advance() {
  lookup_.phase = NextPhase(lookup_.phase);
  lookup_.letter = 1;
  lookup_.exceptions = {};
}

std::uint8_t* TypoRun::Candidate(const std::uint8_t* from, std::size_t length) {
  // memmove lets `from` point into the candidate buffer itself.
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
  // The strict bound leaves room for the terminating zero. The word is kept so that SavedReadings
  // can offer another reading of it on the next call, before a new candidate is built.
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
  // Forgetting the word sends this and later calls straight on to the phases, until TryAccepted
  // saves another one.
  lookup_.hasSaved = false;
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
      // The phase moves on before the language is tested, so this step runs once per word, and
      // languages other than these two simply pass through.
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
  // A step that ends nothing must have changed the lookup state, or the same attempt would repeat
  // forever.
  while (lookup_.phase < kPhaseExhausted) {
    if (const Suggestion step = Step(); step.Ends()) return step;
  }
  return Suggestion::Exhausted();
}

Suggestion TypoSuggest(Speller& speller, OutputBuffer out) {
  if (speller.lookup().length == 0) return Suggestion::Exhausted();
  return TypoRun(speller, out).Run();
}
