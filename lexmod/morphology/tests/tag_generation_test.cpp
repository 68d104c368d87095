// Forms by the tags of another word or of given tag sets, over a small English source.
#include "tag_generation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "derivation_fixture.h"

namespace {

// Selector bits, not tag bits: verbs come first here, while in the tag sets below the noun is bit
// 1 and the verb bit 2.
constexpr std::uint16_t kVerbs = 0x0001;
constexpr std::uint16_t kNouns = 0x0002;

// ByTags and Inflect each walk a request to its end, return the forms and leave the closing status
// in status_. Read status_ after the call whose ending it should describe, since the next call
// overwrites it.
class TagGeneration : public testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(DERIVATION_SOURCES_DIR) + "/generation_english.morsrc");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_EQ(file_.Open(text.str(), 'E', 'N'), LXM_ST_OK);
  }

  // Every form by request 23 (or 51 with a selector) until the first status other than 0.
  std::vector<std::u16string> ByTags(const std::u16string& target, const std::u16string& source,
                                     std::uint16_t selector = 0xFFFF) {
    std::vector<std::u16string> forms;
    char16_t output[64] = {};
    // The default 0xFFFF stands for no selector and picks the plain request; any other value picks
    // the extended one.
    LxmRequest request =
        file_.Request(selector == 0xFFFF ? LXM_RQ_GENERATE_BY_TAGS : LXM_RQ_GENERATE_BY_TAGS_EX);
    // The source's length goes in bytes, two for each unit: "houses" gives 12.
    request.byTags = {target.c_str(),
                      source.c_str(),
                      0,
                      0,
                      0,
                      static_cast<std::uint16_t>(source.size() * 2),
                      output,
                      sizeof output,
                      selector};
    file_.Dispatch(request);
    // Must match the request that began the walk.
    const std::uint16_t next =
        selector == 0xFFFF ? LXM_RQ_GENERATE_BY_TAGS_NEXT : LXM_RQ_GENERATE_BY_TAGS_EX_NEXT;
    // Dispatch puts the status over the request code, so each step needs a new request. The bound
    // of 20 keeps a walk that never ends from hanging the test; status_ is then still LXM_ST_OK,
    // which the checks for LXM_ST_NO_MORE catch.
    while (request.code == LXM_ST_OK && forms.size() < 20) {
      forms.emplace_back(output);
      request = file_.Request(next);
      request.next = {output, sizeof output, nullptr};
      file_.Dispatch(request);
    }
    status_ = request.code;
    return forms;
  }

  std::vector<std::u16string> Inflect(const std::u16string& target,
                                      const std::vector<LxmTagSet>& sets) {
    std::vector<std::u16string> forms;
    char16_t output[64] = {};
    LxmRequest request = file_.Request(LXM_RQ_INFLECT);
    // An empty vector gives a count of 0, and its data() may be null.
    request.inflect = {target.c_str(), sets.data(),   static_cast<std::uint16_t>(sets.size()),
                       output,         sizeof output, 0};
    file_.Dispatch(request);
    while (request.code == LXM_ST_OK && forms.size() < 20) {
      forms.emplace_back(output);
      request = file_.Request(LXM_RQ_INFLECT_NEXT);
      request.next = {output, sizeof output, nullptr};
      file_.Dispatch(request);
    }
    status_ = request.code;
    return forms;
  }

  MorphologyFile file_;
  std::uint16_t status_ = 0;
};

using Forms = std::vector<std::u16string>;

// Each case reads the tags off the source and looks for forms of the target that carry them:
// "houses" is a plural noun, so "city" answers "cities".
TEST_F(TagGeneration, TheTargetTakesTheTagsOfTheSource) {
  struct Case {
    std::u16string target, source;
    Forms forms;
  };
  const Case cases[] = {
      {u"city", u"houses", {u"cities"}},
      {u"city", u"house", {u"city"}},  // the root itself agrees
      {u"jump", u"walked", {u"jumped"}},
      {u"jump", u"walks", {u"jumps"}},
      // Both roots of the target are walked: the verb's forms, then the noun's.
      {u"walk", u"houses", {u"walks"}},
      {u"walk", u"jumps", {u"walks"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ByTags(c.target, c.source), c.forms)
        << std::string(c.target.begin(), c.target.end()) << " "
        << std::string(c.source.begin(), c.source.end());
    EXPECT_EQ(status_, LXM_ST_NO_MORE);
  }
}

TEST_F(TagGeneration, ASelectorRestrictsTheFormsAndThePairs) {
  // "walks" is both a verb form and a plural. From "jumps" it comes as a verb, so the verb bit
  // lets it through and the noun bit leaves nothing; from "houses" it comes as a noun.
  EXPECT_EQ(ByTags(u"walk", u"jumps", kVerbs), Forms{u"walks"});
  EXPECT_EQ(ByTags(u"walk", u"jumps", kNouns), Forms{});
  EXPECT_EQ(status_, LXM_ST_NO_MORE);
  EXPECT_EQ(ByTags(u"walk", u"houses", kNouns), Forms{u"walks"});
}

TEST_F(TagGeneration, SourcesThatGiveNothing) {
  struct Case {
    std::u16string source;
    std::uint16_t status;
  };
  const Case cases[] = {
      {u"xyz", LXM_ST_NO_MORE},  // x is no letter: no reading
      {u"jumpzz", LXM_ST_NO_MORE},
  };
  for (const Case& c : cases) {
    // The target is a good word, so the outcome comes from the source. A source without a reading
    // ends as an empty walk, whereas an empty source is refused as a span.
    EXPECT_EQ(ByTags(u"city", c.source), Forms{});
    EXPECT_EQ(status_, c.status);
  }
  EXPECT_EQ(ByTags(u"city", u""), Forms{});
  EXPECT_EQ(status_, LXM_ST_BAD_SPAN);
  // A target longer than the instance keeps is refused, not cut.
  EXPECT_EQ(ByTags(std::u16string(64, u'a'), u"houses"), Forms{});
  EXPECT_EQ(status_, LXM_ST_BAD_SPAN);
}

TEST_F(TagGeneration, InflectTakesTheCallersTagSets) {
  // Each bit is a tag of word 0: 2 + 64 = 0x42 here, 4 + 512 = 0x204 for the past.
  const LxmTagSet plural{{(1u << 1) | (1u << 6), 0, 0, 0}};  // noun pl
  const LxmTagSet past{{(1u << 2) | (1u << 9), 0, 0, 0}};    // verb past
  EXPECT_EQ(Inflect(u"house", {plural}), Forms{u"houses"});
  // The parentheses keep the macro from splitting the list at its comma. A form is handed out if
  // it agrees with either set.
  EXPECT_EQ(Inflect(u"walk", {past, plural}), (Forms{u"walked", u"walks"}));
  // No tag sets: every form is walked and none matches.
  EXPECT_EQ(Inflect(u"house", {}), Forms{});
  EXPECT_EQ(status_, LXM_ST_NO_MORE);
}

TEST_F(TagGeneration, AFormThatDoesNotFitWaitsForTheNextRequest) {
  // Named variables, because the request holds bare pointers into them.
  const std::u16string target = u"city", source = u"houses";
  char16_t small[4] = {};
  LxmRequest request = file_.Request(LXM_RQ_GENERATE_BY_TAGS);
  // Four units are 8 bytes, too few for the 14 that "cities" needs.
  request.byTags = {target.c_str(), source.c_str(), 0, 0, 0, 12, small, sizeof small, 0};
  file_.Dispatch(request);
  EXPECT_EQ(request.code, LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(request.reply.first, 12);   // the end offset
  EXPECT_EQ(request.reply.second, 14);  // "cities" and its terminator
  char16_t large[32] = {};
  // Carries only a buffer: the held form and the state of the walk stay with the instance.
  request = file_.Request(LXM_RQ_GENERATE_BY_TAGS_NEXT);
  request.next = {large, sizeof large, nullptr};
  file_.Dispatch(request);
  EXPECT_EQ(request.code, LXM_ST_OK);
  EXPECT_EQ(std::u16string(large), u"cities");
}

TEST_F(TagGeneration, TheLookupRegeneratesFromTheStems) {
  InstanceState& state = file_.state();
  // The lookup takes the word in the file's own codes, ending in 0; the 6 passed below leaves that
  // 0 out.
  const std::uint8_t cities[] = {state.tables.internalCodeMap['c'],
                                 state.tables.internalCodeMap['i'],
                                 state.tables.internalCodeMap['t'],
                                 state.tables.internalCodeMap['i'],
                                 state.tables.internalCodeMap['e'],
                                 state.tables.internalCodeMap['s'],
                                 0};
  char16_t output[64] = {};
  std::uint16_t reply = 0;
  // A buffer below 128 bytes gets nothing, whatever it would hold.
  EXPECT_EQ(LookupByGeneration(state, cities, 6, output, 100, reply, false),
            LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(reply, 128);
  EXPECT_EQ(LookupByGeneration(state, cities, 6, output, sizeof output, reply, true), LXM_ST_OK);
  EXPECT_EQ(std::u16string(output), u"cities");
  // The same arguments now give nothing, so the state remembers that the form was handed out.
  EXPECT_EQ(LookupByGeneration(state, cities, 6, output, sizeof output, reply, true),
            kNoGeneration);
}

// The example sources' group names a tag that both numbers share, so their pairs admit forms.
TEST(TagGenerationTables, TheExampleGroupsAdmitForms) {
  struct Case {
    const char* source;
    char l1, l2;
    std::u16string target, source_word, form;
  };
  const Case cases[] = {
      {"english.morsrc", 'E', 'N', u"city", u"houses", u"cities"},
      {"german.morsrc", 'D', 'E', u"Hund", u"H\u011Fuser", u"Hunde"},
  };
  for (const Case& c : cases) {
    MorphologyFile file;
    ASSERT_EQ(file.Open(ExampleSource(c.source), c.l1, c.l2), LXM_ST_OK) << c.source;
    char16_t output[64] = {};
    LxmRequest request = file.Request(LXM_RQ_GENERATE_BY_TAGS);
    request.byTags = {c.target.c_str(),
                      c.source_word.c_str(),
                      0,
                      0,
                      0,
                      static_cast<std::uint16_t>(c.source_word.size() * 2),
                      output,
                      sizeof output,
                      0};
    file.Dispatch(request);
    EXPECT_EQ(request.code, LXM_ST_OK) << c.source;
    EXPECT_EQ(std::u16string(output), c.form) << c.source;
  }
}

TEST(TagGenerationTables, AFileWithoutThemAnswersNoMemory) {
  MorphologyFile file;
  ASSERT_EQ(file.Open(ExampleSource("french.morsrc"), 'F', 'R'), LXM_ST_OK);
  const std::u16string word = u"chat";
  char16_t output[64] = {};
  LxmRequest request = file.Request(LXM_RQ_GENERATE_BY_TAGS);
  request.byTags = {word.c_str(), word.c_str(), 0, 0, 0, 8, output, sizeof output, 0};
  file.Dispatch(request);
  // A request on a closed instance gets this status too; the ASSERT on Open rules that out here.
  EXPECT_EQ(request.code, LXM_ST_NO_MEMORY);
}

}  // namespace
