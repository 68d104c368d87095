// The code table is searched in its order. Portuguese is "pr", not "pt"; Japanese answers to
// both "ja" and "jp".
#include "language_codes.h"

#include <array>

namespace {

struct CodeRow {
  char code[2];
  LanguageId language;
};

constexpr std::array<CodeRow, 21> kCodeTable = {{
    {{'e', 'n'}, LANGUAGE_ENGLISH},   {{'f', 'r'}, LANGUAGE_FRENCH},
    {{'d', 'e'}, LANGUAGE_GERMAN},    {{'e', 's'}, LANGUAGE_SPANISH},
    {{'i', 't'}, LANGUAGE_ITALIAN},   {{'n', 'l'}, LANGUAGE_DUTCH},
    {{'s', 'v'}, LANGUAGE_SWEDISH},   {{'d', 'a'}, LANGUAGE_DANISH},
    {{'n', 'o'}, LANGUAGE_NORWEGIAN}, {{'p', 'r'}, LANGUAGE_PORTUGUESE},
    {{'f', 'i'}, LANGUAGE_FINNISH},   {{'i', 'd'}, LANGUAGE_INDONESIAN},
    {{'t', 'r'}, LANGUAGE_TURKISH},   {{'r', 'u'}, LANGUAGE_RUSSIAN},
    {{'e', 'l'}, LANGUAGE_GREEK},     {{'z', 'h'}, LANGUAGE_CHINESE},
    {{'h', 'e'}, LANGUAGE_HEBREW},    {{'j', 'a'}, LANGUAGE_JAPANESE},
    {{'j', 'p'}, LANGUAGE_JAPANESE},  {{'k', 'o'}, LANGUAGE_KOREAN},
    {{'p', 'l'}, LANGUAGE_POLISH},
}};

// The second character is looked at only when the first matched, so a text shorter than two
// characters is never read past its terminator.
bool BeginsWith(const char* text, const CodeRow& row) {
  return text[0] == row.code[0] && text[1] == row.code[1];
}

}  // namespace

HRESULT LanguageFromCode(const char* code, LanguageId* language) {
  if (code == nullptr || language == nullptr) return E_INVALIDARG;
  *language = LANGUAGE_NONE;
  for (const CodeRow& row : kCodeTable) {
    if (BeginsWith(code, row)) {
      *language = row.language;
      break;
    }
  }
  return S_OK;
}
