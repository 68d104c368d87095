// Writes the lexicon as a morphology source for morphc, around the hand-written grammar.
//
// The output keeps the grammar's settings and sections and adds the generated ones:
//
//   settings                 from the grammar
//   [alphabet]               from the grammar
//   [tags]                   every class bit, by its name
//   [features]               the grammar's, then one record per distinct reading tag set
//   [masks] [tag-pairs]      from the grammar
//   [class-ranges]           per ending, the paradigm classes that take it
//   [endings]                the regular endings
//   [paradigms]              per paradigm class, its endings
//   [spelling-pairs]         from the grammar
//   [exceptions]             the short words of two-word splits
//   [links]                  per inflected spelling, its lemmas
//   [lexicon]                every spelling with its readings
//   [generation] [phonetic]  from the grammar
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "lexicon_builder.h"

namespace lexicon {

// The grammar split at its section headers; "" holds the settings above the first one.
using Grammar = std::map<std::string, std::vector<std::string>>;

Grammar SplitGrammar(const std::string& text);

// The UTF-8 glyphs of the grammar's [alphabet], lower and upper case.
std::set<std::string> AlphabetGlyphs(const Grammar& grammar);

// The grammar's [spelling-pairs]: first dialect, second dialect.
std::vector<std::pair<std::string, std::string>> SpellingPairs(const Grammar& grammar);

void WriteSource(const Grammar& grammar, const Lexicon& lexicon, std::ostream& out);

}  // namespace lexicon
