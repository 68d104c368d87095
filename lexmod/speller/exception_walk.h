// The exception words of one length in list order, from the first that begins with a given
// letter.
#pragma once

#include <cstdint>

#include "mor_tables.h"
#include "speller_state.h"

// 1 with the next word of `length` letters (terminated) in `buffer` and its capital flag,
// or 0 when there is none. The first call (walk not started) looks for the first word that
// begins with buffer[0].
int ExceptionNextOfLength(const MorTables& tables, std::uint16_t length, ExceptionWalk& walk,
                          std::uint8_t* buffer, bool& capital);
