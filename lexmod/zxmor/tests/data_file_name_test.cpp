/*
 * Checks the joined path for directories with and without a trailing separator, then the language
 * table row by row.
 */
#include "data_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "lexmod_api/request.h"

namespace {

TEST(ZXMorDataFileName, JoinsTheDirectoryWithOneSeparator) {
  struct Case {
    const char* directory;
    const char* expected;
  };
  // A trailing slash counts as a separator too, so /opt/lex/ gains no backslash.
  const Case cases[] = {
      {"C:\\LEX", "C:\\LEX\\HV40de.mor"},
      {"C:\\LEX\\", "C:\\LEX\\HV40de.mor"},
      {"/opt/lex/", "/opt/lex/HV40de.mor"},
      {"", "HV40de.mor"},
      {nullptr, "HV40de.mor"},
  };
  for (const Case& c : cases) {
    // A null directory is printed as (null), because a null char pointer must not be streamed.
    EXPECT_EQ(ZXMorDataFileName(c.directory, "HV40", "de"), c.expected)
        << (c.directory != nullptr ? c.directory : "(null)");
  }
}

TEST(ZXMorDataFileName, KeepsADeepDirectoryWhole) {
  // 300 characters exceed the 260 of the Windows MAX_PATH, so a buffer of that size would cut the
  // name.
  const std::string deep(300, 'd');
  const std::string name = ZXMorDataFileName(deep.c_str(), "VU35", "en");
  EXPECT_EQ(name, deep + "\\VU35en.mor");
}

TEST(ZXMorLanguageOf, KnowsTheSixLanguagesAndNoOther) {
  struct Case {
    std::int32_t number;
    const char* fileCode;
    char first, second;
  };
  const Case known[] = {{1, "en", 'E', 'N'}, {2, "fr", 'F', 'R'}, {3, "de", 'D', 'E'},
                        {4, "es", 'E', 'S'}, {5, "it", 'I', 'T'}, {6, "nl", 'N', 'L'}};
  for (const Case& c : known) {
    const auto language = ZXMorLanguageOf(c.number);
    ASSERT_TRUE(language) << c.number;
    EXPECT_STREQ(language->fileCode, c.fileCode);
    EXPECT_EQ(language->codeWord, LxmLetterPair(c.first, c.second));
  }
  for (std::int32_t number : {0, 7, -1}) EXPECT_FALSE(ZXMorLanguageOf(number)) << number;
}

}  // namespace
