// Phonetic keys and sound-alike words, from a small source whose sound tables are written out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexmod_fixture.h"
#include "mor_source.h"
#include "mor_writer.h"
#include "phonetic_search.h"

namespace {

// Class values: f v 1, c k s 2, d t 3, l 4, m n 5, r 6, b 7, p 8, q 19; h and w 0.
constexpr char kSource[] = R"(
format short
dialects US GB
block-size 32

[alphabet]
a 0x0061
b 0x0062
c 0x0063
d 0x0064
e 0x0065
f 0x0066
g 0x0067
h 0x0068
i 0x0069
k 0x006B
l 0x006C
m 0x006D
n 0x006E
o 0x006F
p 0x0070
r 0x0072
s 0x0073
t 0x0074
u 0x0075
v 0x0076
w 0x0077
y 0x0079
' 0x0027
q 0x0071

[lexicon]
alimp
bacip
backip
bilip
bowip
filip
filipe
fillip noroot
olimp
philip
phillip
pilip

[phonetic]
vowels a e i o u y
consonants f=1 v=1 c=2 k=2 s=2 d=3 t=3 l=4 m=5 n=5 r=6 b=7 p=8 q=19 h=0 w=0
sequence ph f
sequence ck k
initial 1: f ph
initial 7: b
initial 8: p
later 2: ck k
later 4: l ll
later 5: m
later 8: p pp
later 19: ow q
)";

std::vector<std::uint8_t> SampleFile() {
  return morphc::WriteMorFile(morphc::ParseSource(kSource, "phonetic.morsrc"));
}

std::vector<std::uint8_t> KeyOf(OpenedFile& file, const std::u16string& text) {
  const PhoneticKey key = PhoneticCode(file.state().tables, text.c_str());
  return {key.codes.begin(), key.codes.begin() + key.length};
}

class PhoneticTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(file_.Open(SampleFile(), LxmLetterPair('E', 'N')), LXM_ST_OK); }
  OpenedFile file_;
};

TEST_F(PhoneticTest, KeysFollowTheSoundRules) {
  struct Case {
    std::u16string text;
    std::vector<std::uint8_t> key;
  };
  const Case cases[] = {
      {u"ball", {0xB7, 0xFD, 0xCA, 0xFB}},                // a doubled letter sounds once
      {u"bean", {0xB7, 0xFD, 0xCB, 0xFB}},                // a vowel run is one mark
      {u"Banana", {0xB7, 0xFD, 0xCB, 0xFD, 0xCB, 0xFA}},  // a final a
      {u"bay", {0xB7, 0xFA}},                             // ...or a and a y
      {u"beny", {0xB7, 0xFD, 0xCB, 0xFC}},
      {u"tree", {0xB3, 0xCC, 0xFC}},                        // another final vowel run
      {u"bus", {0xB7, 0xFC, 0xC8, 0xFB}},                   // the run before a marked final class
      {u"bts", {0xB7, 0xC9, 0xFC, 0xC8, 0xFB}},             // ...or a mark inserted before it
      {u"photo", {0xB1, 0xFD, 0xC9, 0xFC}},                 // a sequence sounds as its replacement
      {u"back-cat", {0xB7, 0xFD, 0xC8, 0xFD, 0xC9, 0xFB}},  // hyphens and one repeat pass
      {u"bah", {0xB7, 0xFD, 0xC6, 0xFB}},                   // consonant value 0 is the base itself
      {u"bow", {0xB7, 0xFC}},                               // a w behind a vowel run is silent
      {u"12-3", {0xFB}},                                    // nothing from a on
      {u"ba\u0117t", {0xB7, 0xFD}},                         // a letter no list knows ends the key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyOf(file_, c.text), c.key) << std::string(c.text.begin(), c.text.end());
  }
}

std::vector<std::u16string> Suggestions(InstanceState& state, const std::u16string& typed) {
  std::vector<std::u16string> found;
  char16_t output[64];
  PhoneticAnswer answer = PhoneticSuggest(state, typed.c_str(), output, sizeof output);
  while (answer.outcome == kPhoneticWritten) {
    EXPECT_EQ(answer.written.status, LXM_ST_OK);
    found.emplace_back(output);
    if (found.size() > 20) break;
    answer = PhoneticNext(state, output, sizeof output);
  }
  EXPECT_EQ(answer.outcome, kPhoneticNone);
  return found;
}

TEST_F(PhoneticTest, SoundAlikeWordsComeInLexiconOrderOfTheirSpellings) {
  // f-i-l-i-p: the first class is spelt f or ph, l as l or ll, p as p or pp; a final e may
  // follow a consonant. The word not reported as a root is left out.
  EXPECT_EQ(Suggestions(file_.state(), u"Filip"),
            (std::vector<std::u16string>{u"filip", u"filipe", u"philip", u"phillip"}));
  // A first class that the data file gives no spellings has no sound-alike words.
  EXPECT_EQ(Suggestions(file_.state(), u"qabip"), (std::vector<std::u16string>{}));
  // A vowel start tries every vowel of the alphabet as the first letter.
  EXPECT_EQ(Suggestions(file_.state(), u"ulimp"),
            (std::vector<std::u16string>{u"alimp", u"olimp"}));
  // Before the class of w a vowel run leaves its letters to that class's spellings.
  EXPECT_EQ(Suggestions(file_.state(), u"boqip"), (std::vector<std::u16string>{u"bowip"}));
  // bacip fails on its i, which a spelling ck looked at: backip, which shares b-a-c with it,
  // is still tried.
  EXPECT_EQ(Suggestions(file_.state(), u"bakip"), (std::vector<std::u16string>{u"backip"}));
}

TEST_F(PhoneticTest, ShortKeysGetNoSuggestions) {
  char16_t output[64];
  EXPECT_EQ(PhoneticSuggest(file_.state(), u"filp", output, sizeof output).outcome,
            kPhoneticWritten);
  // f-i-p-e: four codes.
  EXPECT_EQ(PhoneticSuggest(file_.state(), u"fipe", output, sizeof output).outcome, kPhoneticNone);
  EXPECT_EQ(PhoneticNext(file_.state(), output, sizeof output).outcome, kPhoneticNone);
}

TEST_F(PhoneticTest, ASuggestionThatDoesNotFitWaitsForTheNextRequest) {
  char16_t output[4];
  const PhoneticAnswer answer = PhoneticSuggest(file_.state(), u"filip", output, sizeof output);
  ASSERT_EQ(answer.outcome, kPhoneticWritten);
  EXPECT_EQ(answer.written.status, LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(answer.written.needed, 12u);  // f i l i p and the terminator
}

TEST_F(PhoneticTest, AFailedReadEndsTheSearch) {
  // The file shrinks under the open instance: the lexicon can no longer be read.
  const std::vector<std::uint8_t> file = SampleFile();
  WriteTestFile("fixture.mor", std::vector<std::uint8_t>(file.begin(), file.begin() + 128));
  char16_t output[64];
  EXPECT_EQ(PhoneticSuggest(file_.state(), u"filip", output, sizeof output).outcome,
            kPhoneticReadFailure);
  EXPECT_EQ(PhoneticNext(file_.state(), output, sizeof output).outcome, kPhoneticNone);
}

// The requests, through the module's table.
class PhoneticRequestTest : public PhoneticTest {
 protected:
  LxmRequest KeyRequest(const std::u16string& text, std::uint8_t* output, std::uint16_t size) {
    LxmRequest request{};
    request.code = LXM_RQ_PHONETIC_KEY;
    request.instance = Instance();
    request.spanOutput.span = {text.c_str(), 0, 0, 0x11};
    request.spanOutput.output = reinterpret_cast<char16_t*>(output);
    request.spanOutput.size = size;
    request.spanOutput.end = static_cast<std::uint16_t>(2 * text.size());
    return request;
  }
  LxmInstance* Instance() { return file_.instance(); }
};

TEST_F(PhoneticRequestTest, TheKeyIsWrittenOnlyWithItsTerminator) {
  const std::u16string text = u"ball";
  std::uint8_t output[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  LxmRequest request = KeyRequest(text, output, 4);
  LxmDispatch(&request);
  EXPECT_EQ(request.code, LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(request.reply.first, 4);
  EXPECT_EQ(output[0], 0xAA);
  EXPECT_EQ(file_.state().speller.lookup.mode, 0x11);

  request = KeyRequest(text, output, 5);
  LxmDispatch(&request);
  EXPECT_EQ(request.code, LXM_ST_OK);
  EXPECT_EQ(std::vector<std::uint8_t>(output, output + 6),
            (std::vector<std::uint8_t>{0xB7, 0xFD, 0xCA, 0xFB, 0, 0xAA}));
  EXPECT_EQ(request.spanOutput.end, 8);

  for (std::uint16_t end : {0, 128}) {
    request = KeyRequest(text, output, 8);
    request.spanOutput.end = end;
    LxmDispatch(&request);
    EXPECT_EQ(request.code, LXM_ST_BAD_SPAN) << end;
  }
}

TEST_F(PhoneticRequestTest, SetWordConvertsTheSpanAndKeepsTheCallersWord) {
  const std::u16string text = u"Filip";
  const unsigned char internal[] = {6, 9, 0};
  LxmRequest request{};
  request.code = LXM_RQ_SET_WORD;
  request.instance = Instance();
  request.setWord = {internal, text.c_str(), 0, 0, 0x04, 10};
  LxmDispatch(&request);
  ASSERT_EQ(request.code, LXM_ST_OK);
  EXPECT_EQ(file_.state().word.capitalization, kCapitalFirst);
  EXPECT_EQ(file_.state().speller.lookup.typed[0], 6);
  EXPECT_EQ(file_.state().speller.lookup.typed[2], 0);
  EXPECT_EQ(file_.state().speller.lookup.mode, 0x04);

  // A word with no terminator within the typed-word buffer is refused, not copied on.
  const std::vector<unsigned char> endless(100, 6);
  request = {};
  request.code = LXM_RQ_SET_WORD;
  request.instance = Instance();
  request.setWord = {endless.data(), text.c_str(), 0, 0, 0, 10};
  LxmDispatch(&request);
  EXPECT_EQ(request.code, LXM_ST_BAD_WORD);
}

TEST(PhoneticRequests, AClosedInstanceIsRefused) {
  std::vector<std::uint8_t> block(kLxmInstanceSize, 0);
  const std::u16string text = u"ball";
  std::uint8_t output[8] = {};
  for (std::uint16_t code : {LXM_RQ_PHONETIC_KEY, LXM_RQ_SET_WORD}) {
    LxmRequest request{};
    request.code = code;
    request.instance = reinterpret_cast<LxmInstance*>(block.data());
    request.spanOutput.span = {text.c_str(), 0, 0, 0};
    request.spanOutput.output = reinterpret_cast<char16_t*>(output);
    request.spanOutput.size = 8;
    request.spanOutput.end = 8;
    LxmDispatch(&request);
    EXPECT_EQ(request.code, LXM_ST_NO_MEMORY) << code;
  }
}

}  // namespace
