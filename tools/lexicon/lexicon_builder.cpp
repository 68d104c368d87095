// Gathers the analyses of the database's lemmas and their regular and irregular forms.
#include <algorithm>
#include <sstream>

#include "lexicon_building.h"

namespace lexicon::building {

// Every letter is in the alphabet, and the module takes the word's length.
bool Builder::Valid(const std::string& word) const {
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

std::string Builder::Capitalized(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
  return word;
}

// Whether a word list has the database's lemma, in small letters or capitalised.
bool Builder::Listed(const std::string& key) const {
  if (in_.lists.words.count(key)) return true;
  return in_.lists.words.count(Capitalized(key)) != 0;
}

std::uint32_t Builder::TaggedSenses(const std::string& key) const {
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
void Builder::FindRareSynonyms() {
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
void Builder::FindHandSpellings() {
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
std::string Builder::SpellingOf(const std::string& key) {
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

TagWords Builder::BaseTags(Pos pos, const PosEntry& entry) {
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

TagWords Builder::FormTags(FormKind kind, Pos pos, const TagWords& base) {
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

void Builder::AddLemmas() {
  for (const auto& [key, entries] : in_.net.lemmas) {
    const std::string spelling = SpellingOf(key);
    if (spelling.empty()) continue;
    lemmaSpelling_[key] = spelling;
    std::uint32_t verb = 0, other = 0;
    for (std::size_t p = 0; p < kPosCount; ++p) {
      if (!entries[p].present) continue;
      (p == static_cast<std::size_t>(Pos::kVerb) ? verb : other) =
          std::max(p == static_cast<std::size_t>(Pos::kVerb) ? verb : other, entries[p].senseCount);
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

bool Builder::IsLemma(const std::string& spelling, Pos pos) {
  const Analysis* base = BaseOf(spelling, pos);
  return base != nullptr;
}

// A word that only the second dialect's list has and the database lacks, spelt as the
// database spells the first dialect's word ("harbour" for "harbor"), is a lemma with the
// same classes.
void Builder::AddDialectLemmas() {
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

Analysis* Builder::BaseOf(const std::string& lemma, Pos pos) {
  const auto found = analyses_.find(lemma);
  if (found == analyses_.end()) return nullptr;
  for (Analysis& a : found->second) {
    if (a.kind == FormKind::kBase && a.pos == pos && a.lemma == lemma && !a.abbreviation) return &a;
  }
  return nullptr;
}

void Builder::AddForm(const std::string& form, const Analysis& base, FormKind kind) {
  Analysis a{base.lemma, base.pos, kind, FormTags(kind, base.pos, base.tags), false, 0, {}};
  Add(form, a);
}

void Builder::AddRegularForms() {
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

FormKind Builder::IrregularKind(const std::string& form, Pos pos) {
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

void Builder::AddIrregularForms() {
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

}  // namespace lexicon::building

namespace lexicon {

Lexicon BuildLexicon(const BuildInput& input) {
  return building::Builder(input).Build();
}

}  // namespace lexicon
