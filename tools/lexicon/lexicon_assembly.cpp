// Assembles the gathered analyses into spellings: their readings, paradigm classes, lemmas
// and links.
#include <algorithm>
#include <tuple>

#include "lexicon_building.h"

namespace lexicon::building {

void Builder::Add(const std::string& spelling, const Analysis& a) {
  std::vector<Analysis>& list = analyses_[spelling];
  for (Analysis& old : list) {
    if (old.lemma == a.lemma && old.pos == a.pos && old.kind == a.kind &&
        old.abbreviation == a.abbreviation && old.tags == a.tags) {
      return;
    }
  }
  list.push_back(a);
}

std::uint16_t Builder::ParadigmOf(const std::set<std::string>& endings, Lexicon& out) {
  if (endings.empty()) return 0;
  const std::vector<std::string> labels(endings.begin(), endings.end());
  const auto found = paradigmClass_.find(labels);
  if (found != paradigmClass_.end()) return found->second;
  if ((nextClass_ & kLowByte) == kPassedOverLowByte) ++nextClass_;
  if (nextClass_ > kMostParadigmClasses) throw std::runtime_error("too many paradigm classes");
  paradigmClass_[labels] = nextClass_;
  out.paradigms[nextClass_] = labels;
  return nextClass_++;
}

std::uint32_t Builder::DialectMark(std::uint8_t dialects) {
  if (dialects == kFirstDialect) return kFirstDialectMark;
  if (dialects == kSecondDialect) return kSecondDialectMark;
  return 0;
}

// The classes of every plain analysis; `lemmas` gets the lemmas the roots give, the
// spelling itself first when it is one of them.
TagWords Builder::UnionOf(const std::string& spelling, const std::vector<Analysis>& list,
                          std::vector<std::string>& lemmas) const {
  TagWords all{};
  bool self = false;
  for (const Analysis& a : list) {
    if (a.abbreviation) continue;
    for (std::size_t w = 0; w < all.size(); ++w) all[w] |= a.tags[w];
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
bool Builder::LeadsPhrasal(const std::string& spelling, const std::vector<Analysis>& list) const {
  if (phrasalVerbs_.count(spelling)) return true;
  return std::any_of(list.begin(), list.end(), [&](const Analysis& a) {
    return a.pos == Pos::kVerb && !a.abbreviation && phrasalVerbs_.count(a.lemma) != 0;
  });
}

// The endings of the spelling's own lemma readings, and the possessive when it is listed.
std::set<std::string> Builder::LemmaEndings(const std::string& spelling,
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

Spelling Builder::SpellingFrom(const std::string& spelling, std::vector<Analysis>& list,
                               Lexicon& out) {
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
void Builder::SplitPhrasal(const std::vector<Analysis>& list, const Reading& all,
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
void Builder::LinkTargets(Lexicon& out) {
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

Lexicon Builder::Assemble() {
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

}  // namespace lexicon::building
