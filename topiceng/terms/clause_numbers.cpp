// Clause numbers: the parser numbers the tokens of the clauses it opens; the linker fills the
// gaps and splits a number that two clause items share, so that each clause verb has a
// number of its own: "the board met and the chairman resigned" gives "the chairman resigned"
// a new number.
#include <algorithm>

#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace {

// A clause number is one byte.
constexpr int kLastClauseNumber = 255;

void FillUnnumbered(TermLinker& linker) {
  for (int i = linker.First().Index() + 1; i <= linker.Last().Index(); ++i) {
    Token t = linker.At(i);
    if (t->clauseId != 0) continue;
    const std::uint8_t before = t.Before()->clauseId;
    t.Modify([before](TokenRecord& r) { r.clauseId = before; });
  }
}

int HighestNumber(TermLinker& linker) {
  int highest = 0;
  for (int i = linker.First().Index(); i <= linker.Last().Index(); ++i) {
    highest = std::max<int>(highest, linker.At(i)->clauseId);
  }
  return highest;
}

bool InSentence(TermLinker& linker, int index) {
  return index >= linker.First().Index() && linker.At(index).InSentence();
}

// From `from` to the sentence end, the tokens numbered `number` are renumbered.
void Renumber(TermLinker& linker, int from, std::uint8_t number, std::uint8_t renumbered) {
  for (int i = std::max(from, linker.First().Index()); i <= linker.Last().Index(); ++i) {
    Token t = linker.At(i);
    if (t->clauseId == number) t.Modify([renumbered](TokenRecord& r) { r.clauseId = renumbered; });
  }
}

}  // namespace

void NumberClauses(TermLinker& linker) {
  FillUnnumbered(linker);
  int highest = HighestNumber(linker);
  for (int k = 1; k < linker.ItemCount(); ++k) {
    const ClauseItem& item = linker.Item(k);
    const int earlierVerb = linker.Item(k - 1).verb;
    if (!InSentence(linker, item.verb) || !InSentence(linker, earlierVerb)) continue;
    Token head = linker.VerbGroupHead(linker.At(item.verb));
    Token earlierHead = linker.VerbGroupHead(linker.At(earlierVerb));
    if (!head.InSentence() || !earlierHead.InSentence()) continue;
    if (head->clauseId != earlierHead->clauseId || highest >= kLastClauseNumber) continue;
    const int from = item.subject != 0 ? std::min<int>(item.verb, item.subject) : item.verb;
    ++highest;
    Renumber(linker, from, head->clauseId, static_cast<std::uint8_t>(highest));
  }
}
