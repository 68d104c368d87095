// The root and analysis requests: a word's readings from the lexicon, its linked entries and
// the ending analysis, collected by the first request into the instance's result list and
// handed out one per request.
#pragma once

#include <cstdint>

#include "instance_state.h"
#include "readings.h"

struct RootsCall {
  const char16_t* text = nullptr;
  std::uint16_t start = 0;
  std::uint16_t options = 0;
  std::uint16_t* end = nullptr;  // in/out; only read by a first call
  char16_t* output = nullptr;
  std::uint16_t size = 0;          // bytes
  std::uint16_t* reply = nullptr;  // the bytes needed on LXM_ST_BUFFER_TOO_SMALL
  TagRecord* record = nullptr;
  bool next = false;
  bool analysis = false;
};

// The caller's span (text, start, end) as the instance's current word, in state.word:
// LXM_ST_OK, the status of the span check, or LXM_ST_BAD_WORD when the alphabet refuses it.
std::uint16_t ConvertCallWord(InstanceState& state, const RootsCall& call);

// A status: LXM_ST_OK with a reading handed out, LXM_ST_NO_MORE or LXM_ST_OTHER_DIALECT at
// the end, LXM_ST_BAD_WORD, LXM_ST_BUFFER_TOO_SMALL, LXM_ST_BAD_SPAN, LXM_ST_NO_MEMORY, or the
// status of a failed read.
std::uint16_t FindRoots(InstanceState& state, const RootsCall& call);

// The output step of a reading: its text through the caller's buffer with the reading's
// capitals (none in analysis mode). LXM_ST_OK, or LXM_ST_BUFFER_TOO_SMALL with the bytes in
// the reply word.
std::uint16_t WriteReading(InstanceState& state, const std::uint8_t* text, const LexiconItem& item,
                           const RootsCall& call);
