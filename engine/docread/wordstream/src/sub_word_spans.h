// Sub-word spans: the parts of a word with kept punctuation (an address, a dotted name) that the
// index also finds the word by.
#pragma once

#include "api/word_records.h"

class ICharacterInfo;

// Whether a word gets spans: it kept punctuation inside, it is not n-gram text and it is not the
// name of a meta field.
bool WantsSubWordSpans(const TokenBuffer& token);

// Cuts the word at its break characters (as the host classifies them) and records every run of
// consecutive parts as a span, in order of start part, then end part. A part that follows a
// commercial at sign gets a second span that includes the sign.
void ComputeSubWordSpans(TokenBuffer& token, ICharacterInfo& characterInfo);
