// The state of one open instance. The caller's block holds only a mark and a pointer to this
// state (see instance_block.h), so an instance that was never opened is recognised and the
// state can use ordinary containers.
#pragma once

#include <cstdint>

#include "analysis_state.h"
#include "derivation_state.h"
#include "forms_state.h"
#include "lexicon.h"
#include "lexmod_api/request.h"
#include "mor_tables.h"
#include "phonetic_state.h"
#include "portable_file.h"
#include "speller_state.h"
#include "tag_generation.h"
#include "text_conversion.h"

// The word of the current text request.
struct CurrentWord {
  char16_t span[kSpanBufferBytes / 2] = {};    // the caller's span and a terminator
  char16_t second[kSpanBufferBytes / 2] = {};  // a second copy that requests may rework
  std::uint8_t internal[kSpanBufferBytes] = {};
  std::size_t length = 0;
  CaseMasks capitals;
  std::int16_t capitalization = kCapitalsNone;
  bool trailingPeriod = false;
  CaseMasks candidateMasks;
};

struct InstanceState {
  // The open parameters.
  std::uint32_t stored = 0;
  const LxmFileName* fileName = nullptr;
  std::uint16_t language = 0;
  std::uint16_t requestedCountry = 0;
  std::uint32_t extra = 0;
  // The code of the request being served: some rules hold only while a lookup runs.
  std::uint16_t servedRequest = 0;

  // The data file, opened twice: loading, lexicon, records, case masks and auxiliary blocks
  // through the first; linked entries through the second.
  LxmFile file;
  LxmFile linkFile;

  MorTables tables;
  LexiconState lexicon;
  CurrentWord word;
  PendingResult pending;
  SpellerState speller;
  PhoneticSearchState phonetic;
  FormsState forms;  // synthesis and generation

  // Roots, analysis, tags and decomposition.
  AnalysisState analysis{*this};
  // Derivation by rules and links.
  DerivationState derivation;
  // Generation directed by tags.
  TagGenerationState tagGeneration;
};
