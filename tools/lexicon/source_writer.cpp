/*
 * Splits a hand-written grammar into sections, reads the alphabet and the spelling pairs out of
 * them, and prints a finished lexicon as source text around those sections. One writer object
 * makes a series of passes over the lexicon, and the order of the passes is also the order of the
 * output. Two of them hand out labels, one per distinct tag set and one per linked spelling, which
 * the last pass over the spellings looks up, so both must run before it.
 */
#include "source_writer.h"

#include <algorithm>
#include <sstream>

namespace lexicon {

namespace {

std::string Trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// A dash keeps the column filled when a field is empty: the possessive ending has no base text and
// is written as "'s -".
std::string Word(const std::string& text) {
  return text.empty() ? "-" : text;
}

// Linked entries are written in lower case: ASCII and the Latin-1 capitals (UTF-8 C3 80 to
// C3 9E, without the multiplication sign).
std::string Lower(const std::string& text) {
  std::string lower = text;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const auto c = static_cast<unsigned char>(lower[i]);
    if (c >= 'A' && c <= 'Z') lower[i] = static_cast<char>(c + 32);
    if (c == 0xC3 && i + 1 < lower.size()) {
      const auto next = static_cast<unsigned char>(lower[i + 1]);
      // É is C3 89 and becomes C3 A9, é. The range stops at 9E because C3 9F is ß, already a small
      // letter, and adding 32 would turn it into ÿ.
      if (next >= 0x80 && next <= 0x9E && next != 0x97) lower[i + 1] = static_cast<char>(next + 32);
      ++i;
    }
  }
  return lower;
}

const char* TagPairOf(FormKind kind) {
  switch (kind) {
    case FormKind::kPlural:
      return "plural";
    case FormKind::kThirdSingular:
      return "third";
    case FormKind::kPast:
      return "past";
    case FormKind::kIng:
      return "ing";
    case FormKind::kComparative:
      return "comparative";
    case FormKind::kSuperlative:
      return "superlative";
    case FormKind::kPossessive:
      return "possessive";
    case FormKind::kBase:
      break;
  }
  return "";
}

std::string TagNames(const TagWords& tags) {
  std::string names;
  for (unsigned bit = 0; bit < 128; ++bit) {
    // The set is spread over 32-bit words: bit 37 is bit 5 of the word at index 1.
    if (tags[bit / 32] & (1u << (bit % 32))) {
      if (!names.empty()) names += ' ';
      names += TagNameOfBit(bit);
    }
  }
  return names.empty() ? "-" : names;
}

// "60-62 64" from a sorted list of classes.
std::string Ranges(const std::vector<std::uint16_t>& classes) {
  std::string text;
  for (std::size_t i = 0; i < classes.size();) {
    // For 60 61 62 64, j runs on to the 62, "60-62" is written, and i restarts at the 64, which
    // stands alone. A repeated class would break the run, so the list should hold none.
    std::size_t j = i;
    while (j + 1 < classes.size() && classes[j + 1] == classes[j] + 1) ++j;
    if (!text.empty()) text += ' ';
    text += std::to_string(classes[i]);
    if (j > i) text += "-" + std::to_string(classes[j]);
    i = j + 1;
  }
  return text;
}

// Serves a single Write, since labels are numbered from the size of maps that start empty. It
// keeps references, so the grammar, lexicon and stream must outlive it.
class Writer {
 public:
  Writer(const Grammar& grammar, const Lexicon& lexicon, std::ostream& out)
      : grammar_(grammar), lexicon_(lexicon), out_(out) {}

  void Write() {
    Copy("");
    Section("alphabet");
    Tags();
    Features();
    Section("masks");
    Section("tag-pairs");
    Endings();
    Paradigms();
    Section("spelling-pairs");
    Exceptions();
    Links();
    Entries();
    Section("generation");
    Section("phonetic");
  }

 private:
  void Copy(const std::string& name) {
    const auto found = grammar_.find(name);
    // A section that the grammar lacks adds no lines; Section has by then written its header all
    // the same.
    if (found == grammar_.end()) return;
    for (const std::string& line : found->second) out_ << line << '\n';
  }
  void Section(const std::string& name) {
    out_ << "\n[" << name << "]\n";
    Copy(name);
  }

  void Tags() {
    out_ << "\n[tags]\n";
    for (unsigned bit = 0; bit < 128; ++bit) {
      if (bit == 31) continue;  // the run continuation
      out_ << TagNameOfBit(bit) << ' ' << bit << '\n';
    }
  }

  void Features() {
    Section("features");
    for (const auto& [spelling, s] : lexicon_.spellings) {
      for (const Reading& r : s.readings) {
        // The number is taken before the insertion, so the first set is f1. A set seen before is
        // not inserted and uses up no number: sets A, B, A give f1 and f2.
        if (features_.emplace(r.tags, "f" + std::to_string(features_.size() + 1)).second) {
          out_ << features_[r.tags] << ": " << TagNames(r.tags) << '\n';
        }
      }
    }
  }

  void Endings() {
    // Turns the table round, from the endings of each paradigm to the paradigms of each ending.
    std::map<std::string, std::vector<std::uint16_t>> classes;
    for (const auto& [paradigm, labels] : lexicon_.paradigms) {
      for (const std::string& label : labels) classes[label].push_back(paradigm);
    }
    out_ << "\n[class-ranges]\n";
    for (const auto& [label, list] : classes) out_ << "r-" << label << ": " << Ranges(list) << '\n';
    // Grouped by last letter, and within a group by the ending read from its end, so that
    // each ending shares as much of its tail with the one before as it can.
    std::vector<const EndingRule*> rules;
    // The pointers are used after this loop, so EndingRules() must refer to a table that outlives
    // it. An ending that no paradigm takes has no range to name and is left out.
    for (const EndingRule& rule : EndingRules()) {
      if (classes.count(rule.label)) rules.push_back(&rule);
    }
    // Read from the end, "pped" compares as "depp". Rules with equal endings keep the order of the
    // table.
    std::stable_sort(rules.begin(), rules.end(), [](const EndingRule* a, const EndingRule* b) {
      return std::string(a->ending.rbegin(), a->ending.rend()) <
             std::string(b->ending.rbegin(), b->ending.rend());
    });
    out_ << "\n[endings]\n";
    for (const EndingRule* rule : rules) {
      // In "v-pped: pped p", the ending is taken off and the base text put back: "stopped" loses
      // "pped", gains "p" and gives "stop".
      out_ << rule->label << ": " << Word(rule->ending) << ' ' << Word(rule->base) << " ranges=r-"
           << rule->label << " tags=" << TagPairOf(rule->kind) << '\n';
    }
  }

  void Paradigms() {
    out_ << "\n[paradigms]\n";
    for (const auto& [paradigm, labels] : lexicon_.paradigms) {
      out_ << 'p' << paradigm << ' ' << paradigm << ':';
      for (const std::string& label : labels) out_ << ' ' << label;
      out_ << '\n';
    }
  }

  void Exceptions() {
    out_ << "\n[exceptions]\n";
    for (const std::string& word : lexicon_.exceptions) out_ << word << '\n';
  }

  void Links() {
    out_ << "\n[links]\n";
    for (const auto& [spelling, s] : lexicon_.spellings) {
      // Only a spelling that links to itself defines a record. Any other link must name such a
      // spelling, or the lookup in Entries throws.
      if (s.link != spelling) continue;
      const std::string label = "l" + std::to_string(links_.size() + 1);
      links_[spelling] = label;
      out_ << label << ": " << Lower(spelling);
      for (const std::string& lemma : s.lemmas) out_ << ' ' << Lower(lemma);
      out_ << '\n';
    }
  }

  static const char* DialectOf(std::uint8_t dialects) {
    // Compares the whole value instead of testing a bit, so a spelling of both dialects gets no
    // mark.
    if (dialects == kFirstDialect) return " dialect=first";
    if (dialects == kSecondDialect) return " dialect=second";
    return "";
  }

  void Entries() {
    out_ << "\n[lexicon]\n";
    for (const auto& [spelling, s] : lexicon_.spellings) {
      bool first = true;
      for (const Reading& r : s.readings) {
        out_ << spelling;
        // Zero means no paradigm; the builder numbers its classes from 60.
        if (r.paradigm != 0) out_ << " paradigm=" << r.paradigm;
        out_ << " tags=" << features_.at(r.tags) << DialectOf(s.dialects);
        // The link belongs to the spelling, so only the first of its lines carries it.
        if (first && !s.link.empty()) out_ << " link=" << links_.at(s.link);
        if (r.noRoot) out_ << " noroot";
        if (r.abbreviation) out_ << " abbrev";
        out_ << '\n';
        first = false;
      }
    }
  }

  const Grammar& grammar_;
  const Lexicon& lexicon_;
  std::ostream& out_;
  std::map<TagWords, std::string> features_;
  std::map<std::string, std::string> links_;
};

}  // namespace

Grammar SplitGrammar(const std::string& text) {
  Grammar grammar;
  std::string section;
  grammar[section];
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::string trimmed = Trimmed(line);
    // A header must stand alone on its line, blanks aside; "[]" counts as an ordinary line.
    if (trimmed.size() > 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      section = trimmed.substr(1, trimmed.size() - 2);
      // Makes the key even if no lines follow. A header that comes twice continues the same
      // section.
      grammar[section];
      continue;
    }
    // Keeps the line untrimmed, with its comments and blanks, so that Copy gives it back
    // unchanged.
    grammar[section].push_back(line);
  }
  return grammar;
}

std::set<std::string> AlphabetGlyphs(const Grammar& grammar) {
  std::set<std::string> glyphs;
  const auto found = grammar.find("alphabet");
  if (found == grammar.end()) return glyphs;
  for (const std::string& line : found->second) {
    // The cut needs a blank before the "#", so a line that starts with one keeps it and is skipped
    // below.
    std::istringstream fields(line.substr(0, line.find(" #")));
    std::string glyph, code, upper;
    if (!(fields >> glyph >> code) || glyph[0] == '#') continue;
    glyphs.insert(glyph);
    // A third column names the capital. Without it only a to z get one, by code: "b 0x0062" yields
    // b and B.
    if (fields >> upper) {
      glyphs.insert(upper);
    } else if (glyph.size() == 1 && glyph[0] >= 'a' && glyph[0] <= 'z') {
      glyphs.insert(std::string(1, static_cast<char>(glyph[0] - 32)));
    }
  }
  return glyphs;
}

std::vector<std::pair<std::string, std::string>> SpellingPairs(const Grammar& grammar) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const auto found = grammar.find("spelling-pairs");
  if (found == grammar.end()) return pairs;
  for (const std::string& line : found->second) {
    std::istringstream fields(line.substr(0, line.find('#')));
    std::string first, second;
    // Lines with fewer than two words are passed over, and words after the second are ignored.
    if (fields >> first >> second) pairs.emplace_back(first, second);
  }
  return pairs;
}

void WriteSource(const Grammar& grammar, const Lexicon& lexicon, std::ostream& out) {
  Writer(grammar, lexicon, out).Write();
}

}  // namespace lexicon
