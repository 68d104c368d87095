// The stems that one ending entry builds from a word, by its action code. An entry builds one
// stem, or a sequence of them (the participle stages, the infix scans, the vowel loop); a
// cursor walks the sequence so that the analysis can resume in the middle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ending_table.h"
#include "lexicon.h"
#include "mor_tables.h"

// The stage that produced a stem; the numbers are those a resumed analysis re-enters.
enum StemStage : std::uint8_t {
  kStageNone = 0,
  kStagePlain = 1,
  kStageParticipleDirect = 3,
  kStageParticiplePrefix = 4,
  kStageParticipleInfix = 5,
  kStageZuInfix = 6,
  kStageVowelLoop = 7,
};

struct StemCursor {
  std::uint8_t stage = kStageNone;
  std::int16_t position = 0;  // the infix position, or the vowel loop's counter
};

inline constexpr std::size_t kStemBytes = 64;  // 63 letters and a terminator

struct StemWord {
  const std::uint8_t* letters;
  std::size_t length;
};

// Moves the cursor to the entry's next stem and writes it (zero-terminated) into `stem`;
// false when the entry has no further stem. Stems longer than 63 letters, and empty ones, are
// passed over.
bool NextStem(const MorTables& tables, const EndingEntry& entry, StemWord word, StemCursor& cursor,
              std::uint8_t* stem);

// Whether a lexicon reading meets the condition of the stage that built its stem.
bool StageAdmits(const MorTables& tables, const EndingEntry& entry, const StemCursor& cursor,
                 const LexiconItem& item);

// True for the action codes whose one stem is the plain stem: a run of such entries with the
// same strings shares one lookup.
bool BuildsPlainStem(std::int8_t action);

// The analysis alternation of action -1: from the end, the first marked partner of a, o or u
// becomes the plain vowel (the u of "au" is passed over); false when there is none.
bool AlternateFromMarked(const LanguageLetters& letters, std::uint8_t* word, std::size_t length);
