// The word sections of a morphology source: exceptions, linked entries and the lexicon.
#include <algorithm>

#include "mor_source_parser.h"

namespace morphc::source_parsing {

// Turns words into letter codes and stores them as exceptions, linked entries and lexicon entries.
// Paradigms and feature runs are looked up as a lexicon line is read, so they have to be defined
// above it. References to linked entries are only noted, because a link's number depends on the
// sizes of its neighbouring groups; Finish fills them in. Finish also calls CheckLinkedWords, once
// the separator letter is known.
void Parser::ParseException() {
  for (const std::string& token : tokens()) {
    WrittenWord written = Written(token);
    // True for exactly one capital, at the start. "Ab" passes; "aB" and "AB" leave this false, so
    // the test below allows no capitals and refuses them. Written never returns an empty word, so
    // capitals[0] exists.
    bool first_only = written.capitals[0] &&
                      std::count(written.capitals.begin(), written.capitals.end(), true) == 1;
    if (std::count(written.capitals.begin(), written.capitals.end(), true) > (first_only ? 1 : 0)) {
      Fail("an exception word is written in lower case or with a capital first letter");
    }
    source_.exceptions.push_back({written.letters, first_only});
  }
}

// Files the entry under its group and remembers the label with its place there. Labels are shared
// by all groups, so one label cannot name an entry in two of them. At least one word has to follow
// the head word.
void Parser::ParseLink(LinkGroup group) {
  std::size_t first = 0;
  std::string label = Label(first);
  const auto& t = tokens();
  if (label.empty() || t.size() < 3) Fail("a linked entry is: label: head word ...");
  if (links_by_label_.count(label)) Fail("the linked entry '" + label + "' is defined twice");
  LinkedEntry entry;
  // Kept for errors found after the last line, when the reader has moved on.
  entry.line = lines_.line().number;
  for (std::size_t i = 1; i < t.size(); ++i) entry.words.push_back(LowerWord(t[i]));
  auto& list = link_groups_[static_cast<int>(group)];
  // The size before the push is the entry's place counted from 0. Finish adds the start of the
  // group and 1 to get the link number.
  links_by_label_[label] = {group, list.size()};
  list.push_back(std::move(entry));
}

// Reduces a word's capitals to a code: one of three fixed codes for the common patterns, otherwise
// the number of a mask pair in case_masks_. Words with the same pattern share a pair.
std::uint16_t Parser::CaseWordOf(const WrittenWord& word) {
  std::size_t capitals = std::count(word.capitals.begin(), word.capitals.end(), true);
  if (capitals == 0) return mor::case_mask::kNoCapitals;
  // Tested before the all-capitals case, so a single capital letter counts as a first capital.
  if (capitals == 1 && word.capitals[0]) return mor::case_mask::kFirstCapital;
  if (capitals == word.capitals.size()) return mor::case_mask::kAllCapitals;
  std::pair<std::uint32_t, std::uint32_t> masks{0, 0};
  for (std::size_t i = 0; i < word.capitals.size(); ++i) {
    // Each capital sets the bit of its position counted from 0, so "AbC" sets bits 0 and 2 and
    // gives mask 5. Later letters continue from bit 0 of the second mask.
    if (!word.capitals[i]) continue;
    (i < kLettersPerCaseMask ? masks.first : masks.second) |= 1u << (i % kLettersPerCaseMask);
  }
  auto known = std::find(case_masks_.begin(), case_masks_.end(), masks);
  // Worked out before the push, which may invalidate the iterator. For a new pattern it equals the
  // old size, which is where the pair then lands.
  std::size_t index = known - case_masks_.begin();
  if (known == case_masks_.end()) case_masks_.push_back(masks);
  if (index + mor::case_mask::kFirstTableCode > mor::record::kCaseCodeMask) {
    Fail("too many capital patterns");
  }
  return static_cast<std::uint16_t>(index + mor::case_mask::kFirstTableCode);
}

// Builds the record from the word and its fields. Flags are OR-ed into words that also hold
// numbers, so a flag and its number may come in either order.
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
      // A name is tried first, and only an unknown one is read as a class number.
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
      // The entry is not pushed yet, so the current size is its future index. Finish later writes
      // the link number over any value= on the line.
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
  // Dialect and paradigm are merged only here, so a repeated field replaces the earlier one
  // instead of mixing bits with it. The OR keeps a noroot flag set above.
  entry.record.class_word |= static_cast<std::uint16_t>(dialect | paradigm);
  source_.lexicon.push_back(entry);
}

// The separator letter ends a word of a linked entry, so no word may hold it.
void Parser::CheckLinkedWords(const LinkedEntry& entry) const {
  const std::string& file = lines_.file_name();
  // Code 0 is no letter and so means that no separator was set. A source without linked entries
  // never gets here and needs none.
  if (source_.separator == 0) {
    throw SourceError(file, entry.line, "linked entries need a separator letter (separator)");
  }
  for (const Word& word : entry.words) {
    if (std::find(word.begin(), word.end(), source_.separator) != word.end()) {
      throw SourceError(file, entry.line, "a word of a linked entry holds the separator letter");
    }
  }
}

}  // namespace morphc::source_parsing
