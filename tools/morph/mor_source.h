// The parsed form of a morphology source: everything the writer needs, with names resolved
// to numbers and words turned into internal codes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace morphc {

using Bytes = std::vector<std::uint8_t>;
// Internal codes of a word, no terminator.
using Word = std::vector<std::uint8_t>;
using TagSet = std::array<std::uint32_t, 4>;

// Letter by letter as unsigned bytes, a word before its extensions.
struct WordOrder {
  bool operator()(const Bytes& a, const Bytes& b) const {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      if (a[i] != b[i]) return a[i] < b[i];
    }
    return a.size() < b.size();
  }
};

// A fault in the source, with the place it was found.
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

struct Letter {
  std::string glyph;
  std::string upper_glyph;
  std::uint16_t character = 0;
};

// The four words of a lexicon record.
struct Record {
  std::uint16_t case_word = 0;
  std::uint16_t class_word = 0;
  std::uint16_t feature_index = 0;
  std::uint16_t prefix_word = 0;
  auto operator<=>(const Record&) const = default;  // NOLINT(modernize-use-nullptr): defaulted
};

struct LexiconEntry {
  Word word;
  Record record;
  std::uint16_t value = 0;
  bool force_inline = false;
  bool names_link = false;  // the value is a link number
  int line = 0;
};

struct ExceptionWord {
  Word word;
  bool capitalized = false;
};

// A linked entry: a head word that readers skip, then the words it links to.
struct LinkedEntry {
  std::vector<Word> words;
  int line = 0;
};

struct Ending {
  Word ending;
  Word base;
  std::optional<Word> ending_pattern;
  std::optional<Word> base_pattern;
  std::uint16_t class_range = 0;
  std::uint16_t value = 0;
  std::int8_t action = 0;
};

struct ContextClass {
  Word letters;
  std::uint8_t prefix_letter = 0;
  bool continues = false;
};

struct ClassRange {
  std::uint16_t low = 0;
  std::uint16_t high = 0;
  bool continues = false;
};

struct TagPair {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
};

enum class RuleKind { kSuffix, kPrefix, kAffix, kConversion };

struct DerivationRule {
  RuleKind kind = RuleKind::kSuffix;
  Word prefix;
  Word derived_suffix;
  Word base_suffix;
  std::optional<Word> derived_pattern;
  std::optional<Word> base_pattern;
  std::uint16_t tag_pair = 0;
  std::int8_t action = 0;
};

struct GenerationRecord {
  std::uint16_t sublist = 0;
  TagSet include{};
  TagSet exclude{};
};

struct GenerationGroup {
  TagSet tags{};
  std::vector<GenerationRecord> rules;
};

// The phonetic key tables, in 16-bit character codes.
struct Phonetic {
  std::vector<std::uint16_t> vowels;
  std::vector<std::pair<std::uint16_t, std::uint8_t>> consonants;
  std::vector<std::pair<std::vector<std::uint16_t>, std::uint16_t>> sequences;
  std::vector<std::vector<std::vector<std::uint16_t>>> first_spellings;
  std::vector<std::vector<std::vector<std::uint16_t>>> later_spellings;
  bool present = false;
};

struct Source {
  std::string file_name;
  // Settings.
  bool long_format = false;
  std::uint8_t format_byte = 0;
  std::array<std::uint8_t, 2> kind{'M', 'S'};
  std::uint16_t country1 = 0;
  std::uint16_t country2 = 0;
  std::uint8_t character_set = 0;
  std::uint16_t topic_value = 0;
  std::uint16_t block_size = 512;
  std::uint16_t link_block_size = 256;
  std::optional<std::uint16_t> records_in_memory;
  std::uint8_t separator = 0;
  std::array<std::uint8_t, 3> language_letters{};

  std::vector<Letter> alphabet;  // entry 0 is the unused letter
  std::vector<LexiconEntry> lexicon;
  std::vector<ExceptionWord> exceptions;
  // In link-number order: links of derived words, derivation links, ordinary linked entries.
  std::vector<LinkedEntry> links;
  std::uint16_t derived_link_count = 0;
  std::uint16_t derivation_link_count = 0;

  std::vector<Ending> endings;  // in EndingTable order, shared tails still to compute
  std::vector<ContextClass> context_classes;
  std::vector<std::pair<Word, Word>> spelling_pairs;
  std::vector<ClassRange> class_ranges;
  std::vector<TagPair> tag_pairs;
  // Capital masks of the case codes from 3 on: letters 0-31, letters 32-63.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> case_masks;
  std::vector<std::int16_t> paradigm_start;
  std::vector<std::uint16_t> paradigm_endings;
  std::vector<DerivationRule> derivation_rules;
  std::vector<TagSet> features;  // continuation bits already set
  std::array<TagSet, 23> tag_masks{};
  std::vector<GenerationGroup> generation_groups;
  std::vector<std::vector<GenerationRecord>> generation_sublists;
  Phonetic phonetic;
  Bytes aux1;
  Bytes aux2;
};

// Reads a source file; throws SourceError naming the file and line of the first fault.
Source ParseSource(const std::string& text, const std::string& file_name);

}  // namespace morphc
