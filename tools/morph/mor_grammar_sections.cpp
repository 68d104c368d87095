// The grammar sections of a morphology source: tags, features, masks, classes, endings,
// paradigms, derivation rules, generation and the phonetic tables.
#include <algorithm>

#include "mor_source_parser.h"

namespace morphc::source_parsing {

// Turns each grammar line into records appended to the tables of source_ and keeps a map from the
// line's name to its record number. Later lines refer to earlier ones through these maps, so a
// tag, feature run, range, context class or labelled ending has to be defined above its first use.
// Runs of several records carry a continuation flag on all but the last, and a name holds the
// number of the first. Endings alone are renumbered: OrderEndings sorts them once all lines are
// read and translates the paradigm lists to match. Code after a failed check relies on Fail not
// returning.
void Parser::ParseTag() {
  const auto& t = tokens();
  if (t.size() != 2) Fail("a tag is: name bit");
  auto bit = static_cast<std::uint16_t>(lines_.Number(t[1], kMaxTagBit));
  if (bit == kContinuationTagBit)
    Fail("bit 31 marks the continuation of a feature run and is not a tag");
  if (!tags_.emplace(t[0], bit).second) Fail("the tag '" + t[0] + "' is defined twice");
}

// Splits the line at each "|" into records of one run. For "n: a b | c" it stores {a, b} with the
// continuation flag and then {c} without it. A label with no tags behind it gives a single empty
// record.
void Parser::ParseFeature() {
  std::size_t first = 0;
  std::string name = Label(first);
  if (name.empty()) Fail("a feature run is: name: tags [| tags ...]");
  if (features_.count(name)) Fail("the feature run '" + name + "' is defined twice");
  const auto& t = tokens();
  // Taken before any record is pushed, so the name points at the first record of its run.
  features_[name] = static_cast<std::uint16_t>(source_.features.size());
  std::vector<std::string> names;
  auto close_record = [&](bool continues) {
    TagSet set = TagsOf(names);
    // The flag shares the first tag word with real tags, which is why ParseTag refuses its bit
    // number.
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
  // The last record is closed without the flag, even when no tags were collected, so that a run
  // always ends.
  close_record(false);
}

// Masks sit in numbered slots rather than being appended, so slots may be filled in any order and
// a later line for the same number replaces the earlier one.
void Parser::ParseMask() {
  std::size_t first = 0;
  std::string number = Label(first);
  if (number.empty()) Fail("a mask is: number: tags");
  // The format is tested as this line is read, so the setting has to stand above the masks. Finish
  // makes the matching tests for derivation only after the last line.
  if (!source_.long_format) Fail("tag masks need the long format");
  auto mask = lines_.Number(number, mor::tag_mask::kCount - 1);
  source_.tag_masks[mask] = TagsOf({tokens().begin() + 1, tokens().end()});
}

// Finds the first record of a named run. The name "-" stands for no tags: its empty record is made
// at first use and shared from then on. It cannot land inside a named run, because ParseFeature
// pushes all records of a run in one call.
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

// Joins two feature runs under one name. Either may be "-", in which case FeatureIndex may add the
// shared empty record to the features here.
void Parser::ParseTagPair() {
  std::size_t first = 0;
  std::string name = Label(first);
  if (name.empty() || tokens().size() != 3) Fail("a tag pair is: name: feature feature");
  if (tag_pairs_.count(name)) Fail("the tag pair '" + name + "' is defined twice");
  source_.tag_pairs.push_back({FeatureIndex(tokens()[1]), FeatureIndex(tokens()[2])});
  tag_pairs_[name] = static_cast<std::uint16_t>(source_.tag_pairs.size());  // numbered from 1
}

// Returns the number counted from 1, so the first pair defined gives 1 and not 0. Both endings and
// derivation rules store this number as it is.
std::uint16_t Parser::TagPairIndex(const std::string& name) const {
  auto pair = tag_pairs_.find(name);
  if (pair == tag_pairs_.end()) Fail("unknown tag pair '" + name + "'");
  return pair->second;
}

// Writes one record per token, so "n: 3 5-9" becomes 3 to 3, flagged as continuing, and 5 to 9,
// which ends the run.
void Parser::ParseClassRange() {
  std::size_t first = 0;
  std::string name = Label(first);
  const auto& t = tokens();
  if (name.empty() || t.size() < 2) Fail("a class range is: name: low[-high] ...");
  if (class_ranges_.count(name)) Fail("the class range '" + name + "' is defined twice");
  class_ranges_[name] = static_cast<std::uint16_t>(source_.class_ranges.size());
  for (std::size_t i = 1; i < t.size(); ++i) {
    // Without a dash the position is npos, and the substr below then takes the whole token as the
    // low end, which also serves as the high end.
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

// Stores a run of letter sets, each with an optional prefix letter after a slash. The name gets
// the number of its first record counted from 1, so a context class always gives a positive action
// code, which is how the rule checks recognise one.
void Parser::ParseContextClass() {
  std::size_t first = 0;
  std::string name = Label(first);
  const auto& t = tokens();
  if (name.empty() || t.size() < 2) Fail("a context class is: name: letters[/prefix] ...");
  if (context_classes_.count(name)) Fail("the context class '" + name + "' is defined twice");
  std::size_t start = source_.context_classes.size();
  // The code has to fit a signed byte. With 126 records present the next class gets 127 and is
  // accepted; with 127 present it is refused. Only the start of the run is tested, since the rest
  // is reached through the continuation flag.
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

// Gives the action byte for either spelling of the field. A context name yields its record number,
// which ParseContextClass keeps within 127, and an action is a plain signed number. For a class
// that starts at record 3, context=NAME and action=3 therefore give the same code.
std::int8_t Parser::ActionOf(const std::string& key, const std::string& value) const {
  if (key == "context") {
    auto group = context_classes_.find(value);
    if (group == context_classes_.end()) Fail("unknown context class '" + value + "'");
    return static_cast<std::int8_t>(group->second);
  }
  return static_cast<std::int8_t>(lines_.SignedNumber(value, -128, 127));
}

// Reads an ending with an optional label; Label sets first to 1 when there is one, which shifts
// the two fixed words by one token. The remaining fields may come in any order, and a repeated
// field replaces the earlier one.
void Parser::ParseEnding() {
  std::size_t first = 0;
  std::string label = Label(first);
  const auto& t = tokens();
  if (t.size() < first + 2) Fail("an ending is: [label:] ending base key=value ...");
  Ending ending;
  // LowerWord refuses an empty word, so every ending has a last letter. OrderEndings needs that,
  // as it sorts by ending.back(). The base may be empty, written "-".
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
      // The pair number goes into the same field as value=, so whichever of the two stands later
      // on the line wins.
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
  // A positive action names a context class. A pattern written as "-" counts as given, though it
  // is empty; only a missing pe= or pb= fails here.
  if (ending.action > 0 && (!ending.ending_pattern || !ending.base_pattern)) {
    Fail("a context rule needs both patterns (pe= and pb=)");
  }
  if (!label.empty()) {
    if (endings_by_label_.count(label)) Fail("the ending '" + label + "' is defined twice");
    // This is the position in source order, not the final one. OrderEndings converts it through
    // the paradigm lists. An ending without a label cannot be named by a paradigm.
    endings_by_label_[label] = static_cast<std::uint16_t>(source_.endings.size());
  }
  source_.endings.push_back(ending);
}

// Maps a paradigm name to its class number and collects the class's endings in the order written.
// The colon follows the number and not the name, so Label is of no use here.
void Parser::ParseParadigm() {
  const auto& t = tokens();
  if (t.size() < 2 || t[1].back() != ':') Fail("a paradigm is: name class: endings ...");
  const std::string& name = t[0];
  auto number =
      static_cast<std::uint16_t>(lines_.Number(t[1].substr(0, t[1].size() - 1), kMaxParadigmClass));
  // ParseLexiconEntry starts from paradigm 0 for a word that names none, so the number cannot
  // belong to a real class.
  if (number == 0) Fail("paradigm class 0 means no paradigm");
  if (paradigms_.count(name)) Fail("the paradigm '" + name + "' is defined twice");
  if (paradigm_lists_.count(number)) Fail("paradigm class " + t[1] + " is defined twice");
  paradigms_[name] = number;
  // The lookup creates the list even if no endings follow. Such a class still counts towards the
  // size of paradigm_start, but its start stays -1.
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

// Reads the kind, then as many fixed strings as the table gives for it, then key=value fields. An
// affix rule takes three strings in the order prefix, derived suffix, base suffix, so its fields
// begin at token 4.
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
  // Both blocks advance next, so the prefix has to be read before the suffixes for an affix rule
  // to find its strings in the right places.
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
      // On a conversion rule action= and context= fall through to the unknown field error, since
      // this branch excludes that kind.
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
  // A prefix rule may use a context class without patterns; suffix and affix rules need both.
  if (rule.action > 0 && rule_kind != RuleKind::kPrefix &&
      (!rule.derived_pattern || !rule.base_pattern)) {
    Fail("a context rule needs both patterns (pe= and pb=)");
  }
  source_.derivation_rules.push_back(rule);
}

// A group holds tags and a list of rules, and a rule may point to a sub-list of further records.
// Groups and sub-lists are found by name as the line is read, so both have to stand above the
// rules that use them.
void Parser::ParseGeneration() {
  const auto& t = tokens();
  // Sorts the tokens from a given position into two tag sets. Each marker switches the target
  // until the next one, so a marker may be repeated and its tags add up. A side that is not
  // mentioned stays an empty set.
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
    // List 0 is made as an empty list that no name refers to, so named sub-lists are numbered from
    // 1.
    if (source_.generation_sublists.empty()) source_.generation_sublists.emplace_back();
    // The emplace does nothing when the name is known, so several lines with one name add records
    // to one list. For a new name the size taken here is the index of the list added next.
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
    // The sub-list is recognised only directly behind the group name. The 8 skipped characters are
    // the length of "sublist=".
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

// Stores character codes from the alphabet, not internal letter codes. Any line of this section
// marks the phonetic tables as present.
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
    // Initial and later spellings have the same layout and differ only in the run they go to.
    auto& run = t[0] == "initial" ? phonetic.first_spellings : phonetic.later_spellings;
    auto index =
        lines_.Number(t[1].substr(0, t[1].size() - 1), mor::letter_class::kMaxRunBlocks - 1);
    // Classes may come in any order. Index 4 on an empty run makes five lists, of which 0 to 3
    // stay empty until lines fill them.
    if (run.size() <= index) run.resize(index + 1);
    for (std::size_t i = 2; i < t.size(); ++i) run[index].push_back(CharactersOf(t[i]));
    // Sorting after each line keeps the list in order even when one class is spread over several
    // lines.
    std::sort(run[index].begin(), run[index].end());
  } else {
    Fail("a phonetic line is vowels, consonants, sequence, initial or later");
  }
}

// EndingTable holds one group per last letter, in the order of the letters; within a group
// the entries keep the order of the source, which is the order of the results.
void Parser::OrderEndings() {
  // Here order[i] is the old number of the ending that moves to place i. This has to run after the
  // last ending and paradigm line, and only once, because the labels and lists hold source-order
  // numbers.
  std::vector<std::uint16_t> order(source_.endings.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint16_t>(i);
  // The sort compares internal letter codes, so the groups follow the order of the alphabet
  // section. It has to be stable, or endings with the same last letter would lose their source
  // order.
  std::stable_sort(order.begin(), order.end(), [&](std::uint16_t a, std::uint16_t b) {
    return source_.endings[a].ending.back() < source_.endings[b].ending.back();
  });
  // The inverse of order, from old number to new. With last letters 5, 7, 2 order is {2, 0, 1} and
  // position is {1, 2, 0}, so old ending 0 is now number 1.
  std::vector<std::uint16_t> position(order.size());
  std::vector<Ending> ordered;
  for (std::size_t i = 0; i < order.size(); ++i) {
    position[order[i]] = static_cast<std::uint16_t>(i);
    ordered.push_back(source_.endings[order[i]]);
  }
  source_.endings = std::move(ordered);

  // The highest class number sets the table size. Classes 3 and 7 alone give 8 slots, and those
  // without endings keep -1.
  std::size_t classes = paradigm_lists_.empty() ? 0 : paradigm_lists_.rbegin()->first + 1;
  source_.paradigm_start.assign(classes, -1);
  for (auto& [number, list] : paradigm_lists_) {
    if (list.empty()) continue;
    source_.paradigm_start[number] = static_cast<std::int16_t>(source_.paradigm_endings.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The flag shares a word with the ending number and is set on all but the last of a list, so
      // a reader can walk from the start without a count.
      std::uint16_t continues = i + 1 < list.size() ? kParadigmEndingContinues : 0;
      source_.paradigm_endings.push_back(static_cast<std::uint16_t>(position[list[i]] | continues));
    }
  }
}

}  // namespace morphc::source_parsing
