// The noun-phrase rules: where a noun phrase that begins at a token ends, and which of its
// words is the head.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// Brackets the noun phrase that begins at start: "the new annual report"; the token the
// parser goes on from.
Token NounPhraseRules(PhraseParser& p, Token start);
// Sets the noun-phrase bits from first to last with head as its head; only sets bits.
void MarkNounPhrase(PhraseParser& p, Token first, Token head, Token last);
// Walks over the determiners after t: "all the"; the first token not passed, with a possible
// earlier phrase end in secondEnd.
Token SkipDeterminers(PhraseParser& p, Token t, Token phraseStart, Token& secondEnd);
