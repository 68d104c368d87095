/*
 * Turns spans of caller text into words of internal codes and writes such words back as 16-bit
 * text with their capitals. On the way in, ExtractSpan copies the span to a work buffer and
 * ConvertWord then overwrites that buffer with one byte per letter, found by ConvertChar. On the
 * way out, WriteResult looks up each code in the alphabet and passes the characters to a
 * ResultWriter, which moves to the pending result when the caller's buffer runs short.
 * TakePendingResult later hands that result over in one piece. ApplyCapitalization stands apart
 * and works on 16-bit text alone.
 */
#include "text_conversion.h"

#include <algorithm>
#include <cstring>

#include "topiceng_runtime/case_mapping.h"

namespace {

// Typographic quotes read as the apostrophe.
constexpr char16_t kFirstQuote = 0x041B;
constexpr char16_t kLastQuote = 0x0420;
constexpr char16_t kApostrophe = 0x0027;
constexpr char16_t kSpace = 0x0020;
constexpr char16_t kFullStop = 0x002E;
constexpr char16_t kCapitalMark = 0x0021;  // '!' in a stored word: the next letter is a capital
constexpr char16_t kSmallS = 0x0073;
// Room that must stay free in a buffer before another character is written.
constexpr std::size_t kReservedBytes = 4;
// Serves both as the extra room of a new pending result and as the step by which it grows.
constexpr std::size_t kPendingSlack = 16;

// The output of WriteResult: the caller's buffer while it has room, then the pending result.
class ResultWriter {
 public:
  ResultWriter(char16_t* output, std::size_t size, PendingResult& pending)
      : output_(output), size_(size), pending_(pending) {}

  // More than 4 bytes must be free, so after each character there is still room for the
  // terminator. Four characters and a terminator take 10 bytes, yet with a size of 10 the fourth
  // finds only 4 free and goes to the pending result. With a size of 0 the caller's buffer is
  // never touched.
  bool Put(char16_t character) {
    if (!inPending_ && size_ - std::min(size_, used_) <= kReservedBytes && !MoveToPending()) {
      return false;
    }
    if (inPending_ && pending_.bytes.size() - used_ <= kReservedBytes &&
        !pending_.bytes.Resize(pending_.bytes.size() + kPendingSlack)) {
      return false;
    }
    Store(character);
    return true;
  }

  // The terminator is written without the room test, but never past a buffer.
  bool Finish() {
    if (!inPending_ && used_ + 2 > size_ && !MoveToPending()) return false;
    if (inPending_ && used_ + 2 > pending_.bytes.size() && !pending_.bytes.Resize(used_ + 2)) {
      return false;
    }
    Store(0);
    // Set only here: until the result is complete, the pending result keeps a `used` of 0.
    if (inPending_) pending_.used = used_;
    return true;
  }

  // A result that could not be finished must not wait to be handed out as a whole one.
  WriteAnswer Fail() {
    if (inPending_) {
      pending_.bytes.Reset();
      pending_.used = 0;
    }
    return {LXM_ST_NO_MEMORY};
  }

  bool inPending() const { return inPending_; }
  std::size_t used() const { return used_; }

 private:
  // An older result still waiting is given up before the allocation, so a failure here leaves
  // nothing pending. The characters already in the caller's buffer are copied, which lets the
  // pending result hold the whole text and `used_` keep its value.
  bool MoveToPending() {
    pending_.bytes.Reset();
    pending_.used = 0;
    pending_.bytes = LxmBytes::Allocate(size_ + kPendingSlack);
    if (!pending_.bytes) return false;
    if (used_ > 0) std::memcpy(pending_.bytes.data(), output_, used_);
    inPending_ = true;
    return true;
  }

  void Store(char16_t character) {
    std::uint8_t* target =
        inPending_ ? pending_.bytes.data() : reinterpret_cast<std::uint8_t*>(output_);
    std::memcpy(target + used_, &character, sizeof character);
    used_ += sizeof character;
  }

  char16_t* output_;
  std::size_t size_;
  PendingResult& pending_;
  bool inPending_ = false;
  std::size_t used_ = 0;
};

}  // namespace

// The view borrows the tables and copies nothing but the set number and the count, so it must not
// outlive them.
AlphabetView AlphabetView::Of(const MorTables& tables) {
  return {tables.characterSet, &tables.internalCodeMap, tables.alphabet.data(),
          static_cast<std::uint16_t>(tables.alphabet.size() / mor::alphabet::kEntrySize)};
}

// Codes past the last letter, normally kNoLetter among them, give 0 instead of a read beyond the
// table.
char16_t AlphabetView::CharacterOf(std::uint8_t code) const {
  if (code >= letterCount) return 0;
  return mor::Load16(alphabet + std::size_t{code} * mor::alphabet::kEntrySize);
}

std::uint16_t ExtractSpan(const char16_t* text, std::uint16_t start, std::uint16_t end,
                          std::uint16_t& length, char16_t* buffer) {
  // An end before the start wraps to a large number and is refused by the upper limit.
  const std::uint16_t bytes = static_cast<std::uint16_t>(end - start);
  if (text == nullptr || bytes < 1 || bytes > kMaxSpanBytes) return LXM_ST_BAD_SPAN;
  // The longest spans just fill the 128 bytes: 126 with a terminator of 2, or 125 with 3 zero
  // bytes.
  std::memcpy(buffer, reinterpret_cast<const std::uint8_t*>(text) + start, bytes);
  // An odd span leaves half a character, which the terminator completes.
  std::memset(reinterpret_cast<std::uint8_t*>(buffer) + bytes, 0, 2 + (bytes & 1));
  length = bytes;
  return LXM_ST_OK;
}

int ConvertChar(char16_t& character, const AlphabetView& alphabet) {
  const char16_t given = character;
  const char16_t plain = (given >= kFirstQuote && given <= kLastQuote) ? kApostrophe : given;
  const char16_t lower = CharToLower16(plain);
  const int capital = lower != plain ? 1 : 0;
  // In the alphabet's own set the map gives the code directly, and that code may be 0 or
  // kNoLetter. Other characters, such as a quote from another set that now reads as the
  // apostrophe, are searched for in the alphabet.
  if (CharacterSetOf(given) == alphabet.characterSet) {
    character = (*alphabet.internalCodeMap)[PlaceInSet(lower)];
    return capital;
  }
  character = kNoLetter;
  // Stopping below kNoLetter keeps a found index from being taken for the missing-letter code.
  for (std::size_t i = 0; i < alphabet.letterCount && i < kNoLetter; ++i) {
    if (alphabet.CharacterOf(static_cast<std::uint8_t>(i)) == lower) {
      character = static_cast<char16_t>(i);
      break;
    }
  }
  // The answer does not depend on the search: a capital the alphabet lacks still counts as a
  // capital.
  return capital;
}

std::uint16_t ConvertWord(char16_t* buffer, std::size_t byteLength, const AlphabetView& alphabet,
                          ConvertedWord& word) {
  word = ConvertedWord{};
  auto* out = reinterpret_cast<std::uint8_t*>(buffer);
  // The last byte of an odd span is not converted: 3 bytes give one character.
  const std::size_t characters = byteLength / 2;
  std::size_t written = 0;
  std::size_t capitals = 0;
  bool firstCapital = false;
  bool open = false;
  for (std::size_t i = 0; i < characters; ++i) {
    char16_t character = buffer[i];
    if (character == kSpace) {
      // Only the first space after a word writes a separator, so leading and repeated spaces leave
      // no empty words.
      if (open) out[written++] = 0;
      open = false;
      continue;
    }
    if (!open) ++word.wordCount;
    open = true;
    const bool capital = ConvertChar(character, alphabet) == 1;
    if (capital) {
      // The bit is the position in the input, spaces included, not the position in the converted
      // word.
      word.capitals.Set(i);
      ++capitals;
      if (i == 0) firstCapital = true;
    } else if (character == 0) {
      out[written] = 0;
      // `length` is still 0 here, while the count and masks may already hold what came before the
      // bad character.
      return LXM_ST_BAD_WORD;
    }
    // The output never overtakes the input: byte `written` lies within character i.
    out[written++] = static_cast<std::uint8_t>(character);
  }
  out[written] = 0;
  word.length = written;
  if (capitals == 0)
    word.capitalization = kCapitalsNone;
  else if (capitals == 1 && firstCapital)
    word.capitalization = kCapitalFirst;
  else if (capitals == written)
    word.capitalization = kCapitalsAll;
  else
    word.capitalization = kCapitalsMixed;
  return LXM_ST_OK;
}

// Needs the 16-bit characters, so it has to run before ConvertWord overwrites the same buffer.
bool HasAsciiDigit(const char16_t* span, std::size_t byteLength) {
  for (std::size_t i = 0; i < byteLength / 2; ++i) {
    if (span[i] >= u'0' && span[i] <= u'9') return true;
  }
  return false;
}

WriteAnswer WriteResult(const ResultContext& context, const std::uint8_t* word, char16_t* output,
                        std::size_t size, const ResultCase& resultCase) {
  const AlphabetView alphabet = AlphabetView::Of(context.tables);
  const bool splitSharpS = context.language == LxmLetterPair('D', 'E') &&
                           context.tables.dialectMask == mor::kDialectSecond;
  // May be kNoLetter when the alphabet has no such letter, which is why the split below tests for
  // it first.
  const std::uint8_t sharpS = context.tables.letters.consonants[letter_at::kSharpS];
  ResultWriter writer(output, size, context.pending);
  bool capitalNext = false;
  for (std::size_t i = 0; word[i] != 0; ++i) {
    const std::uint8_t code = word[i];
    char16_t character = code == context.tables.letters.plus ? kSpace : alphabet.CharacterOf(code);
    bool capital = resultCase.fromItem && resultCase.masks.Has(i);
    if (!resultCase.fromItem) {
      // Marks count only without a reading; with one, the masks decide and a '!' is written like
      // other characters. The flag lasts for one code and is then cleared.
      if (character == kCapitalMark) {
        capitalNext = true;
        continue;
      }
      capital = capitalNext;
      capitalNext = false;
    }
    const bool doubled = splitSharpS && sharpS != kNoLetter && code == sharpS;
    // Replaced before the capital is applied, so that both letters of the pair come out alike,
    // "ss" or "SS".
    if (doubled) character = kSmallS;
    if (capital) character = CharToUpper16(character);
    if (!writer.Put(character)) return writer.Fail();
    if (doubled && !writer.Put(character)) return writer.Fail();
  }
  if (resultCase.abbreviation && !writer.Put(kFullStop)) return writer.Fail();
  if (!writer.Finish()) return writer.Fail();
  if (!writer.inPending()) return {LXM_ST_OK};
  // The size includes the terminator, because Finish has already stored it.
  return {LXM_ST_BUFFER_TOO_SMALL, static_cast<std::uint32_t>(writer.used())};
}

std::uint32_t TakePendingResult(PendingResult& pending, char16_t* output, std::size_t size) {
  // Nothing is copied in part: the result stays whole until a large enough buffer comes. With
  // nothing pending `used` is 0 and the answer is 0 too, so the caller has to tell the two cases
  // apart.
  if (size < pending.used) return static_cast<std::uint32_t>(pending.used);
  std::memcpy(output, pending.bytes.data(), pending.used);
  pending.bytes.Reset();
  pending.used = 0;
  return 0;
}

std::uint16_t ApplyCapitalization(const char16_t* model, const char16_t* source, char16_t* output,
                                  std::size_t size) {
  size &= ~std::size_t{1};  // only whole characters fit, the terminator's among them
  // Also keeps `size - 2` below from wrapping.
  if (size <= kReservedBytes) return LXM_ST_BUFFER_TOO_SMALL;
  const char16_t m0 = model[0];
  // An empty model has no second character to read, and the source is then copied as it stands.
  const char16_t m1 = m0 != 0 ? model[1] : 0;
  const bool firstCapital = m0 != 0 && CharToLower16(m0) != m0;
  const bool allCapitals = firstCapital && m1 != 0 && CharToLower16(m1) != m1;
  std::size_t written = 0;
  for (std::size_t i = 0; source[i] != 0; ++i) {
    // Two bytes are kept back for the terminator. Letters written before this return stay in
    // `output` without one, so it is a string only after LXM_ST_OK.
    if (written >= size - 2) return LXM_ST_BUFFER_TOO_SMALL;
    char16_t character = source[i];
    if ((i == 0 && firstCapital) || (i > 0 && allCapitals)) character = CharToUpper16(character);
    output[i] = character;
    written += 2;
  }
  output[written / 2] = 0;
  return LXM_ST_OK;
}
