#include "analysis/rule_file.h"

#include <new>

#include "topiceng_runtime/file_object.h"

using namespace rule_file;

namespace {

// The pool buffer holds the file's pool, the word cache's growth and two spare zero bytes.
constexpr std::size_t kPoolSpare = 2;
// Each table is read into a block 4 bytes larger, the extra bytes zero.
constexpr std::size_t kTableSpare = 4;
constexpr std::uint32_t kSeekFailed = 0xFFFFFFFF;

bool ReadAt(FileObject* file, std::uint32_t offset, std::uint8_t* buffer, std::size_t count) {
  if (SeekFileObject(file, static_cast<std::int32_t>(offset), FO_SEEK_BEGIN) != offset)
    return false;
  return count == 0 || ReadFileObject(file, buffer, static_cast<std::uint32_t>(count)) == count;
}

bool ReadBlock(FileObject* file, std::uint32_t start, std::uint32_t end,
               std::vector<std::uint8_t>& block, std::size_t spare) {
  block.assign(end - start + spare, 0);
  return ReadAt(file, start, block.data(), end - start);
}

bool Ordered(std::uint32_t a, std::uint32_t b) {
  return a <= b;
}

}  // namespace

bool RuleFile::Load(FileObject* file) {
  Clear();
  try {
    if (ReadSections(file) && TablesHold() && TextsEnd()) return true;
  } catch (const std::bad_alloc&) {
  }
  Clear();
  return false;
}

void RuleFile::Clear() {
  header_.fill(0);
  poolFileSize_ = 0;
  fileSize_ = 0;
  for (auto* block :
       {&pool_, &keptBlock_, &firstCharIndex_, &words_, &patterns_, &rules_, &elements_}) {
    block->clear();
    block->shrink_to_fit();
  }
}

bool RuleFile::ReadSections(FileObject* file) {
  fileSize_ = FileObjectSize(file);
  if (fileSize_ == kSeekFailed || fileSize_ < kHeaderSize) return false;
  if (!ReadAt(file, 0, header_.data(), kHeaderSize) || !SectionsFit(fileSize_)) return false;

  const std::uint32_t poolStart = Header32(kPoolStart);
  poolFileSize_ = Header32(kPoolEnd) - poolStart;
  pool_.assign(poolFileSize_ + kPoolGrowth + kPoolSpare, 0);
  if (!ReadAt(file, poolStart, pool_.data(), poolFileSize_)) return false;

  keptBlock_.assign(kKeptBlockSize, 0);
  firstCharIndex_.assign(kFirstCharIndexSize, 0);
  return ReadAt(file, Header32(kPoolEnd), keptBlock_.data(), kKeptBlockSize) &&
         ReadAt(file, Header32(kFirstCharIndexStart), firstCharIndex_.data(),
                kFirstCharIndexSize) &&
         ReadBlock(file, Header32(kWordTableStart), Header32(kPatternTableStart), words_,
                   kTableSpare) &&
         ReadBlock(file, Header32(kPatternTableStart), Header32(kRuleTableStart), patterns_,
                   kTableSpare) &&
         ReadBlock(file, Header32(kRuleTableStart), Header32(kElementTableStart), rules_,
                   kTableSpare) &&
         ReadBlock(file, Header32(kElementTableStart), Header32(kElementTableEnd), elements_,
                   kTableSpare);
}

// Every section lies inside the file, in the order the header gives, and the pool fits the
// engine's 16-bit offsets with the growth it adds.
bool RuleFile::SectionsFit(std::uint32_t fileSize) const {
  const std::uint32_t poolStart = Header32(kPoolStart);
  const std::uint32_t poolEnd = Header32(kPoolEnd);
  const std::uint32_t index = Header32(kFirstCharIndexStart);
  if (!Ordered(kHeaderSize, poolStart) || !Ordered(poolStart, poolEnd)) return false;
  if (poolEnd - poolStart == 0 || poolEnd - poolStart > kLargestPool) return false;
  if (fileSize - poolEnd < kKeptBlockSize || poolEnd > fileSize) return false;
  if (index > fileSize || fileSize - index < kFirstCharIndexSize) return false;
  const std::size_t chain[] = {kWordTableStart, kPatternTableStart, kRuleTableStart,
                               kElementTableStart, kElementTableEnd};
  for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
    if (!Ordered(Header32(chain[i]), Header32(chain[i + 1]))) return false;
  }
  return Header32(kElementTableEnd) <= fileSize;
}

// Table counts fit their tables, and every offset and index in them names something that
// exists: pool offsets inside the file's pool, rules inside the rule table, elements inside
// the element table, first-character entries inside the pattern table.
bool RuleFile::TablesHold() const {
  const std::size_t words = (words_.size() - kTableSpare) / kTableEntrySize;
  const std::size_t patterns = (patterns_.size() - kTableSpare) / kTableEntrySize;
  const std::size_t ruleBytes = rules_.size() - kTableSpare;
  if (WordCount() + 1u > words || LastPattern() + 1u > patterns) return false;
  if (ruleBytes == 0 || ruleBytes % kRuleRecordSize != 0) return false;
  if ((elements_.size() - kTableSpare) % kElementSize != 0) return false;
  const std::size_t ruleCount = ruleBytes / kRuleRecordSize;
  if (ruleCount > 0xFFFF) return false;  // rules are named by 16-bit indexes
  const std::size_t elementCount = (elements_.size() - kTableSpare) / kElementSize;
  // A list runs to the first rule with a negative length: the last rule must have one.
  if (!Rule(static_cast<std::uint16_t>(ruleCount - 1)).EndsList()) return false;
  for (std::size_t i = 0; i < ruleCount; ++i) {
    RuleRecord rule = Rule(static_cast<std::uint16_t>(i));
    if (rule.length == 0 || rule.adviceOffset > fileSize_) return false;
    if (rule.firstElement + static_cast<std::size_t>(rule.ElementCount()) > elementCount)
      return false;
  }
  for (std::size_t i = 0; i < elementCount; ++i) {
    if (Element(i) >= poolFileSize_) return false;
  }
  auto entryHolds = [&](RuleTableEntry entry) {
    return entry.poolOffset < poolFileSize_ && entry.firstRule < ruleCount;
  };
  for (std::uint16_t i = 1; i <= WordCount(); ++i) {
    if (!entryHolds(Word(i))) return false;
  }
  for (std::uint16_t i = 1; i <= LastPattern(); ++i) {
    if (!entryHolds(Pattern(i))) return false;
  }
  for (std::size_t c = 0; c < kFirstCharIndexEntries; ++c) {
    if (FirstPattern(static_cast<std::uint8_t>(c)) > LastPattern() + 1u) return false;
  }
  return true;
}

// Every text ends inside its region: the pool ends with a NUL, the sorted words lie inside the
// pool and begin and end at text boundaries, and the header text has its stored 0 byte.
bool RuleFile::TextsEnd() const {
  if (pool_[poolFileSize_ - 1] != 0) return false;
  const std::uint32_t start = SortedWordsStart();
  const std::uint32_t end = SortedWordsEnd();
  if (start > end || end > poolFileSize_) return false;
  if (start > 0 && pool_[start - 1] != 0) return false;
  if (end > start && pool_[end - 1] != 0) return false;
  for (std::size_t i = kHeaderTextStart; i < kHeaderTextEnd; ++i) {
    if (header_[i] == 0) return true;
  }
  return false;
}

void RuleFile::RestoreHeaderText() {
  for (std::size_t i = kHeaderTextStart; i < kHeaderTextEnd && header_[i] != 0; ++i) {
    header_[i] = static_cast<std::uint8_t>(~header_[i]);
  }
}

std::string RuleFile::HeaderText() const {
  std::string text;
  for (std::size_t i = kHeaderTextStart; i < kHeaderTextEnd && header_[i] != 0; ++i) {
    text += static_cast<char>(header_[i]);
  }
  return text;
}

const char* RuleFile::Text(std::uint32_t poolOffset) const {
  if (poolOffset >= pool_.size()) return "";
  return reinterpret_cast<const char*>(&pool_[poolOffset]);
}

RuleTableEntry RuleFile::Word(std::uint16_t index) const {
  const std::size_t at = std::size_t{index} * kTableEntrySize;
  if (at + kTableEntrySize > words_.size()) return {};
  return {Load16(&words_[at]), Load16(&words_[at + 2])};
}

RuleTableEntry RuleFile::Pattern(std::uint16_t index) const {
  const std::size_t at = std::size_t{index} * kTableEntrySize;
  if (at + kTableEntrySize > patterns_.size()) return {};
  return {Load16(&patterns_[at]), Load16(&patterns_[at + 2])};
}

std::uint16_t RuleFile::FirstPattern(std::uint8_t character) const {
  if (firstCharIndex_.empty()) return 0;
  return Load16(&firstCharIndex_[std::size_t{character} * 2]);
}

RuleRecord RuleFile::Rule(std::uint16_t index) const {
  const std::size_t at = std::size_t{index} * kRuleRecordSize;
  if (at + kRuleRecordSize > rules_.size()) return {};
  RuleRecord rule;
  rule.adviceOffset = Load32(&rules_[at]);
  rule.firstElement = Load16(&rules_[at + 4]);
  rule.length = static_cast<std::int8_t>(rules_[at + 6]);
  rule.category = rules_[at + 7];
  return rule;
}

std::uint16_t RuleFile::Element(std::size_t index) const {
  const std::size_t at = index * kElementSize;
  if (at + kElementSize > elements_.size()) return 0;
  return Load16(&elements_[at]);
}

void RuleFile::AddToMorphologyCounter(std::uint16_t value) {
  Store16(&header_[kMorphologyCounter], static_cast<std::uint16_t>(MorphologyCounter() + value));
}

// "key|text": the key is what stands before a '|' within its 255 characters; the text runs to
// CR, LF, NUL or the end of the file, at most 255 characters.
bool RuleFile::ReadAdviceLine(FileObject* file, std::uint32_t offset, AdviceLine& line) {
  line = AdviceLine{};
  std::uint8_t buffer[2 * kAdviceLineLimit + 2] = {};
  if (SeekFileObject(file, static_cast<std::int32_t>(offset), FO_SEEK_BEGIN) != offset)
    return false;
  const std::uint32_t count = ReadFileObject(file, buffer, sizeof buffer);
  auto ends = [](std::uint8_t c) { return c == 0 || c == '\r' || c == '\n'; };
  std::size_t at = 0;
  while (at < count && at < kAdviceLineLimit && !ends(buffer[at]) && buffer[at] != kAdviceKeyEnd)
    ++at;
  if (at < count && buffer[at] == kAdviceKeyEnd) {
    line.key.assign(reinterpret_cast<const char*>(buffer), at);
    line.keyEnded = true;
    ++at;
  } else {
    at = 0;  // no key: the whole line is the text
  }
  const std::size_t textStart = at;
  while (at < count && at - textStart < kAdviceLineLimit && !ends(buffer[at])) ++at;
  line.text.assign(reinterpret_cast<const char*>(buffer + textStart), at - textStart);
  return true;
}
