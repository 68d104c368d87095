// The state of the walk that extends a noun phrase from its current token, and the tests of a
// pass that the walk's files share.
#pragma once

#include "noun_phrase_sets.h"

namespace noun_phrase {

enum class Pass {
  kFound,     // the end is found
  kRescan,    // the caller scans again from the same token; nothing is written
  kRescanAt,  // the caller scans again from the token after a genitive
  kNextPass,  // the walk goes on with the next token
  kGoOn,      // the tests of this pass go on
};

struct Extension {
  PhraseParser& p;
  Token s;
  Token cur;
  Token end;
  Token second;
  Token x;
  Token o;
  Token pc;
  Token ps;
  bool genitive;  // the first token may be a genitive pronoun ("his", "whose")

  Token ClauseVerb() { return p.At(p.clauseVerb); }
  WordClass3 VerbFrames() { return ClauseVerb()->wordClass3; }
  bool Attaching() { return p.attaching != 0; }
  bool InnerClause() { return p.relativeClause || p.complementClause || p.subClause; }
  Pass Found() { return Pass::kFound; }
  Pass FoundAt(Token t) {
    cur = t;
    end = t;
    return Pass::kFound;
  }
};

// The verb after the current token, by what the clause holds so far.
Pass VerbAfter(Extension& e);
// "[main] street": an attributive adjective at the current token; the noun reading of a noun.
Pass ModifierAtCurrent(Extension& e);
// "[1998] figures": a number before a number noun of time.
bool NumberBeforeTimeNumber(Extension& e);

}  // namespace noun_phrase
