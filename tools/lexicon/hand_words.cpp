// Gathers the analyses of the two-word entries, the phrasal verbs, the hand-written words,
// the exceptions and the listed words that no source classes.
#include <algorithm>
#include <sstream>

#include "lexicon_building.h"

namespace lexicon::building {

// Two-word entries ("ice+cream") and phrasal verbs ("give+up", "put+up+with").
void Builder::AddMultiWords() {
  for (const auto& [key, entries] : in_.net.lemmas) {
    std::vector<std::string> parts;
    std::istringstream split(key);
    for (std::string part; std::getline(split, part, '_');) parts.push_back(part);
    if (parts.size() < 2 || parts.size() > 3) continue;
    if (!std::all_of(parts.begin(), parts.end(),
                     [&](const std::string& p) { return in_.lists.words.count(p) && Valid(p); })) {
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

std::string Builder::Join(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "+") + part;
  return joined;
}

void Builder::AddPhrasal(const std::string& joined, const std::string& verb,
                         const PosEntry& entry) {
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
void Builder::AddHandWords() {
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

std::runtime_error Builder::HandFault(int line_number, const std::string& what) {
  return std::runtime_error("hand-written words, line " + std::to_string(line_number) + ": " +
                            what);
}

// The rest of a hand-written line: "[lemma=L] [also] class ...". A final period of the word
// is taken off it: the word is an abbreviation.
Analysis Builder::HandAnalysis(std::istream& fields, std::string& word, bool& adds,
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

void Builder::AddExceptions() {
  for (const std::string& word : in_.exceptions) {
    if (!Valid(word))
      throw std::runtime_error("exception word '" + word + "' has a letter outside the alphabet");
    if (!analyses_.count(word)) AddPlain(word);
  }
}

void Builder::AddPlain(const std::string& word) {
  Analysis a{word, Pos::kNoun, FormKind::kBase, {}, false, 0, {}};
  a.tags[kClassWord] = kNounEntry | kNounSingular;
  Add(word, a);
}

std::string Builder::Lower(std::string word) {
  for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return word;
}

// A capitalised spelling of the word lists whose small-letter spelling is a listed common
// word, and which the database never writes capitalised, is a surname or given name that is
// also that word ("Good", "Baker"). Entered as a name of its own, it would be read as a name
// wherever the word starts a sentence ("Good bread needs flour"); it is read as the common
// word instead. Names the database knows keep their entry ("Bell", "March").
bool Builder::CommonWordAsName(const std::string& word, const std::string& lower) const {
  return word != lower && Capitalized(lower) == word && in_.lists.words.count(lower) &&
         analyses_.count(lower) && !in_.net.capitalized.count(lower);
}

void Builder::AddUnclassedWords() {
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
void Builder::SetCountAndMass() {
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

}  // namespace lexicon::building
