// The normalised text of a term, as the topic tree keeps it: no final period, no possessive
// ending on a head, and British spellings of nouns and verbs in their American form, so that
// "colour" and "color" make one topic.
#include <string>
#include <string_view>

#include "analysis/rule_base.h"
#include "term_check_words.h"
#include "terms/linker_passes.h"
#include "terms/term_features.h"

using namespace term_checks;

namespace {

// Shorter texts are kept as they stand.
inline constexpr std::size_t kShortestNormalised = 4;
// The noun endings apply to longer nouns only.
inline constexpr std::size_t kShortestSpelledNoun = 6;
// The lexicon's mark of a British spelling.
inline constexpr WordClass WC_BRITISH_SPELLING{0x40000000};
// "cookies" has the base form "cooky"; every class but the plural noun rules it out.
inline constexpr WordClass kNotPluralNoun{0x48FF1C7E};
// Verbs whose "-ise" is no British ending.
inline constexpr const char* kVerbsInIse[] = {"despise", "devise", "revise", "surprise"};

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWith(const std::string& text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  const std::size_t start = text.size() - ending.size();
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (Lower(text[start + i]) != ending[i]) return false;
  }
  return true;
}

// The character `back` places from the end, given `to` in the case of the one it replaces.
void Replace(std::string& text, std::size_t back, char to) {
  char& c = text[text.size() - back];
  c = c >= 'A' && c <= 'Z' ? static_cast<char>(to - 'a' + 'A') : to;
}

void Erase(std::string& text, std::size_t back, std::size_t count = 1) {
  text.erase(text.size() - back, count);
}

bool IsNoun(Token t) {
  return t.CanBe(WC_NOUN);
}
bool IsVerb(Token t) {
  return t.CanBe(WC_VERB);
}

// "colour", "organisation", "traveller", "analyser", "connexion".
bool AmericanNoun(std::string& text) {
  if (EndsWith(text, "our")) {
    Erase(text, 2);
  } else if (EndsWith(text, "isation")) {
    Replace(text, 6, 'z');
  } else if (EndsWith(text, "ller")) {
    Erase(text, 3);
  } else if (EndsWith(text, "lyser")) {
    Replace(text, 3, 'z');
  } else if (EndsWith(text, "exion")) {
    Replace(text, 4, 'c');
    text.insert(text.size() - 3, 1, 't');
  } else {
    return false;
  }
  return true;
}

// "centre", "programme".
bool AmericanNounOrVerb(std::string& text) {
  if (EndsWith(text, "tre")) {
    Replace(text, 2, 'e');
    Replace(text, 1, 'r');
  } else if (EndsWith(text, "ramme")) {
    Erase(text, 2, 2);
  } else {
    return false;
  }
  return true;
}

// "organise", "analyse"; "surprise" stays.
void AmericanVerb(TermLinker& linker, Token t, std::string& text) {
  if (EndsWith(text, "ise")) {
    for (const char* verb : kVerbsInIse) {
      if (HasLemma(linker, verb, t)) return;
    }
    Replace(text, 2, 'z');
  } else if (EndsWith(text, "lyse")) {
    Replace(text, 2, 'z');
  }
}

void AmericanSpelling(TermLinker& linker, Token t, std::string& text) {
  if (IsNoun(t) && text.size() >= kShortestSpelledNoun && AmericanNoun(text)) return;
  if ((IsNoun(t) || IsVerb(t)) && AmericanNounOrVerb(text)) return;
  if (IsVerb(t)) AmericanVerb(linker, t, text);
}

bool PluralNoun(Token t) {
  return t->chosenClass.Has(WC_NOUN_PLURAL) && !t->chosenClass.Has(kNotPluralNoun);
}

// Every lemma of t ends in 's' ("the Joneses'"), as far as the rule base knows its texts.
bool SomeLemmaWithoutS(TermLinker& linker, Token t) {
  if (linker.ruleBase == nullptr) return false;
  for (std::uint32_t reference : t->lemmaRefs) {
    if (reference == kLemmaListEnd) break;
    if (reference == 0) continue;
    const std::string_view lemma = linker.ruleBase->LemmaText(t, reference);
    if (lemma.empty() || lemma.back() != 's') return true;
  }
  return false;
}

}  // namespace

void RemovePossessiveEnding(TermLinker& linker, std::string& text, Token t) {
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "'s") == 0) {
    text.resize(text.size() - 2);
    return;
  }
  if (text.empty() || text.back() != '\'') return;
  // "the boss'" keeps its apostrophe when the word itself does not end in 's'.
  const bool keeps = !linker.PrevTerm(t).Has(WC3_NAME_LIKE) && SomeLemmaWithoutS(linker, t);
  if (!keeps) text.pop_back();
}

void NormaliseTermText(TermLinker& linker, std::uint8_t kind, Token t, std::string& text) {
  if (text.size() < kShortestNormalised) return;
  if (text.back() == '.') text.pop_back();
  if (PluralNoun(t) && text == "cooky") text = "cookie";
  if (kind == NODE_HEAD && t.Has(WF_POSSESSIVE)) RemovePossessiveEnding(linker, text, t);
  if (t.Lexical().Has(WC_BRITISH_SPELLING)) AmericanSpelling(linker, t, text);
}
