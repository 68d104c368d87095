// What the term linker answers about a candidate term: whether a node's text becomes the
// word's base form, how a candidate is trimmed in the query modes, how joined words and verb
// chains become one node, whether a prepositional phrase may hang from a head, whether a
// modifier or a head is acceptable, which clauses are commands, and whether a path of nodes
// is a usable query. Each reads the current sentence and the nodes of the topic tree.
#pragma once

#include <span>
#include <string>

#include "terms/term_linker.h"

struct TopicCandidate;
struct TopicNode;

// The node's text is to be replaced by t's base form; `buffer` may lose a possessive ending or
// a final '-' on the way.
bool UseBaseForm(TermLinker& linker, const TopicNode& node, Token t, std::string& buffer);
// Query modes: may move the candidate's head to a better token, or set it to 0 to drop it.
void CheckCandidate(TermLinker& linker, TopicCandidate& candidate);
// Joined-word text, query-mode markup and verb chains of the node of token t. True when the
// node was absorbed into the previous node or stands apart as a verb-chain node: the insertion
// then drops it, in every mode. GQ_NOMEMORY goes into the candidate's status (answer false).
bool CheckQueryNode(TermLinker& linker, TopicNode& node, Token t, TopicCandidate& candidate);
// The phrases of node a and of the later node b of a query are linked.
bool PhrasesLinked(TermLinker& linker, const TopicNode& a, const TopicNode& b);
// The path of nodes, in order, is not to be used as a query.
bool RejectQueryPath(TermLinker& linker, std::span<TopicNode* const> path);
// "the meeting with the board": the phrase of preposition a must not hang from head b.
bool PrepositionStaysApart(TermLinker& linker, Token a, Token b);
// Modifier m (whose run extends up to `limit`) is kept as a modifier of a topic.
bool KeepModifier(TermLinker& linker, Token m, Token limit);
// t may head a topic; "no" never does.
bool MayHeadTopic(TermLinker& linker, Token t);
// Query modes: unmarks the tokens of command clauses ("click the button"), which give no key
// terms; questions have none.
void MarkCommandClauses(TermLinker& linker);
// A title line (its second word capitalised) is unmarked up to its first "to": true when the
// whole line was unmarked.
bool TitleSentence(TermLinker& linker);
// A token gives no advice term: `adviceFlags` loses the advice bit and gains the function-word
// bit when anything is left.
void UnmarkToken(TermLinker& linker, Token t);
// Unmarks the tokens of the clause of item i, up to the verb of item i + 1.
void UnmarkClause(TermLinker& linker, int item);
