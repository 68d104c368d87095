// Small indexes for the lookup and word-list enumerator tests: words with their postings,
// written by the word-list writer and the index writer into memory.
#pragma once

#include <string>
#include <vector>

#include "common/index_parameters.h"
#include "common/word_list.h"
#include "index_file_fixtures.h"

struct TestWord {
  std::u16string text;
  std::vector<ULONG> postings;  // documents, or positions in a position-level index
  ULONG flags = 0;
  ULONG fieldValue = 0;
};

struct WordIndexPlan {
  std::vector<TestWord> words;  // in any order: the writer's order is made here
  ULONG kind = kDocumentLevel;
  ULONG documents = 10;
  ULONG blockBudget = kWordBlockBudget;
  bool scramble = false;
};

// The index file of the plan, and the number of blocks its word list took.
struct WrittenWordIndex {
  Bytes bytes;
  ULONG blocks = 0;
};
WrittenWordIndex WriteWordIndex(const WordIndexPlan& plan);
