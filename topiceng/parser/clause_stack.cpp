// The clause stack: when a clause opens inside another (relative, subordinate, complement,
// bracketed), the state of the enclosing clause is saved in the next record and restored when
// the inner clause closes. Records 1 to 9 are the stack; record 0 stays clear, so that the
// record below the first saved one reads as empty.
#include <cstddef>

#include "parser/clause_rules.h"
#include "parser/phrase_parser.h"

namespace {

ClauseRecord* Record(PhraseParser& p, int k) {
  if (p.clauseStack == nullptr || k < 0 || k >= static_cast<int>(kClauseRecords)) return nullptr;
  return &(*p.clauseStack)[static_cast<std::size_t>(k)];
}

bool AnyClauseFlag(const PhraseParser& p) {
  return p.relativeClause || p.complementClause || p.subClause;
}

void SaveEnclosingClause(const PhraseParser& p, ClauseRecord& r, Token t) {
  r.subjectHead = p.subjectHead;
  r.object1 = p.object1;
  r.object2 = p.object2;
  r.clauseVerb = p.clauseVerb;
  r.verbSeen = p.verbSeen;
  r.subjectStart = p.subjectStart;
  r.unitHead = p.unitHead;
  r.clauseStart = p.clauseStart;
  r.clauseItem = p.clauseItem;
  r.clauseNumber = p.clauseNumber;
  r.pushToken = static_cast<std::int16_t>(t.Index());
  r.pendingWord = p.pendingWord;
  r.objectCount = p.objectCount;
  r.clauseEndCount = p.clauseEndCount;
  r.objectLimit = p.objectLimit;
  r.relativeNoLink = p.relativeNoLink;
  r.relativeClause = p.relativeClause;
  r.thatClause = p.thatClause;
  r.subClause = p.subClause;
  r.complementClause = p.complementClause;
}

void RestoreSavedClause(PhraseParser& p, const ClauseRecord& r) {
  p.subjectHead = r.subjectHead;
  p.object1 = r.object1;
  p.object2 = r.object2;
  p.clauseVerb = r.clauseVerb;
  p.verbSeen = r.verbSeen;
  p.subjectStart = r.subjectStart;
  p.unitHead = r.unitHead;
  p.clauseStart = r.clauseStart;
  p.clauseItem = r.clauseItem;
  p.clauseNumber = static_cast<std::uint8_t>(r.clauseNumber);
  p.lastUnit = r.pushToken;
  p.pendingWord = r.pendingWord;
  p.objectCount = r.objectCount;
  p.clauseEndCount = r.clauseEndCount;
  p.objectLimit = r.objectLimit;
  p.relativeNoLink = r.relativeNoLink;
  p.relativeClause = r.relativeClause;
  p.thatClause = r.thatClause;
  p.subClause = r.subClause;
  p.complementClause = r.complementClause;
}

// The new clause starts empty; only the clause start and number are set.
void StartEmptyClause(PhraseParser& p) {
  p.clauseItem = 0;
  p.subjectHead = 0;
  p.object1 = 0;
  p.object2 = 0;
  p.clauseVerb = 0;
  p.verbSeen = 0;
  p.subjectStart = 0;
  p.unitHead = 0;
  p.pendingWord = 0;
  p.objectCount = 0;
  p.clauseEndCount = 0;
  p.objectLimit = 0;
  p.relativeNoLink = 0;
  p.relativeClause = 0;
  p.thatClause = 0;
  p.subClause = 0;
  p.complementClause = 0;
  p.clauseStart = static_cast<std::int16_t>(p.tokens.first);
  ++p.clauseCounter;
  p.clauseNumber = static_cast<std::uint8_t>(p.clauseCounter);
}

}  // namespace

void PushClause(PhraseParser& p, Token t) {
  if (p.clauseStack == nullptr) return;
  if (AnyClauseFlag(p) && p.clauseDepth > 0 && !p.trialActive && p.verbSeen) CloseClauses(p, t);
  if (p.clauseDepth >= kClauseStackDepth) {
    // A trial must leave the real clauses as they were: resetting the stack under it would lose
    // them, so the push is refused and the trial is told to fail.
    if (p.trialActive) {
      p.trialOverflow = 1;
      return;
    }
    ResetClauseStack(p);
    return;
  }
  ++p.clauseDepth;
  ClauseRecord& r = *Record(p, p.clauseDepth);
  SaveEnclosingClause(p, r, t);
  p.clauseStackTop = &r;
  StartEmptyClause(p);
}

void PopClause(PhraseParser& p) {
  if (p.clauseStack == nullptr) return;
  if (p.clauseDepth <= 0) {
    PushClause(p, p.At(1));
    return;
  }
  RestoreSavedClause(p, *Record(p, p.clauseDepth));
  --p.clauseDepth;
  p.clauseStackTop = Record(p, p.clauseDepth);
}
