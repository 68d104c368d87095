// How punctuation ends and opens clauses: a comma after a complete clause opens the next one
// or returns to the enclosing clause, a semicolon starts a new main clause, a colon, a dash
// pair or a bracket holds a clause of its own.
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_roles.h"
#include "parser/word_tests.h"

namespace {

constexpr int kTrialPlain = 1;

bool AnyClauseFlag(const PhraseParser& p) {
  return p.relativeClause || p.complementClause || p.subClause;
}

// The clause after u opens with u as its push token and n1 as its first token.
void OpenClauseAt(PhraseParser& p, Token push, Token u, Token e, Token first) {
  PushClause(p, push);
  ThatClauseTest(p, u, e);
  p.clauseStart = static_cast<std::int16_t>(first.Index());
}

// A clause with its subject, verb and the objects it takes.
bool ClauseComplete(const PhraseParser& p) {
  return AnyClauseFlag(p) && p.subjectHead != 0 && p.verbSeen != 0 &&
         p.objectCount >= p.objectLimit;
}

// Pops while the clause number is above `number`; the stack's depth bounds the walk.
void PopDownTo(PhraseParser& p, int number) {
  while (number < p.clauseNumber && p.clauseDepth > 0) PopClause(p);
}

// "however," between commas: an adverb of its own.
bool AdverbBetweenMarks(Token adverb, Token beyond) {
  return adverb.IsOnly(WC_ADVERB) && adverb.Has(WC2_COORDINATING) && IsPunct(beyond);
}

// The comma does not end the clause: nothing of it has been read yet, or it still waits for
// its verb.
bool CommaInsideClause(PhraseParser& p, Token u) {
  const ClauseRecord& saved = EnclosingClause(p);
  const bool nothingYet = p.subjectHead == 0 && p.clauseVerb == 0;
  const bool waiting = AnyClauseFlag(p) && p.verbSeen == 0 &&
                       (!p.complementClause || saved.pendingWord != 0 ||
                        (saved.subjectHead != 0 && saved.verbSeen == 0) ||
                        (saved.verbSeen == 0 && (saved.subClause || saved.relativeClause)) ||
                        (p.complementClause && p.subjectHead != 0 && p.clauseVerb == 0));
  if (!nothingYet && !waiting) return false;
  return p.clauseDepth == 0 || !EnclosingClauseIncomplete(p) || TrialClause(p, u, kTrialPlain);
}

void CommaUnit(PhraseParser& p, Token pu, Token u, Token e) {
  const Token n1 = Next(u);
  const Token n2 = Next(n1);
  // "Had the board met, it would have ...": the pending inverted clause gets its subject.
  if (p.pendingWord != 0 && TrialClause(p, u, kTrialPlain)) {
    SetSubject(p, p.clauseItem, p.At(p.pendingHead));
    StampClause(p, u, e);
    OpenClauseAt(p, u, u, e, n1);
    return;
  }
  // Each close pops or clears a clause flag; the stack's depth bounds the walk besides.
  for (int closes = 0; ClauseComplete(p) && closes <= kClauseStackDepth; ++closes) {
    CloseClauses(p, u);
  }
  if (p.clauseDepth >= 1 && pu.CanBe(WC_ADVERB) && pu.Has(WC2_COORDINATING) &&
      EnclosingClauseIncomplete(p)) {
    PopClause(p);
    StampClause(p, u, e);
    return;
  }
  if (p.subjectHead == 0 && p.clauseVerb == 0 && p.clauseDepth >= 1 && p.Is(n1, BW_THAT) &&
      PhraseParser::InRange(n2) && TrialClause(p, n1, kTrialPlain)) {
    PopClause(p);
    StampClause(p, u, e);
    return;
  }
  if (CommaInsideClause(p, u)) {
    StampClause(p, u, e);
    return;
  }
  if (!n1.CanBe(WC_CONJUNCTION) && p.clauseDepth != 0 && EnclosingClauseIncomplete(p)) {
    // Inside an open bracket a clause of the bracket stays open.
    if (p.bracketStart <= 0 || EnclosingClause(p).clauseNumber >= p.clauseNumber) PopClause(p);
    StampClause(p, u, e);
    return;
  }
  if (AdverbBetweenMarks(n1, Next(n1)) || AdverbBetweenMarks(pu, Prev(pu))) {
    StampClause(p, u, e);
    return;
  }
  const Token start = p.At(p.clauseStart);
  if (p.clauseVerb == 0 && p.clauseStart > 0 && Comma(Prev(start)) && p.Is(n1, BW_TO)) {
    StampClause(p, u, e);
    PopClause(p);
    return;
  }
  StampClause(p, u, e);
  OpenClauseAt(p, u, u, e, n1);
}

// "some people drink tea; others sleep": a semicolon starts a new main clause. One that ends
// the sentence opens none, and the clause before it keeps its verb candidate, which a restart
// may still take up as a full stop would let it ("some people [drink] tea;").
void SemicolonUnit(PhraseParser& p, Token u, Token e) {
  StampClause(p, u, e);
  if (!PhraseParser::InRange(Next(u))) return;
  OpenClauseAt(p, u, u, e, Next(u));
  p.mainVerbFound = 0;
  p.verbCandidate = 0;
}

void ColonUnit(PhraseParser& p, Token pu, Token u, Token e) {
  if (pu.Has(PB_RELATIVE_LINK) || (p.verbSeen != 0 && p.objectCount >= p.objectLimit)) {
    OpenClauseAt(p, pu, u, e, u);
  }
  StampClause(p, u, e);
}

// "the plan - which the board accepted - works": the first dash opens a clause, the second
// returns to the one it interrupted.
void DashUnit(PhraseParser& p, Token pu, Token u, Token e) {
  if (IsPunctOf(pu, PK_DASH)) {
    StampClause(p, u, e);
    return;
  }
  if (p.dashOpen) {
    PopDownTo(p, p.bracketClause);
    p.dashOpen = 0;
  } else {
    p.dashOpen = 1;
    p.bracketClause = p.clauseNumber;
    OpenClauseAt(p, pu, u, e, u);
  }
  StampClause(p, u, e);
}

void OpeningBracketUnit(PhraseParser& p, Token pu, Token u, Token e) {
  p.bracketClause = p.clauseNumber;
  OpenClauseAt(p, pu, u, e, u);
  p.bracketStart = static_cast<std::int16_t>(u.Index());
  StampClause(p, u, e);
}

void ClosingBracketUnit(PhraseParser& p, Token u, Token e) {
  PopDownTo(p, p.bracketClause + 1);
  StampClause(p, u, e);
  p.bracketStart = 0;
  PopClause(p);
}

}  // namespace

void PunctuationUnit(PhraseParser& p, Token pu, Token u, Token e) {
  if (!IsPunct(u)) {
    StampClause(p, u, e);
  } else if (u.Has(PK_COMMA)) {
    CommaUnit(p, pu, u, e);
  } else if (u.Has(PK_SEMICOLON)) {
    SemicolonUnit(p, u, e);
  } else if (u.Has(PK_COLON)) {
    ColonUnit(p, pu, u, e);
  } else if (u.Has(PK_DASH)) {
    DashUnit(p, pu, u, e);
  } else if (u.Has(PK_OPEN_BRACKET)) {
    OpeningBracketUnit(p, pu, u, e);
  } else if (u.Has(PK_CLOSE_BRACKET)) {
    ClosingBracketUnit(p, u, e);
  } else {
    StampClause(p, u, e);
  }
}
