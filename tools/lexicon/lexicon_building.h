// The lexicon builder's state: the analyses of every spelling, gathered from the sources and
// assembled into the lexicon, with the files that gather and assemble them.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon_builder.h"

namespace lexicon::building {

using namespace bits;

// Paradigm classes start above the values that the topic engine reads as lemma rules, and
// leave out the low byte it takes for a reading to pass over.
constexpr std::uint16_t kFirstParadigmClass = 60;
constexpr std::uint16_t kPassedOverLowByte = 0x63;
constexpr std::uint16_t kLowByte = 0xFF;
constexpr std::uint16_t kMostParadigmClasses = 4095;
// The ending of a possessive: every spelling whose possessive is listed takes it.
constexpr char kPossessiveEnding[] = "n-poss";
// The longest word the morphology module takes.
constexpr std::size_t kMostLetters = 63;
// The weight of a hand-written reading: above every sense count.
constexpr std::uint32_t kHandWeight = 0xFFFFFFFF;

// The particles that make a verb and the word behind it one phrasal entry.
inline const std::set<std::string> kParticles = {
    "about",   "across", "along", "around", "aside", "away", "back",    "by",       "down", "forth",
    "forward", "in",     "off",   "on",     "out",   "over", "through", "together", "up"};

inline bool EndsWith(const std::string& word, std::string_view tail) {
  return word.size() >= tail.size() &&
         word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether the rule may make a form of `lemma` at all; the word lists then say whether it
// exists.
bool RuleApplies(const EndingRule& rule, const std::string& lemma);

// The endings in the order the analysis tries them, built once.
std::vector<EndingRule> MakeEndingRules();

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
  // The lemmas of the database and their regular and irregular forms (lexicon_builder.cpp).
  bool Valid(const std::string& word) const;
  static std::string Capitalized(std::string word);
  bool Listed(const std::string& key) const;
  std::uint32_t TaggedSenses(const std::string& key) const;
  void FindRareSynonyms();
  void FindHandSpellings();
  std::string SpellingOf(const std::string& key);
  static TagWords BaseTags(Pos pos, const PosEntry& entry);
  static TagWords FormTags(FormKind kind, Pos pos, const TagWords& base);
  void AddLemmas();
  bool IsLemma(const std::string& spelling, Pos pos);
  void AddDialectLemmas();
  Analysis* BaseOf(const std::string& lemma, Pos pos);
  void AddForm(const std::string& form, const Analysis& base, FormKind kind);
  void AddRegularForms();
  static FormKind IrregularKind(const std::string& form, Pos pos);
  void AddIrregularForms();

  // Two-word entries, phrasal verbs, hand-written words, exceptions and unclassed words
  // (hand_words.cpp).
  void AddMultiWords();
  static std::string Join(const std::vector<std::string>& parts);
  void AddPhrasal(const std::string& joined, const std::string& verb, const PosEntry& entry);
  void AddHandWords();
  static std::runtime_error HandFault(int line_number, const std::string& what);
  Analysis HandAnalysis(std::istream& fields, std::string& word, bool& adds, int line_number) const;
  void AddExceptions();
  void AddPlain(const std::string& word);
  static std::string Lower(std::string word);
  bool CommonWordAsName(const std::string& word, const std::string& lower) const;
  void AddUnclassedWords();
  void SetCountAndMass();

  // The spellings built from the analyses (lexicon_assembly.cpp).
  void Add(const std::string& spelling, const Analysis& a);
  std::uint16_t ParadigmOf(const std::set<std::string>& endings, Lexicon& out);
  static std::uint32_t DialectMark(std::uint8_t dialects);
  TagWords UnionOf(const std::string& spelling, const std::vector<Analysis>& list,
                   std::vector<std::string>& lemmas) const;
  bool LeadsPhrasal(const std::string& spelling, const std::vector<Analysis>& list) const;
  std::set<std::string> LemmaEndings(const std::string& spelling,
                                     const std::vector<Analysis>& list) const;
  Spelling SpellingFrom(const std::string& spelling, std::vector<Analysis>& list, Lexicon& out);
  static void SplitPhrasal(const std::vector<Analysis>& list, const Reading& all,
                           std::vector<Reading>& readings);
  static void LinkTargets(Lexicon& out);
  Lexicon Assemble();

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

}  // namespace lexicon::building
