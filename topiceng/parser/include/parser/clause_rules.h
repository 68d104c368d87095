// The clause machinery that the rules share: the clause stack that saves an enclosing clause,
// the stamping of a clause's tokens, the test that opens a that-clause, the agreement of
// subject and verb, and the rules run after each unit and when a clause closes.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// The clause number and kind bits on every array element from a to b.
void StampClause(PhraseParser& p, Token a, Token b);
void ClearClauseRecord(PhraseParser& p, int k);
// No saved clause, clause counter 1.
void ResetClauseStack(PhraseParser& p);
// Saves the current clause and starts a new one at t.
void PushClause(PhraseParser& p, Token t);
// Back to the enclosing clause.
void PopClause(PhraseParser& p);
// The current clause record: the saved state of the enclosing clause; a cleared record when
// no sentence is being parsed.
const ClauseRecord& EnclosingClause(const PhraseParser& p);
// The enclosing clause still waits for its verb or its pending word.
bool EnclosingClauseIncomplete(const PhraseParser& p);
// "that" followed by a modal or a subordinating word opens a that-clause.
void ThatClauseTest(PhraseParser& p, Token a, Token b);
// Subject s agrees with verb v: "I am", "they were", not "I is"; s may be index 0.
bool AgreesWithSubject(PhraseParser& p, Token s, Token v);
// v can be the verb of a clause whose subject is s.
bool CanBeClauseVerb(PhraseParser& p, Token s, Token v);
// After the unit from u to e is placed: closes, pops and stamps clauses.
void FinishUnit(PhraseParser& p, Token u, Token e);
// Closes the open clauses at t.
void CloseClauses(PhraseParser& p, Token t);
// The last of the unit rules: punctuation u (with pu before it) closes and opens clauses; any
// unit is stamped with its clause.
void PunctuationUnit(PhraseParser& p, Token pu, Token u, Token e);
