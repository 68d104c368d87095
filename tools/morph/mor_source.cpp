#include "mor_source.h"

#include <algorithm>
#include <functional>

#include "data/mor_format.h"
#include "source_lines.h"

namespace morphc {
namespace {

constexpr std::uint32_t kFeatureContinues = 0x80000000u;
constexpr std::size_t kMaxWordLetters = 63;
constexpr std::uint16_t kMaxParadigmClass = 0x0FFF;
constexpr std::uint16_t kMaxPrefixLength = 0x7FFF;
constexpr std::uint16_t kCaseNeedsAnalysis = 0x8000;

// A word as written in the source: its internal codes and which letters were capitals.
struct WrittenWord {
  Word letters;
  std::vector<bool> capitals;
};

enum class LinkGroup { kDerived, kDerivation, kOrdinary };

struct PendingLink {
  std::size_t entry;
  std::string label;
  int line;
};

class Parser {
 public:
  Parser(const std::string& text, const std::string& file_name) : lines_(text, file_name) {}

  Source Parse();

 private:
  const std::vector<std::string>& tokens() const { return lines_.line().tokens; }
  [[noreturn]] void Fail(const std::string& message) const { lines_.Fail(message); }

  void ParseLine(const std::string& section);
  void ParseSetting();
  void ParseLetter();
  void ParseTag();
  void ParseFeature();
  void ParseMask();
  void ParseTagPair();
  void ParseClassRange();
  void ParseContextClass();
  void ParseEnding();
  void ParseParadigm();
  void ParseSpellingPair();
  void ParseDerivationRule();
  void ParseException();
  void ParseLink(LinkGroup group);
  void ParseLexiconEntry();
  void ParseGeneration();
  void ParsePhonetic();
  void ParseAuxBytes(Bytes& block);
  void CheckLinkedWords(const LinkedEntry& entry) const;
  void Finish();

  WrittenWord Written(const std::string& token) const;
  Word LowerWord(const std::string& token) const;
  Word WordOrEmpty(const std::string& token) const;
  std::uint8_t SingleLetter(const std::string& token) const;
  std::uint16_t CharacterOf(const std::string& token) const;
  std::vector<std::uint16_t> CharactersOf(const std::string& token) const;
  std::string Label(std::size_t& first);
  TagSet TagsOf(const std::vector<std::string>& names) const;
  std::uint16_t FeatureIndex(const std::string& name);
  std::uint16_t TagPairIndex(const std::string& name) const;
  std::int8_t ActionOf(const std::string& key, const std::string& value) const;
  std::uint16_t CaseWordOf(const WrittenWord& word);
  std::uint8_t LetterNamedOn(const std::string& glyph, int line) const;
  void ResolveLanguageLetters();
  void OrderEndings();

  SourceLines lines_;
  Source source_;
  std::map<std::string, std::uint16_t> tags_;
  std::map<std::string, std::uint16_t> features_;
  std::optional<std::uint16_t> empty_feature_;
  std::map<std::string, std::uint16_t> tag_pairs_;
  std::map<std::string, std::uint16_t> class_ranges_;
  std::map<std::string, std::uint16_t> context_classes_;
  std::map<std::string, std::uint16_t> endings_by_label_;
  std::map<std::string, std::uint16_t> paradigms_;
  std::map<std::string, std::uint16_t> generation_groups_;
  std::map<std::string, std::uint16_t> generation_sublists_;
  std::map<std::string, std::pair<LinkGroup, std::size_t>> links_by_label_;
  std::vector<LinkedEntry> link_groups_[3];
  std::vector<PendingLink> pending_links_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> case_masks_;
  std::vector<std::pair<std::string, int>> separator_glyph_;
  std::vector<std::pair<std::string, int>> language_letter_glyphs_;
  std::map<std::size_t, std::vector<std::uint16_t>> paradigm_lists_;
};

Source Parser::Parse() {
  source_.file_name = lines_.file_name();
  source_.alphabet.push_back(Letter{});  // internal code 0 is never a letter
  while (lines_.Next()) {
    if (lines_.IsSectionHeader()) continue;
    ParseLine(lines_.section());
  }
  Finish();
  return std::move(source_);
}

void Parser::ParseLine(const std::string& section) {
  static const std::map<std::string, std::function<void(Parser&)>> kSections = {
      {"", &Parser::ParseSetting},
      {"settings", &Parser::ParseSetting},
      {"alphabet", &Parser::ParseLetter},
      {"tags", &Parser::ParseTag},
      {"features", &Parser::ParseFeature},
      {"masks", &Parser::ParseMask},
      {"tag-pairs", &Parser::ParseTagPair},
      {"class-ranges", &Parser::ParseClassRange},
      {"context-classes", &Parser::ParseContextClass},
      {"endings", &Parser::ParseEnding},
      {"paradigms", &Parser::ParseParadigm},
      {"spelling-pairs", &Parser::ParseSpellingPair},
      {"derivation", &Parser::ParseDerivationRule},
      {"exceptions", &Parser::ParseException},
      {"links", [](Parser& p) { p.ParseLink(LinkGroup::kOrdinary); }},
      {"derived-links", [](Parser& p) { p.ParseLink(LinkGroup::kDerived); }},
      {"derivation-links", [](Parser& p) { p.ParseLink(LinkGroup::kDerivation); }},
      {"lexicon", &Parser::ParseLexiconEntry},
      {"generation", &Parser::ParseGeneration},
      {"phonetic", &Parser::ParsePhonetic},
      {"aux1", [](Parser& p) { p.ParseAuxBytes(p.source_.aux1); }},
      {"aux2", [](Parser& p) { p.ParseAuxBytes(p.source_.aux2); }},
  };
  auto handler = kSections.find(section);
  if (handler == kSections.end()) Fail("unknown section [" + section + "]");
  handler->second(*this);
}

std::uint16_t CountryCode(const SourceLines& lines, const std::string& token) {
  if (token.size() != 2) lines.Fail("a country code has two letters: '" + token + "'");
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(token[0]) |
                                    (static_cast<std::uint8_t>(token[1]) << 8));
}

void Parser::ParseSetting() {
  const auto& t = tokens();
  const std::string& key = t[0];
  auto expect = [&](std::size_t values) {
    if (t.size() != values + 1) {
      Fail("the setting " + key + " takes " + std::to_string(values) + " value(s)");
    }
  };
  if (key == "format") {
    expect(1);
    if (t[1] == "short") {
      source_.long_format = false;
      source_.format_byte = mor::kShortFormat;
    } else if (t[1] == "long") {
      source_.long_format = true;
      source_.format_byte = mor::kLongFormat;
    } else if (t[1] == "long-all") {
      source_.long_format = true;
      source_.format_byte = mor::kLongFormatAllCapabilities;
    } else {
      Fail("the format is short, long or long-all, not '" + t[1] + "'");
    }
  } else if (key == "kind") {
    expect(1);
    if (t[1].size() != 2) Fail("the kind has two letters");
    source_.kind = {static_cast<std::uint8_t>(t[1][0]), static_cast<std::uint8_t>(t[1][1])};
  } else if (key == "dialects") {
    expect(2);
    source_.country1 = CountryCode(lines_, t[1]);
    source_.country2 = CountryCode(lines_, t[2]);
  } else if (key == "charset") {
    expect(1);
    source_.character_set = static_cast<std::uint8_t>(lines_.Number(t[1], 0xFF));
  } else if (key == "topic-value") {
    expect(1);
    source_.topic_value = static_cast<std::uint16_t>(lines_.Number(t[1], 0xFFFF));
  } else if (key == "block-size" || key == "link-block-size") {
    expect(1);
    auto size = static_cast<std::uint16_t>(lines_.Number(t[1], mor::kMaxTableBytes));
    if (size < 2) Fail("a block holds at least 2 bytes");
    (key == "block-size" ? source_.block_size : source_.link_block_size) = size;
  } else if (key == "records-in-memory") {
    expect(1);
    source_.records_in_memory = static_cast<std::uint16_t>(lines_.Number(t[1], 0xFFFF));
  } else if (key == "separator") {
    expect(1);
    separator_glyph_ = {{t[1], lines_.line().number}};
  } else if (key == "letters") {
    expect(3);
    language_letter_glyphs_.clear();
    for (std::size_t i = 1; i <= 3; ++i) {
      language_letter_glyphs_.emplace_back(t[i], lines_.line().number);
    }
  } else {
    Fail("unknown setting '" + key + "'");
  }
}

void Parser::ParseLetter() {
  const auto& t = tokens();
  if (t.size() < 2 || t.size() > 3) Fail("a letter is: glyph code [capital glyph]");
  if (source_.alphabet.size() >= 255) Fail("the alphabet holds at most 254 letters");
  Letter letter;
  letter.glyph = t[0];
  letter.character = static_cast<std::uint16_t>(lines_.Number(t[1], 0xFFFF));
  if (t.size() == 3) {
    letter.upper_glyph = t[2];
  } else if (t[0].size() == 1 && t[0][0] >= 'a' && t[0][0] <= 'z') {
    letter.upper_glyph = std::string(1, static_cast<char>(t[0][0] - 'a' + 'A'));
  }
  for (const Letter& other : source_.alphabet) {
    if (!other.glyph.empty() &&
        (other.glyph == letter.glyph || other.upper_glyph == letter.glyph)) {
      Fail("the letter '" + letter.glyph + "' is already in the alphabet");
    }
  }
  source_.alphabet.push_back(letter);
}

void Parser::ParseTag() {
  const auto& t = tokens();
  if (t.size() != 2) Fail("a tag is: name bit");
  auto bit = static_cast<std::uint16_t>(lines_.Number(t[1], 127));
  if (bit == 31) Fail("bit 31 marks the continuation of a feature run and is not a tag");
  if (!tags_.emplace(t[0], bit).second) Fail("the tag '" + t[0] + "' is defined twice");
}

std::string Parser::Label(std::size_t& first) {
  const auto& t = tokens();
  if (t[0].size() < 2 || t[0].back() != ':') return "";
  first = 1;
  return t[0].substr(0, t[0].size() - 1);
}

TagSet Parser::TagsOf(const std::vector<std::string>& names) const {
  TagSet set{};
  for (const std::string& name : names) {
    auto tag = tags_.find(name);
    if (tag == tags_.end()) Fail("unknown tag '" + name + "'");
    set[tag->second / 32] |= 1u << (tag->second % 32);
  }
  return set;
}

void Parser::ParseFeature() {
  std::size_t first = 0;
  std::string name = Label(first);
  if (name.empty()) Fail("a feature run is: name: tags [| tags ...]");
  if (features_.count(name)) Fail("the feature run '" + name + "' is defined twice");
  const auto& t = tokens();
  features_[name] = static_cast<std::uint16_t>(source_.features.size());
  std::vector<std::string> names;
  auto close_record = [&](bool continues) {
    TagSet set = TagsOf(names);
    if (continues) set[0] |= kFeatureContinues;
    source_.features.push_back(set);
    names.clear();
  };
  for (std::size_t i = first; i < t.size(); ++i) {
    if (t[i] == "|") {
      close_record(true);
    } else {
      names.push_back(t[i]);
    }
  }
  close_record(false);
}

void Parser::ParseMask() {
  std::size_t first = 0;
  std::string number = Label(first);
  if (number.empty()) Fail("a mask is: number: tags");
  if (!source_.long_format) Fail("tag masks need the long format");
  auto mask = lines_.Number(number, mor::tag_mask::kCount - 1);
  source_.tag_masks[mask] = TagsOf({tokens().begin() + 1, tokens().end()});
}

std::uint16_t Parser::FeatureIndex(const std::string& name) {
  if (name == "-") {
    if (!empty_feature_) {
      empty_feature_ = static_cast<std::uint16_t>(source_.features.size());
      source_.features.push_back(TagSet{});
    }
    return *empty_feature_;
  }
  auto feature = features_.find(name);
  if (feature == features_.end()) Fail("unknown feature run '" + name + "'");
  return feature->second;
}

void Parser::ParseTagPair() {
  std::size_t first = 0;
  std::string name = Label(first);
  if (name.empty() || tokens().size() != 3) Fail("a tag pair is: name: feature feature");
  if (tag_pairs_.count(name)) Fail("the tag pair '" + name + "' is defined twice");
  source_.tag_pairs.push_back({FeatureIndex(tokens()[1]), FeatureIndex(tokens()[2])});
  tag_pairs_[name] = static_cast<std::uint16_t>(source_.tag_pairs.size());  // numbered from 1
}

std::uint16_t Parser::TagPairIndex(const std::string& name) const {
  auto pair = tag_pairs_.find(name);
  if (pair == tag_pairs_.end()) Fail("unknown tag pair '" + name + "'");
  return pair->second;
}

void Parser::ParseClassRange() {
  std::size_t first = 0;
  std::string name = Label(first);
  const auto& t = tokens();
  if (name.empty() || t.size() < 2) Fail("a class range is: name: low[-high] ...");
  if (class_ranges_.count(name)) Fail("the class range '" + name + "' is defined twice");
  class_ranges_[name] = static_cast<std::uint16_t>(source_.class_ranges.size());
  for (std::size_t i = 1; i < t.size(); ++i) {
    std::size_t dash = t[i].find('-');
    ClassRange range;
    range.low = static_cast<std::uint16_t>(lines_.Number(t[i].substr(0, dash), kMaxParadigmClass));
    range.high =
        dash == std::string::npos
            ? range.low
            : static_cast<std::uint16_t>(lines_.Number(t[i].substr(dash + 1), kMaxParadigmClass));
    if (range.high < range.low) Fail("a class range runs from low to high");
    range.continues = i + 1 < t.size();
    source_.class_ranges.push_back(range);
  }
}

void Parser::ParseContextClass() {
  std::size_t first = 0;
  std::string name = Label(first);
  const auto& t = tokens();
  if (name.empty() || t.size() < 2) Fail("a context class is: name: letters[/prefix] ...");
  if (context_classes_.count(name)) Fail("the context class '" + name + "' is defined twice");
  std::size_t start = source_.context_classes.size();
  if (start + 1 > 127) Fail("an action code reaches at most 127 context class records");
  context_classes_[name] = static_cast<std::uint16_t>(start + 1);
  for (std::size_t i = 1; i < t.size(); ++i) {
    std::size_t slash = t[i].find('/');
    ContextClass record;
    record.letters = LowerWord(t[i].substr(0, slash));
    if (slash != std::string::npos) record.prefix_letter = SingleLetter(t[i].substr(slash + 1));
    record.continues = i + 1 < t.size();
    source_.context_classes.push_back(record);
  }
}

std::int8_t Parser::ActionOf(const std::string& key, const std::string& value) const {
  if (key == "context") {
    auto group = context_classes_.find(value);
    if (group == context_classes_.end()) Fail("unknown context class '" + value + "'");
    return static_cast<std::int8_t>(group->second);
  }
  return static_cast<std::int8_t>(lines_.SignedNumber(value, -128, 127));
}

void Parser::ParseEnding() {
  std::size_t first = 0;
  std::string label = Label(first);
  const auto& t = tokens();
  if (t.size() < first + 2) Fail("an ending is: [label:] ending base key=value ...");
  Ending ending;
  ending.ending = LowerWord(t[first]);
  ending.base = WordOrEmpty(t[first + 1]);
  bool has_ranges = false;
  for (std::size_t i = first + 2; i < t.size(); ++i) {
    KeyValue kv = SplitKeyValue(t[i]);
    if (kv.key == "ranges") {
      auto range = class_ranges_.find(kv.value);
      if (range == class_ranges_.end()) Fail("unknown class range '" + kv.value + "'");
      ending.class_range = range->second;
      has_ranges = true;
    } else if (kv.key == "action" || kv.key == "context") {
      ending.action = ActionOf(kv.key, kv.value);
    } else if (kv.key == "value") {
      ending.value = static_cast<std::uint16_t>(lines_.Number(kv.value, 0xFFFF));
    } else if (kv.key == "tags") {
      ending.value = TagPairIndex(kv.value);
    } else if (kv.key == "pe") {
      ending.ending_pattern = WordOrEmpty(kv.value);
    } else if (kv.key == "pb") {
      ending.base_pattern = WordOrEmpty(kv.value);
    } else {
      Fail("unknown ending field '" + t[i] + "'");
    }
  }
  if (!has_ranges) Fail("an ending names its class range (ranges=NAME)");
  if (ending.action > 0 && (!ending.ending_pattern || !ending.base_pattern)) {
    Fail("a context rule needs both patterns (pe= and pb=)");
  }
  if (!label.empty()) {
    if (endings_by_label_.count(label)) Fail("the ending '" + label + "' is defined twice");
    endings_by_label_[label] = static_cast<std::uint16_t>(source_.endings.size());
  }
  source_.endings.push_back(ending);
}

void Parser::ParseParadigm() {
  const auto& t = tokens();
  if (t.size() < 2 || t[1].back() != ':') Fail("a paradigm is: name class: endings ...");
  const std::string& name = t[0];
  auto number =
      static_cast<std::uint16_t>(lines_.Number(t[1].substr(0, t[1].size() - 1), kMaxParadigmClass));
  if (number == 0) Fail("paradigm class 0 means no paradigm");
  if (paradigms_.count(name)) Fail("the paradigm '" + name + "' is defined twice");
  if (paradigm_lists_.count(number)) Fail("paradigm class " + t[1] + " is defined twice");
  paradigms_[name] = number;
  std::vector<std::uint16_t>& list = paradigm_lists_[number];
  for (std::size_t i = 2; i < t.size(); ++i) {
    auto ending = endings_by_label_.find(t[i]);
    if (ending == endings_by_label_.end()) Fail("unknown ending '" + t[i] + "'");
    list.push_back(ending->second);
  }
}

void Parser::ParseSpellingPair() {
  if (tokens().size() != 2) Fail("a spelling pair is: first-dialect second-dialect");
  source_.spelling_pairs.emplace_back(WordOrEmpty(tokens()[0]), WordOrEmpty(tokens()[1]));
}

void Parser::ParseDerivationRule() {
  const auto& t = tokens();
  static const std::map<std::string, std::pair<RuleKind, std::size_t>> kKinds = {
      {"suffix", {RuleKind::kSuffix, 2}},
      {"prefix", {RuleKind::kPrefix, 1}},
      {"affix", {RuleKind::kAffix, 3}},
      {"conversion", {RuleKind::kConversion, 0}},
  };
  auto kind = kKinds.find(t[0]);
  if (kind == kKinds.end()) Fail("a derivation rule is suffix, prefix, affix or conversion");
  auto [rule_kind, strings] = kind->second;
  if (t.size() < 1 + strings) Fail("the " + t[0] + " rule lacks its strings");
  DerivationRule rule;
  rule.kind = rule_kind;
  std::size_t next = 1;
  if (rule_kind == RuleKind::kPrefix || rule_kind == RuleKind::kAffix) {
    rule.prefix = LowerWord(t[next++]);
  }
  if (rule_kind == RuleKind::kSuffix || rule_kind == RuleKind::kAffix) {
    rule.derived_suffix = WordOrEmpty(t[next++]);
    rule.base_suffix = WordOrEmpty(t[next++]);
  }
  bool has_pair = false;
  for (; next < t.size(); ++next) {
    KeyValue kv = SplitKeyValue(t[next]);
    if (kv.key == "tags") {
      rule.tag_pair = TagPairIndex(kv.value);
      has_pair = true;
    } else if ((kv.key == "action" || kv.key == "context") && rule_kind != RuleKind::kConversion) {
      rule.action = ActionOf(kv.key, kv.value);
    } else if (kv.key == "pe") {
      rule.derived_pattern = WordOrEmpty(kv.value);
    } else if (kv.key == "pb") {
      rule.base_pattern = WordOrEmpty(kv.value);
    } else {
      Fail("unknown rule field '" + t[next] + "'");
    }
  }
  if (!has_pair) Fail("a derivation rule names its tag pair (tags=NAME)");
  if (rule.action > 0 && rule_kind != RuleKind::kPrefix &&
      (!rule.derived_pattern || !rule.base_pattern)) {
    Fail("a context rule needs both patterns (pe= and pb=)");
  }
  source_.derivation_rules.push_back(rule);
}

void Parser::ParseException() {
  for (const std::string& token : tokens()) {
    WrittenWord written = Written(token);
    bool first_only = written.capitals[0] &&
                      std::count(written.capitals.begin(), written.capitals.end(), true) == 1;
    if (std::count(written.capitals.begin(), written.capitals.end(), true) > (first_only ? 1 : 0)) {
      Fail("an exception word is written in lower case or with a capital first letter");
    }
    source_.exceptions.push_back({written.letters, first_only});
  }
}

void Parser::ParseLink(LinkGroup group) {
  std::size_t first = 0;
  std::string label = Label(first);
  const auto& t = tokens();
  if (label.empty() || t.size() < 3) Fail("a linked entry is: label: head word ...");
  if (links_by_label_.count(label)) Fail("the linked entry '" + label + "' is defined twice");
  LinkedEntry entry;
  entry.line = lines_.line().number;
  for (std::size_t i = 1; i < t.size(); ++i) entry.words.push_back(LowerWord(t[i]));
  auto& list = link_groups_[static_cast<int>(group)];
  links_by_label_[label] = {group, list.size()};
  list.push_back(std::move(entry));
}

std::uint16_t Parser::CaseWordOf(const WrittenWord& word) {
  std::size_t capitals = std::count(word.capitals.begin(), word.capitals.end(), true);
  if (capitals == 0) return mor::case_mask::kNoCapitals;
  if (capitals == 1 && word.capitals[0]) return mor::case_mask::kFirstCapital;
  if (capitals == word.capitals.size()) return mor::case_mask::kAllCapitals;
  std::pair<std::uint32_t, std::uint32_t> masks{0, 0};
  for (std::size_t i = 0; i < word.capitals.size(); ++i) {
    if (!word.capitals[i]) continue;
    (i < 32 ? masks.first : masks.second) |= 1u << (i % 32);
  }
  auto known = std::find(case_masks_.begin(), case_masks_.end(), masks);
  std::size_t index = known - case_masks_.begin();
  if (known == case_masks_.end()) case_masks_.push_back(masks);
  if (index + mor::case_mask::kFirstTableCode > mor::record::kCaseCodeMask) {
    Fail("too many capital patterns");
  }
  return static_cast<std::uint16_t>(index + mor::case_mask::kFirstTableCode);
}

void Parser::ParseLexiconEntry() {
  const auto& t = tokens();
  LexiconEntry entry;
  entry.line = lines_.line().number;
  WrittenWord written = Written(t[0]);
  entry.word = written.letters;
  entry.record.case_word = CaseWordOf(written);
  std::uint16_t dialect = mor::kDialectBoth;
  std::uint16_t paradigm = 0;
  for (std::size_t i = 1; i < t.size(); ++i) {
    KeyValue kv = SplitKeyValue(t[i]);
    if (kv.key == "paradigm") {
      auto named = paradigms_.find(kv.value);
      paradigm = named != paradigms_.end()
                     ? named->second
                     : static_cast<std::uint16_t>(lines_.Number(kv.value, kMaxParadigmClass));
    } else if (kv.key == "dialect") {
      if (kv.value == "first") {
        dialect = mor::kDialectFirst;
      } else if (kv.value == "second") {
        dialect = mor::kDialectSecond;
      } else if (kv.value == "both") {
        dialect = mor::kDialectBoth;
      } else {
        Fail("the dialect is first, second or both");
      }
    } else if (kv.key == "tags") {
      entry.record.feature_index = FeatureIndex(kv.value);
    } else if (kv.key == "prefix") {
      entry.record.prefix_word |=
          static_cast<std::uint16_t>(lines_.Number(kv.value, kMaxPrefixLength));
    } else if (kv.key == "value") {
      entry.value = static_cast<std::uint16_t>(lines_.Number(kv.value, mor::nibble::kMaxValue));
    } else if (kv.key == "link") {
      pending_links_.push_back({source_.lexicon.size(), kv.value, entry.line});
    } else if (kv.key.empty() && kv.value == "abbrev") {
      entry.record.prefix_word |= mor::record::kPrefixAbbreviation;
    } else if (kv.key.empty() && kv.value == "noroot") {
      entry.record.class_word |= mor::record::kClassExcluded;
    } else if (kv.key.empty() && kv.value == "analyze") {
      entry.record.case_word |= kCaseNeedsAnalysis;
    } else if (kv.key.empty() && kv.value == "inline") {
      entry.force_inline = true;
    } else {
      Fail("unknown lexicon field '" + t[i] + "'");
    }
  }
  entry.record.class_word |= static_cast<std::uint16_t>(dialect | paradigm);
  source_.lexicon.push_back(entry);
}

void Parser::ParseGeneration() {
  const auto& t = tokens();
  auto tag_sets = [&](std::size_t from, GenerationRecord& record) {
    std::vector<std::string>* target = nullptr;
    std::vector<std::string> include, exclude;
    for (std::size_t i = from; i < t.size(); ++i) {
      if (t[i] == "include:") {
        target = &include;
      } else if (t[i] == "exclude:") {
        target = &exclude;
      } else if (target == nullptr) {
        Fail("tags of a generation rule follow include: or exclude:");
      } else {
        target->push_back(t[i]);
      }
    }
    record.include = TagsOf(include);
    record.exclude = TagsOf(exclude);
  };
  if (t[0] == "group" && t.size() >= 2) {
    if (source_.generation_groups.size() >= mor::generation::kMaxGroups) {
      Fail("at most 16 generation groups");
    }
    if (generation_groups_.count(t[1])) Fail("the group '" + t[1] + "' is defined twice");
    generation_groups_[t[1]] = static_cast<std::uint16_t>(source_.generation_groups.size());
    source_.generation_groups.push_back({TagsOf({t.begin() + 2, t.end()}), {}});
  } else if (t[0] == "sublist" && t.size() >= 2) {
    if (source_.generation_sublists.empty()) source_.generation_sublists.emplace_back();
    auto [named, added] = generation_sublists_.emplace(
        t[1], static_cast<std::uint16_t>(source_.generation_sublists.size()));
    if (added) source_.generation_sublists.emplace_back();
    GenerationRecord record;
    tag_sets(2, record);
    source_.generation_sublists[named->second].push_back(record);
  } else if (t[0] == "rule" && t.size() >= 2) {
    auto group = generation_groups_.find(t[1]);
    if (group == generation_groups_.end()) Fail("unknown generation group '" + t[1] + "'");
    GenerationRecord record;
    std::size_t from = 2;
    if (t.size() > 2 && t[2].starts_with("sublist=")) {
      auto sublist = generation_sublists_.find(t[2].substr(8));
      if (sublist == generation_sublists_.end()) Fail("unknown sub-list '" + t[2] + "'");
      record.sublist = sublist->second;
      from = 3;
    }
    tag_sets(from, record);
    source_.generation_groups[group->second].rules.push_back(record);
  } else {
    Fail("a generation line is group, sublist or rule");
  }
}

void Parser::ParsePhonetic() {
  const auto& t = tokens();
  Phonetic& phonetic = source_.phonetic;
  phonetic.present = true;
  if (t[0] == "vowels") {
    for (std::size_t i = 1; i < t.size(); ++i) phonetic.vowels.push_back(CharacterOf(t[i]));
  } else if (t[0] == "consonants") {
    for (std::size_t i = 1; i < t.size(); ++i) {
      KeyValue kv = SplitKeyValue(t[i]);
      if (kv.key.empty()) Fail("a consonant is letter=value");
      phonetic.consonants.emplace_back(CharacterOf(kv.key),
                                       static_cast<std::uint8_t>(lines_.Number(kv.value, 0xFF)));
    }
  } else if (t[0] == "sequence") {
    if (t.size() != 3) Fail("a sequence is: sequence letters replacement");
    phonetic.sequences.emplace_back(CharactersOf(t[1]), CharacterOf(t[2]));
  } else if (t[0] == "initial" || t[0] == "later") {
    if (t.size() < 2 || t[1].back() != ':') Fail("spellings are: initial|later class: spellings");
    auto& run = t[0] == "initial" ? phonetic.first_spellings : phonetic.later_spellings;
    auto index =
        lines_.Number(t[1].substr(0, t[1].size() - 1), mor::letter_class::kMaxRunBlocks - 1);
    if (run.size() <= index) run.resize(index + 1);
    for (std::size_t i = 2; i < t.size(); ++i) run[index].push_back(CharactersOf(t[i]));
    std::sort(run[index].begin(), run[index].end());
  } else {
    Fail("a phonetic line is vowels, consonants, sequence, initial or later");
  }
}

void Parser::ParseAuxBytes(Bytes& block) {
  for (const std::string& token : tokens()) {
    block.push_back(static_cast<std::uint8_t>(lines_.Number("0x" + token, 0xFF)));
  }
}

WrittenWord Parser::Written(const std::string& token) const {
  WrittenWord word;
  std::size_t at = 0;
  while (at < token.size()) {
    std::size_t best_length = 0;
    std::uint8_t best_code = 0;
    bool best_capital = false;
    for (std::size_t code = 1; code < source_.alphabet.size(); ++code) {
      const Letter& letter = source_.alphabet[code];
      for (bool capital : {false, true}) {
        const std::string& glyph = capital ? letter.upper_glyph : letter.glyph;
        if (glyph.size() > best_length && token.compare(at, glyph.size(), glyph) == 0) {
          best_length = glyph.size();
          best_code = static_cast<std::uint8_t>(code);
          best_capital = capital;
        }
      }
    }
    if (best_length == 0) Fail("'" + token + "' holds a letter that is not in the alphabet");
    word.letters.push_back(best_code);
    word.capitals.push_back(best_capital);
    at += best_length;
  }
  if (word.letters.empty()) Fail("an empty word");
  if (word.letters.size() > kMaxWordLetters) Fail("'" + token + "' has more than 63 letters");
  return word;
}

Word Parser::LowerWord(const std::string& token) const {
  WrittenWord written = Written(token);
  if (std::count(written.capitals.begin(), written.capitals.end(), true) != 0) {
    Fail("'" + token + "' is written in lower case here");
  }
  return written.letters;
}

Word Parser::WordOrEmpty(const std::string& token) const {
  return token == "-" ? Word{} : LowerWord(token);
}

std::uint8_t Parser::SingleLetter(const std::string& token) const {
  Word word = LowerWord(token);
  if (word.size() != 1) Fail("'" + token + "' is not one letter");
  return word[0];
}

std::uint16_t Parser::CharacterOf(const std::string& token) const {
  if (token.starts_with("0x")) return static_cast<std::uint16_t>(lines_.Number(token, 0xFFFF));
  return source_.alphabet[SingleLetter(token)].character;
}

std::vector<std::uint16_t> Parser::CharactersOf(const std::string& token) const {
  std::vector<std::uint16_t> characters;
  for (std::uint8_t code : LowerWord(token)) characters.push_back(source_.alphabet[code].character);
  return characters;
}

// A letter named by a setting, which may stand above the alphabet.
std::uint8_t Parser::LetterNamedOn(const std::string& glyph, int line) const {
  for (std::size_t code = 1; code < source_.alphabet.size(); ++code) {
    if (source_.alphabet[code].glyph == glyph) return static_cast<std::uint8_t>(code);
  }
  throw SourceError(lines_.file_name(), line, "'" + glyph + "' is not a letter of the alphabet");
}

void Parser::ResolveLanguageLetters() {
  for (std::size_t i = 0; i < language_letter_glyphs_.size(); ++i) {
    auto [glyph, line] = language_letter_glyphs_[i];
    source_.language_letters[i] = LetterNamedOn(glyph, line);
  }
  for (auto [glyph, line] : separator_glyph_) {
    source_.separator = LetterNamedOn(glyph, line);
  }
}

// EndingTable holds one group per last letter, in the order of the letters; within a group
// the entries keep the order of the source, which is the order of the results.
void Parser::OrderEndings() {
  std::vector<std::uint16_t> order(source_.endings.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint16_t>(i);
  std::stable_sort(order.begin(), order.end(), [&](std::uint16_t a, std::uint16_t b) {
    return source_.endings[a].ending.back() < source_.endings[b].ending.back();
  });
  std::vector<std::uint16_t> position(order.size());
  std::vector<Ending> ordered;
  for (std::size_t i = 0; i < order.size(); ++i) {
    position[order[i]] = static_cast<std::uint16_t>(i);
    ordered.push_back(source_.endings[order[i]]);
  }
  source_.endings = std::move(ordered);

  std::size_t classes = paradigm_lists_.empty() ? 0 : paradigm_lists_.rbegin()->first + 1;
  source_.paradigm_start.assign(classes, -1);
  for (auto& [number, list] : paradigm_lists_) {
    if (list.empty()) continue;
    source_.paradigm_start[number] = static_cast<std::int16_t>(source_.paradigm_endings.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::uint16_t continues = i + 1 < list.size() ? 0x8000 : 0;
      source_.paradigm_endings.push_back(static_cast<std::uint16_t>(position[list[i]] | continues));
    }
  }
}

// The separator letter ends a word of a linked entry, so no word may hold it.
void Parser::CheckLinkedWords(const LinkedEntry& entry) const {
  const std::string& file = lines_.file_name();
  if (source_.separator == 0) {
    throw SourceError(file, entry.line, "linked entries need a separator letter (separator)");
  }
  for (const Word& word : entry.words) {
    if (std::find(word.begin(), word.end(), source_.separator) != word.end()) {
      throw SourceError(file, entry.line, "a word of a linked entry holds the separator letter");
    }
  }
}

void Parser::Finish() {
  ResolveLanguageLetters();
  OrderEndings();
  if (!source_.long_format && (!link_groups_[0].empty() || !link_groups_[1].empty())) {
    lines_.Fail("derivation links need the long format");
  }
  if (!source_.long_format && !source_.derivation_rules.empty()) {
    lines_.Fail("derivation rules need the long format");
  }
  source_.derived_link_count = static_cast<std::uint16_t>(link_groups_[0].size());
  source_.derivation_link_count = static_cast<std::uint16_t>(link_groups_[1].size());
  std::size_t group_start[3] = {0, link_groups_[0].size(),
                                link_groups_[0].size() + link_groups_[1].size()};
  for (auto& group : link_groups_) {
    for (auto& entry : group) source_.links.push_back(std::move(entry));
  }
  for (const LinkedEntry& entry : source_.links) CheckLinkedWords(entry);
  for (const PendingLink& link : pending_links_) {
    auto named = links_by_label_.find(link.label);
    if (named == links_by_label_.end()) {
      throw SourceError(lines_.file_name(), link.line, "unknown linked entry '" + link.label + "'");
    }
    // Link numbers count from 1.
    source_.lexicon[link.entry].names_link = true;
    source_.lexicon[link.entry].value = static_cast<std::uint16_t>(
        group_start[static_cast<int>(named->second.first)] + named->second.second + 1);
  }
  source_.case_masks = case_masks_;
}

}  // namespace

Source ParseSource(const std::string& text, const std::string& file_name) {
  return Parser(text, file_name).Parse();
}

}  // namespace morphc
