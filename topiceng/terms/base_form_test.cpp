// Whether a node's text becomes the base form of its word: a name or a possessive keeps its
// own text in some modes, a hyphenated first part never becomes a base form, and a head does
// unless it is an unknown capitalised word.
#include "term_check_words.h"
#include "terms/term_checks.h"
#include "terms/term_features.h"

using namespace term_checks;

namespace {

inline constexpr WordClass kParticipleOrIng = WC_VERB_PARTICIPLE | WC_VERB_ING;

// "the Acme": a capitalised noun candidate after a plain determiner that is a name itself.
bool CapitalAfterNamedDeterminer(TermLinker& linker, Token t) {
  if (!t.Has(WF_NOUN_CANDIDATE) || t.Has(WF_UNKNOWN_CAPITALISED)) return false;
  const Token p = linker.PrevTerm(t);
  return p.IsOnly(WC_DETERMINER) && IsName(p) && !p.Has(WF_NOUN_CANDIDATE);
}

// Mode 4 with quoted terms: a quoted word, or a name that is not possessive, keeps its text.
bool QuotedOrNameInQueries(TermLinker& linker, Token t) {
  if (linker.Mode() != 4 || !linker.Setting(SETTING_QUOTED_TERMS)) return false;
  return t.Has(WF_QUOTED) || (IsName(t) && !t.Has(WF_POSSESSIVE));
}

bool TakesBaseForm(TermLinker& linker, const TopicNode& node, Token t) {
  const int mode = linker.Mode();
  if (IsWordMode(mode) && IsName(t)) return true;
  if (node.kind == NODE_HEAD && !t.Has(WF_UNKNOWN_CAPITALISED)) return true;
  if (IsTopicMode(mode) && node.kind == NODE_JOINED_POST && t.Has(WF_SECOND_HEAD)) return true;
  return IsWordMode(mode) && t.Lexical().Has(kParticipleOrIng);
}

}  // namespace

bool UseBaseForm(TermLinker& linker, const TopicNode& node, Token t, std::string& buffer) {
  if (IsSentenceTreeMode(linker.Mode()) && t.CanBe(WC_ADVERB)) return false;
  if (InnerJoinedPart(t) && linker.Setting(SETTING_RULE_TERMS)) return false;
  if (CapitalAfterNamedDeterminer(linker, t)) return false;
  if (QuotedOrNameInQueries(linker, t)) return false;
  if (t.Has(WF_POSSESSIVE)) {
    RemovePossessiveEnding(linker, buffer, t);
    if (buffer.size() < t->length) return false;
  }
  // "anti-": the first part of a hyphenated word keeps its own text, without the hyphen.
  if (!buffer.empty() && buffer.back() == '-') {
    buffer.pop_back();
    return false;
  }
  return TakesBaseForm(linker, node, t);
}
