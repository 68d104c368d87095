#include "lexicon_builder.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace lexicon {

namespace {

using namespace bits;

// Paradigm classes start above the values that the topic engine reads as lemma rules, and
// leave out the low byte it takes for a reading to pass over.
constexpr std::uint16_t kFirstParadigmClass = 60;
constexpr std::uint16_t kPassedOverLowByte = 0x63;
constexpr std::uint16_t kMostParadigmClasses = 4095;
// The ending of a possessive: every spelling whose possessive is listed takes it.
constexpr char kPossessiveEnding[] = "n-poss";
// The longest word the morphology module takes.
constexpr std::size_t kMostLetters = 63;
// The weight of a hand-written reading: above every sense count.
constexpr std::uint32_t kHandWeight = 0xFFFFFFFF;

// The particles that make a verb and the word behind it one phrasal entry.
const std::set<std::string> kParticles = {
    "about",   "across", "along", "around", "aside", "away", "back",    "by",       "down", "forth",
    "forward", "in",     "off",   "on",     "out",   "over", "through", "together", "up"};

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}
bool EndsWith(const std::string& word, std::string_view tail) {
  return word.size() >= tail.size() &&
         word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
}
bool EndsInSibilant(const std::string& w) {
  return EndsWith(w, "s") || EndsWith(w, "x") || EndsWith(w, "z") || EndsWith(w, "ch") ||
         EndsWith(w, "sh");
}
bool EndsInConsonantY(const std::string& w) {
  return w.size() >= 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2]);
}
bool EndsInSilentE(const std::string& w) {
  return EndsWith(w, "e") && !EndsWith(w, "ee") && !EndsWith(w, "oe") && !EndsWith(w, "ye");
}
// A single vowel before a final consonant: the consonant doubles before an ending.
bool DoublesLast(const std::string& w) {
  const std::size_t n = w.size();
  return n >= 3 && !IsVowel(w[n - 1]) && IsVowel(w[n - 2]) && !IsVowel(w[n - 3]) &&
         w[n - 1] != 'w' && w[n - 1] != 'x' && w[n - 1] != 'y';
}

std::vector<EndingRule> MakeEndingRules() {
  std::vector<EndingRule> rules;
  auto add = [&](std::string label, std::string ending, std::string base, Pos pos, FormKind k) {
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
  if (!EndsWith(lemma, rule.base) || lemma.size() <= rule.base.size()) return false;
  const std::string& e = rule.ending;
  if (rule.base.size() == 1 && rule.base != "y" && rule.base != "e" && rule.base != "c") {
    return DoublesLast(lemma);
  }
  if (rule.base == "c") return true;
  if (rule.base == "y") return EndsInConsonantY(lemma);
  if (rule.base == "ie") return true;
  if (rule.base == "e") return EndsInSilentE(lemma) && !EndsWith(lemma, "ie");
  if (e == "s") return !EndsInSibilant(lemma) && !EndsInConsonantY(lemma);
  if (e == "es") return EndsInSibilant(lemma) || EndsWith(lemma, "o");
  if (e == "d" || e == "r" || e == "st") return EndsWith(lemma, "e");
  if (e == "ed" || e == "er" || e == "est")
    return !EndsWith(lemma, "e") && !EndsInConsonantY(lemma);
  if (e == "ing") return !EndsInSilentE(lemma) && !EndsWith(lemma, "ie");
  return true;
}

struct Analysis {
  std::string lemma;  // the lemma's spelling
  Pos pos = Pos::kNoun;
  FormKind kind = FormKind::kBase;
  TagWords tags{};
  bool abbreviation = false;
  std::uint32_t weight = 0;  // sense count: the preferred class comes first
  std::set<std::string> endings;
};

class Builder {
 public:
  explicit Builder(const BuildInput& input) : in_(input) {}

  Lexicon Build() {
    FindRareSynonyms();
    FindHandSpellings();
    AddLemmas();
    AddDialectLemmas();
    AddRegularForms();
    AddIrregularForms();
    AddMultiWords();
    AddHandWords();
    AddExceptions();
    AddUnclassedWords();
    SetCountAndMass();
    return Assemble();
  }

 private:
  // Every letter is in the alphabet, and the module takes the word's length.
  bool Valid(const std::string& word) const {
    if (word.empty()) return false;
    std::size_t letters = 0;
    for (std::size_t i = 0; i < word.size(); ++letters) {
      const auto byte = static_cast<unsigned char>(word[i]);
      const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      if (!in_.glyphs.count(word.substr(i, length))) return false;
      i += length;
    }
    return letters <= kMostLetters;
  }

  static std::string Capitalized(std::string word) {
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
      word[0] = static_cast<char>(word[0] - 32);
    return word;
  }

  // Whether a word list has the database's lemma, in small letters or capitalised.
  bool Listed(const std::string& key) const {
    if (in_.lists.words.count(key)) return true;
    return in_.lists.words.count(Capitalized(key)) != 0;
  }

  std::uint32_t TaggedSenses(const std::string& key) const {
    const auto found = in_.net.lemmas.find(key);
    std::uint32_t total = 0;
    if (found == in_.net.lemmas.end()) return total;
    for (const PosEntry& entry : found->second) total += entry.senseCount;
    return total;
  }

  // A lemma that no word list has and no tagged text uses, whose meaning a listed synonym
  // carries, is a rare word or a misspelling that the database records ("secernate" beside
  // "separate", "publically" beside "publicly"): entered, it would verify and crowd the
  // suggestions of common words.
  void FindRareSynonyms() {
    for (const std::vector<std::string>& synset : in_.net.synsets) {
      if (std::none_of(synset.begin(), synset.end(),
                       [&](const std::string& word) { return Listed(word); })) {
        continue;
      }
      for (const std::string& word : synset) {
        // The word lists have few hyphenated compounds: those are taken as the database has them.
        if (word.find_first_of("_-") == std::string::npos && !Listed(word) &&
            TaggedSenses(word) == 0) {
          rareSynonyms_.insert(word);
        }
      }
    }
  }

  // The spellings whose hand-written classes replace the database's. No ending makes them
  // from another lemma either: "us" is no plural of "u", nor "does" of "doe".
  void FindHandSpellings() {
    for (const std::string& line : in_.handWords) {
      std::istringstream fields(line.substr(0, line.find('#')));
      std::string word;
      if (!(fields >> word) || word.back() == '.') continue;
      bool adds = false;
      for (std::string name; fields >> name;) adds = adds || name == "also";
      if (!adds) handSpellings_.insert(word);
    }
  }

  // The spelling under which a lemma of the database is entered, or "" when it has none.
  std::string SpellingOf(const std::string& key) {
    if (key.find('_') != std::string::npos || !Valid(key)) return "";
    if (rareSynonyms_.count(key)) return "";
    if (in_.lists.words.count(key)) return key;
    std::string capital = Capitalized(key);
    if (in_.lists.words.count(capital)) return capital;
    // A lemma that the database writes only with capitals keeps them.
    const auto cased = in_.net.capitalized.find(key);
    if (cased != in_.net.capitalized.end() && !in_.net.writtenLower.count(key) &&
        Valid(cased->second)) {
      return cased->second;
    }
    return key;
  }

  static TagWords BaseTags(Pos pos, const PosEntry& entry) {
    TagWords t{};
    switch (pos) {
      case Pos::kNoun:
        t[kClassWord] = kNounEntry | kNounSingular;
        break;
      case Pos::kVerb:
        t[kClassWord] = kVerbEntry | kVerbBase;
        t[kClassWord3] = entry.frames != 0 ? entry.frames : kUnknownFrames;
        break;
      case Pos::kAdjective:
        t[kClassWord] = kAdjective;
        t[kClassWord2] = kAttributive | kPredicative;
        break;
      case Pos::kAdverb:
        t[kClassWord] = kAdverb;
        break;
    }
    return t;
  }

  static TagWords FormTags(FormKind kind, Pos pos, const TagWords& base) {
    TagWords t{};
    switch (kind) {
      case FormKind::kBase:
        return base;
      case FormKind::kPlural:
        t[kClassWord] = kNounEntry | kNounPlural | kCount;
        break;
      case FormKind::kThirdSingular:
        t[kClassWord] = kVerbEntry | kVerb3sg;
        break;
      case FormKind::kPast:
        t[kClassWord] = kVerbEntry | kVerbPast | kVerbParticiple;
        break;
      case FormKind::kIng:
        t[kClassWord] = kVerbEntry | kVerbIng;
        break;
      case FormKind::kComparative:
      case FormKind::kSuperlative:
      case FormKind::kPossessive:
        t[kClassWord] = (pos == Pos::kAdverb ? kAdverb : kAdjective) | kDegree;
        t[kClassWord2] = pos == Pos::kAdverb ? 0 : base[kClassWord2];
        break;
    }
    if (pos == Pos::kVerb) t[kClassWord3] = base[kClassWord3];
    return t;
  }

  void AddLemmas() {
    for (const auto& [key, entries] : in_.net.lemmas) {
      const std::string spelling = SpellingOf(key);
      if (spelling.empty()) continue;
      lemmaSpelling_[key] = spelling;
      std::uint32_t verb = 0, other = 0;
      for (std::size_t p = 0; p < kPosCount; ++p) {
        if (!entries[p].present) continue;
        (p == static_cast<std::size_t>(Pos::kVerb) ? verb : other) = std::max(
            p == static_cast<std::size_t>(Pos::kVerb) ? verb : other, entries[p].senseCount);
      }
      for (std::size_t p = 0; p < kPosCount; ++p) {
        if (!entries[p].present) continue;
        const auto pos = static_cast<Pos>(p);
        Analysis a{
            spelling, pos, FormKind::kBase, BaseTags(pos, entries[p]), false, entries[p].senseCount,
            {}};
        if (pos == Pos::kVerb && verb > other && other > 0) a.tags[kClassWord3] |= kVerbPreferred;
        if ((pos == Pos::kNoun || pos == Pos::kAdjective) && entries[1].present && other > verb) {
          a.tags[kClassWord2] |= kNounOrAdjectivePreferred;
        }
        Add(spelling, a);
      }
    }
  }

  bool IsLemma(const std::string& spelling, Pos pos) {
    const Analysis* base = BaseOf(spelling, pos);
    return base != nullptr;
  }

  // A word that only the second dialect's list has and the database lacks, spelt as the
  // database spells the first dialect's word ("harbour" for "harbor"), is a lemma with the
  // same classes.
  void AddDialectLemmas() {
    for (const auto& [word, dialects] : in_.lists.words) {
      if (dialects != kSecondDialect || analyses_.count(word) || !Valid(word)) continue;
      for (const auto& [first, second] : in_.spellingPairs) {
        const std::size_t at = word.find(second);
        if (at == std::string::npos) continue;
        std::string other = word;
        other.replace(at, second.size(), first);
        const auto known = analyses_.find(other);
        if (known == analyses_.end()) continue;
        for (Analysis a : std::vector<Analysis>(known->second)) {
          if (a.kind != FormKind::kBase || a.lemma != other || a.abbreviation) continue;
          a.lemma = word;
          a.endings.clear();
          Add(word, a);
        }
        break;
      }
    }
  }

  Analysis* BaseOf(const std::string& lemma, Pos pos) {
    const auto found = analyses_.find(lemma);
    if (found == analyses_.end()) return nullptr;
    for (Analysis& a : found->second) {
      if (a.kind == FormKind::kBase && a.pos == pos && a.lemma == lemma && !a.abbreviation)
        return &a;
    }
    return nullptr;
  }

  void AddForm(const std::string& form, const Analysis& base, FormKind kind) {
    Analysis a{base.lemma, base.pos, kind, FormTags(kind, base.pos, base.tags), false, 0, {}};
    Add(form, a);
  }

  void AddRegularForms() {
    std::vector<std::pair<std::string, Pos>> bases;
    for (const auto& [spelling, list] : analyses_) {
      for (const Analysis& a : list) {
        if (a.kind == FormKind::kBase && a.pos != Pos::kAdverb) bases.emplace_back(spelling, a.pos);
      }
    }
    // Beside an irregular form of a kind, a regular-looking form that is a lemma of its own
    // is not taken for one ("see" has "saw" and "seen", and "seed" is a verb itself; "work"
    // has "wrought", and "worked" is still its past).
    std::map<std::tuple<std::string, Pos, FormKind>, std::set<std::string>> irregular;
    for (const IrregularForm& form : in_.net.irregular) {
      const auto lemma = lemmaSpelling_.find(form.lemma);
      if (lemma != lemmaSpelling_.end()) {
        irregular[{lemma->second, form.pos, IrregularKind(form.form, form.pos)}].insert(form.form);
      }
    }
    for (const auto& [lemma, pos] : bases) {
      for (const EndingRule& rule : EndingRules()) {
        if (rule.pos != pos || rule.kind == FormKind::kPossessive || !RuleApplies(rule, lemma)) {
          continue;
        }
        const std::string form = lemma.substr(0, lemma.size() - rule.base.size()) + rule.ending;
        const auto listed = irregular.find({lemma, pos, rule.kind});
        if (listed != irregular.end() && !listed->second.count(form) && IsLemma(form, pos)) {
          continue;
        }
        if (!in_.lists.words.count(form) || handSpellings_.count(form)) continue;
        Analysis* base = BaseOf(lemma, pos);
        base->endings.insert(rule.label);
        const Analysis copy = *base;
        AddForm(form, copy, rule.kind);
      }
    }
  }

  static FormKind IrregularKind(const std::string& form, Pos pos) {
    switch (pos) {
      case Pos::kNoun:
        return FormKind::kPlural;
      case Pos::kVerb:
        if (EndsWith(form, "ing")) return FormKind::kIng;
        if (EndsWith(form, "s") && form != "was") return FormKind::kThirdSingular;
        return FormKind::kPast;
      default:
        return EndsWith(form, "st") ? FormKind::kSuperlative : FormKind::kComparative;
    }
  }

  void AddIrregularForms() {
    for (const IrregularForm& irregular : in_.net.irregular) {
      const auto lemma = lemmaSpelling_.find(irregular.lemma);
      if (lemma == lemmaSpelling_.end() || !Valid(irregular.form)) continue;
      if (irregular.form.find('_') != std::string::npos || handSpellings_.count(irregular.form)) {
        continue;
      }
      const Analysis* base = BaseOf(lemma->second, irregular.pos);
      if (base == nullptr) continue;
      const Analysis copy = *base;
      AddForm(irregular.form, copy, IrregularKind(irregular.form, irregular.pos));
    }
  }

  // Two-word entries ("ice+cream") and phrasal verbs ("give+up", "put+up+with").
  void AddMultiWords() {
    for (const auto& [key, entries] : in_.net.lemmas) {
      std::vector<std::string> parts;
      std::istringstream split(key);
      for (std::string part; std::getline(split, part, '_');) parts.push_back(part);
      if (parts.size() < 2 || parts.size() > 3) continue;
      if (!std::all_of(parts.begin(), parts.end(), [&](const std::string& p) {
            return in_.lists.words.count(p) && Valid(p);
          })) {
        continue;
      }
      const std::string joined = Join(parts);
      for (std::size_t p = 0; p < kPosCount; ++p) {
        if (!entries[p].present) continue;
        const auto pos = static_cast<Pos>(p);
        if (pos == Pos::kVerb) {
          if (!kParticles.count(parts[1])) continue;
          AddPhrasal(joined, parts[0], entries[p]);
        } else if (parts.size() == 2) {
          Analysis a{joined, pos, FormKind::kBase, BaseTags(pos, entries[p]), false, 0, {}};
          if (pos == Pos::kNoun) a.tags[kClassWord] |= kCount;
          Add(joined, a);
          twoWordEnds_.insert(parts.back());
        }
      }
    }
  }

  static std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : "+") + part;
    return joined;
  }

  void AddPhrasal(const std::string& joined, const std::string& verb, const PosEntry& entry) {
    Analysis a{joined, Pos::kVerb, FormKind::kBase, BaseTags(Pos::kVerb, entry), false, 0, {}};
    a.tags[kClassWord3] |= kPhrasal;
    const std::uint32_t frames = a.tags[kClassWord3];
    std::uint32_t flags = 0;
    if (frames & kIntransitive) flags |= kParticleIntransitive;
    if (frames & kTransitive) flags |= kParticleTransitive;
    // Only a verb of two objects takes one before the particle and one after it; a transitive
    // one with its object before a preposition is no phrasal verb there ("drink tea in the
    // morning", "come home at dawn").
    if (frames & kDitransitive) flags |= kParticleDouble;
    if (frames & kGerund) flags |= kParticleIng;
    if (frames & kThatClause) flags |= kParticleThat;
    a.tags[kMarkWord] = flags;
    Add(joined, a);
    phrasalVerbs_.insert(verb);
  }

  // "word [lemma=L] [also] class ..."; a word written with a final period is an
  // abbreviation, and "also" adds the classes to those of the database instead of replacing
  // them.
  void AddHandWords() {
    int line_number = 0;
    for (const std::string& line : in_.handWords) {
      ++line_number;
      std::istringstream fields(line.substr(0, line.find('#')));
      std::string word;
      if (!(fields >> word)) continue;
      bool adds = false;
      const Analysis a = HandAnalysis(fields, word, adds, line_number);
      if (!adds) handWords_.insert(word);
      if (word.find('+') != std::string::npos) {
        twoWordEnds_.insert(word.substr(word.rfind('+') + 1));
      }
      Add(word, a);
    }
  }

  static std::runtime_error HandFault(int line_number, const std::string& what) {
    return std::runtime_error("hand-written words, line " + std::to_string(line_number) + ": " +
                              what);
  }

  // The rest of a hand-written line: "[lemma=L] [also] class ...". A final period of the word
  // is taken off it: the word is an abbreviation.
  Analysis HandAnalysis(std::istream& fields, std::string& word, bool& adds,
                        int line_number) const {
    Analysis a;
    if (word.size() > 1 && word.back() == '.') {
      word.pop_back();
      a.abbreviation = true;
      a.tags[kClassWord] |= kHasPeriod;
    }
    a.lemma = word;
    for (std::string name; fields >> name;) {
      if (name == "also") {
        adds = true;
      } else if (name.rfind("lemma=", 0) == 0) {
        a.lemma = name.substr(6);
      } else if (const auto bits = FindClassName(name)) {
        a.tags[bits->word] |= bits->bits;
      } else {
        throw HandFault(line_number, "unknown class '" + name + "'");
      }
    }
    if (!Valid(word) || !Valid(a.lemma))
      throw HandFault(line_number, "a letter outside the alphabet");
    // '+' separates the lemmas of a linked entry.
    if (a.lemma != word && a.lemma.find('+') != std::string::npos) {
      throw HandFault(line_number, "a lemma of two words");
    }
    if (a.lemma != word) a.kind = FormKind::kPast;  // a form of another lemma
    if ((a.tags[kClassWord] & kVerbEntry) && a.tags[kClassWord3] == 0) {
      a.tags[kClassWord3] = kUnknownFrames;
    }
    a.weight = kHandWeight;  // hand-written classes come first
    return a;
  }

  void AddExceptions() {
    for (const std::string& word : in_.exceptions) {
      if (!Valid(word))
        throw std::runtime_error("exception word '" + word + "' has a letter outside the alphabet");
      if (!analyses_.count(word)) AddPlain(word);
    }
  }

  void AddPlain(const std::string& word) {
    Analysis a{word, Pos::kNoun, FormKind::kBase, {}, false, 0, {}};
    a.tags[kClassWord] = kNounEntry | kNounSingular;
    Add(word, a);
  }

  static std::string Lower(std::string word) {
    for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return word;
  }

  // A capitalised spelling of the word lists whose small-letter spelling is a listed common
  // word, and which the database never writes capitalised, is a surname or given name that is
  // also that word ("Good", "Baker"). Entered as a name of its own, it would be read as a name
  // wherever the word starts a sentence ("Good bread needs flour"); it is read as the common
  // word instead. Names the database knows keep their entry ("Bell", "March").
  bool CommonWordAsName(const std::string& word, const std::string& lower) const {
    return word != lower && Capitalized(lower) == word && in_.lists.words.count(lower) &&
           analyses_.count(lower) && !in_.net.capitalized.count(lower);
  }

  void AddUnclassedWords() {
    for (const auto& [word, dialects] : in_.lists.words) {
      if (analyses_.count(word) || !Valid(word)) continue;
      const std::string lower = Lower(word);
      if (CommonWordAsName(word, lower)) continue;
      const auto known = analyses_.find(lower);
      if (lower != word && known != analyses_.end() && !in_.lists.words.count(lower)) {
        for (const Analysis& a : std::vector<Analysis>(known->second)) Add(word, a);
        continue;
      }
      AddPlain(word);
    }
  }

  // A noun with a plural counts; one without is a mass noun, and so is one of the kinds that
  // the database files among the uncounted ("water", "time").
  void SetCountAndMass() {
    std::set<std::pair<std::string, Pos>> plurals;
    for (const auto& [spelling, list] : analyses_) {
      for (const Analysis& a : list) {
        if (a.kind == FormKind::kPlural) plurals.emplace(a.lemma, a.pos);
      }
    }
    for (auto& [spelling, list] : analyses_) {
      for (Analysis& a : list) {
        if (a.kind != FormKind::kBase || !(a.tags[kClassWord] & kNounEntry)) continue;
        if (a.tags[kClassWord] & (kCount | kMass)) continue;
        const bool counted = plurals.count({a.lemma, a.pos}) != 0;
        a.tags[kClassWord] |= counted ? kCount : kMass;
        if (counted && in_.net.massNouns.count(Lower(a.lemma))) a.tags[kClassWord] |= kMass;
      }
    }
  }

  void Add(const std::string& spelling, const Analysis& a) {
    std::vector<Analysis>& list = analyses_[spelling];
    for (Analysis& old : list) {
      if (old.lemma == a.lemma && old.pos == a.pos && old.kind == a.kind &&
          old.abbreviation == a.abbreviation && old.tags == a.tags) {
        return;
      }
    }
    list.push_back(a);
  }

  std::uint16_t ParadigmOf(const std::set<std::string>& endings, Lexicon& out) {
    if (endings.empty()) return 0;
    const std::vector<std::string> labels(endings.begin(), endings.end());
    const auto found = paradigmClass_.find(labels);
    if (found != paradigmClass_.end()) return found->second;
    if ((nextClass_ & 0xFF) == kPassedOverLowByte) ++nextClass_;
    if (nextClass_ > kMostParadigmClasses) throw std::runtime_error("too many paradigm classes");
    paradigmClass_[labels] = nextClass_;
    out.paradigms[nextClass_] = labels;
    return nextClass_++;
  }

  static std::uint32_t DialectMark(std::uint8_t dialects) {
    if (dialects == kFirstDialect) return kFirstDialectMark;
    if (dialects == kSecondDialect) return kSecondDialectMark;
    return 0;
  }

  // The classes of every plain analysis; `lemmas` gets the lemmas the roots give, the
  // spelling itself first when it is one of them.
  TagWords UnionOf(const std::string& spelling, const std::vector<Analysis>& list,
                   std::vector<std::string>& lemmas) const {
    TagWords all{};
    bool self = false;
    for (const Analysis& a : list) {
      if (a.abbreviation) continue;
      for (std::size_t w = 0; w < 4; ++w) all[w] |= a.tags[w];
      if (a.lemma == spelling) {
        self = true;
      } else if (std::find(lemmas.begin(), lemmas.end(), a.lemma) == lemmas.end()) {
        lemmas.push_back(a.lemma);
      }
    }
    if (!lemmas.empty() && self) lemmas.insert(lemmas.begin(), spelling);
    if (twoWordEnds_.count(spelling)) all[kClassWord] |= kTwoWordEnd;
    if ((all[kClassWord] & kVerbEntry) && LeadsPhrasal(spelling, list)) {
      all[kClassWord3] |= kPhrasal;
    }
    return all;
  }

  // The spelling, or the verb it is a form of, leads a phrasal entry: "gave" as well as "give"
  // may take "up", and the verb-particle lookup joins the lemma to the particle.
  bool LeadsPhrasal(const std::string& spelling, const std::vector<Analysis>& list) const {
    if (phrasalVerbs_.count(spelling)) return true;
    return std::any_of(list.begin(), list.end(), [&](const Analysis& a) {
      return a.pos == Pos::kVerb && !a.abbreviation && phrasalVerbs_.count(a.lemma) != 0;
    });
  }

  // The endings of the spelling's own lemma readings, and the possessive when it is listed.
  std::set<std::string> LemmaEndings(const std::string& spelling,
                                     const std::vector<Analysis>& list) const {
    std::set<std::string> endings;
    for (const Analysis& a : list) {
      if (!a.abbreviation && a.kind == FormKind::kBase && a.lemma == spelling) {
        endings.insert(a.endings.begin(), a.endings.end());
      }
    }
    if (in_.lists.possessives.count(spelling)) endings.insert(kPossessiveEnding);
    return endings;
  }

  Spelling SpellingFrom(const std::string& spelling, std::vector<Analysis>& list, Lexicon& out) {
    Spelling s;
    const auto listed = in_.lists.words.find(spelling);
    s.dialects = listed != in_.lists.words.end() ? listed->second : kBothDialects;
    // Hand-written classes replace what the database says of the same spelling, unless the
    // line says "also".
    if (handWords_.count(spelling)) {
      std::erase_if(list, [](const Analysis& a) { return a.weight != kHandWeight; });
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Analysis& a, const Analysis& b) { return a.weight > b.weight; });
    const std::uint32_t mark = DialectMark(s.dialects);
    TagWords all = UnionOf(spelling, list, s.lemmas);
    all[kMarkWord] |= mark;
    // One reading carries every class of the spelling and the endings of all its lemma
    // readings: each ending's tag change drops the classes of the other parts of speech.
    if (std::any_of(list.begin(), list.end(), [](const Analysis& a) { return !a.abbreviation; })) {
      Reading r;
      r.tags = all;
      r.paradigm = ParadigmOf(LemmaEndings(spelling, list), out);
      SplitPhrasal(list, r, s.readings);
    }
    for (const Analysis& a : list) {
      if (!a.abbreviation) continue;
      Reading r;
      r.tags = a.tags;
      r.tags[kMarkWord] |= mark;
      r.abbreviation = true;
      r.noRoot = !s.readings.empty();
      s.readings.push_back(r);
    }
    if (!s.lemmas.empty()) s.link = spelling;
    return s;
  }

  // An entry that is both a phrasal verb and a two-word entry of another class ("break+down")
  // gives the phrasal reading with its particle flags first, which the verb-particle lookup
  // reads, and then the other classes without flags, which the two-word lookup takes when the
  // first reading has flags.
  static void SplitPhrasal(const std::vector<Analysis>& list, const Reading& all,
                           std::vector<Reading>& readings) {
    Reading phrasal, other;
    for (const Analysis& a : list) {
      if (a.abbreviation) continue;
      Reading& part = (a.tags[kMarkWord] & kParticleFlags) != 0 ? phrasal : other;
      for (std::size_t w = 0; w < 4; ++w) part.tags[w] |= a.tags[w];
    }
    if (phrasal.tags[kClassWord] == 0 || other.tags[kClassWord] == 0) {
      readings.push_back(all);
      return;
    }
    const std::uint32_t dialect = all.tags[kMarkWord] & ~kParticleFlags;
    phrasal.tags[kMarkWord] |= dialect;
    other.tags[kMarkWord] |= dialect;
    phrasal.paradigm = all.paradigm;
    readings.push_back(phrasal);
    readings.push_back(other);
  }

  // A lemma that another spelling's roots name needs a link value itself, so that the roots
  // request accepts it: it borrows the link of a form whose only lemma it is, or gets its own.
  static void LinkTargets(Lexicon& out) {
    std::map<std::string, std::string> sole;
    for (const auto& [spelling, s] : out.spellings) {
      if (s.lemmas.size() == 1 && s.lemmas[0] != spelling) sole.emplace(s.lemmas[0], spelling);
    }
    for (auto& [spelling, s] : out.spellings) {
      for (const std::string& lemma : s.lemmas) {
        auto target = out.spellings.find(lemma);
        if (target == out.spellings.end() || !target->second.link.empty()) continue;
        const auto borrowed = sole.find(lemma);
        if (borrowed != sole.end()) {
          target->second.link = borrowed->second;
        } else {
          target->second.lemmas = {lemma};
          target->second.link = lemma;
        }
      }
    }
  }

  Lexicon Assemble() {
    Lexicon out;
    for (auto& [spelling, list] : analyses_) {
      Spelling s = SpellingFrom(spelling, list, out);
      if (!s.readings.empty()) out.spellings.emplace(spelling, std::move(s));
    }
    for (auto& [spelling, s] : out.spellings) {
      std::erase_if(s.lemmas, [&](const std::string& l) { return !out.spellings.count(l); });
      if (s.lemmas.empty() || (s.lemmas.size() == 1 && s.lemmas[0] == spelling)) {
        s.lemmas.clear();
        s.link.clear();
      }
    }
    LinkTargets(out);
    out.exceptions = in_.exceptions;
    return out;
  }

  const BuildInput& in_;
  std::map<std::string, std::vector<Analysis>> analyses_;
  std::map<std::string, std::string> lemmaSpelling_;
  std::set<std::string> twoWordEnds_;
  std::set<std::string> phrasalVerbs_;
  std::set<std::string> handWords_;
  std::set<std::string> rareSynonyms_;
  std::set<std::string> handSpellings_;
  std::map<std::vector<std::string>, std::uint16_t> paradigmClass_;
  std::uint16_t nextClass_ = kFirstParadigmClass;
};

}  // namespace

const std::vector<EndingRule>& EndingRules() {
  static const std::vector<EndingRule> rules = MakeEndingRules();
  return rules;
}

Lexicon BuildLexicon(const BuildInput& input) {
  return Builder(input).Build();
}

}  // namespace lexicon
