/*
 * Steps through exception words stored without separators in one bucket per word length. The first
 * call of a walk finds the starting word by binary search, and each successful call copies one
 * word and moves the walk on. The walk runs to the end of the bucket, past the words with the
 * wanted first letter, so a caller that wants only those has to check the buffer.
 */
#include "exception_walk.h"

#include <cstring>

namespace {

// The bucket of words of `length` letters within the list: false when it has none, or when
// the file's index points outside the list.
bool BucketOf(const MorTables& t, std::size_t length, std::size_t& start, std::size_t& count) {
  if (t.exceptionWords.empty() || length < 1 || length >= t.bucketCount) return false;
  if (t.exceptionLengthIndex.size() < 2 * std::size_t{t.bucketCount}) return false;
  start = mor::Load16(t.exceptionLengthIndex.data() + 2 * length);
  // The last length has no following index entry, so its bucket runs to the end of the list.
  const std::size_t end = length + 1 < t.bucketCount
                              ? mor::Load16(t.exceptionLengthIndex.data() + 2 * (length + 1))
                              : t.exceptionWords.size();
  if (end < start || end > t.exceptionWords.size()) return false;
  // A bucket from 40 to 64 with words of 6 letters holds 4 words.
  count = (end - start) / length;
  return true;
}

bool CapitalOf(const MorTables& t, std::size_t length, std::size_t index) {
  if (t.exceptionCaseBits.empty() || t.exceptionCaseIndex.size() < 2 * (length + 1)) {
    return false;
  }
  // Each word has one bit, lowest first: word 10 uses bit 2 of the second byte.
  const std::size_t byte = mor::Load16(t.exceptionCaseIndex.data() + 2 * length) + index / 8;
  return byte < t.exceptionCaseBits.size() &&
         ((t.exceptionCaseBits.data()[byte] >> (index % 8)) & 1);
}

}  // namespace

int ExceptionNextOfLength(const MorTables& tables, std::uint16_t length, ExceptionWalk& walk,
                          std::uint8_t* buffer, bool& capital) {
  std::size_t start = 0;
  std::size_t count = 0;
  if (!BucketOf(tables, length, start, count)) return 0;
  const std::uint8_t* words = tables.exceptionWords.data() + start;
  if (!walk.started) {
    walk.started = true;
    // The first word whose first letter is not below the wanted one.
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
      const std::size_t mid = (low + high) / 2;
      if (words[mid * length] < buffer[0])
        low = mid + 1;
      else
        high = mid;
    }
    walk.count = count;
    // Without a matching word the walk starts at its end, so later calls answer 0 without a new
    // search.
    walk.next = (low < count && words[low * length] == buffer[0]) ? low : count;
  }
  if (walk.next >= walk.count || walk.count != count) return 0;
  std::memcpy(buffer, words + walk.next * length, length);
  buffer[length] = 0;
  capital = CapitalOf(tables, length, walk.next);
  ++walk.next;
  return 1;
}
