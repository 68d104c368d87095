// The morphology bridge's algorithm against a recording stand-in for lexmod's
// request entry: what each native sends, and how it reads the answers.
#include "morph_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexmod_link.h"

namespace {

struct Sent {
  std::uint16_t code;
  std::string fileName;
  std::uint16_t language = 0, flags = 0, country = 0, options = 0, end = 0;
  bool withRecord = false;
};

// What the stand-in answers: statuses for OPEN and for the first request, and
// how many results the walk has.
struct Script {
  std::uint16_t openStatus = LXM_ST_OK;
  std::uint16_t firstStatus = LXM_ST_OK;
  std::uint16_t nextStatus = LXM_ST_OK;
  int results = 3;
};

std::vector<Sent> sent;
Script script;
int delivered = 0;

void WriteResult(char16_t* output) {
  const std::u16string text =
      u"form" + std::u16string(1, static_cast<char16_t>(u'0' + delivered++));
  text.copy(output, text.size());
  output[text.size()] = 0;
}

void Handle(LxmRequest* request) {
  Sent record{request->code, {}};
  std::uint16_t status = LXM_ST_OK;
  switch (request->code) {
    case LXM_RQ_OPEN:
      record.fileName = request->open.file->path;
      record.language = request->open.language;
      record.flags = request->open.flags;
      record.country = request->open.country;
      status = script.openStatus;
      break;
    case LXM_RQ_FORMS:
      record.options = request->spanOutput.span.options;
      record.end = request->spanOutput.end;
      if ((status = script.firstStatus) == LXM_ST_OK) WriteResult(request->spanOutput.output);
      break;
    case LXM_RQ_ROOTS:
      record.options = request->spanRecord.span.options;
      record.end = request->spanRecord.end;
      record.withRecord = request->spanRecord.record != nullptr;
      if ((status = script.firstStatus) == LXM_ST_OK) WriteResult(request->spanRecord.output);
      break;
    case LXM_RQ_FORMS_NEXT:
    case LXM_RQ_ROOTS_NEXT:
      record.withRecord = request->next.record != nullptr;
      status = delivered < script.results ? script.nextStatus : LXM_ST_NO_MORE;
      if (status == LXM_ST_OK) WriteResult(request->next.output);
      break;
    default:
      break;
  }
  sent.push_back(record);
  request->code = status;
}

class FakeObject final : public MorphObject {
 public:
  std::string language = "EN", path = "C:\\LEX";
  std::optional<std::u16string> word = u"walk";
  std::int32_t context = 0;
  int stopAfter = 0;  // ResultsDone becomes 1 after this many results (0: never)
  std::vector<std::u16string> results;

  std::string Language() override { return language; }
  std::string Path() override { return path; }
  std::optional<std::u16string> InputWord() override { return word; }
  std::int32_t Context() override { return context; }
  std::int32_t ResultsDone() override {
    return stopAfter > 0 && static_cast<int>(results.size()) >= stopAfter ? 1 : 0;
  }
  void AddResult(const char16_t* text, std::size_t length) override {
    results.emplace_back(text, length);
  }
};

class MorphServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLexmodHandler(Handle);
    sent.clear();
    script = Script();
    delivered = 0;
  }
  void TearDown() override {
    if (object.context != 0) MorphTerminate(object);
  }

  std::int32_t Open() {
    object.context = MorphInit(object);
    sent.clear();
    return object.context;
  }

  FakeObject object;
};

TEST(MorphDataFileName, JoinsFolderAndLanguage) {
  struct Case {
    const char* path;
    const char* language;
    const char* name;
  };
  for (const Case& c :
       {Case{"C:\\LEX", "EN", "C:\\LEX\\HV40EN.mor"},
        Case{"C:\\LEX\\", "EN", "C:\\LEX\\HV40EN.mor"}, Case{"", "EN", "HV40EN.mor"},
        Case{"/data", "ENxUS", "/data\\HV40EN.mor"}}) {
    EXPECT_EQ(MorphDataFileName(c.path, c.language), c.name) << c.path;
  }
  // 127 characters fit, 128 do not: the name is never cut short.
  EXPECT_TRUE(MorphDataFileName(std::string(116, 'd'), "EN"));
  EXPECT_FALSE(MorphDataFileName(std::string(117, 'd'), "EN"));
}

TEST_F(MorphServiceTest, OpenCarriesLanguageAndCountry) {
  struct Case {
    const char* language;
    std::uint16_t flags;
    std::uint16_t country;
  };
  // The fifth and sixth characters are the country.
  for (const Case& c : {Case{"EN", 0, 0}, Case{"ENxU", 0, 0},
                        Case{"ENxUS", LXM_OPEN_COUNTRY, LxmLetterPair('S', '\0')},
                        Case{"EN--US", LXM_OPEN_COUNTRY, LxmLetterPair('U', 'S')}}) {
    sent.clear();
    object.language = c.language;
    const std::int32_t context = MorphInit(object);
    ASSERT_NE(context, 0) << c.language;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].code, LXM_RQ_INFO);
    EXPECT_EQ(sent[1].fileName, "C:\\LEX\\HV40EN.mor");
    EXPECT_EQ(sent[1].language, LxmLetterPair('E', 'N'));
    EXPECT_EQ(sent[1].flags, c.flags) << c.language;
    EXPECT_EQ(sent[1].country, c.country) << c.language;
    object.context = context;
    EXPECT_EQ(MorphTerminate(object), 1);
  }
  object.context = 0;
}

TEST_F(MorphServiceTest, FailedOpenFreesWithoutClosing) {
  const std::size_t openBefore = OpenMorphInstances();
  script.openStatus = LXM_ST_OPEN_FAILED;
  EXPECT_EQ(MorphInit(object), 0);
  EXPECT_EQ(sent.back().code, LXM_RQ_OPEN);
  EXPECT_EQ(OpenMorphInstances(), openBefore);
  object.path = std::string(200, 'd');
  sent.clear();
  EXPECT_EQ(MorphInit(object), 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(MorphServiceTest, WithoutContextNothingIsSent) {
  EXPECT_EQ(MorphForms(object), 0);
  EXPECT_EQ(MorphRoots(object), 0);
  EXPECT_EQ(MorphTerminate(object), 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(MorphServiceTest, FormsAndRootsDeliverEveryResult) {
  ASSERT_NE(Open(), 0);
  EXPECT_EQ(MorphForms(object), 1);
  EXPECT_EQ(object.results, (std::vector<std::u16string>{u"form0", u"form1", u"form2"}));
  EXPECT_EQ(sent[0].options, 0x800);
  EXPECT_EQ(sent[0].end, 8);
  EXPECT_EQ(sent[1].code, LXM_RQ_FORMS_NEXT);

  sent.clear();
  delivered = 0;
  EXPECT_EQ(MorphRoots(object), 1);
  EXPECT_EQ(sent[0].code, LXM_RQ_ROOTS);
  EXPECT_EQ(sent[0].options, 0x804);
  EXPECT_TRUE(sent[0].withRecord);
  EXPECT_EQ(sent[1].code, LXM_RQ_ROOTS_NEXT);
  EXPECT_TRUE(sent[1].withRecord);
}

TEST_F(MorphServiceTest, WordsOfSixtyFourCharactersAreRefused) {
  ASSERT_NE(Open(), 0);
  object.word = std::u16string(63, u'a');
  EXPECT_EQ(MorphForms(object), 1);
  EXPECT_EQ(sent[0].end, 126);
  sent.clear();
  object.word = std::u16string(64, u'a');
  EXPECT_EQ(MorphForms(object), 0);
  object.word.reset();
  EXPECT_EQ(MorphRoots(object), 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(MorphServiceTest, ResultsDoneStopsTheDelivery) {
  ASSERT_NE(Open(), 0);
  object.stopAfter = 1;
  EXPECT_EQ(MorphForms(object), 1);
  EXPECT_EQ(object.results.size(), 1u);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(MorphServiceTest, AResultTooLargeEndsTheDelivery) {
  ASSERT_NE(Open(), 0);
  script.firstStatus = LXM_ST_BUFFER_TOO_SMALL;
  EXPECT_EQ(MorphForms(object), 0);
  EXPECT_TRUE(object.results.empty());
  script.firstStatus = LXM_ST_OK;
  script.nextStatus = LXM_ST_BUFFER_TOO_SMALL;
  EXPECT_EQ(MorphRoots(object), 1);
  EXPECT_EQ(object.results.size(), 1u);
}

TEST_F(MorphServiceTest, TerminateClosesOnce) {
  ASSERT_NE(Open(), 0);
  EXPECT_EQ(MorphTerminate(object), 1);
  EXPECT_EQ(sent.back().code, LXM_RQ_CLOSE);
  EXPECT_EQ(MorphTerminate(object), 0);
  object.context = 0;
}

}  // namespace
