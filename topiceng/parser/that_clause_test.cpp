// Whether the clause that opens at a unit is a that-clause: "that" followed by a modal ("that
// it may rain"), or a subordinating conjunction within the unit ("because").
#include "parser/clause_rules.h"
#include "parser/word_tests.h"

namespace {

// Subordinating and not coordinating: "because", "although", not "and".
bool Subordinating(Token t) {
  return t.CanBe(WC_CONJUNCTION) && t.Has(WC2_SUBORDINATING) && !t.Has(WC2_COORDINATING);
}

}  // namespace

void ThatClauseTest(PhraseParser& p, Token a, Token b) {
  if (p.Is(a, BW_THAT) && !Joined(a)) {
    a = Next(a);
    if (a.CanBe(WC_MODAL)) {
      p.thatClause = 1;
      return;
    }
  }
  for (int t = a.Index(); t <= b.Index() && !p.thatClause; ++t) {
    if (Subordinating(p.At(t))) p.thatClause = 1;
  }
}
