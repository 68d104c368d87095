/*
 * Open-addressing hash table with linear probing that maps a word's collated characters, field and
 * flags to its dictionary entry. Lookup and insertion share one hash function and one probe order,
 * so an entry is found along the path that placed it. The table holds pointers only, and entries
 * leave it only all together, in Clear.
 */
#include "batch_word_index.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "batch_state.h"

namespace {

// Starting large spares the rehashes of a batch's first tens of thousands of words.
constexpr std::size_t kFirstSlots = 65536;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

// Collation looks at no more than kCollatedUnits characters: two words that agree that far
// are the same dictionary word.
ULONG CollatedLength(ULONG length) {
  return std::min<ULONG>(length, kCollatedUnits);
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  hash = (hash ^ value) * kMultiplier;
  return hash ^ (hash >> 29);
}

std::uint64_t HashOf(const char16_t* word, ULONG length, ULONG field, ULONG flags) {
  const ULONG collated = CollatedLength(length);
  // Field fills the high 32 bits and flags the low 32, so neither can overlap the other; the
  // length is the seed.
  std::uint64_t hash = Mix(collated, (std::uint64_t{field} << 32) | flags);
  ULONG k = 0;
  // Ten collated characters take two rounds of four, then two single ones.
  for (; k + 4 <= collated; k += 4) {
    std::uint64_t four = 0;
    std::memcpy(&four, word + k, sizeof four);
    hash = Mix(hash, four);
  }
  for (; k < collated; ++k) hash = Mix(hash, word[k]);
  return hash;
}

bool SameWord(const DictionaryEntry& entry, const char16_t* word, ULONG length, ULONG field,
              ULONG flags) {
  const ULONG collated = CollatedLength(length);
  return entry.field == field && entry.flags == flags && CollatedLength(entry.length) == collated &&
         std::memcmp(entry.characters, word, collated * sizeof(char16_t)) == 0;
}

}  // namespace

DictionaryEntry* BatchWordIndex::Find(const char16_t* word, ULONG length, ULONG field,
                                      ULONG flags) const {
  if (slots_.empty()) return nullptr;
  const std::uint64_t hash = HashOf(word, length, field, flags);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    // An empty slot ends the search: insertion would have used it, and no single entry is ever
    // removed. The half-empty table guarantees one is reached.
    if (slot.entry == nullptr) return nullptr;
    if (slot.hash == hash && SameWord(*slot.entry, word, length, field, flags)) return slot.entry;
  }
}

void BatchWordIndex::Add(DictionaryEntry* entry) {
  // With 65536 slots the 32768th entry still fits; the 32769th doubles the table first.
  if (2 * (used_ + 1) > slots_.size() && !Grow()) return;
  Place({HashOf(entry->characters, entry->length, entry->field, entry->flags), entry});
  ++used_;
}

void BatchWordIndex::Clear() {
  slots_.clear();
  slots_.shrink_to_fit();
  used_ = 0;
}

bool BatchWordIndex::Grow() {
  std::vector<Slot> old;
  try {
    old.swap(slots_);
    slots_.assign(old.empty() ? kFirstSlots : 2 * old.size(), Slot{});
  } catch (const std::bad_alloc&) {
    // Puts the old table back, so lookups go on working.
    slots_.swap(old);
    return false;
  }
  for (const Slot& slot : old) {
    // The stored hash spares reading the word again.
    if (slot.entry != nullptr) Place(slot);
  }
  return true;
}

void BatchWordIndex::Place(const Slot& slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = slot.hash & mask;
  while (slots_[at].entry != nullptr) at = (at + 1) & mask;
  slots_[at] = slot;
}
