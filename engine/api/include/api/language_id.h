// Language numbers: how a language crosses the system's interfaces.
//
// 1 to 15 are also identified from text (the number is the language identifier's index plus 1);
// 16 to 20 come only from two-letter language codes.
#pragma once

#include <cstdint>

using LanguageId = std::int16_t;

inline constexpr LanguageId LANGUAGE_NONE = 0;
inline constexpr LanguageId LANGUAGE_ENGLISH = 1;
inline constexpr LanguageId LANGUAGE_FRENCH = 2;
inline constexpr LanguageId LANGUAGE_GERMAN = 3;
inline constexpr LanguageId LANGUAGE_SPANISH = 4;
inline constexpr LanguageId LANGUAGE_ITALIAN = 5;
inline constexpr LanguageId LANGUAGE_DUTCH = 6;
inline constexpr LanguageId LANGUAGE_SWEDISH = 7;
inline constexpr LanguageId LANGUAGE_DANISH = 8;
inline constexpr LanguageId LANGUAGE_NORWEGIAN = 9;
inline constexpr LanguageId LANGUAGE_PORTUGUESE = 10;
inline constexpr LanguageId LANGUAGE_FINNISH = 11;
inline constexpr LanguageId LANGUAGE_INDONESIAN = 12;
inline constexpr LanguageId LANGUAGE_TURKISH = 13;
inline constexpr LanguageId LANGUAGE_RUSSIAN = 14;
inline constexpr LanguageId LANGUAGE_GREEK = 15;
inline constexpr LanguageId LANGUAGE_CHINESE = 16;
inline constexpr LanguageId LANGUAGE_HEBREW = 17;
inline constexpr LanguageId LANGUAGE_JAPANESE = 18;
inline constexpr LanguageId LANGUAGE_KOREAN = 19;
inline constexpr LanguageId LANGUAGE_POLISH = 20;

// The languages identified from text: LANGUAGE_ENGLISH to LANGUAGE_GREEK.
inline constexpr int kIdentifiedLanguageCount = 15;
