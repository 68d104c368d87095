// The state of one pass of the noun-phrase rules over a phrase, shared by the files that scan
// the phrase, choose its end and settle what follows it.
#pragma once

#include <optional>

#include "noun_phrase_sets.h"

namespace noun_phrase {

struct PhraseScan {
  PhraseParser& p;
  Token s;       // the phrase's first token
  Token t;       // the current token, at the end the phrase's last
  Token end;     // the chosen head
  Token second;  // a possible earlier end, index 0 none
};

// Chooses between the end the scan found and an earlier one it left; t becomes the phrase's
// last token.
void ChooseEnd(PhraseScan& c);
// From the chosen end to the bracketed phrase: the trimming of the end, the reading of an
// adjective end, and what the words after the phrase do to it; the token the parser goes on
// from.
Token SettlePhrase(PhraseScan& c);

}  // namespace noun_phrase
