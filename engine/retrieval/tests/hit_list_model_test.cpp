// Random expressions over random term lists, evaluated by the document-level hit lists and by
// a naive model over sets: the same documents in the same order, and the same scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "document_hit_list.h"
#include "rank_arithmetic.h"
#include "retrieval_fixtures.h"

namespace {

// A list as the model sees it: documents with their rank, and the two lazy marks.
struct ModelList {
  // While the list is complemented these are the excluded documents. They keep their ranks, so
  // that a second NOT can restore them.
  std::map<ULONG, ULONG> ranks;
  bool complemented = false;
  bool candidates = false;
};

// The documents a merge sees: a complemented list yields every other document with the
// complement rank.
std::map<ULONG, ULONG> Visible(const ModelList& list, ULONG documents) {
  // With 4 documents and ranks for 2 and 3, a complemented list shows 1 and 4, both with the
  // complement rank.
  if (!list.complemented) return list.ranks;
  std::map<ULONG, ULONG> visible;
  for (ULONG d = 1; d <= documents; ++d) {
    if (!list.ranks.contains(d)) visible[d] = kComplementRank;
  }
  return visible;
}

// Both operands are resolved by Visible first, so the result is a plain list that is no longer
// complemented. The candidate mark spreads from either side, because one inexact operand makes the
// result inexact.
ModelList ModelAnd(const ModelList& a, const ModelList& b, ULONG documents) {
  const auto x = Visible(a, documents);
  const auto y = Visible(b, documents);
  ModelList result;
  for (const auto& [d, rank] : x) {
    if (auto it = y.find(d); it != y.end()) result.ranks[d] = CombineRankScores(rank, it->second);
  }
  result.candidates = a.candidates || b.candidates;
  return result;
}

ModelList ModelOr(const ModelList& a, const ModelList& b, ULONG documents) {
  const auto x = Visible(a, documents);
  const auto y = Visible(b, documents);
  ModelList result;
  for (const auto& [d, rank] : x) {
    auto it = y.find(d);
    // A side without the document counts with rank 0. The first loop covers the shared documents
    // and those of `a` alone, the second adds only what `a` lacks, so no document is scored twice.
    result.ranks[d] = CombineAlternativeScores(rank, it == y.end() ? 0 : it->second);
  }
  for (const auto& [d, rank] : y) {
    if (!x.contains(d)) result.ranks[d] = CombineAlternativeScores(0, rank);
  }
  result.candidates = a.candidates || b.candidates;
  return result;
}

void ModelNot(ModelList* list) {
  // A candidate list may hold documents that do not match, so its complement cannot exclude any of
  // them. With the ranks cleared and the list complemented, Visible yields every document. The
  // mark stays set, so another NOT gives the same result instead of an empty list.
  if (list->candidates) list->ranks.clear();  // every document may match
  list->complemented = list->candidates ? true : !list->complemented;
}

class RandomQueries {
 public:
  // The output of mt19937 is fixed by the standard, and the draws use plain remainders instead of
  // library distributions, whose results may differ between implementations.
  explicit RandomQueries(unsigned seed) : random_(seed) {}

  void Run(int queries) {
    for (int q = 0; q < queries; ++q) RunOne(q);
  }

 private:
  struct Operand {
    HitListPtr list;
    ModelList model;
  };

  void RunOne(int query) {
    documents_ = 1 + random_() % 300;
    PostingIndex index;
    FakeDocTable table(documents_);
    RankSettings settings;
    const PostingSection section = index.Section(INDEX_KIND_DOCUMENT, documents_, documents_);
    const ULONG ordering = random_() % 2 == 0 ? kOrderByScore : 0;

    // Term lists first, so that the index stream holds them all before any is read.
    std::vector<std::pair<ULONG, ModelList>> terms;
    const int termCount = 1 + static_cast<int>(random_() % 6);
    for (int t = 0; t < termCount; ++t) {
      ModelList model;
      const ULONG rank = random_() % 4096;
      // A percentage: at 100 the term is in every document, at 1 it may be in none.
      const ULONG density = 1 + random_() % 100;
      Values documents;
      for (ULONG d = 1; d <= documents_; ++d) {
        if (random_() % 100 < density) {
          documents.push_back(d);
          model.ranks[d] = rank;
        }
      }
      const ULONG offset = documents.empty() ? index.Add({}) : index.AddEncoded(documents);
      terms.emplace_back(offset, std::move(model));
      ranks_.push_back(rank);
    }
    // Declared after the index, the table and the settings, so that the lists are destroyed before
    // the objects they were initialised with.
    std::vector<Operand> stack;
    std::string expression;
    for (int t = 0; t < termCount; ++t) {
      auto list = std::make_unique<DocumentHitList>();
      const ULONG offset = terms[t].first;
      ASSERT_EQ(list->InitFromPostings(section, &table, &settings, index.Stream(), offset,
                                       index.Length(offset), ranks_[t], ordering),
                S_OK);
      stack.push_back(Operand{HitListPtr(list.release()), terms[t].second});
      expression += "t" + std::to_string(t) + " ";
      // Apply operators while the stack allows, at random.
      while (!stack.empty() && random_() % 3 == 0) {
        // With two lists or more, three draws in four merge and the fourth negates the top; a
        // single list can only be negated. A merge takes one list off a stack of at least two, so
        // the stack is never empty after the first term.
        if (stack.size() >= 2 && random_() % 4 != 0) {
          Operand right = std::move(stack.back());
          stack.pop_back();
          // Taken only after the pop. Nothing is pushed while this reference is in use, so it
          // stays valid.
          Operand& left = stack.back();
          switch (random_() % 4) {
            case 0:
              ASSERT_EQ(left.list->And(right.list.get()), S_OK);
              left.model = ModelAnd(left.model, right.model, documents_);
              expression += "AND ";
              break;
            case 1:
              ASSERT_EQ(left.list->AndWithin(right.list.get(), 1 + random_() % 9), S_OK);
              left.model = ModelAnd(left.model, right.model, documents_);
              // Without positions the distance cannot be tested, so the model treats it as AND,
              // whatever the distance, and marks the result as inexact.
              left.model.candidates = true;
              expression += "WITHIN ";
              break;
            // Two of the four values land here, so OR is drawn twice as often as AND or WITHIN.
            default:
              ASSERT_EQ(left.list->Or(right.list.get()), S_OK);
              left.model = ModelOr(left.model, right.model, documents_);
              expression += "OR ";
              break;
          }
        } else {
          stack.back().list->Not();
          ModelNot(&stack.back().model);
          expression += "NOT ";
        }
      }
    }
    // Operands left over are joined with AND from the top down, until one list stands for the
    // whole expression.
    while (stack.size() > 1) {
      Operand right = std::move(stack.back());
      stack.pop_back();
      ASSERT_EQ(stack.back().list->And(right.list.get()), S_OK);
      stack.back().model = ModelAnd(stack.back().model, right.model, documents_);
      expression += "AND ";
    }
    Check(stack.back(), ordering, "query " + std::to_string(query) + ": " + expression);
    // Indexed by term number and kept across queries, so it has to be empty before the next query
    // adds its ranks; ranks_[0] would otherwise still belong to this one.
    ranks_.clear();
  }

  void Check(Operand& result, ULONG ordering, const std::string& what) {
    std::vector<Hit> expected;
    // The map yields ascending documents, which is also the order required of the lists when no
    // score order is asked for.
    for (const auto& [d, rank] : Visible(result.model, documents_)) {
      expected.push_back(Hit{d, ResultScore(rank)});
    }
    std::vector<Hit> hits;
    ASSERT_EQ(DrainResults(result.list.get(), &hits), RETR_S_END) << what;
    EXPECT_EQ(static_cast<DocumentHitList*>(result.list.get())->Candidates(),
              result.model.candidates)
        << what;
    if (ordering == kOrderByScore) {
      EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Only descending scores are required, and equal ones may come in any order. The hits are
        // then sorted by document, so that one comparison serves both orderings.
        return a.score > b.score;
      })) << what;
      auto byDocument = [](const Hit& a, const Hit& b) { return a.document < b.document; };
      std::sort(hits.begin(), hits.end(), byDocument);
    }
    EXPECT_EQ(hits, expected) << what;
  }

  std::mt19937 random_;
  ULONG documents_ = 0;
  std::vector<ULONG> ranks_;
};

TEST(DocumentHitListModel, RandomBooleanQueriesMatchTheSetModel) {
  RandomQueries(2026).Run(400);
}

}  // namespace
