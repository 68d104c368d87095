// The order of index words. Every index file stores its words in this order, and the batch
// dictionary, the sorted runs, merging, verification and the retriever's lookup all rely on
// it, so it must not change: a bucket of the first two characters first, then the 16-bit
// code units.
#pragma once

#include <cstdint>

// Buckets run from 0 to kWordBucketCount - 1.
inline constexpr int kWordBucketCount = 6300;
// Words that agree on this many code units are equal.
inline constexpr int kCollatedUnits = 256;

int WordBucket(char16_t first, char16_t second);

// -1 when `a` sorts before `b`, 0 when they are equal, 1 when `b` sorts first. Both words are
// zero-terminated.
int CompareWords(const char16_t* a, const char16_t* b);
// CompareWords for two words of one bucket, which sort by their code units alone.
int CompareWordsOfBucket(const char16_t* a, const char16_t* b);
