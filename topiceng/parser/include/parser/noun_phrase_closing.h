// Where a noun phrase ends, and what joins it afterwards: a coordinated phrase ("the board and
// the staff"), a following name or number.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// Extends the phrase that begins at s from t: 1 when the end is found (t, end and second
// written), 0 when the caller goes on scanning.
int ExtendNounPhrase(PhraseParser& p, Token s, Token& t, Token& end, Token& second);
// Closes the phrase from s to t with head end; t, or the last token of a coordinated phrase
// joined to it.
Token CloseNounPhrase(PhraseParser& p, Token t, Token s, Token end);
