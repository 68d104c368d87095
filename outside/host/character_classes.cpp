#include "character_classes.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <array>
#include <memory>

namespace {

constexpr int kUnitCount = 0x10000;

std::uint32_t AsciiClassOf(char16_t character) {
  switch (character) {
    case u' ':
      return kClassBlank;
    case u'\r':
    case u'\n':
    case u'\v':
      return kClassLineEnd;
    case u'\t':
      return kClassTab;
    case u'.':
      return kClassFullStop;
    case u'!':
    case u'?':
      return kClassSentenceEnd;
    case u'\'':
    case u',':
    case u'-':
    case u'/':
    case u'_':
    case u'@':
      return kClassJoiner;
    case u'"':
    case u'&':
    case u'(':
    case u')':
    case u'=':
    case u'|':
      return kClassEnclosing;
    default:
      break;
  }
  if ((character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z')) {
    return kClassLetter;
  }
  if (character >= u'0' && character <= u'9') return kClassDigit;
  return kClassSymbol;
}

// Han, hiragana and katakana are written without blanks, so their words are cut into n-grams;
// the prolonged sound mark and the voicing marks belong with them.
bool IsNgramCharacter(UChar32 character) {
  const bool wordLike = u_isalpha(character) || u_charType(character) == U_MODIFIER_LETTER;
  return wordLike && (uscript_hasScript(character, USCRIPT_HAN) ||
                      uscript_hasScript(character, USCRIPT_HIRAGANA) ||
                      uscript_hasScript(character, USCRIPT_KATAKANA));
}

std::uint32_t PunctuationClassOf(UChar32 character, int8_t category) {
  if (u_hasBinaryProperty(character, UCHAR_S_TERM)) return kClassSentenceEnd;
  // U+2019 is the apostrophe of typeset text.
  if (category == U_DASH_PUNCTUATION || category == U_CONNECTOR_PUNCTUATION ||
      character == 0x2019) {
    return kClassJoiner;
  }
  if (category == U_START_PUNCTUATION || category == U_END_PUNCTUATION ||
      category == U_INITIAL_PUNCTUATION || category == U_FINAL_PUNCTUATION) {
    return kClassEnclosing;
  }
  return kClassSymbol;
}

std::uint32_t ClassFromIcu(UChar32 character) {
  if (character < 0x80) return AsciiClassOf(static_cast<char16_t>(character));
  // Both halves of a pair count as letters, so that a character beyond the first plane is
  // never split.
  if (U_IS_SURROGATE(character)) return kClassLetter;
  if (character == 0x2029) return kClassLineEnd;
  if (character == 0x2028 || character == 0x0085) return kClassLineSeparator;
  if (character == 0x200B) return kClassBlank;  // zero-width space
  if (IsNgramCharacter(character)) return kClassNgram;
  const int8_t category = u_charType(character);
  if (category == U_DECIMAL_DIGIT_NUMBER) return kClassDigit;
  if (u_isalpha(character) || category == U_NON_SPACING_MARK ||
      category == U_COMBINING_SPACING_MARK || category == U_ENCLOSING_MARK) {
    return kClassLetter;
  }
  if (u_isUWhiteSpace(character)) return kClassBlank;
  if (category == U_FORMAT_CHAR) return kClassIgnored;
  if (u_ispunct(character)) return PunctuationClassOf(character, category);
  return kClassSymbol;
}

char16_t LowerFromIcu(UChar32 character) {
  if (U_IS_SURROGATE(character)) return static_cast<char16_t>(character);
  const UChar32 lower = u_tolower(character);
  return lower <= 0xFFFF ? static_cast<char16_t>(lower) : static_cast<char16_t>(character);
}

struct Tables {
  std::array<std::uint16_t, kUnitCount> classes;
  std::array<char16_t, kUnitCount> lower;
};

std::unique_ptr<Tables> BuildTables() {
  auto made = std::make_unique<Tables>();
  for (UChar32 unit = 0; unit < kUnitCount; ++unit) {
    made->classes[unit] = static_cast<std::uint16_t>(ClassFromIcu(unit));
    made->lower[unit] = LowerFromIcu(unit);
  }
  return made;
}

// Asked for every character of every document, so the built tables are reached through a
// local static, whose check after the first call is one load; a build that throws is tried
// again on the next call.
const Tables& TheTables() {
  static const std::unique_ptr<Tables> tables = BuildTables();
  return *tables;
}

}  // namespace

std::uint32_t CharacterClassOf(char16_t character) {
  return TheTables().classes[character];
}

char16_t LowerCaseOf(char16_t character) {
  return TheTables().lower[character];
}
