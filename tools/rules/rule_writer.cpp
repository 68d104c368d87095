// Writes the rule file that the engine's rule base reads:
//
//   offset 0    header (254 bytes)
//               0   8-byte signature, not read by the engine
//               8   u32 pool start        12  u32 pool end = start of the kept block
//               16  u32 first-character index
//               20  u32 word table        24  u32 pattern table   28  u32 rule table
//               32  u32 element table     36  u32 end of the element table
//               40  u32 end of the advice lines (not read)
//               44  u16-ranged pool offset: end of the sorted words
//               48  pool offset: start of the sorted words
//               52  u16 word count        54  u16 last pattern index
//               60  u16 counter, 0        206 header text, every byte inverted, then a 0 byte
//   254         string pool: "" at offset 0 | pattern and element texts | sorted words
//               (each text ended by NUL)
//               kept block (376 zero bytes)
//               first-character index (256 x u16)
//               word table    (count + 1) x {u16 pool offset, u16 first rule}
//               pattern table (last + 1) x {u16 pool offset, u16 first rule}
//               rule table    n x {u32 advice offset, u16 first element, i8 length, u8 category}
//               element table m x u16 pool offset
//               advice lines: "" then each distinct "key|text", ended by NUL
//
// Entry 0 of both tables is unused. Pattern entry 1 is the default entry: "0=" when the source
// has rules for every token, else a text that begins otherwise. Rule 0 never fires (its one
// element is the action that always fails) and is the list of every word or pattern without
// rules of its own, so every entry names a list that ends.
#include "rule_writer.h"

#include <algorithm>
#include <map>
#include <string>

#include "analysis/rule_file_layout.h"

namespace rulec {
namespace {

using namespace rule_file;

constexpr char kSignature[] = "TSYRULES";
constexpr char kNeverFires[] = "@#3";
constexpr char kNoDefaultText[] = "0";
constexpr std::size_t kPoolOrigin = kHeaderSize;

struct RuleRecord {
  std::uint32_t advice_offset = 0;
  std::uint16_t first_element = 0;
  std::int8_t length = 0;
  std::uint8_t category = 0;
};

struct TableEntry {
  std::uint16_t pool_offset = 0;
  std::uint16_t first_rule = 0;
};

[[noreturn]] void Fail(const RuleSource& source, int line, const std::string& message) {
  throw SourceError(source.file_name, line, message);
}

std::uint16_t Fit16(const RuleSource& source, std::size_t value, int line, const char* what) {
  if (value > 0xFFFF) Fail(source, line, std::string("too many ") + what + " for the format");
  return static_cast<std::uint16_t>(value);
}

class Layout {
 public:
  explicit Layout(const RuleSource& source) : source_(source) {}

  Bytes Write() {
    pool_.push_back(0);    // offset 0: no text
    advice_.push_back(0);  // advice offset of rules without advice: an empty line
    SortEntries();
    PlacePatternTexts();
    PlaceSortedWords();
    AddNeverFiringRule();
    word_table_ = TableFor(words_);
    pattern_table_ = PatternTable();
    if (pool_.size() > kLargestPool) {
      Fail(source_, 0,
           "the string pool holds " + std::to_string(pool_.size()) + " bytes, more than " +
               std::to_string(kLargestPool));
    }
    return Assemble();
  }

 private:
  void SortEntries() {
    for (const Entry& word : source_.words) words_.push_back(&word);
    for (const Entry& pattern : source_.patterns) {
      if (pattern.text == kDefaultPatternText) {
        default_ = &pattern;
      } else {
        patterns_.push_back(&pattern);
      }
    }
    auto by_text = [](const Entry* a, const Entry* b) { return a->text < b->text; };
    std::sort(words_.begin(), words_.end(), by_text);
    std::sort(patterns_.begin(), patterns_.end(), by_text);
  }

  std::uint16_t AddText(std::map<std::string, std::uint16_t>& placed, const std::string& text,
                        int line) {
    auto found = placed.find(text);
    if (found != placed.end()) return found->second;
    std::uint16_t offset = Fit16(source_, pool_.size(), line, "pool bytes");
    pool_.insert(pool_.end(), text.begin(), text.end());
    pool_.push_back(0);
    placed.emplace(text, offset);
    return offset;
  }

  // Pattern texts and element texts lie below the sorted words; a plain element that is a word
  // of the word table points at that word instead, so the engine matches it by identity.
  void PlacePatternTexts() {
    AddText(pattern_texts_, kNeverFires, 0);
    AddText(pattern_texts_, default_ ? kDefaultPatternText : kNoDefaultText, 0);
    for (const Entry* pattern : patterns_) AddText(pattern_texts_, pattern->text, pattern->line);
    std::map<std::string, bool> is_word;
    for (const Entry* word : words_) is_word[word->text] = true;
    auto place_elements = [&](const Entry& entry) {
      for (const Rule& rule : entry.rules) {
        for (const std::string& element : rule.elements) {
          if (!is_word.count(element)) AddText(pattern_texts_, element, rule.line);
        }
      }
    };
    for (const Entry& word : source_.words) place_elements(word);
    for (const Entry& pattern : source_.patterns) place_elements(pattern);
  }

  void PlaceSortedWords() {
    sorted_start_ = pool_.size();
    for (const Entry* word : words_) AddText(word_texts_, word->text, word->line);
    sorted_end_ = pool_.size();
  }

  std::uint16_t ElementOffset(const std::string& element) const {
    auto word = word_texts_.find(element);
    if (word != word_texts_.end()) return word->second;
    return pattern_texts_.at(element);
  }

  std::uint32_t AdviceOffset(const std::string& advice) {
    if (advice.empty()) return 0;  // made absolute when the file is assembled
    auto found = advice_offsets_.find(advice);
    if (found != advice_offsets_.end()) return found->second;
    std::uint32_t offset = static_cast<std::uint32_t>(advice_.size());
    advice_.insert(advice_.end(), advice.begin(), advice.end());
    advice_.push_back(0);
    advice_offsets_.emplace(advice, offset);
    return offset;
  }

  void AddNeverFiringRule() {
    RuleRecord record;
    record.first_element = static_cast<std::uint16_t>(elements_.size());
    elements_.push_back(pattern_texts_.at(kNeverFires));
    record.length = -2;  // one element, and the last rule of its list
    rules_.push_back(record);
  }

  // The first rule of the entry's list, or the rule that never fires.
  std::uint16_t AddRules(const Entry& entry) {
    if (entry.rules.empty()) return 0;
    std::uint16_t first = Fit16(source_, rules_.size(), entry.line, "rules");
    for (std::size_t i = 0; i < entry.rules.size(); ++i) {
      const Rule& rule = entry.rules[i];
      RuleRecord record;
      record.first_element = Fit16(source_, elements_.size(), rule.line, "rule elements");
      for (const std::string& element : rule.elements) elements_.push_back(ElementOffset(element));
      Fit16(source_, elements_.size(), rule.line, "rule elements");
      int length = static_cast<int>(rule.elements.size()) + 1;
      record.length = static_cast<std::int8_t>(i + 1 == entry.rules.size() ? -length : length);
      record.category = rule.category;
      record.advice_offset = AdviceOffset(rule.advice);
      rules_.push_back(record);
    }
    return first;
  }

  std::vector<TableEntry> TableFor(const std::vector<const Entry*>& entries) {
    std::vector<TableEntry> table(1);  // entry 0 is unused
    for (const Entry* entry : entries) {
      table.push_back({word_texts_.at(entry->text), AddRules(*entry)});
    }
    return table;
  }

  std::vector<TableEntry> PatternTable() {
    std::vector<TableEntry> table(1);
    if (default_) {
      table.push_back({pattern_texts_.at(kDefaultPatternText), AddRules(*default_)});
    } else {
      table.push_back({pattern_texts_.at(kNoDefaultText), 0});
    }
    for (const Entry* pattern : patterns_) {
      table.push_back({pattern_texts_.at(pattern->text), AddRules(*pattern)});
    }
    Fit16(source_, table.size(), 0, "patterns");
    return table;
  }

  // Entry c: the first pattern from entry 2 on whose text begins with c, or the first that
  // begins with a later byte (one past the last pattern when none does), so that a walk from
  // it over the patterns beginning with c ends at once when there are none.
  std::vector<std::uint16_t> FirstCharIndex() const {
    std::vector<std::uint16_t> index(kFirstCharIndexEntries);
    for (std::size_t c = 0; c < kFirstCharIndexEntries; ++c) {
      std::size_t i = kDefaultPattern + 1;
      while (i < pattern_table_.size() &&
             static_cast<std::uint8_t>(patterns_[i - 2]->text.front()) < c) {
        ++i;
      }
      index[c] = static_cast<std::uint16_t>(i);
    }
    return index;
  }

  Bytes Assemble() const {
    const std::size_t pool_end = kPoolOrigin + pool_.size();
    const std::size_t index_start = pool_end + kKeptBlockSize;
    const std::size_t words_start = index_start + kFirstCharIndexSize;
    const std::size_t patterns_start = words_start + word_table_.size() * kTableEntrySize;
    const std::size_t rules_start = patterns_start + pattern_table_.size() * kTableEntrySize;
    const std::size_t elements_start = rules_start + rules_.size() * kRuleRecordSize;
    const std::size_t advice_start = elements_start + elements_.size() * kElementSize;
    const std::size_t file_size = advice_start + advice_.size();

    Bytes file(file_size, 0);
    std::copy(kSignature, kSignature + 8, file.begin());
    Store32(&file[kPoolStart], static_cast<std::uint32_t>(kPoolOrigin));
    Store32(&file[kPoolEnd], static_cast<std::uint32_t>(pool_end));
    Store32(&file[kFirstCharIndexStart], static_cast<std::uint32_t>(index_start));
    Store32(&file[kWordTableStart], static_cast<std::uint32_t>(words_start));
    Store32(&file[kPatternTableStart], static_cast<std::uint32_t>(patterns_start));
    Store32(&file[kRuleTableStart], static_cast<std::uint32_t>(rules_start));
    Store32(&file[kElementTableStart], static_cast<std::uint32_t>(elements_start));
    Store32(&file[kElementTableEnd], static_cast<std::uint32_t>(advice_start));
    Store32(&file[kAdviceEnd], static_cast<std::uint32_t>(file_size));
    Store32(&file[kSortedWordsEnd], static_cast<std::uint32_t>(sorted_end_));
    Store32(&file[kSortedWordsStart], static_cast<std::uint32_t>(sorted_start_));
    Store16(&file[kWordCount], static_cast<std::uint16_t>(word_table_.size() - 1));
    Store16(&file[kLastPattern], static_cast<std::uint16_t>(pattern_table_.size() - 1));
    for (std::size_t i = 0; i < source_.header_text.size(); ++i) {
      file[kHeaderTextStart + i] = static_cast<std::uint8_t>(~source_.header_text[i]);
    }

    std::copy(pool_.begin(), pool_.end(), file.begin() + kPoolOrigin);
    std::vector<std::uint16_t> index = FirstCharIndex();
    for (std::size_t c = 0; c < index.size(); ++c) Store16(&file[index_start + 2 * c], index[c]);
    StoreTable(file, words_start, word_table_);
    StoreTable(file, patterns_start, pattern_table_);
    for (std::size_t i = 0; i < rules_.size(); ++i) {
      std::uint8_t* record = &file[rules_start + i * kRuleRecordSize];
      Store32(record, static_cast<std::uint32_t>(advice_start + rules_[i].advice_offset));
      Store16(record + 4, rules_[i].first_element);
      record[6] = static_cast<std::uint8_t>(rules_[i].length);
      record[7] = rules_[i].category;
    }
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      Store16(&file[elements_start + i * kElementSize], elements_[i]);
    }
    std::copy(advice_.begin(), advice_.end(), file.begin() + advice_start);
    return file;
  }

  static void StoreTable(Bytes& file, std::size_t start, const std::vector<TableEntry>& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      Store16(&file[start + i * kTableEntrySize], table[i].pool_offset);
      Store16(&file[start + i * kTableEntrySize + 2], table[i].first_rule);
    }
  }

  const RuleSource& source_;
  std::vector<const Entry*> words_;
  std::vector<const Entry*> patterns_;
  const Entry* default_ = nullptr;
  Bytes pool_;
  Bytes advice_;
  std::map<std::string, std::uint16_t> pattern_texts_;
  std::map<std::string, std::uint16_t> word_texts_;
  std::map<std::string, std::uint32_t> advice_offsets_;
  std::size_t sorted_start_ = 0;
  std::size_t sorted_end_ = 0;
  std::vector<RuleRecord> rules_;
  std::vector<std::uint16_t> elements_;
  std::vector<TableEntry> word_table_;
  std::vector<TableEntry> pattern_table_;
};

}  // namespace

Bytes WriteRuleFile(const RuleSource& source) {
  return Layout(source).Write();
}

}  // namespace rulec
