// Result records and the result lists.
#include "readings.h"

#include <cstring>

TagRecord TagRecordOf(const LexiconItem& item, std::uint16_t value) {
  return {item.caseWord,   item.classWord,  item.featureIndex,
          item.prefixWord, item.entryValue, value};
}

LexiconItem ItemOf(const TagRecord& record) {
  return {record.caseWord, record.classWord, record.featureIndex, record.prefixWord,
          record.entryValue};
}

std::uint16_t AppendResult(const std::uint8_t* text, ResultList& list, const LexiconItem& item,
                           std::uint16_t value) {
  const std::size_t length = strnlen(reinterpret_cast<const char*>(text), kResultTextBytes);
  if (length >= kResultTextBytes || list.records.size() >= kMaxResultRecords) {
    return LXM_ST_NO_MEMORY;
  }
  ResultRecord record;
  record.tag = TagRecordOf(item, value);
  std::memcpy(record.text, text, length);
  record.text[length] = 0;
  try {
    list.records.push_back(record);
  } catch (const std::bad_alloc&) {
    return LXM_ST_NO_MEMORY;
  }
  return LXM_ST_OK;
}
