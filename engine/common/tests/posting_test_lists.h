// Posting lists for the encoder and decoder tests: hand-made byte cases and random lists of
// the shapes an index holds.
#pragma once

#include <random>
#include <vector>

#include "common/posting_encoder.h"

using PostingBytes = std::vector<BYTE>;
using Postings = std::vector<ULONG>;

// Encodes `numbers` as one list, the way the index writers do.
inline HRESULT EncodeList(const Postings& numbers, bool firstCodeAlone, PostingBytes* out,
                          ULONG outputCapacity = kPostingOutputCapacity) {
  PostingEncoderState state;
  state.firstCodeAlone = firstCodeAlone;
  state.outputCapacity = outputCapacity;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    state.finish = k + 1 == numbers.size();
    HRESULT hr = PostingEncoder(&state, numbers[k]);
    if (FAILED(hr)) return hr;
    out->insert(out->end(), state.output.begin(), state.output.begin() + state.outputLength);
  }
  return POSTING_S_OK;
}

// Rising numbers with gaps drawn from a mix of runs, small gaps and long jumps.
inline Postings RandomPostings(std::mt19937& random, std::size_t count, ULONG start = 0) {
  Postings numbers;
  ULONG current = start;
  while (numbers.size() < count) {
    ULONG shape = random() % 10;
    ULONG gap = shape < 4   ? 1
                : shape < 7 ? 1 + random() % 8
                : shape < 9 ? 1 + random() % 200
                            : 1 + random() % 0x3FFFFF;
    if (current > 0xF0000000) break;
    current += gap;
    numbers.push_back(current);
  }
  return numbers;
}
