/*
 * Holds the fixed data of each language in one compile-time array and hands it out as a span. A
 * row's place is the language index, which the score arrays of the trigram table use too, so
 * moving a row without moving its scores would credit one language with another's. The rows own no
 * codes: they keep views of the constant arrays above them.
 */
#include "language_table.h"

#include "api/language_id.h"

namespace {

// Some lists hold letters of a language's 8-bit code page marked with a high byte of FF: no
// 8-bit character equals such a code, and no letter of these languages has it in UTF-16, so
// they are kept for the record but in practice count nothing.
constexpr char16_t CodePageByte(unsigned char byte) {
  // The mark puts 0xD6 at 0xFFD6, well above the 0x00FF that a character of 8-bit text can reach.
  return 0xFF00 | byte;
}

// Unmarked codes below 0x100 have the same value in Latin-1 and UTF-16, so one list serves both
// kinds of text: 0x00DF is the sharp s in either.
constexpr char16_t kGerman[] = {0x00DF};
constexpr char16_t kSpanish[] = {0x00F1, 0x00BF, 0x00A1};
constexpr char16_t kItalian[] = {0x00EC, 0x00F2};
constexpr char16_t kPortuguese[] = {0x00E3};
constexpr char16_t kTurkish[] = {CodePageByte(0xD6), CodePageByte(0xF0), CodePageByte(0xFD),
                                 CodePageByte(0xFE)};
constexpr char16_t kRussian[] = {CodePageByte(0xCE), CodePageByte(0xD2), CodePageByte(0xE0),
                                 CodePageByte(0xFB)};
constexpr char16_t kGreek[] = {CodePageByte(0xC2), CodePageByte(0xC3), CodePageByte(0xC7),
                               CodePageByte(0xC8), CodePageByte(0xCA), CodePageByte(0xD0),
                               CodePageByte(0xD1), CodePageByte(0xD5), CodePageByte(0xD6),
                               CodePageByte(0xDC), CodePageByte(0xDD), CodePageByte(0xDE),
                               CodePageByte(0xDF)};

constexpr char16_t kSpanishFinal[] = {CodePageByte(0xD5)};
constexpr char16_t kItalianFinal[] = {CodePageByte(0xD9)};
constexpr char16_t kTurkishFinal[] = {CodePageByte(0xC4), CodePageByte(0xCB), CodePageByte(0xCD),
                                      CodePageByte(0xFC)};
constexpr char16_t kRussianFinal[] = {CodePageByte(0xA7), CodePageByte(0xC1), CodePageByte(0xC5),
                                      CodePageByte(0xC9), CodePageByte(0xCB), CodePageByte(0xCD),
                                      CodePageByte(0xE2), CodePageByte(0xE3), CodePageByte(0xE4),
                                      CodePageByte(0xE6), CodePageByte(0xE8), CodePageByte(0xEB),
                                      CodePageByte(0xEC), CodePageByte(0xEE), CodePageByte(0xF0),
                                      CodePageByte(0xF1), CodePageByte(0xF4), CodePageByte(0xF6),
                                      CodePageByte(0xF7), CodePageByte(0xF8), CodePageByte(0xFA)};
constexpr char16_t kGreekFinal[] = {CodePageByte(0xFC), CodePageByte(0xFD)};

// Takes the array by reference to learn its length N. The lists have no terminating zero, so a
// view made from a bare pointer would run past their end.
template <std::size_t N>
constexpr std::u16string_view View(const char16_t (&codes)[N]) {
  return {codes, N};
}

constexpr bool kLatin = true;
constexpr bool kOtherScript = false;

// Surplus rows fail to compile, but a missing one would leave an empty last entry marked as
// non-Latin. Russian (13) and Greek (14) are the rows of another script.
constexpr IdentifiedLanguage kLanguages[kIdentifiedLanguageCount] = {
    {"English", "EN", kLatin, {}, {}},
    {"French", "FR", kLatin, {}, {}},
    {"German", "DE", kLatin, View(kGerman), {}},
    {"Spanish", "ES", kLatin, View(kSpanish), View(kSpanishFinal)},
    {"Italian", "IT", kLatin, View(kItalian), View(kItalianFinal)},
    {"Dutch", "NL", kLatin, {}, {}},
    {"Swedish", "SV", kLatin, {}, {}},
    {"Danish", "DK", kLatin, {}, {}},
    {"Norwegian", "NO", kLatin, {}, {}},
    {"Portuguese", "PO", kLatin, View(kPortuguese), {}},
    {"Finnish", "SU", kLatin, {}, {}},
    {"Indonesian", "IN", kLatin, {}, {}},
    {"Turkish", "TR", kLatin, View(kTurkish), View(kTurkishFinal)},
    {"Russian", "RU", kOtherScript, View(kRussian), View(kRussianFinal)},
    {"Greek", "GR", kOtherScript, View(kGreek), View(kGreekFinal)},
};

}  // namespace

std::span<const IdentifiedLanguage> IdentifiedLanguages() {
  return kLanguages;
}
