// The rules for a word that can be a verb or a noun, and for a word that can be nominal and
// something else. Both return the token they were given, so that the dispatcher goes on with
// its later rows in the same pass.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// "the report [states] that": the verb reading or the noun reading.
Token VerbCandidateRules(PhraseParser& p, Token a, int mode);
// "[that] report", "[one] of them": the nominal reading or another.
Token NominalRules(PhraseParser& p, Token a, int mode);
