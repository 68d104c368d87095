// The verb-group rule: from a token that is only a verb, the modals, auxiliaries, adverbs and
// participles that form one verb group with it.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// "may not have been accepted": the head of the group, which is also its last token.
Token VerbGroupRule(PhraseParser& p, Token t);
// Sets the verb-group bits from first to last with head as its head; only sets bits.
void MarkVerbGroup(PhraseParser& p, Token first, Token head, Token last);
