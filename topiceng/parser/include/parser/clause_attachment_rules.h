// The rules that build the clause around its verb groups: the infinitive, the attachment of
// prepositional phrases and particles, the verb's expectations of objects, and the second
// thoughts about a verb that belonged to the phrase before it.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// A verb group opened by "to": "to accept the offer"; its last token.
Token InfinitiveRule(PhraseParser& p, Token v);
// A token that is only a preposition: "in the morning".
Token PrepositionRule(PhraseParser& p, Token t);
// A token that is only an adverb: "quickly".
Token AdverbRule(PhraseParser& p, Token t);
// t may be a particle of the clause verb: "gave up the plan".
Token AttachParticle(PhraseParser& p, Token t);
// Brackets the prepositional phrase that begins at t: "of the board"; its last token.
Token AttachPrepPhrase(PhraseParser& p, Token t);
// Back to the clause verb and objects held before a gerund was tried; the gerund's clause item
// is dropped when one was made for it (`itemAdded`).
void RestoreClause(PhraseParser& p, Token verb, Token firstObject, Token secondObject,
                   bool itemAdded = true);
// How many objects the verb v takes and what it expects after it: "gave him the book".
void SetVerbExpectations(PhraseParser& p, Token v);
// The verb group from t to e as the clause verb, with its clause item.
void VerbGroupClause(PhraseParser& p, Token t, Token e);
// A token after which a relative clause may open without a relative word.
void RelativeLinkRule(PhraseParser& p, Token t);
// The verb before t was a noun of the previous phrase after all: "the rise [falls] ..."; the
// token to go on from, t when nothing changed.
Token ReconsiderPreviousVerb(PhraseParser& p, Token t, Token e);
// t up to last joins the noun phrase before it: "the price increases".
bool ExtendPreviousPhrase(PhraseParser& p, Token t, Token last);
// Joins t to last into the phrase whose head is head.
void JoinPhrase(PhraseParser& p, Token t, Token head, Token last);
