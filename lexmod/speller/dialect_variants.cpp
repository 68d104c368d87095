/*
 * Builds the other-dialect spellings of the typed word and hands out at most one per call. A first
 * request tries the word with its full stops taken out or put in, and goes on to the table of
 * spelling pairs unless that attempt ends it. Each candidate is written into the lookup state and
 * offered to the speller, which decides whether it is a word. The pair index and position in the
 * same state tell a further request where to resume, so a first request has to come before it.
 */
#include "dialect_variants.h"

#include <cstring>

namespace {

// Words of at most this many letters are also tried as abbreviations with full stops.
constexpr std::size_t kAbbreviationBelow = 17;
constexpr std::size_t kPairBytes = 4;

struct Spelling {
  const std::uint8_t* letters = nullptr;
  std::size_t length = 0;
};

// The string at `offset` of EndingStrings: a length byte and the letters.
bool SpellingAt(const MorTables& t, std::size_t offset, Spelling& spelling) {
  const LxmBytes& strings = t.endingTables[mor::ending::kEndingStrings];
  if (offset >= strings.size()) return false;
  spelling.length = strings.data()[offset];
  // The length byte comes from the data, so the letters must also end inside the table: at offset
  // 10, a length of 4 needs a table of at least 15 bytes. The spelling points into the table and
  // has no terminator.
  if (offset + 1 + spelling.length > strings.size()) return false;
  spelling.letters = strings.data() + offset + 1;
  return true;
}

Suggestion TryCandidate(Speller& speller, const std::uint8_t* candidate, bool lexiconOnly,
                        bool abbreviationOnly, OutputBuffer out) {
  LexiconItem item;
  const std::uint16_t status = speller.Accept(candidate, lexiconOnly, item);
  if (status == LXM_ST_NO_MORE) return Suggestion::None();
  if (status != LXM_ST_OK) return Suggestion::Failed(status);
  // A word found only after full stops were put in counts only when its lexicon item is flagged as
  // an abbreviation.
  if (abbreviationOnly && (item.prefixWord & mor::record::kPrefixAbbreviation) == 0) {
    return Suggestion::None();
  }
  return speller.WriteWithItem(candidate, item, out);
}

Suggestion FullStopVariant(Speller& speller, OutputBuffer out) {
  LookupState& lookup = speller.lookup();
  const std::uint8_t period = speller.tables().letters.period;
  std::uint8_t* t = lookup.candidate;
  // One full stop anywhere is enough to choose removal, and then all of them go: a.b. becomes ab.
  // Insertion is not tried for such a word.
  if (period != kNoLetter && std::memchr(lookup.typed, period, lookup.length) != nullptr) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < lookup.length; ++i) {
      if (lookup.typed[i] != period) t[n++] = lookup.typed[i];
    }
    t[n] = 0;
    return TryCandidate(speller, t, true, false, out);
  }
  // Words of 1 to 16 letters go on; 16 letters grow to 31 bytes before the terminator.
  if (period == kNoLetter || lookup.length == 0 || lookup.length >= kAbbreviationBelow) {
    return Suggestion::None();
  }
  std::size_t n = 0;
  for (std::size_t i = 0; i < lookup.length; ++i) {
    // The stop goes in front of each letter but the first, so none ends the word: abc becomes
    // a.b.c.
    if (i > 0) t[n++] = period;
    t[n++] = lookup.typed[i];
  }
  t[n] = 0;
  return TryCandidate(speller, t, true, true, out);
}

Suggestion WalkPairs(Speller& speller, OutputBuffer out) {
  LookupState& lookup = speller.lookup();
  const MorTables& t = speller.tables();
  const LxmBytes& pairs = t.endingTables[mor::ending::kSpellingPairTable];
  // The stated count is cut to the whole records present: 10 pairs stated in 30 bytes give 7.
  const std::size_t count = std::min<std::size_t>(t.endingCounts[mor::ending::kSpellingPairTable],
                                                  pairs.size() / kPairBytes);
  const bool secondDialect = (t.dialectMask & mor::kDialectSecond) != 0;
  for (; lookup.pairIndex < count; ++lookup.pairIndex, lookup.pairPosition = 0) {
    const std::uint8_t* pair = pairs.data() + kPairBytes * lookup.pairIndex;
    Spelling first;
    Spelling second;
    if (!SpellingAt(t, mor::Load16(pair), first) || !SpellingAt(t, mor::Load16(pair + 2), second)) {
      continue;
    }
    const Spelling searched = secondDialect ? first : second;
    const Spelling replacement = secondDialect ? second : first;
    // An empty spelling would match at every position.
    if (searched.length == 0) continue;
    // This unsigned result can wrap, so the next line compares the sums before the length is used.
    // A typed word of 6 letters with 3 exchanged for 4 gives 7.
    const std::size_t length = lookup.length + replacement.length - searched.length;
    if (lookup.length + replacement.length < searched.length || length > kMaxWordLetters) continue;
    for (; lookup.pairPosition + searched.length <= lookup.length; ++lookup.pairPosition) {
      const std::size_t p = lookup.pairPosition;
      if (std::memcmp(lookup.typed + p, searched.letters, searched.length) != 0) continue;
      std::uint8_t* c = lookup.candidate;
      std::memcpy(c, lookup.typed, p);
      std::memcpy(c + p, replacement.letters, replacement.length);
      std::memcpy(c + p + replacement.length, lookup.typed + p + searched.length,
                  lookup.length - p - searched.length);
      c[length] = 0;
      const Suggestion tried = TryCandidate(speller, c, !lookup.forms, false, out);
      if (tried.Ends()) {
        // The return skips the loop's own step, so the position moves on here; otherwise the next
        // request would try the same place again.
        ++lookup.pairPosition;
        return tried;
      }
    }
  }
  return Suggestion::Exhausted();
}

}  // namespace

Suggestion DialectVariants(Speller& speller, OutputBuffer out, bool next) {
  LookupState& lookup = speller.lookup();
  if (!next) {
    if (speller.tables().dialectMask == mor::kDialectBoth) return Suggestion::Exhausted();
    lookup.pairIndex = 0;
    lookup.pairPosition = 0;
    const Suggestion variant = FullStopVariant(speller, out);
    if (variant.Ends()) return variant;
  }
  return WalkPairs(speller, out);
}
