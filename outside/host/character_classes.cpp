#include "character_classes.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <array>
#include <atomic>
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

// The tables come in pages of 256 units, each built from ICU the first time one of its units is
// asked for: a command that meets only ASCII text builds one page rather than 65,536 entries,
// which is a large part of a short command's start-up.
constexpr int kPageBits = 8;
constexpr int kPageUnits = 1 << kPageBits;
constexpr int kPageCount = kUnitCount / kPageUnits;

struct Page {
  std::array<std::uint16_t, kPageUnits> classes;
  std::array<char16_t, kPageUnits> lower;
};

std::unique_ptr<Page> BuildPage(int number) {
  auto made = std::make_unique<Page>();
  for (int k = 0; k < kPageUnits; ++k) {
    const UChar32 unit = number * kPageUnits + k;
    made->classes[k] = static_cast<std::uint16_t>(ClassFromIcu(unit));
    made->lower[k] = LowerFromIcu(unit);
  }
  return made;
}

// Pages are published atomically, so that two threads that build one page at once keep one
// of them. They live as long as the module: a module that is unloaded frees them.
struct PageTable {
  std::array<std::atomic<Page*>, kPageCount> pages{};

  PageTable() = default;
  PageTable(const PageTable&) = delete;
  PageTable& operator=(const PageTable&) = delete;
  ~PageTable() {
    for (std::atomic<Page*>& page : pages) delete page.load(std::memory_order_acquire);
  }

  std::atomic<Page*>& operator[](int number) { return pages[static_cast<std::size_t>(number)]; }
};

PageTable builtPages;

// Out of line, so that the path of a built page stays a load and a test. A build that throws
// is tried again on the next call.
[[gnu::noinline]] const Page& PublishPage(int number) {
  std::unique_ptr<Page> built = BuildPage(number);
  Page* page = nullptr;
  if (builtPages[number].compare_exchange_strong(page, built.get(), std::memory_order_acq_rel)) {
    return *built.release();  // freed with the table
  }
  return *page;
}

// Asked for every character of every document.
const Page& PageOf(char16_t character) {
  const int number = character >> kPageBits;
  const Page* page = builtPages[number].load(std::memory_order_acquire);
  return page != nullptr ? *page : PublishPage(number);
}

}  // namespace

std::uint32_t CharacterClassOf(char16_t character) {
  return PageOf(character).classes[character & (kPageUnits - 1)];
}

char16_t LowerCaseOf(char16_t character) {
  return PageOf(character).lower[character & (kPageUnits - 1)];
}
