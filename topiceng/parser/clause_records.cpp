// The clause records and the clause marks on tokens: clearing a record, the reset of the stack
// for each attempt, the record of the enclosing clause, and the stamping of a clause's tokens
// with its number and kinds.
#include <cstddef>

#include "parser/clause_rules.h"
#include "parser/phrase_parser.h"

namespace {

ClauseRecord* Record(PhraseParser& p, int k) {
  if (p.clauseStack == nullptr || k < 0 || k >= static_cast<int>(kClauseRecords)) return nullptr;
  return &(*p.clauseStack)[static_cast<std::size_t>(k)];
}

}  // namespace

void StampClause(PhraseParser& p, Token a, Token b) {
  for (int t = a.Index(); t <= b.Index(); ++t) {
    p.At(t).Modify([&p](TokenRecord& r) {
      r.clauseId = p.clauseNumber;
      if (p.relativeClause) r.phraseBits.Add(PB_REL_CLAUSE);
      if (p.subClause) r.phraseBits.Add(PB_SUB_CLAUSE);
      if (p.complementClause) r.phraseBits.Add(PB_COMPLEMENT_CLAUSE);
      if (p.thatClause) r.phraseBits.Add(PB_THAT_CLAUSE);
    });
  }
}

void ClearClauseRecord(PhraseParser& p, int k) {
  if (ClauseRecord* r = Record(p, k)) *r = ClauseRecord{};
}

void ResetClauseStack(PhraseParser& p) {
  p.clauseDepth = 0;
  p.clauseCounter = 1;
  ClearClauseRecord(p, 0);
  // With no saved clause the current record is the clear one.
  if (ClauseRecord* r = Record(p, 0)) p.clauseStackTop = r;
}

const ClauseRecord& EnclosingClause(const PhraseParser& p) {
  static const ClauseRecord blank{};
  return p.clauseStackTop != nullptr ? *p.clauseStackTop : blank;
}

bool EnclosingClauseIncomplete(const PhraseParser& p) {
  const ClauseRecord& r = EnclosingClause(p);
  return r.pendingWord != 0 || (r.subjectHead != 0 && r.verbSeen == 0) ||
         (r.verbSeen == 0 && (r.subClause || r.relativeClause));
}
