// What form synthesis and generation keep in an instance between requests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "form_synthesis.h"
#include "readings.h"
#include "text_conversion.h"

// Where GenerateForms stands: the forms of the given base form's own paradigm, then each
// linked entry, followed by the forms of its paradigm; done after a refused base form.
enum class GenerationPhase : std::uint8_t { kOwnParadigm, kLinkedEntry, kLinkedParadigm, kDone };

struct GenerationState {
  TagRecord given{};  // G: the caller's record at the first call
  std::uint16_t selector = 0xFFFF;
  std::uint8_t options = 0;
  GenerationPhase phase = GenerationPhase::kOwnParadigm;
  bool ownNext = false;
  bool linkedNext = false;
  bool linkedParadigmNext = false;
  std::uint8_t word[kSpanBufferBytes] = {};  // the base form, internal
  std::size_t length = 0;
  std::uint8_t linked[kResultTextBytes] = {};  // the current linked entry, internal
  std::size_t linkedLength = 0;
  TagRecord linkedRecord{};  // its reading
};

// Where FormsOfWord and FormsFiltered stand: the current root and whether its forms run.
struct WordFormsState {
  std::uint16_t options = 0;
  std::uint16_t selector = 0xFFFF;
  TagRecord root{};  // R
  char16_t rootText[kSpanBufferBytes / 2] = {};
  std::uint16_t rootBytes = 0;
  bool rootDelivered = false;
  bool generationRunning = false;
};

struct FormsState {
  SynthesisState synthesis;
  GenerationState generation;
  WordFormsState wordForms;
  std::uint16_t linkedEntry = 0;  // the entry value whose linked entry LXM_RQ_LINKED_ENTRIES walks
};
