// The scanner's character classes. Every class is itself a character code, so that the
// scanner's decisions read as the characters they stand for: '9' digits, 'e' small vowels,
// 'C' capital consonants, '(' opening brackets, and 0x40 for "other".
#include <string_view>

#include "analysis/char_class.h"
#include "analysis/sentence_analyzer.h"
#include "topiceng_runtime/accent_table.h"

namespace {

void Assign(CharClassTable& table, std::string_view characters, std::uint8_t characterClass) {
  // The cast keeps codes from 0x80 up from becoming negative indexes where char is signed.
  for (const char c : characters) table[static_cast<unsigned char>(c)] = characterClass;
}

// The class of an upper-half code from the letter class of the accent table.
std::uint8_t UpperClass(std::uint8_t letterClass) {
  switch (letterClass) {
    case ACCENT_UPPER_VOWEL:
      return CC_CAPITAL_VOWEL;
    case ACCENT_LOWER_VOWEL:
      return CC_SMALL_VOWEL;
    case ACCENT_UPPER_CONSONANT:
      return CC_CAPITAL;
    case ACCENT_LOWER_CONSONANT:
      return CC_SMALL;
    case ACCENT_OPEN_GUILLEMET:
      return CC_OPEN_QUOTE;
    case ACCENT_CLOSE_GUILLEMET:
      return CC_CLOSE_QUOTE;
    case ACCENT_GENERAL_CURRENCY:
      return CC_BLANK;
    case ACCENT_INVERTED_QUESTION:
      return CC_INVERTED_QUESTION;
    case ACCENT_INVERTED_EXCLAMATION:
      return CC_INVERTED_EXCLAMATION;
    default:
      return CC_OTHER;
  }
}

}  // namespace

// Builds the table for the ASCII half. The fill comes first because the assignments below
// overwrite it; codes from 0x80 up stay CC_OTHER until RebuildCharClasses sets them for a
// character set.
CharClassTable SentenceAnalyzer::DefaultCharClasses() {
  CharClassTable table{};
  table.fill(CC_OTHER);
  table['\t'] = CC_BLANK;
  table[' '] = CC_BLANK;
  // Line feed, vertical tab and form feed each keep a class of their own, while carriage return
  // becomes the paragraph class.
  table[0x0A] = 0x0A;
  table[0x0B] = 0x0B;
  table[0x0C] = 0x0C;
  table[0x0D] = CC_PARAGRAPH;
  Assign(table, "!", CC_EXCLAMATION);
  Assign(table, "\"", CC_DOUBLE_QUOTE);
  Assign(table, "#&\\^_|~@", CC_SYMBOL);
  Assign(table, "$%", CC_MONEY);
  Assign(table, "'`", CC_APOSTROPHE);
  Assign(table, "([{", CC_OPEN_BRACKET);
  Assign(table, ")]}", CC_CLOSE_BRACKET);
  Assign(table, "*+<=>", CC_OPERATOR);
  Assign(table, ",", CC_COMMA);
  Assign(table, "-", CC_HYPHEN);
  Assign(table, ".", CC_PERIOD);
  Assign(table, "/", CC_SLASH);
  Assign(table, "0123456789", CC_DIGIT);
  Assign(table, ":", CC_COLON);
  Assign(table, ";", CC_SEMICOLON);
  Assign(table, "?", CC_QUESTION);
  Assign(table, "BCDFGHJKLMNPQRSTVWXZ", CC_CAPITAL);
  Assign(table, "AEIOU", CC_CAPITAL_VOWEL);
  // Y has its own class in both cases and is therefore left out of the vowel and consonant lists.
  Assign(table, "Y", CC_CAPITAL_Y);
  Assign(table, "bcdfghjklmnpqrstvwxz", CC_SMALL);
  Assign(table, "aeiou", CC_SMALL_VOWEL);
  Assign(table, "y", CC_SMALL_Y);
  return table;
}

// Rewrites only the upper half from the accent table, so the ASCII classes hold for every
// character set and the call can be repeated when the set changes.
void SentenceAnalyzer::RebuildCharClasses(int characterSet) {
  // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and never end the loop.
  for (int code = 0x80; code <= 0xFF; ++code) {
    const std::uint8_t letterClass =
        CharConvert(static_cast<std::uint8_t>(code), characterSet, CHARSET_CLASS);
    charClasses[static_cast<std::size_t>(code)] = UpperClass(letterClass);
  }
}

std::uint8_t SentenceAnalyzer::CharClass(int character) const {
  // Only the low byte counts: 0x141 is classed like 0x41, a capital vowel. An end-of-input value
  // of -1 would take the class of 0xFF, so callers such as AbsorbPeriod test for a negative value
  // first.
  return charClasses[static_cast<std::size_t>(character & 0xFF)];
}
