// The run of one typographic suggestion call over the lookup state: each phase of the
// suggestion order is a member, and the members of a kind of candidate share a file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "letter_rewrites.h"
#include "typo_suggest.h"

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
