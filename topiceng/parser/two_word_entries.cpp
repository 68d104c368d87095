// Two-word lexicon entries: "in spite", "as well", "no one". The lexicon marks a word that can
// begin or end such an entry; the cheap spelling tests rule out the pairs that never form one
// before the lexicon is asked, and a pair that is one entry becomes one unit whose first word
// is hidden.
#include <cstddef>
#include <string>

#include "class_groups.h"
#include "parser/disambiguation.h"
#include "parser/word_tests.h"
#include "spelling_tests.h"

namespace {

using namespace class_groups;

using spelling::BeginsWith;
using spelling::LetterAt;
using spelling::Spelled;

// Longer words form no entry; each word of the looked-up text is cut to the longer length.
constexpr std::size_t kLongestPairWord = 23;
constexpr std::size_t kPairWordCut = 24;
constexpr char kPairSeparator = '+';
constexpr char kApostrophe = '\'';

// "and the", "or": a coordinating conjunction only pairs as "and the...".
bool ConjunctionNeverPairs(Token x, Token y) {
  if (!x.CanBe(WC_CONJUNCTION) || !x.Has(WC2_COORDINATING)) return false;
  return (x->length == 3 && LetterAt(x, 2) == 'd' && !BeginsWith(y, "the")) ||
         (x->length == 2 && LetterAt(x, 1) == 'r');
}

// "of course" pairs; "of", "on", "to" otherwise never do; "for" only in "for ex..." and
// "for in...".
bool PrepositionNeverPairs(Token x, Token y) {
  if (x->length == 2) {
    if (Spelled(x, "of")) return !BeginsWith(y, "cou");
    if (Spelled(x, "on") || Spelled(x, "to")) return true;
  }
  return x->length == 3 && BeginsWith(x, "for") && !BeginsWith(y, "ex") && !BeginsWith(y, "in");
}

// "course", "point" (unless a preposition follows), "time", "good", "much", "more" (unless
// "than" follows) begin no entry.
bool WordNeverPairs(Token x, Token y) {
  const bool noun =
      x.CanBe(WC_NOUN) &&
      (BeginsWith(x, "cour") || (BeginsWith(x, "poin") && !y.Lexical().Has(WC_PREPOSITION)) ||
       BeginsWith(x, "tim"));
  const bool adjective = x.CanBe(WC_ADJECTIVE) && BeginsWith(x, "goo");
  const bool pronoun = x.CanBe(WC_PRONOUN) &&
                       (BeginsWith(x, "mu") || (BeginsWith(x, "mo") && !BeginsWith(y, "tha")));
  return noun || adjective || pronoun;
}

// The text of the word as the lexicon's pair entries spell it: cut, and a possessive word
// without its apostrophe tail.
std::string PairPart(Token t) {
  std::string text(t->text == nullptr ? "" : t->text);
  if (text.size() > kPairWordCut) text.resize(kPairWordCut);
  if (t.CanBe(WC_POSSESSIVE)) {
    const std::size_t apostrophe = text.find(kApostrophe);
    if (apostrophe != std::string::npos) text.resize(apostrophe);
  }
  return text;
}

}  // namespace

bool TwoWordCandidate(PhraseParser&, Token a, Token b) {
  const Token x = a;
  const Token y = b;
  if (!y.Lexical().Has(kPairWord) || Joined(y) || y.IsOnly(WC_DETERMINER)) return false;
  if (x.IsOnly(WC_DETERMINER) && x->length == 1) return false;
  return !ConjunctionNeverPairs(x, y) && !PrepositionNeverPairs(x, y) && !WordNeverPairs(x, y);
}

namespace {

// Asks the lexicon whether the two words are one entry.
PhraseParser::TwoWordAnswer AskLexicon(PhraseParser& p, Token a, Token b) {
  PhraseParser::TwoWordAnswer answer;
  answer.second = static_cast<std::int16_t>(b.Index());
  answer.possessive = b.CanBe(WC_POSSESSIVE);
  const std::string text = PairPart(a) + kPairSeparator + PairPart(b);
  std::uint16_t caseWord = 0;
  answer.found = p.analyzer.LookupClasses(text.c_str(), answer.classes, answer.classes2,
                                          answer.classes3, caseWord) == 0 &&
                 !answer.classes.Empty();
  return answer;
}

}  // namespace

TwoWordEntry LookupTwoWords(PhraseParser& p, Token a) {
  TwoWordEntry entry{a, {}, {}, {}};
  const Token b = Next(a);
  if (!a.Exists() || a->length > kLongestPairWord || b->length > kLongestPairWord) return entry;
  PhraseParser::TwoWordAnswer& answer = p.twoWordAnswers[static_cast<std::size_t>(a.Index())];
  if (answer.second != b.Index() || answer.possessive != b.CanBe(WC_POSSESSIVE)) {
    answer = AskLexicon(p, a, b);
  }
  if (!answer.found) return entry;
  return TwoWordEntry{b, answer.classes, answer.classes2, answer.classes3};
}

void JoinTwoWords(PhraseParser&, Token a, WordClass classes, WordClass2 classes2,
                  WordClass3 classes3) {
  a.AddClass(WC_JOINED_PART | INSERTED);
  Token second = a.After();
  second.Modify([&](TokenRecord& r) {
    r.chosenClass = classes;
    r.wordClass2 = classes2;
    r.wordClass3 = classes3;
  });
  // "Green Park": a pair of capitalised words is no verb.
  const bool capitalised = a->caseClass != CASE_LOWER && second->caseClass != CASE_LOWER;
  if (capitalised && second.CanBe(WC_NOUN) && second.CanBe(WC_VERB)) second.RemoveClass(WC_VERB);
  second.AddClass(WC_JOINED_PART | WC_JOINED_END);
}

Token TwoWordTrial(PhraseParser& p, Token a) {
  if (!TwoWordCandidate(p, a, a.After())) return a;
  const TwoWordEntry entry = LookupTwoWords(p, a);
  if (entry.end == a) return a;
  JoinTwoWords(p, a, entry.classes, entry.classes2, entry.classes3);
  return a.After();
}
