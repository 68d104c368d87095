// The meaning of a query, worked out by brute force over one document's words: every span where
// each term, phrase and distance group matches, then the boolean operators over the document.
//
// A term matches a word that equals it after case folding, `*` and `?` as wildcards; a phrase
// matches consecutive words; `a .. b` matches when b starts at most n words after a ends (100
// without /WITHIN); AND within n matches when the two spans lie at most n words apart, in either
// order. The whole document is one unit.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "query_model.h"
#include "random_prose.h"

bool NaiveMatches(const QueryNode& query, const std::vector<std::string>& words);

// The names of the documents that match.
std::set<std::string> NaiveSearch(const QueryNode& query,
                                  const std::vector<const ProseDocument*>& documents);
