// The identifier's accuracy on 60-word samples of text the trigram table was not made from:
// one file per language, one sample a line (tools/trigrams/make_language_samples.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "language_identifier.h"
#include "language_test_text.h"

namespace {

constexpr int kMaximumTrigrams = 60;
constexpr double kLeastOverall = 0.99;
constexpr double kLeastPerLanguage = 0.93;

struct SampleLanguage {
  const char* file;
  const char* code_page;
  // Latin-script text is identified from UTF-16 too; Cyrillic and Greek letters lie above 00FF
  // there and match no key of the table.
  bool latin_script;
};

// By language index.
constexpr SampleLanguage kSampleLanguages[] = {
    {"en", "windows-1252", true}, {"fr", "windows-1252", true},  {"de", "windows-1252", true},
    {"es", "windows-1252", true}, {"it", "windows-1252", true},  {"nl", "windows-1252", true},
    {"sv", "windows-1252", true}, {"da", "windows-1252", true},  {"nb", "windows-1252", true},
    {"pt", "windows-1252", true}, {"fi", "windows-1252", true},  {"id", "windows-1252", true},
    {"tr", "windows-1254", true}, {"ru", "windows-1251", false}, {"el", "windows-1253", false},
};

std::vector<std::string> ReadSamples(const char* language) {
  std::ifstream in(std::string(LANGUAGE_SAMPLES_DIR) + "/" + language + ".txt");
  std::vector<std::string> samples;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) samples.push_back(line);
  }
  return samples;
}

struct Tally {
  int right = 0;
  int total = 0;
  double Share() const { return total == 0 ? 0 : static_cast<double>(right) / total; }
};

// Identifies every sample of the languages the path can read; `identify` gives an index.
template <typename Identify>
void ExpectAccuracy(const char* path, bool latin_script_only, Identify identify) {
  Tally overall;
  for (int language = 0; language < kIdentifiedLanguageCount; ++language) {
    const SampleLanguage& sample_language = kSampleLanguages[language];
    if (latin_script_only && !sample_language.latin_script) continue;
    const auto samples = ReadSamples(sample_language.file);
    ASSERT_FALSE(samples.empty()) << sample_language.file;
    Tally tally;
    for (const auto& sample : samples) {
      ++tally.total;
      if (identify(sample, sample_language) == language) ++tally.right;
    }
    overall.right += tally.right;
    overall.total += tally.total;
    std::printf("%s %s: %d of %d\n", path, sample_language.file, tally.right, tally.total);
    EXPECT_GE(tally.Share(), kLeastPerLanguage) << path << " " << sample_language.file;
  }
  std::printf("%s overall: %d of %d\n", path, overall.right, overall.total);
  EXPECT_GE(overall.Share(), kLeastOverall) << path;
}

TEST(LanguageAccuracy, EightBitTextInEachLanguagesCodePage) {
  LanguageIdentifier identifier;
  ExpectAccuracy("8-bit", false, [&](const std::string& sample, const SampleLanguage& language) {
    int index = kNoLanguage;
    identifier.IdentifyA(ToCodePage(sample, language.code_page).c_str(), index, kMaximumTrigrams);
    return index;
  });
}

TEST(LanguageAccuracy, Utf16TextInLatinScript) {
  LanguageIdentifier identifier;
  ExpectAccuracy("UTF-16", true, [&](const std::string& sample, const SampleLanguage&) {
    int index = kNoLanguage;
    identifier.IdentifyW(ToUtf16(sample).c_str(), index, kMaximumTrigrams);
    return index;
  });
}

}  // namespace
