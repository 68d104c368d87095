// The text a search compiles: the query's summary text, when it has one, as a clause
// restricted to the summary field (100), then the query text, rebuilt so that the compiler
// sees every change of character class and every n-gram of an unspaced script as a word
// boundary.
#pragma once

#include <string>

#include "api/host.h"
#include "api/query.h"

// "(/summary=100 " + summary text + ") " + query text, or the query text alone when the
// summary text is empty. RETRIEVER_E_EMPTY_QUERY when both texts are empty; a failure of the
// query object's text getters is returned.
HRESULT BuildQueryText(IQuery* query, std::u16string* text);

// Rebuilds `text` from the classes `characters` gives (bit 0x20, digits, is ignored):
//  - a blank goes before a character whose class differs from the character before it,
//    unless either of the two is a blank, `*`, `?` or a break character (class bit 0x80);
//  - a run of n-gram characters (class bit 0x10) is cut into overlapping pieces of
//    `ngramLength`: c1 c2 c3 with length 2 becomes c1c2 c2c3. A length of 0 cuts nothing.
// A classification failure is returned and leaves `text` as it was.
HRESULT PrepareQueryText(ICharacterInfo* characters, ULONG ngramLength, std::u16string* text);
