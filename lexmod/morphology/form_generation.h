// Form generation: the inflected forms of a base form (its own paradigm, then each entry
// linked to it with that entry's forms), the roots of any word each followed by its forms, and
// the linked entries of a reading. Every request hands out one result and keeps its place in
// the instance.
#pragma once

#include <cstdint>

#include "instance_state.h"
#include "readings.h"

struct GenerateCall {
  const char16_t* text = nullptr;
  std::uint16_t start = 0;
  std::uint16_t end = 0;
  std::uint16_t options = 0;
  char16_t* output = nullptr;
  std::uint16_t size = 0;          // bytes
  std::uint16_t* reply = nullptr;  // the bytes needed on LXM_ST_BUFFER_TOO_SMALL, else 0
  TagRecord* record = nullptr;     // in: the base form's reading; out: the result's
  std::uint16_t selector = 0xFFFF;
  bool next = false;
};

// LXM_ST_OK with a form written, LXM_ST_NO_MORE, LXM_ST_BUFFER_TOO_SMALL, LXM_ST_BAD_SPAN,
// LXM_ST_BAD_WORD (a word the alphabet cannot carry), or a failed read's status.
std::uint16_t GenerateForms(InstanceState& state, const GenerateCall& call);

struct WordFormsCall {
  const char16_t* text = nullptr;
  std::uint16_t start = 0;
  std::uint16_t* end = nullptr;  // in/out
  std::uint16_t options = 0;
  char16_t* output = nullptr;
  std::uint16_t size = 0;
  std::uint16_t* reply = nullptr;
  std::uint16_t selector = 0xFFFF;  // FormsFiltered; FormsOfWord lets everything pass
  bool filtered = false;
  bool next = false;
};

// Each root of the word, then its forms; the statuses of the root search pass through.
std::uint16_t FormsOfWord(InstanceState& state, const WordFormsCall& call);

// The words of the linked entry that the record's entry value names.
std::uint16_t LinkedEntriesOf(InstanceState& state, const TagRecord* record, char16_t* output,
                              std::uint16_t size, std::uint16_t* reply, bool next);
