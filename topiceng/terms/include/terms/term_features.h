// The term linker's services on the analysed sentence for the topic tree and the ranking:
// the three flag words of each occurrence of a term, the normalised text of a term (American
// spelling, possessive ending removed), the markup bonus of an occurrence, and the steps of
// the ranking that check and merge pre-modifiers.
#pragma once

#include <cstdint>
#include <string>

#include "terms/term_flags.h"
#include "terms/term_linker.h"

struct TermRef;
struct TopicNode;

// Clears the reference's three flag words and fills them from token t.
void FillTermFlags(TermLinker& linker, Token t, TermRef& ref);
// Rewrites `text`, the text of a node of `kind` for token t: "colour" becomes "color",
// "analyse" "analyze", "cooky" "cookie"; a head loses its possessive ending.
void NormaliseTermText(TermLinker& linker, std::uint8_t kind, Token t, std::string& text);
// "the company's" loses "'s"; "the companies'" its apostrophe unless a lemma of the token does
// not end in 's'.
void RemovePossessiveEnding(TermLinker& linker, std::string& text, Token t);
// The markup bonus of an occurrence: the tuning's markup slot for a marked occurrence, else 0.
std::int16_t ReferenceMarkupBonus(const TermRef& ref);
// The ranking's modifier check: every top-level node whose references carry the accepted-name
// bit loses it when none of its pre-modifiers has a reference with a bit of `mask` in flag word
// `which` (0 flags, 1 flags2, 2 flags3).
void CheckModifiers(TermLinker& linker, TopicNode* root, std::uint32_t mask, int which);
// The ranking's merging steps over the top-level list: pre-modifiers that name the same thing
// (linked lexicon entries, or shared name bits) are absorbed into one.
void MergePreModifiers(TermLinker& linker, TopicNode* root);
// Pre-modifier r gives its references, count and (when x has none) post-modifiers to x.
void AbsorbPreModifier(TopicNode& x, TopicNode& r);
