// The text modes: capitals, recasing, patterns and readings.
#include <cstring>

#include "ending_analysis.h"
#include "lookup_modes.h"
#include "topiceng_runtime/case_mapping.h"
#include "wildcard.h"

namespace {

// Starts and continues lookups that answer with text, keeping their progress in the speller's
// lookup state between calls. FirstReading takes a span, notes and removes a final full stop, and
// hands over to NextReading, which later calls can enter directly. FirstText copies the caller's
// text into the state and then recases it, capitalizes it or compiles it as a pattern, depending
// on the mode. NextCapitalized works from that stored copy. The phase field serves both kinds: for
// readings it says that a full stop was typed, for capitals that the second answer has been given.
constexpr char16_t kFullStop = 0x002E;
// The second text of the recasing mode holds 63 characters.
constexpr std::size_t kSecondTextCharacters = 63;

// The caller's text from a byte offset to its terminator, into `buffer` (capacity + 1
// characters): false when it is longer.
bool CopyText(const char16_t* text, std::size_t byteOffset, char16_t* buffer, std::size_t capacity,
              std::size_t& length) {
  if (text == nullptr) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text) + byteOffset;
  for (length = 0;; ++length) {
    char16_t character;
    // The byte offset may be odd, so the character is copied out bytewise instead of being read
    // through a possibly misaligned pointer.
    std::memcpy(&character, bytes + 2 * length, sizeof character);
    buffer[length] = character;
    // The terminator is tested before the capacity, so a text of exactly `capacity` characters
    // still fits. On false the buffer is full and has no terminator.
    if (character == 0) return true;
    if (length == capacity) return false;
  }
}

bool ReadingPasses(Speller& speller, const LexiconItem& item) {
  const bool abbreviation = (item.prefixWord & mor::record::kPrefixAbbreviation) != 0;
  return (item.classWord & speller.tables().dialectMask) != 0 &&
         abbreviation == (speller.lookup().phase == 1);
}

std::uint16_t WriteUpper(const char16_t* text, OutputBuffer out, bool firstOnly) {
  if (out.text == nullptr || out.size < 2) return LXM_ST_BUFFER_TOO_SMALL;
  // Whole characters only: the terminator of an odd-sized buffer must not reach past it.
  const std::size_t room = out.size & ~std::size_t{1};
  std::size_t written = 0;
  for (std::size_t i = 0; text[i] != 0 && written + 2 < room; ++i, written += 2) {
    out.text[i] = (!firstOnly || i == 0) ? CharToUpper16(text[i]) : text[i];
  }
  out.text[written / 2] = 0;
  return LXM_ST_OK;
}

}  // namespace

std::uint16_t NextReading(Speller& speller, OutputBuffer out, bool lexiconOnly,
                          std::uint16_t& lengthWord) {
  LookupState& lookup = speller.lookup();
  for (;;) {
    const std::uint16_t status = ReadingsOf(speller.lexicon(), lookup.typed, lookup.readingsStarted,
                                            lexiconOnly, EndingsOf(speller.state()));
    // A failed read is reported, not taken for a word without readings.
    if (status == LXM_ST_READ_ERROR || status == LXM_ST_NO_MEMORY) return status;
    if (status != LXM_ST_OK) return LXM_ST_NO_MORE;
    // Kept in the lookup state, so both the next turn of this loop and the next call go on behind
    // this reading instead of starting over.
    lookup.readingsStarted = true;
    lexiconOnly = true;
    const LexiconItem item = speller.CurrentReading();
    if (ReadingPasses(speller, item)) {
      return Answer(speller.WriteWithItem(lookup.typed, item, out), lengthWord);
    }
  }
}

std::uint16_t FirstReading(Speller& speller, const LxmSpanOutputParameters& p,
                           std::uint16_t& lengthWord) {
  LookupState& lookup = speller.lookup();
  lookup.readingsStarted = false;
  lookup.phase = 0;
  std::uint16_t spanBytes = 0;
  if (ExtractSpan(p.span.text, p.span.start, p.end, spanBytes, lookup.typedText) != LXM_ST_OK) {
    return LXM_ST_NO_MORE;
  }
  std::size_t characters = spanBytes / 2;
  // "etc." has 4 characters here and is looked up as "etc" with phase 1, which ReadingPasses then
  // compares with the abbreviation flag.
  if (characters > 0 && lookup.typedText[characters - 1] == kFullStop) {
    lookup.typedText[--characters] = 0;
    lookup.phase = 1;
  }
  ConvertTypedText(speller, characters);
  if (lookup.length == 0) return LXM_ST_NO_MORE;
  return NextReading(speller, {p.output, p.size}, false, lengthWord);
}

std::uint16_t FirstText(Speller& speller, const LxmSpanOutputParameters& p,
                        std::uint16_t& lengthWord) {
  LookupState& lookup = speller.lookup();
  std::size_t length = 0;
  if (!CopyText(p.span.text, p.span.start, lookup.text, kLookupTextCharacters, length)) {
    return LXM_ST_BAD_SPAN;
  }
  const OutputBuffer out{p.output, p.size};
  lookup.phase = 0;
  // The second text of mode 5 starts behind the first one's terminator.
  const std::size_t secondStart = p.span.start + 2 * (length + 1);
  // This has to follow the computation of secondStart: for "Abc." at offset 0 the second text
  // starts at byte 10, but with the shortened length the result would be 8, the first text's
  // terminator.
  if (length > 0 && lookup.text[length - 1] == kFullStop) lookup.text[--length] = 0;
  if (lookup.mode == LXM_LOOKUP_RECASE) {
    char16_t second[kSecondTextCharacters + 1];
    std::size_t secondLength = 0;
    if (!CopyText(p.span.text, secondStart, second, kSecondTextCharacters, secondLength)) {
      return LXM_ST_BAD_SPAN;
    }
    if (length == 0 || secondLength == 0) return LXM_ST_BAD_SPAN;
    return ApplyCapitalization(lookup.text, second, out.text, out.size & ~std::size_t{1});
  }
  if (lookup.mode == LXM_LOOKUP_UPPER) return WriteUpper(lookup.text, out, false);
  CompilePattern(lookup.text, AlphabetView::Of(speller.tables()), lookup.pattern);
  return Answer(WildcardStart(speller, out), lengthWord);
}

std::uint16_t NextCapitalized(Speller& speller, OutputBuffer out) {
  LookupState& lookup = speller.lookup();
  const char16_t first = lookup.text[0];
  // Gives one answer per lookup: "paris" yields "Paris", and the next call finds phase 1 and ends.
  // A text that already begins with a capital has nothing to add.
  if (lookup.phase != 0 || first == 0 || CharToLower16(first) != first) return LXM_ST_NO_MORE;
  ++lookup.phase;
  return WriteUpper(lookup.text, out, true);
}
