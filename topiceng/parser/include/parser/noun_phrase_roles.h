// What a noun phrase is in the clause being built: subject, object, third slot, or the first
// word of a relative, subordinate or complement clause; with the operations that fill the role
// slots of a clause item and open and end clauses.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// Places the noun phrase from a to b in the clause: "[the board] accepted [the report]".
void NounPhraseUnit(PhraseParser& p, Token a, Token b);
// The role slots of clause item `item`: the old token loses the slot's bit, t gets it.
void SetSubject(PhraseParser& p, int item, Token t);
void SetObject(PhraseParser& p, int item, Token t);
void SetComplement(PhraseParser& p, int item, Token t);
// a becomes the next object of the clause verb.
void TakeObject(PhraseParser& p, Token a);
// A clause that complements the verb: "thinks [the plan works]".
void OpenClauseAfterVerb(PhraseParser& p, Token a, Token h);
void OpenSubClause(PhraseParser& p, Token a, Token h);
// "the report [the board accepted]".
void OpenRelativeClause(PhraseParser& p, Token a, Token h);
// "knows [what the board wants]".
void OpenComplementClause(PhraseParser& p, Token a, Token h);
void EndRelativeClause(PhraseParser& p, Token a, Token b);
void MarkSubClause(PhraseParser& p, Token a, Token b);
