/*
 * Runs the identifier on short literal texts and checks the status, the language index and, where
 * it matters, the trigram count and the scores behind them. The small helpers build a new
 * identifier for each call, so no state passes between checks; the tests of buffering and reuse
 * keep one object instead. Those follow the order the class needs: store a maximum, set a text,
 * then ask for the result. Sample texts are UTF-8 literals and are converted to a code page or to
 * UTF-16 before use.
 */
#include "language_identifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language_test_text.h"

namespace {

// The order is the identifier's language index: the values are compared with returned indexes and
// passed to score() and special_count().
enum Language { EN, FR, DE, ES, IT, NL, SV, DA, NO, PT, FI, ID, TR, RU, GR };

// The four sample texts below are all shorter than this, the longest having 45 words, so the limit
// cuts none of them when they are used once.
constexpr int kMaximum = 60;

// Pure ASCII, so it can go to IdentifyA as it stands. The other three hold multi-byte UTF-8 and
// must be converted first.
const char kEnglish[] =
    "The committee met on Monday to discuss the budget for the coming year and the members "
    "agreed that the money should be spent on the roads, the schools and the hospital which "
    "had been waiting for repairs since the storm damaged the building last winter";
const char kGerman[] =
    "Die Regierung hat am Montag beschlossen, dass die neuen Regeln für den Verkehr in der "
    "ganzen Stadt gelten sollen, weil sich die Bürger seit langem über den Lärm und die "
    "schlechte Luft in den engen Straßen beschwert haben";
const char kRussian[] =
    "Правительство объявило в понедельник, что новые правила движения будут действовать во "
    "всём городе, потому что жители давно жалуются на шум и грязный воздух на узких улицах";
const char kGreek[] =
    "Η κυβέρνηση ανακοίνωσε τη Δευτέρα ότι οι νέοι κανόνες κυκλοφορίας θα ισχύσουν σε όλη "
    "την πόλη, επειδή οι κάτοικοι παραπονιούνται εδώ και καιρό για τον θόρυβο και τον "
    "μολυσμένο αέρα στους στενούς δρόμους";

struct Outcome {
  LanguageStatus status;
  int index;
};

// The index starts at 99, which is no language, so a check on it also proves that the call stored
// something.
Outcome IdentifyA(const std::string& text, int maximum = kMaximum) {
  LanguageIdentifier identifier;
  int index = 99;
  const LanguageStatus status = identifier.IdentifyA(text.c_str(), index, maximum);
  return {status, index};
}

Outcome IdentifyW(const std::u16string& text, int maximum = kMaximum) {
  LanguageIdentifier identifier;
  int index = 99;
  const LanguageStatus status = identifier.IdentifyW(text.c_str(), index, maximum);
  return {status, index};
}

// Cuts the text into trigrams without scoring them; the two flags mark the buffer as both first
// and last. Each string is built up to the first zero code, so the key of a one-letter word comes
// out as one letter.
std::vector<std::u16string> TrigramsOf(const std::string& text) {
  LanguageIdentifier identifier;
  identifier.SetTextA(text.c_str(), true, true);
  std::vector<std::u16string> trigrams;
  for (Trigram t; identifier.NextTrigramA(t);) trigrams.emplace_back(t.data());
  return trigrams;
}

std::string Repeated(const std::string& word, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += word;
  return text;
}

// Text without a single word is an unknown format, while one or two words are recognised as text
// but are too few to judge.
TEST(LanguageIdentifier, StatusOfTooLittleText) {
  const struct {
    const char* text;
    LanguageStatus status;
  } cases[] = {
      {"", LanguageStatus::kUnknownFormat},
      {" ,.;: 12 -- () \r\n\t", LanguageStatus::kUnknownFormat},
      {"hello", LanguageStatus::kNotEnoughText},
      {"hello world", LanguageStatus::kNotEnoughText},
      {"  hello, world!  ", LanguageStatus::kNotEnoughText},
  };
  for (const auto& c : cases) {
    const Outcome a = IdentifyA(c.text);
    EXPECT_EQ(a.status, c.status) << '"' << c.text << '"';
    EXPECT_EQ(a.index, kNoLanguage);
    EXPECT_EQ(IdentifyW(ToUtf16(c.text)).status, c.status) << '"' << c.text << '"';
  }
}

TEST(LanguageIdentifier, NoTextIsInvalidInput) {
  LanguageIdentifier identifier;
  int index = 99;
  EXPECT_EQ(identifier.IdentifyA(nullptr, index, kMaximum), LanguageStatus::kNoText);
  EXPECT_EQ(index, kNoLanguage);
  EXPECT_EQ(identifier.IdentifyW(nullptr, index, kMaximum), LanguageStatus::kNoText);
  // After Reset there is again no text to work on, so Identify has to answer as it does for a null
  // pointer.
  identifier.Reset();
  EXPECT_EQ(identifier.Identify(index, kMaximum), LanguageStatus::kNoText);
  // A result of the other kind than the text set has no text either.
  identifier.SetTextA(kEnglish, true, true);
  EXPECT_EQ(identifier.ResultW(index), LanguageStatus::kNoText);
  // The refused ResultW must leave the 8-bit text in place: Identify still reads it and finds
  // English.
  EXPECT_EQ(identifier.Identify(index, kMaximum), LanguageStatus::kIdentified);
  EXPECT_EQ(index, EN);
}

TEST(LanguageIdentifier, FormsTrigramsFromTheLastThreeLettersOfEachWord) {
  // Only A-Z are lowered; the apostrophe belongs to the word; trailing delimiters make no
  // trigram; a code above 7F is a letter like any other.
  EXPECT_EQ(TrigramsOf("Nation a an AND l'un \xC4Q. don't ,, "),
            (std::vector<std::u16string>{u"ion", u"a", u"an", u"and", u"'un", u"\u00c4q", u"n't"}));
  // Here the word is ended by the terminator of the last buffer, with no delimiter after it.
  EXPECT_EQ(TrigramsOf("end"), (std::vector<std::u16string>{u"end"}));
  EXPECT_TRUE(TrigramsOf(" \t--..").empty());
}

TEST(LanguageIdentifier, IdentifiesEachKindOfText) {
  EXPECT_EQ(IdentifyA(kEnglish).index, EN);
  EXPECT_EQ(IdentifyA(ToCodePage(kGerman, "windows-1252")).index, DE);
  EXPECT_EQ(IdentifyA(ToCodePage(kRussian, "windows-1251")).index, RU);
  EXPECT_EQ(IdentifyA(ToCodePage(kGreek, "windows-1253")).index, GR);
  // The letters of these two texts have the same codes in UTF-16 as in windows-1252, for example
  // 00FC for u with umlaut, so the 8-bit keys match them too.
  EXPECT_EQ(IdentifyW(ToUtf16(kEnglish)).index, EN);
  EXPECT_EQ(IdentifyW(ToUtf16(kGerman)).index, DE);
  // The table's keys are 8-bit codes: Greek letters in UTF-16 match none.
  const Outcome greek = IdentifyW(ToUtf16(kGreek));
  EXPECT_EQ(greek.status, LanguageStatus::kUnknown);
  EXPECT_EQ(greek.index, kNoLanguage);
}

TEST(LanguageIdentifier, TakesOnlyTheMaximumNumberOfTrigrams) {
  const std::string german = ToCodePage(kGerman, "windows-1252");
  // Thirty times two words fill the limit of 60 exactly, so the German part is never reached. With
  // a limit of 1000 all 60 + 20 * 38 = 820 words count and German outweighs the start.
  const std::string text = Repeated("the cat ", 30) + " " + Repeated(german + " ", 20);
  LanguageIdentifier identifier;
  int index = kNoLanguage;
  EXPECT_EQ(identifier.IdentifyA(text.c_str(), index, kMaximum), LanguageStatus::kIdentified);
  EXPECT_EQ(index, EN);
  EXPECT_EQ(identifier.trigram_count(), 60u);
  EXPECT_EQ(IdentifyA(text, 1000).index, DE);
}

// 0xA4 is a letter to the identifier and in no key of the table.
TEST(LanguageIdentifier, ShareOfNonAsciiCharactersChoosesTheScript) {
  // Proves the premise of the test: runs of three and of four A4 both end in this one trigram, and
  // it scores for no language. The texts below therefore differ in their share of non-ASCII
  // characters, not in their trigram scores.
  TrigramScores none;
  none.fill(kNoScore);
  TrigramScores scores = none;
  ScoreTrigram({0xA4, 0xA4, 0xA4, 0}, scores);
  ASSERT_EQ(scores, none);

  // 16 ASCII characters, one more at the result: 3 non-ASCII are 17 percent, 4 are 23.
  const std::string english = "the the the the ";
  // The share is taken against the ASCII count: 3 * 100 / 17 is 17 and 4 * 100 / 17 is 23, so the
  // limit for Latin script lies between the two.
  EXPECT_EQ(IdentifyA(english + "\xA4\xA4\xA4").index, EN);
  const Outcome a = IdentifyA(english + "\xA4\xA4\xA4\xA4");
  EXPECT_EQ(a.status, LanguageStatus::kUnknown);
  EXPECT_EQ(a.index, kNoLanguage);
  // The UTF-16 result keeps the best language of all when no candidate scores higher.
  const Outcome w = IdentifyW(ToUtf16(english + "\u00a4\u00a4\u00a4\u00a4"));
  EXPECT_EQ(w.status, LanguageStatus::kIdentified);
  EXPECT_EQ(w.index, EN);
}

// A text that holds letters typical of its language gets a fixed 65 points on top of the trigram
// average, added in the result step.
TEST(LanguageIdentifier, CharacteristicCharactersAddToTheirLanguage) {
  const struct {
    const char* text;
    Language language;
  } cases[] = {
      {kGerman, DE},
      {"el niño come pan y la niña bebe agua en la casa de su abuela", ES},
      {"il bambino mangerà il pane perché così è la regola della casa però non sempre", IT},
      {"o menino não come pão porque a mãe está em casa com os irmãos", PT},
  };
  for (const auto& c : cases) {
    const std::string text = ToCodePage(c.text, "windows-1252");
    LanguageIdentifier identifier;
    int index = kNoLanguage;
    identifier.IdentifyA(text.c_str(), index, kMaximum);
    EXPECT_EQ(index, c.language) << c.text;

    // The same text again, step by step: its average before the result step.
    identifier.SetTextA(text.c_str(), true, true);
    // The counts are cleared after the text is set and before the scan, as the scan adds to them.
    // Stopping here leaves the score as the plain average.
    identifier.ResetCountsA();
    identifier.ScanA();
    EXPECT_GT(identifier.special_count(c.language), 0u) << c.text;
    // Has to be read before the next IdentifyA, which works on the same object and replaces the
    // score.
    const int average = identifier.score(c.language);
    identifier.IdentifyA(text.c_str(), index, kMaximum);
    EXPECT_EQ(identifier.score(c.language), average + 65) << c.text;
  }
  // 00DF is the same character in UTF-16.
  EXPECT_EQ(IdentifyW(ToUtf16("das ist die Straße")).index, DE);
}

TEST(LanguageIdentifier, SeveralBuffersGiveTheAnswerOfOne) {
  const std::string whole = ToCodePage(kGerman, "windows-1252");
  // Cut between words.
  const std::size_t first = whole.find(' ', 40) + 1;
  const std::size_t second = whole.find(' ', 100) + 1;
  const std::string parts[] = {whole.substr(0, first), whole.substr(first, second - first),
                               whole.substr(second)};

  LanguageIdentifier one;
  int one_index = kNoLanguage;
  ASSERT_EQ(one.IdentifyA(whole.c_str(), one_index, kMaximum), LanguageStatus::kIdentified);

  LanguageIdentifier fed;
  int index = kNoLanguage;
  // There is no text yet, so the status is of no interest. SetTextA takes no maximum, which is why
  // it has to be stored by this call.
  fed.Identify(index, kMaximum);  // stores the maximum
  fed.SetTextA(parts[0].c_str(), true, false);
  // The buffer was not marked as last and the maximum is not reached, so the identifier asks for
  // more and keeps its counts.
  EXPECT_EQ(fed.ResultA(index), LanguageStatus::kNeedBuffer);
  fed.SetTextA(parts[1].c_str(), false, false);
  EXPECT_EQ(fed.ResultA(index), LanguageStatus::kNeedBuffer);
  fed.SetTextA(parts[2].c_str(), false, true);
  EXPECT_EQ(fed.ResultA(index), LanguageStatus::kIdentified);
  EXPECT_EQ(index, one_index);
  EXPECT_EQ(fed.trigram_count(), one.trigram_count());
  // Equal scores for every language, not just the same winner, show that the average is taken over
  // all the buffers together.
  for (int i = 0; i < kIdentifiedLanguageCount; ++i) EXPECT_EQ(fed.score(i), one.score(i));

  // A buffer that meets the maximum gives the result without being final.
  LanguageIdentifier enough;
  enough.Identify(index, 5);
  enough.SetTextA(whole.c_str(), true, false);
  EXPECT_EQ(enough.ResultA(index), LanguageStatus::kIdentified);
  // The buffer holds 38 words, so a count of 5 shows that the scan stopped at the limit.
  EXPECT_EQ(enough.trigram_count(), 5u);
}

TEST(LanguageIdentifier, EachTextStartsAfresh) {
  LanguageIdentifier reused;
  int index = kNoLanguage;
  reused.IdentifyA(ToCodePage(kRussian, "windows-1251").c_str(), index, kMaximum);
  EXPECT_EQ(reused.IdentifyA(kEnglish, index, kMaximum), LanguageStatus::kIdentified);
  EXPECT_EQ(index, EN);
  // Two words are too few only if the counts of the text before were dropped; added to those, they
  // would have been enough.
  EXPECT_EQ(reused.IdentifyA("two words", index, kMaximum), LanguageStatus::kNotEnoughText);
}

// Counts past 16 bits: more than 65535 trigrams, and exactly 65535 ASCII characters, which one
// more would have wrapped to a zero divisor.
TEST(LanguageIdentifier, LongTextsKeepTheirCounts) {
  const std::string words = Repeated("the ", 70000);
  LanguageIdentifier identifier;
  int index = kNoLanguage;
  EXPECT_EQ(identifier.IdentifyA(words.c_str(), index, 100000), LanguageStatus::kIdentified);
  EXPECT_EQ(index, EN);
  EXPECT_EQ(identifier.trigram_count(), 70000u);
  // With one trigram repeated, the average is that trigram's own share: 9700 / 98 gives 98 in
  // integer division.
  EXPECT_EQ(identifier.score(EN), 97 * 100 / 98);  // "the": English 97 of the 98 points

  // 16383 * 4 + 3 = 65535 characters, delimiters included.
  const std::string characters = Repeated("the ", 16383) + "the";
  ASSERT_EQ(characters.size(), 65535u);
  EXPECT_EQ(IdentifyA(characters, 100000).index, EN);

  // The same limit for the other count: each copy has 144 Cyrillic letters, so 600 copies make
  // 86400 non-ASCII characters.
  const std::string russian = Repeated(ToCodePage(kRussian, "windows-1251") + " ", 600);
  ASSERT_GT(russian.size(), 70000u);
  EXPECT_EQ(IdentifyA(russian, 100000).index, RU);
}

TEST(LanguageIdentifier, StatusMessages) {
  EXPECT_STREQ(LanguageIdentifier::StatusMessage(LanguageStatus::kIdentified), "");
  EXPECT_STREQ(LanguageIdentifier::StatusMessage(LanguageStatus::kNoText), "Invalid input (NULL)");
  EXPECT_STREQ(LanguageIdentifier::StatusMessage(LanguageStatus::kNeedBuffer),
               "Request for new buffer");
  EXPECT_STREQ(LanguageIdentifier::StatusMessage(LanguageStatus::kUrlError),
               "Error reading the URL");
}

}  // namespace
