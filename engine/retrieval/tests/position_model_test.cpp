// Random expressions over random term lists of a position-level index, evaluated by the hit
// lists and by a naive model over sets of (document, position): the same documents.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "position_fixtures.h"

namespace {

// Model counterpart of one operand's hit list. With `complemented` set, `documents` holds what the
// list lacks rather than what it has, so it has to be read through `Model::Visible`. A NOT then
// just flips the flag, and a second NOT brings back the list with its positions.
struct ModelList {
  std::set<ULONG> documents;
  std::set<ULONG> positions;
  bool complemented = false;
};

class Model {
 public:
  explicit Model(const PositionDocTable& table) : table_(table) {}

  // What an operation sees of a list: a complement has every other document and no positions.
  ModelList Visible(const ModelList& list) const {
    if (!list.complemented) return list;
    ModelList visible;
    // Document numbers start at 1: with 4 documents the complement of {2, 4} is {1, 3}.
    for (ULONG d = 1; d <= table_.Documents(); ++d) {
      if (!list.documents.contains(d)) visible.documents.insert(d);
    }
    return visible;
  }
  ModelList And(const ModelList& a, const ModelList& b) const {
    const ModelList x = Visible(a);
    const ModelList y = Visible(b);
    ModelList result;
    for (ULONG d : x.documents) {
      if (y.documents.contains(d)) result.documents.insert(d);
    }
    for (const ModelList* side : {&x, &y}) {
      for (ULONG p : side->positions) {
        if (result.documents.contains(table_.DocumentOf(p))) result.positions.insert(p);
      }
    }
    return result;
  }
  ModelList Or(const ModelList& a, const ModelList& b) const {
    ModelList result = Visible(a);
    const ModelList y = Visible(b);
    result.documents.insert(y.documents.begin(), y.documents.end());
    result.positions.insert(y.positions.begin(), y.positions.end());
    return result;
  }
  // Bounded proximity of two terms: every position with a partner in its document.
  ModelList Within(const ModelList& a, const ModelList& b, ULONG distance, bool ordered) const {
    ModelList result;
    for (ULONG p : a.positions) {
      for (ULONG q : b.positions) {
        if (table_.DocumentOf(p) != table_.DocumentOf(q)) continue;
        // Widened to a signed type before subtracting, because ULONG arithmetic would wrap when q
        // lies before p. For p = 7 and q = 5 the gap is -2, a match for the unordered form at
        // distance 2 or more and no match for the ordered one.
        const long long gap = static_cast<long long>(q) - p;
        // Gap 0, both terms at the same position, matches the unordered form even at distance 0;
        // the ordered form at distance 0 matches nothing.
        const bool match = ordered ? gap > 0 && gap <= static_cast<long long>(distance)
                                   : (gap < 0 ? -gap : gap) <= static_cast<long long>(distance);
        if (!match) continue;
        result.positions.insert(p);
        result.positions.insert(q);
      }
    }
    for (ULONG p : result.positions) result.documents.insert(table_.DocumentOf(p));
    return result;
  }
  std::vector<ULONG> Deliver(const ModelList& list) const {
    const ModelList visible = Visible(list);
    return {visible.documents.begin(), visible.documents.end()};
  }

 private:
  const PositionDocTable& table_;
};

// `list` and `model` must go through the same operations in step, or the final comparison means
// nothing. `term` stays true until the first operation on the operand, and a proximity operation
// is drawn only for two such untouched terms.
struct Operand {
  HitListPtr list;
  ModelList model;
  bool term = false;
};

class RandomQueries {
 public:
  explicit RandomQueries(unsigned seed) : random_(seed) {}

  void Run(int queries) {
    // A failed ASSERT returns just from the function it stands in, so the loop checks for a fatal
    // failure itself before it starts another query.
    for (int q = 0; q < queries && !testing::Test::HasFatalFailure(); ++q) RunOne();
  }

 private:
  ULONG Below(ULONG n) { return static_cast<ULONG>(random_() % n); }

  // Evaluates one random expression in postfix order: terms are pushed, `Apply` reduces the stack
  // at random moments, and the operand left at the end is drained and compared. The expression
  // text grows alongside, so that a mismatch prints a case that can be rebuilt by hand.
  void RunOne() {
    std::vector<ULONG> starts;
    ULONG next = 1;
    const ULONG documents = 1 + Below(12);
    for (ULONG d = 0; d < documents; ++d) {
      starts.push_back(next);
      // `next` stays one past the last position, and a document has 1 to 10 positions: lengths 4
      // and 3 give the starts 1 and 5 and `next` = 8.
      next += 1 + Below(10);
    }
    // Every proximity operation is bounded: the model keeps pairs within one document.
    PositionIndex index(starts, next - 1, 0);
    Model model(index.Table());
    std::string expression = "starts ";
    for (ULONG s : starts) expression += std::to_string(s) + ",";
    expression += " end " + std::to_string(next - 1) + "; ";
    std::vector<Operand> stack;
    const int terms = 1 + static_cast<int>(Below(6));
    for (int t = 0; t < terms; ++t) {
      Operand term;
      const ULONG density = 5 + Below(60);
      Values positions;
      for (ULONG p = 1; p < next; ++p) {
        if (Below(100) < density) positions.push_back(p);
      }
      term.list = index.Term(positions, 41 + Below(3000), Below(2) == 0 ? kOrderByScore : 0);
      term.model.positions.insert(positions.begin(), positions.end());
      for (ULONG p : positions) term.model.documents.insert(index.Table().DocumentOf(p));
      term.term = true;
      expression += "[";
      for (ULONG p : positions) expression += std::to_string(p) + ",";
      expression += "] ";
      stack.push_back(std::move(term));
      expression += "t" + std::to_string(t) + " ";
      while (!stack.empty() && Below(3) == 0) Apply(&stack, model, &expression);
    }
    while (stack.size() > 1) Apply(&stack, model, &expression);
    std::vector<Hit> hits;
    ASSERT_EQ(DrainResults(stack.back().list.get(), &hits), RETR_S_END) << expression;
    std::vector<ULONG> delivered = DocumentsOf(hits);
    // The comparison is about which documents come, not their order. Sorting keeps duplicates, so
    // a document delivered twice still fails against the model's set.
    std::sort(delivered.begin(), delivered.end());
    EXPECT_EQ(delivered, model.Deliver(stack.back().model)) << expression;
  }

  // Needs at least one operand on the stack; with just one it can only complement. The NOT branch
  // leaves the stack size as it is, so a caller that reduces the stack has to loop until one
  // operand remains.
  void Apply(std::vector<Operand>* stack, const Model& model, std::string* expression) {
    if (stack->size() < 2 || Below(5) == 0) {
      stack->back().list->Not();
      stack->back().model.complemented = !stack->back().model.complemented;
      stack->back().term = false;
      *expression += "NOT ";
      return;
    }
    Operand right = std::move(stack->back());
    stack->pop_back();
    Operand& left = stack->back();
    const bool terms = left.term && right.term;
    const ULONG kind = Below(terms ? 4 : 2);
    const ULONG distance = Below(6);
    if (kind == 0) {
      ASSERT_EQ(left.list->And(right.list.get()), S_OK);
      left.model = model.And(left.model, right.model);
      *expression += "AND ";
    } else if (kind == 1) {
      ASSERT_EQ(left.list->Or(right.list.get()), S_OK);
      left.model = model.Or(left.model, right.model);
      *expression += "OR ";
    } else {
      const bool ordered = kind == 3;
      ASSERT_EQ(ordered ? left.list->OrderedWithin(right.list.get(), distance)
                        : left.list->AndWithin(right.list.get(), distance),
                S_OK);
      left.model = model.Within(left.model, right.model, distance, ordered);
      *expression += (ordered ? "BEFORE/" : "NEAR/") + std::to_string(distance) + " ";
    }
    left.term = false;
  }

  std::mt19937 random_;
};

TEST(PositionModel, RandomExpressionsMatchTheModel) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    RandomQueries queries(seed);
    queries.Run(60);
  }
}

}  // namespace
