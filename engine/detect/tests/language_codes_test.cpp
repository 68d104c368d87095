/*
 * Pins what LanguageFromCode answers: S_OK with a number for a known code, S_OK with 0 for one it
 * does not know, and E_INVALIDARG when either pointer is null.
 */
#include "language_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LanguageFromCode, CodeTable) {
  struct Case {
    std::string code;
    LanguageId language;
  };
  const Case cases[] = {
      {"en", 1},  {"fr", 2},  {"de", 3},  {"es", 4},  {"it", 5},      {"nl", 6},  {"sv", 7},
      {"da", 8},  {"no", 9},  {"pr", 10}, {"fi", 11}, {"id", 12},     {"tr", 13}, {"ru", 14},
      {"el", 15}, {"zh", 16}, {"he", 17}, {"ja", 18}, {"jp", 18},     {"ko", 19}, {"pl", 20},
      {"EN", 0},  {"pt", 0},  {"", 0},    {"e", 0},   {"english", 1}, {"xx", 0},  {"En", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // No case expects -1, so even the rows that expect 0 prove that the call wrote its result.
    LanguageId language = -1;
    EXPECT_EQ(LanguageFromCode(c.code.c_str(), &language), S_OK);
    EXPECT_EQ(language, c.language);
  }
}

TEST(LanguageFromCode, NullArguments) {
  LanguageId language = 7;
  EXPECT_EQ(LanguageFromCode(nullptr, &language), E_INVALIDARG);
  EXPECT_EQ(language, 7);
  EXPECT_EQ(LanguageFromCode("en", nullptr), E_INVALIDARG);
}

}  // namespace
