// The sections of an open rule file, read and checked once at open so that no offset, index or
// terminator in them is trusted afterwards (the layout is drawn in rule_file_layout.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/rule_file_layout.h"

struct FileObject;

struct RuleTableEntry {
  std::uint16_t poolOffset = 0;
  std::uint16_t firstRule = 0;
};

struct RuleRecord {
  std::uint32_t adviceOffset = 0;  // file offset of the advice line
  std::uint16_t firstElement = 0;
  std::int8_t length = 0;  // +-(elements + 1); negative on the last rule of a list
  std::uint8_t category = 0;

  int ElementCount() const { return (length < 0 ? -length : length) - 1; }
  bool EndsList() const { return length < 0; }
};

// The optional key before '|' and the text of an advice line.
struct AdviceLine {
  std::string key;
  bool keyEnded = false;  // the key ended at '|'
  std::string text;
};

class RuleFile {
 public:
  // Reads every section from the open file and checks it; false on a failed seek, a short
  // read, a failed allocation or a damaged section (what was read is dropped).
  bool Load(FileObject* file);
  void Clear();
  bool IsLoaded() const { return !pool_.empty(); }

  // Every byte of the header text, inverted on disk, back to its plain value up to the 0 byte.
  void RestoreHeaderText();
  std::string HeaderText() const;

  // The pool buffer: the file's pool, then room for the word cache's own texts.
  std::uint8_t* Pool() { return pool_.data(); }
  const std::uint8_t* Pool() const { return pool_.data(); }
  std::size_t PoolBufferSize() const { return pool_.size(); }
  std::uint32_t PoolFileSize() const { return poolFileSize_; }
  const char* Text(std::uint32_t poolOffset) const;  // "" for an offset beyond the buffer
  std::uint32_t SortedWordsStart() const { return Header32(rule_file::kSortedWordsStart); }
  std::uint32_t SortedWordsEnd() const { return Header32(rule_file::kSortedWordsEnd); }

  std::uint16_t WordCount() const { return Header16(rule_file::kWordCount); }
  RuleTableEntry Word(std::uint16_t index) const;  // 1 to WordCount
  std::uint16_t LastPattern() const { return Header16(rule_file::kLastPattern); }
  RuleTableEntry Pattern(std::uint16_t index) const;  // 1 to LastPattern
  std::uint16_t FirstPattern(std::uint8_t character) const;
  std::size_t RuleCount() const { return rules_.size() / rule_file::kRuleRecordSize; }
  RuleRecord Rule(std::uint16_t index) const;
  std::size_t ElementCount() const { return elements_.size() / rule_file::kElementSize; }
  std::uint16_t Element(std::size_t index) const;  // pool offset of the element's text

  std::uint16_t MorphologyCounter() const { return Header16(rule_file::kMorphologyCounter); }
  void AddToMorphologyCounter(std::uint16_t value);

  // The advice line at a file offset; false when the file cannot be positioned there.
  static bool ReadAdviceLine(FileObject* file, std::uint32_t offset, AdviceLine& line);

 private:
  std::uint32_t Header32(std::size_t at) const { return rule_file::Load32(&header_[at]); }
  std::uint16_t Header16(std::size_t at) const { return rule_file::Load16(&header_[at]); }
  bool ReadSections(FileObject* file);
  bool SectionsFit(std::uint32_t fileSize) const;
  bool TablesHold() const;
  bool TextsEnd() const;

  std::array<std::uint8_t, rule_file::kHeaderSize> header_{};
  std::uint32_t poolFileSize_ = 0;
  std::uint32_t fileSize_ = 0;
  std::vector<std::uint8_t> pool_;
  std::vector<std::uint8_t> keptBlock_;
  std::vector<std::uint8_t> firstCharIndex_;
  std::vector<std::uint8_t> words_;
  std::vector<std::uint8_t> patterns_;
  std::vector<std::uint8_t> rules_;
  std::vector<std::uint8_t> elements_;
};
