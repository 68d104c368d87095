// The class dispatcher and the operations that every rule uses to change or test classes:
// restoring a token from the lexicon, resetting a range, joining two words into one lexicon
// entry, the determiner tests and the trial parse of a clause.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// The last token of the unit that begins at a, once the rules that fit its classes have run.
Token Dispatch(PhraseParser& p, Token a);
// After the noun-phrase rules, for a token that is only a determiner: "the" before "very old".
Token ArticleRule(PhraseParser& p, Token a);
// The candidate classes back from the lexicon, then the lexical default rules.
void RestoreToken(PhraseParser& p, Token t);
// Every token of the range restored, with its phrase bits cleared.
void ResetRange(PhraseParser& p, Token first, Token last);
// The first array element after t, not beyond the sentence, that can be one of `classes`;
// index 0 when none.
Token NextWithClass(PhraseParser& p, Token t, WordClass classes);
// Every array element from first to last may open a relative clause after it.
void MarkRelativeLinks(PhraseParser& p, Token first, Token last);
// The verb after "or" or "nor" that follows "either" or "neither": "neither sings nor dances".
bool ConjoinedVerb(PhraseParser& p, Token t);
// a and the array element after it read as one lexicon entry ("in spite"); the end of the unit.
Token TwoWordTrial(PhraseParser& p, Token a);
// a and b may form a two-word entry at all: cheap tests before the lookup.
bool TwoWordCandidate(PhraseParser& p, Token a, Token b);
// The classes that the lexicon gives the two words as one entry.
struct TwoWordEntry {
  Token end;  // the second word; a itself when the lookup fails
  WordClass classes;
  WordClass2 classes2;
  WordClass3 classes3;
};
TwoWordEntry LookupTwoWords(PhraseParser& p, Token a);
// a becomes the hidden first part of a pair whose second word takes the pair's classes.
void JoinTwoWords(PhraseParser& p, Token a, WordClass classes, WordClass2 classes2,
                  WordClass3 classes3);
// The determiners from a on may follow one another: "all the", not "the all".
bool DeterminerChain(PhraseParser& p, Token a);
// The determiner fits the number and kind of the head noun: "a report", not "a reports".
bool DeterminerAgrees(PhraseParser& p, Token determiner, Token head);
// Parses the clause that would begin after a, tells whether its subject and verb fit, and
// undoes what it changed: "the report [that the board accepted]".
bool TrialClause(PhraseParser& p, Token a, int type);
