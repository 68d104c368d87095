// The objects the parser hands out: the chain of a checked query's terms and a query text.
#pragma once

#include "api/query.h"
#include "platform/memory.h"

// A new chain node with one reference over a term of `textStart` (null on later nodes); null
// when memory runs out.
ITermAlternatives* NewTermAlternatives(const char16_t* term, INT length, const char16_t* textStart);

// Marks a node of a chain made here as a word of a phrase: an OR group cannot stand inside a
// phrase, so the rebuilt query writes such a term as it stands, whatever its alternatives.
void KeepTermAsWritten(ITermAlternatives* node);

// A new parsed query with one reference that takes over `text`, a global-memory block whose
// handle is `handle`; null when memory runs out, and the text is then freed.
IParsedQuery* AdoptParsedQueryText(char16_t* text, HGLOBAL handle);
