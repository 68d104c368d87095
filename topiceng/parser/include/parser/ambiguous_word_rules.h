// The rules for a token that can be a conjunction, a preposition or a determiner and something
// else as well. Each returns the token itself when the dispatcher is to go on with its next
// pass (k), or the last token of a unit it has handled.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// "that", "for", "but", "so": "said that the board", "but for the rain".
Token ConjunctionRules(PhraseParser& p, Token t, int k);
// "before", "after", "like": "before the meeting", "before he left".
Token PrepositionRules(PhraseParser& p, Token t, int k);
// "that", "which", "what", "many": "that report", "many left".
Token DeterminerRules(PhraseParser& p, Token t, int k);
