// The union of the term lists of one lookup, as `Or` applied to them one after another makes
// it. A fold of `Or`s rewrites the whole list so far at every step; here the union is kept
// document by document in memory, so that each list costs a pass over its own hits:
//
//   a document the new list also holds  merges its entries with the list's, as `Or` does;
//   a document the new list lacks       keeps its entries, and its rank takes the step of a
//                                       lone side, which depends on nothing but the rank;
//                                       those steps are owed and paid when next needed.
//
// It takes lists whose entries are single positions, as an index's term lists are; `Add`
// answers S_FALSE for any other list and leaves the union as it was.
#pragma once

#include <map>
#include <vector>

#include "position_hit_list.h"

class PositionUnion {
 public:
  explicit PositionUnion(RankSettings* rank) : rank_(rank) {}

  // The first list added is the union's start; each later one is united with it.
  HRESULT Add(PositionHitList* list);
  // The union into `target`'s streams (the first list's): loaded, not complemented.
  HRESULT WriteInto(PositionHitList* target);
  bool Empty() const { return steps_ == 0; }

  struct Entry {
    ULONG begin;  // into the document's positions
    ULONG count;
    ULONG rank;
  };
  struct Document {
    RankRecord record;
    std::vector<ULONG> positions;
    std::vector<Entry> entries;
    ULONG step = 0;  // the last list whose union step this document has taken
  };

 private:
  HRESULT ReadList(PositionHitList* list, std::map<ULONG, Document>* out, bool* simple);
  void PayOwedSteps(Document* document, ULONG upTo) const;
  void Unite(Document* held, const Document& added) const;

  RankSettings* rank_;
  ULONG steps_ = 0;
  std::map<ULONG, Document> documents_;
};
