// The rules for a word before a split "'s" and for a word that can be an adverb and something
// else, the restricted two-word trial with its save and undo, and two small tests.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// b before a split "'s": possessive ("the board's report") or verb ("the board's met").
Token PossessiveRules(PhraseParser& p, Token b);
// a can be an adverb and something else: "well", "early", "still".
Token AdverbRules(PhraseParser& p, Token a, int pass);
// a and its neighbour as one entry of the classes in `classes`, undone when the pair does not
// fit: "in order"; a when nothing was joined.
Token TryTwoWordUnit(PhraseParser& p, Token a, WordClass classes);
// What TryTwoWordUnit saves of a token and puts back.
struct SavedToken {
  WordClass chosen;
  PhraseBits phrase;
  WordClass2 classes2;
  WordClass3 classes3;
};
SavedToken SaveToken(PhraseParser& p, Token t);
void RestoreSavedToken(PhraseParser& p, Token t, const SavedToken& saved);
// The range from first to last, restored, reads as "to" + infinitive.
bool InfinitiveTest(PhraseParser& p, Token first, Token last);
// The token after x can be finite, or is an adverb before one: "[the board] quickly accepted".
bool FiniteFollows(PhraseParser& p, Token x);
