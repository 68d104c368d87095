// The settings an open derives from its mode and the option string of Initialize.
//
// The option string is read left to right; '-' and one letter (either case) start an option
// and every other character is skipped:
//
//   -D letters   set bits: C, D, L, M, P, R, S        (letters up to the next blank)
//   -N letters   H sets a bit; K L V W X Y Z clear one
//   -X letters   set bits: M, P
//   -H digits    the first three digits up to the next blank: the number of topics wanted
//   -O name      one blank skipped, then the name up to the next blank, which nothing uses
//
// A blank straight after D, N or X leaves the option without effect; unknown letters are
// ignored.
#pragma once

#include <cstdint>

#include "server/engine_settings.h"

// The bits a mode sets before the options are read.
void SetModeSettings(int mode, bool english, EngineSettings& settings);
// Applies the option string (null: nothing); `targetTopics` changes only when -H has a digit.
void ApplyEngineOptions(const char* options, EngineSettings& settings, std::uint16_t& targetTopics);
// What the mode forces after the options: the query bits of modes 4 and 6 follow kQuotedTerms,
// and modes 0 and 1 fix the sentence output.
void ForceModeSettings(int mode, EngineSettings& settings);
