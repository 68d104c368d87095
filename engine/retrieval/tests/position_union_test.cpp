// The union of many term lists must be what `Or` applied to them one after another gives:
// the same documents, scores, positions and rank evidence, seen through what later operations
// make of it.
#include "position_union.h"

#include <gtest/gtest.h>

#include <random>

#include "position_fixtures.h"
#include "position_rank.h"

namespace {

constexpr ULONG kDocuments = 12;
constexpr ULONG kDocumentLength = 40;

// Document d + 1 covers the positions 40 d + 1 to 40 d + 40: the starts run 1, 41 and so on to
// 441, and the last position is 480.
PositionIndex TwelveDocuments() {
  std::vector<ULONG> starts;
  for (ULONG d = 0; d < kDocuments; ++d) starts.push_back(1 + d * kDocumentLength);
  return PositionIndex(starts, kDocuments * kDocumentLength);
}

struct TermData {
  Values positions;
  ULONG rank;
};

// Terms over a few documents each, sharing positions now and then so that entries merge.
std::vector<TermData> RandomTerms(std::mt19937* random, int count) {
  std::uniform_int_distribution<ULONG> position(1, kDocuments * kDocumentLength);
  std::uniform_int_distribution<ULONG> flags(0, 0x7FFF);
  std::uniform_int_distribution<int> size(1, 30);
  std::vector<TermData> terms;
  for (int t = 0; t < count; ++t) {
    std::vector<ULONG> drawn;
    for (int i = size(*random); i > 0; --i) drawn.push_back(position(*random));
    // Sorting comes first because `std::unique` removes neighbouring duplicates only. A term may
    // end up with fewer positions than were drawn.
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    terms.push_back({drawn, InitialRankWord(flags(*random) & ~0x10000u)});
  }
  return terms;
}

HitListPtr Folded(PositionIndex* index, const std::vector<TermData>& terms) {
  HitListPtr first = index->Term(terms[0].positions, terms[0].rank);
  for (std::size_t t = 1; t < terms.size(); ++t) {
    HitListPtr next = index->Term(terms[t].positions, terms[t].rank);
    // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which does not compile
    // in a function that returns a list.
    EXPECT_EQ(first->Or(next.get()), S_OK);
  }
  return first;
}

// `first` plays two parts: it is the first list added and later receives the union, so `WriteInto`
// has to come after the last `Add`. The test's own pointers to the other lists are gone by then.
HitListPtr United(PositionIndex* index, const std::vector<TermData>& terms) {
  HitListPtr first = index->Term(terms[0].positions, terms[0].rank);
  PositionUnion united(&index->Settings());
  EXPECT_EQ(united.Add(static_cast<PositionHitList*>(first.get())), S_OK);
  for (std::size_t t = 1; t < terms.size(); ++t) {
    HitListPtr next = index->Term(terms[t].positions, terms[t].rank);
    EXPECT_EQ(united.Add(static_cast<PositionHitList*>(next.get())), S_OK);
  }
  EXPECT_EQ(united.WriteInto(static_cast<PositionHitList*>(first.get())), S_OK);
  return first;
}

TEST(PositionUnion, GivesWhatAFoldOfOrsGives) {
  std::mt19937 random(7);
  // The probe hits ten of the twelve documents, all but 6 and 9, so an And can have documents to
  // drop. 200 is the last position of document 5 and 241 the first of document 7.
  const Values probe{2, 45, 90, 133, 200, 241, 300, 377, 421, 460};
  for (int count : {3, 5, 12, 40}) {
    for (int round = 0; round < 15; ++round) {
      const std::vector<TermData> terms = RandomTerms(&random, count);
      PositionIndex index = TwelveDocuments();
      HitListPtr folded = Folded(&index, terms);
      HitListPtr united = United(&index, terms);
      EXPECT_EQ(Results(united.get()), Results(folded.get())) << count << " terms";

      // Positions and evidence, as an And and a proximity operation see them.
      folded = Folded(&index, terms);
      united = United(&index, terms);
      HitListPtr probeA = index.Term(probe, 0x2000 | 1500);
      // Each side gets a probe of its own, so that whatever an operation does to its operand
      // cannot reach the other side.
      HitListPtr probeB = index.Term(probe, 0x2000 | 1500);
      ASSERT_EQ(folded->And(probeA.get()), S_OK);
      ASSERT_EQ(united->And(probeB.get()), S_OK);
      EXPECT_EQ(Results(united.get()), Results(folded.get())) << count << " terms, And";

      // Both lists are built anew from the same terms, because the And above worked on them in
      // place.
      folded = Folded(&index, terms);
      united = United(&index, terms);
      probeA = index.Term(probe, 1500);
      probeB = index.Term(probe, 1500);
      ASSERT_EQ(folded->AndWithin(probeA.get(), 3), S_OK);
      ASSERT_EQ(united->AndWithin(probeB.get(), 3), S_OK);
      EXPECT_EQ(Results(united.get()), Results(folded.get())) << count << " terms, within";
    }
  }
}

TEST(PositionUnion, LeavesAListWithGroupsToTheFold) {
  PositionIndex index = TwelveDocuments();
  // `AndWithin` pairs 3 with 4 and 50 with 51, which leaves `spans` with groups instead of single
  // positions.
  HitListPtr spans = index.Term({3, 50}, 1000);
  HitListPtr near = index.Term({4, 51}, 1000);
  ASSERT_EQ(spans->AndWithin(near.get(), 2), S_OK);
  PositionUnion united(&index.Settings());
  // S_FALSE passes a SUCCEEDED check, so a caller must compare for it to learn that the list was
  // not taken.
  EXPECT_EQ(united.Add(static_cast<PositionHitList*>(spans.get())), S_FALSE);
  EXPECT_TRUE(united.Empty());
  // The list refused is whole again for the fold.
  HitListPtr other = index.Term({90}, 1000);
  ASSERT_EQ(spans->Or(other.get()), S_OK);
  // Positions 3, 50 and 90 lie in documents 1, 2 and 3; a list left damaged by the refused `Add`
  // would miss one of the first two.
  EXPECT_EQ(DocumentsOf(Results(spans.get())), (std::vector<ULONG>{1, 2, 3}));
}

}  // namespace
