/*
 * Converts a finished word to UTF-16 and cuts it wherever the conversion gives a blank. Convert
 * fills the character, pair and part arrays, and WritePart then copies one part into a token, so
 * Convert must run first and each new call replaces the previous word.
 */
#include "word_text.h"

#include "common/string_helpers.h"

char16_t WordText::ConvertAt(const FilterWord& word, std::uint32_t offset, std::uint32_t* taken,
                             bool* isPair) {
  const std::uint8_t* at = word.bytes + offset;
  // The length is tested before the closing frame byte is read; an opening frame byte without its
  // partner is converted as a single byte.
  const bool framed = at[0] == kCodeFrame && offset + kCodePairSize <= word.byteLength &&
                      at[kCodePairSize - 1] == kCodeFrame;
  *isPair = framed;
  if (!framed) {
    *taken = 1;
    return conversions_.Convert(at, 1);
  }
  // The frame holds the low byte first; the host takes the code high byte first.
  const std::uint8_t code[2] = {at[2], at[1]};
  *taken = kCodePairSize;
  return conversions_.Convert(code, 2);
}

int WordText::Convert(const FilterWord& word) {
  characterCount_ = 0;
  partCount_ = 0;
  const std::uint32_t length =
      word.byteLength < kFilterWordCapacity ? word.byteLength : kFilterWordCapacity - 1;
  bool inPart = false;
  for (std::uint32_t offset = 0; offset < length;) {
    std::uint32_t taken = 0;
    bool isPair = false;
    const char16_t character = ConvertAt(word, offset, &taken, &isPair);
    offset += taken;
    if (character == kBlank) {
      inPart = false;
      continue;
    }
    // Blanks are not stored, so parts lie end to end: a, b, blank, c gives the parts 0 to 2 and 2
    // to 3, with ends exclusive.
    if (!inPart) parts_[partCount_++] = Part{characterCount_, characterCount_};
    inPart = true;
    characters_[characterCount_] = character;
    pairs_[characterCount_] = isPair;
    parts_[partCount_ - 1].end = ++characterCount_;
  }
  if (partCount_ == 0) parts_[partCount_++] = Part{0, 0};
  return partCount_;
}

void WordText::WritePart(int index, TokenBuffer* token, const FilterWord& word,
                         CharacterClassCache* classes) const {
  const Part& part = parts_[index];
  std::uint16_t length = 0;
  std::uint32_t pairs = 0;
  std::uint32_t digits = 0;
  // Characters beyond kTokenMaxLength are dropped and not counted; the text needs one more place
  // for the closing zero.
  for (std::uint16_t i = part.start; i < part.end && length < kTokenMaxLength; ++i) {
    token->text[length++] = characters_[i];
    if (pairs_[i]) ++pairs;
    if (partCount_ > 1 && (classes->Classify(characters_[i]) & CHARCLASS_DIGIT) != 0) ++digits;
  }
  token->text[length] = 0;
  // Measured again from the text, so a character converted to zero ends the token there.
  token->length = static_cast<std::uint16_t>(WideStrLen(token->text));
  // An empty part leaves the token's charClass as it was.
  if (length > 0) token->charClass = classes->Classify(token->text[0]) & CHARCLASS_WORD_MASK;
  // A word that was not cut keeps the filter's own counts.
  token->doubleByteCount = partCount_ > 1 ? pairs : word.doubleByteCount;
  token->digitCount = partCount_ > 1 ? digits : word.digitCount;
}
