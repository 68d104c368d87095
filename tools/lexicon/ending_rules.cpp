// The regular English endings, and the spelling rules that say which lemma takes each.
#include "lexicon_building.h"

namespace lexicon {
namespace building {
namespace {

// Knows lower-case letters only and counts "y" as a consonant, so lemmas have to arrive in lower
// case.
bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}
bool EndsInSibilant(const std::string& w) {
  return EndsWith(w, "s") || EndsWith(w, "x") || EndsWith(w, "z") || EndsWith(w, "ch") ||
         EndsWith(w, "sh");
}
// True for "city", false for "day"; the length test keeps the look at the letter before "y" inside
// the word.
bool EndsInConsonantY(const std::string& w) {
  return w.size() >= 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2]);
}
// Words in "ee", "oe" and "ye" keep their "e" before "ing", as in "seeing", "hoeing" and "dyeing".
bool EndsInSilentE(const std::string& w) {
  return EndsWith(w, "e") && !EndsWith(w, "ee") && !EndsWith(w, "oe") && !EndsWith(w, "ye");
}
// A single vowel before a final consonant: the consonant doubles before an ending.
bool DoublesLast(const std::string& w) {
  // "stop" passes and "rain" does not, having two vowels. Stress is not considered, so "visit"
  // passes as well, and the word lists must refuse "visitting".
  const std::size_t n = w.size();
  return n >= 3 && !IsVowel(w[n - 1]) && IsVowel(w[n - 2]) && !IsVowel(w[n - 3]) &&
         w[n - 1] != 'w' && w[n - 1] != 'x' && w[n - 1] != 'y';
}

}  // namespace

std::vector<EndingRule> MakeEndingRules() {
  std::vector<EndingRule> rules;
  auto add = [&](std::string label, std::string ending, std::string base, Pos pos, FormKind k) {
    // A rule takes its base off the end of the lemma and puts the ending in its place: "die"
    // without "ie" plus "ying" gives "dying".
    rules.push_back({std::move(label), std::move(ending), std::move(base), pos, k});
  };
  for (const Pos pos : {Pos::kNoun, Pos::kVerb}) {
    const std::string p = pos == Pos::kNoun ? "n" : "v";
    const FormKind kind = pos == Pos::kNoun ? FormKind::kPlural : FormKind::kThirdSingular;
    add(p + "-s", "s", "", pos, kind);
    add(p + "-es", "es", "", pos, kind);
    add(p + "-ies", "ies", "y", pos, kind);
  }
  add("v-ed", "ed", "", Pos::kVerb, FormKind::kPast);
  add("v-d", "d", "", Pos::kVerb, FormKind::kPast);
  add("v-ied", "ied", "y", Pos::kVerb, FormKind::kPast);
  add("v-ing", "ing", "", Pos::kVerb, FormKind::kIng);
  add("v-e-ing", "ing", "e", Pos::kVerb, FormKind::kIng);
  add("v-ie-ing", "ying", "ie", Pos::kVerb, FormKind::kIng);
  add("v-c-ed", "cked", "c", Pos::kVerb, FormKind::kPast);
  add("v-c-ing", "cking", "c", Pos::kVerb, FormKind::kIng);
  add("a-er", "er", "", Pos::kAdjective, FormKind::kComparative);
  add("a-r", "r", "", Pos::kAdjective, FormKind::kComparative);
  add("a-ier", "ier", "y", Pos::kAdjective, FormKind::kComparative);
  add("a-est", "est", "", Pos::kAdjective, FormKind::kSuperlative);
  add("a-st", "st", "", Pos::kAdjective, FormKind::kSuperlative);
  add("a-iest", "iest", "y", Pos::kAdjective, FormKind::kSuperlative);
  add("n-poss", "'s", "", Pos::kNoun, FormKind::kPossessive);
  // "woman", "chairman": the database's exception list leaves these plurals to a rule.
  add("n-men", "men", "man", Pos::kNoun, FormKind::kPlural);
  // Each letter gets four rules, with the single letter as base and the doubled one in the ending:
  // "stop" gives "stopped" and "big" gives "bigger".
  for (const char c : std::string("bdgklmnprtvz")) {
    const std::string cc(2, c), one(1, c);
    add("v-" + cc + "ed", cc + "ed", one, Pos::kVerb, FormKind::kPast);
    add("v-" + cc + "ing", cc + "ing", one, Pos::kVerb, FormKind::kIng);
    add("a-" + cc + "er", cc + "er", one, Pos::kAdjective, FormKind::kComparative);
    add("a-" + cc + "est", cc + "est", one, Pos::kAdjective, FormKind::kSuperlative);
  }
  return rules;
}

// Whether the rule may make a form of `lemma` at all; the word lists then say whether it
// exists.
bool RuleApplies(const EndingRule& rule, const std::string& lemma) {
  // Something must remain before the base, so "man" itself gets no form from the "men" rule. The
  // part of speech is not tested here and is left to the caller.
  if (!EndsWith(lemma, rule.base) || lemma.size() <= rule.base.size()) return false;
  const std::string& e = rule.ending;
  // One-letter bases other than these three come from the doubling loop; a new rule with such a
  // base would need its own exception here.
  if (rule.base.size() == 1 && rule.base != "y" && rule.base != "e" && rule.base != "c") {
    return DoublesLast(lemma);
  }
  if (rule.base == "c") return true;
  if (rule.base == "y") return EndsInConsonantY(lemma);
  if (rule.base == "ie") return true;
  // Bases are settled before endings because "ing" serves two rules: "make" takes the one with
  // base "e", "see" the one without, and "tie" neither, as it has "ying".
  if (rule.base == "e") return EndsInSilentE(lemma) && !EndsWith(lemma, "ie");
  // The plain "s" and "es" exclude each other except after "o", where both "pianos" and "goes"
  // must be possible. "city" takes neither, only "ies".
  if (e == "s") return !EndsInSibilant(lemma) && !EndsInConsonantY(lemma);
  if (e == "es") return EndsInSibilant(lemma) || EndsWith(lemma, "o");
  if (e == "d" || e == "r" || e == "st") return EndsWith(lemma, "e");
  if (e == "ed" || e == "er" || e == "est")
    return !EndsWith(lemma, "e") && !EndsInConsonantY(lemma);
  if (e == "ing") return !EndsInSilentE(lemma) && !EndsWith(lemma, "ie");
  // What is left, the possessive and the "men" plural, has no spelling condition beyond the base.
  return true;
}

}  // namespace building

// The list is built on the first call and the same one is returned afterwards, so callers may keep
// references to its rules.
const std::vector<EndingRule>& EndingRules() {
  static const std::vector<EndingRule> rules = building::MakeEndingRules();
  return rules;
}

}  // namespace lexicon
