// The derivation links of the lexicon: linked entries whose text is three code letters and a
// word. Letter 1 names the relation, letter 2 the base word's category, letter 3 the derived
// word's.
#pragma once

#include <cstdint>

#include "derivation_engine.h"

// Appends to list 1 every reading that the links of the word lead to. LXM_ST_OK,
// LXM_ST_NO_MEMORY when the list cannot grow, or the status of a failed read.
std::uint16_t CollectDerivationLinks(InstanceState& state, const DerivationWord& word,
                                     DerivationDirection direction);

// The letter tests of a link, by the letter's character.
bool RelationLetterTest(char16_t letter, std::uint16_t relationSelector);
bool CategoryLetterTest(char16_t letter, std::uint16_t categorySelector);
// Whether the reading has the category that the letter names.
bool CategoryLetterMask(const MorTables& tables, char16_t letter, std::uint16_t feature);
