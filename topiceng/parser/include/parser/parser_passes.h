// The passes that the parser runs over the whole sentence around its unit loop: quote and
// slash handling before the attempts, the finite-verb count and the verb chains of every
// attempt, two restart tests, and the final clean-up of roles and classes.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

// Hides the marks of a short quotation ("a "big" car") unless it is a title.
void HideTightQuotes(PhraseParser& p, Token s);
// Hides the slashes and later words of a chain ("and/or"), leaving the first word visible.
void HideSlashChains(PhraseParser& p);
// Counts the tokens that may be finite verbs.
void CountFiniteVerbs(PhraseParser& p);
// Settles modal and auxiliary chains ("may have gone") and the modal of a question.
void VerbChains(PhraseParser& p);
// Three tokens, adverbs between them passed over, that can be the three sets in order.
void MatchVerbTriple(PhraseParser& p, WordClass first, WordClass second, WordClass third);
// A determiner that opened a relative clause was a pronoun after all; true restarts.
bool RetryDeterminer(PhraseParser& p);
// An object that is an adverb before an auxiliary read as the clause verb; true restarts.
bool RetryAdverbObject(PhraseParser& p);
// The hidden quote marks take the phrase bits of their neighbours.
void RestoreQuoteMarks(PhraseParser& p, Token s);
// "has [finished] reports": a participle before the object reads as an adjective.
void ParticipleToAdjective(PhraseParser& p);
// "the board [members]": two noun phrases of one subject become one.
void MergeSubjectPhrases(PhraseParser& p);
// "the board met and [agreed]": the later verb shares the earlier subject.
void MarkSharedSubjects(PhraseParser& p);
// The subject of item a agrees with the verb of item b.
bool SubjectAgrees(PhraseParser& p, int a, int b);
// "[finding] the report was hard": the gerund is the subject of the next clause.
void GerundSubjects(PhraseParser& p);
// "is [this] the report": the third slot after "be" is the subject.
void InvertedSubjects(PhraseParser& p);
// Clears the classes that phrase membership rules out.
void SettleClasses(PhraseParser& p);
// The hidden words of slash chains take the phrase bits and classes of the first word.
void SpreadSlashChains(PhraseParser& p);
// From t, the next slash of a hidden chain; the token count when none.
Token NextSlash(PhraseParser& p, Token t);
// The first array element after t that ends a joined word or is none; the token count when
// none.
Token SkipJoined(PhraseParser& p, Token t);
// A noun and a following word that the lexicon gives every open class ("the way [round]") read
// as one noun whose visible token is the second word.
void AbsorbTrailingModifier(PhraseParser& p);
// The enclosure bit on the tokens inside balanced brackets, double quotes or dashes.
void MarkEnclosures(PhraseParser& p, Token s);
