// The hits of a search as the host shows them: the documents a result enumerator hands out,
// with their scores, best first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/query.h"

struct Hit {
  std::uint32_t score;
  std::uint16_t indexNumber;  // which of the searched indexes gave it
  std::string path;
};

// Every document of the enumerator, in the order given. A document whose file cannot be named
// from its keys is a failure.
HRESULT CollectHits(IQueryResultEnum* results, std::vector<Hit>* hits);

// Each index ranks its own hits, so the hits of a search over a main and an incremental index
// come as two ranked runs. Merged here by score, best first; equal scores keep their order.
std::vector<Hit> MergeHitsByScore(std::vector<Hit> hits);
