// A hash index in front of the batch dictionary's trees. Most words of a document are already
// in the dictionary, and finding one by its hash costs a pass over its characters where the
// tree walk costs a collation comparison at every level. A word that the index does not find
// is looked for in the trees as before, so an index that stopped growing (memory ran out)
// changes nothing the dictionary holds; it only makes finding words slower.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

struct DictionaryEntry;

class BatchWordIndex {
 public:
  // The entry that the trees hold as equal to the word (collation, then field, then flags),
  // when the index knows it.
  DictionaryEntry* Find(const char16_t* word, ULONG length, ULONG field, ULONG flags) const;
  // Records a new entry; a table that cannot grow keeps the entries it has.
  void Add(DictionaryEntry* entry);
  void Clear();

 private:
  struct Slot {
    std::uint64_t hash = 0;
    DictionaryEntry* entry = nullptr;
  };

  bool Grow();
  void Place(const Slot& slot);

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  std::size_t used_ = 0;
};
