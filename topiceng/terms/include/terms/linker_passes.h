// The term linker's passes over one sentence, in the order `TermLinker::RunPasses` runs them,
// and the lemma and rule-base services that the passes and the topic passes share.
#pragma once

#include <cstdint>

#include "terms/term_linker.h"

// ---- Passes, in order --------------------------------------------------------------------

// Every end part of a joined word absorbs the joined parts before it, walking from the last
// token down to the second; the pass ends where the parts would reach before the first token.
void MergeJoinedWords(TermLinker& linker);
// Merges the joined parts c (the first) to d (the end part) into one term: marks combined,
// the parts take the end part's classes, clause slots inside move to c. Also joins the runs of
// two or more words that the topic extraction's sentence admission asks to join.
void MergeJoinedParts(TermLinker& linker, Token c, Token d);
// Unnumbered tokens take their predecessor's clause number; two clause items whose verb heads
// share a number split it.
void NumberClauses(TermLinker& linker);
// Modes 6 and 7: coordinated clauses share an object.
void ShareObjects(TermLinker& linker);
// Noun-phrase end, verb-group end and run start and end bits.
void MarkPhraseEnds(TermLinker& linker);
// `phraseHead` of every token: verbs to their main verb, phrase members to their head.
void LinkHeads(TermLinker& linker);
// "meg", "megs" and "win" are no units.
void ClearUnitWords(TermLinker& linker);
// One walk over the tokens trying the repair rules below in their order.
void RepairPhrases(TermLinker& linker);
// Role bits of the heads that the clause slots link to, and the clause-start marks.
void MarkClauseRoles(TermLinker& linker);
// "wants to leave": the subject of an infinitive clause, for "to" at a (modes 4 and 6).
void InfinitiveSubject(TermLinker& linker, Token a);
// `objectHead` of the first token of a subordinate clause.
void LinkClauseRoles(TermLinker& linker);
// Every token keeps one lemma reference in the first slot.
void ChooseLemmas(TermLinker& linker);
// Mode 1: a run start links to the phrase or run that ends before it.
void LinkRunsToPhrases(TermLinker& linker);
// Modes 6 and 7 for other languages: a one-word noun phrase is its own head.
void MarkOneWordHeads(TermLinker& linker);

// ---- Phrase repair rules (p and n: the previous and next term of i), in the order tried ------

// A verb between two proper names is a verb group of its own.
bool VerbBetweenNames(TermLinker& linker, Token i);
// A number and a verb after a proper name.
bool NumberAndVerbAfterName(TermLinker& linker, Token i);
// "make" before a noun phrase ending in an adjective.
bool MakeWithAdjective(TermLinker& linker, Token i);
// A head whose text holds a period gives way to the noun before it.
bool HeadWithPeriod(TermLinker& linker, Token i);
// "AT&T": an ampersand inside a noun phrase is a conjunction.
bool AmpersandInPhrase(TermLinker& linker, Token i);
// A plain word marked as a symbol is none.
bool PlainSymbolWord(TermLinker& linker, Token i);
// A run end before a conjunction takes the head role.
bool RunEndBeforeConjunction(TermLinker& linker, Token i);
// A head gives way to a later head of the same phrase.
bool HeadGivesWay(TermLinker& linker, Token i);
// An adjective object before a new clause.
bool AdjectiveObjectBeforeClause(TermLinker& linker, Token i);
// Modes 6 and 7: a sentence-initial -ing word read as a preposition is a verb.
bool LeadingIngWord(TermLinker& linker, Token i);
// Two nouns, the first a name, split into two phrases.
bool SplitTwoNouns(TermLinker& linker, Token i);
// Settings bit 0x1000: a verb chain along `parseLink`.
bool MarkVerbChain(TermLinker& linker, Token i);
// Modes 0 to 2: an adjective after the head ends the phrase.
bool AdjectiveAfterHead(TermLinker& linker, Token i);
// "IT" in capitals is a noun, not the pronoun.
bool CapitalIt(TermLinker& linker, Token i);
// "very large files": an adverb before a short noun phrase joins it.
bool AdverbBeforeNoun(TermLinker& linker, Token i);
// "running water": an -ing adjective before a short noun phrase joins it.
bool IngBeforeNoun(TermLinker& linker, Token i);
// A head before a bare conjunction ends its run.
bool HeadBeforeConjunction(TermLinker& linker, Token i);
// In a short sentence a verb that is also a noun begins a noun phrase.
bool VerbNounInShortSentence(TermLinker& linker, Token i);

// ---- Lemmas and the rule base --------------------------------------------------------------

// One of t's lemma references, up to the list end, names `text`. (The lemma test answers 0
// for this case and 1 otherwise; callers read this function's answer the other way round.)
bool HasLemma(TermLinker& linker, const char* text, Token t);
// Copies t's five lemma references (dropping repeats) into `lemmaCopy` and searches the rule
// base's string table for "=" and each lemma with a lower-case first letter; the rule base's
// index of the first hit (that copied reference is cleared), -1 when none.
int RuleBaseLemma(TermLinker& linker, Token t);
