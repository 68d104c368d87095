// What the speller keeps in an instance between requests: the word that verification did not
// find, and the position of the current lookup, so that each next request hands out one more
// suggestion.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lexicon.h"
#include "text_conversion.h"

// The typed word and its copy hold 63 letters and a terminator; candidates may grow beyond
// that while they are built, but only those of at most 63 letters are tried.
inline constexpr std::size_t kTypedWordBytes = 64;
inline constexpr std::size_t kCandidateBytes = 128;

inline constexpr std::size_t kLookupTextCharacters = 126;

// Bits of the lookup flag word.
inline constexpr std::uint16_t kLookupDialectResults = 0x0001;
inline constexpr std::uint16_t kLookupGenerationResults = 0x0004;

// The walk through one length bucket of the exception list.
struct ExceptionWalk {
  bool started = false;
  std::size_t next = 0;   // the index of the next word in the bucket
  std::size_t count = 0;  // the words of the bucket
};

struct LookupState {
  std::uint16_t mode = 0;
  bool forms = false;
  std::uint16_t phase = 0;  // mode 8 keeps its full-stop flag here
  std::uint16_t flags = 0;
  bool formsContinuation = false;  // the forms of the current candidate are being walked
  bool wordForms = false;          // the forms of the candidate handed out are still to walk
  bool readingsStarted = false;    // mode 8

  std::uint16_t letter = 0;  // phases that try every letter code
  std::uint16_t exceptionLength = 0;
  ExceptionWalk exceptions;
  std::uint16_t splitResume = 0;
  std::uint16_t pairIndex = 0;
  std::uint16_t pairPosition = 0;

  std::uint8_t typed[kTypedWordBytes] = {};      // W
  std::uint8_t copy[kTypedWordBytes] = {};       // C
  std::uint8_t candidate[kCandidateBytes] = {};  // T
  std::size_t length = 0;                        // L
  char16_t typedText[kSpanBufferBytes / 2] = {};
  // The text of the text modes (capitals, recasing, patterns): 126 characters and a
  // terminator.
  char16_t text[kLookupTextCharacters + 1] = {};
  char16_t model[kSpanBufferBytes / 2] = {};  // the capitals of the final results

  // A German candidate whose further readings are offered before the search goes on.
  std::uint8_t saved[kTypedWordBytes] = {};
  std::size_t savedLength = 0;
  bool hasSaved = false;

  // The lexicon word of the scans whose forms are walked, with its reading.
  std::uint8_t scanWord[kMaxWordLetters + 1] = {};
  LexiconItem scanItem;

  // The compiled pattern of the wildcard modes.
  std::uint8_t pattern[kSpanBufferBytes] = {};
};

struct SpellerState {
  std::uint16_t verifyOptions = 0;  // of the last verification
  // The word the last verification did not find, where the suggestions start.
  std::uint8_t currentWord[kSpanBufferBytes] = {};
  bool currentWordVerified = false;
  LookupState lookup;
};
