// Query errors as they reach a host and a user: the query object's check gives the code and the
// position of the language's rules, a search fails with the same code, and the command line
// shows the error in words with a caret under the position.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "api/compiled_query.h"
#include "index_command.h"
#include "search_command.h"
#include "search_world.h"

namespace {

struct ErrorCase {
  const char* query;
  HRESULT code;
  int position;  // characters before the start of the last token read; the length for 0
};

const std::string kLongWord(512, 'x');

class QueryErrors : public testing::Test {
 protected:
  void SetUp() override {
    if (!World().problem.empty()) GTEST_SKIP() << World().problem;
  }
};

const ErrorCase kSyntaxErrors[] = {
    {"", MakeResult(0x8004F02A), 0},
    {"--", MakeResult(0x8004F02A), 2},
    {"cat &", MakeResult(0x8004F007), 5},
    {"cat dog |", MakeResult(0x8004F007), 4},
    {"(cat /case)", MakeResult(0x8004F00A), 6},
    {"cat /bogus dog", MakeResult(0x8004F00B), 5},
    {"cat /within=x dog", MakeResult(0x8004F018), 12},
    {"cat /within dog", MakeResult(0x8004F019), 5},
    {"cat /summary=", MakeResult(0x8004F01A), 5},
    {"cat \"\" dog", MakeResult(0x8004F01D), 10},
    {"/prefix /nowildcard cat", MakeResult(0x8004F01E), 9},
    {"/5 cat NOT dog", MakeResult(0x8004F01F), 7},
    {"cat /field=3 dog", MakeResult(0x8004F01F), 5},
    {"cat /(dog)", MakeResult(0x8004F022), 5},
    {"()", MakeResult(0x8004F030), 2},
    {"cat & )", MakeResult(0x8004F02D), 7},
};

TEST_F(QueryErrors, TheQueryObjectGivesTheCodeAndPositionOfEachSyntaxError) {
  for (const ErrorCase& error : kSyntaxErrors) {
    int position = -1;
    EXPECT_EQ(World().rig.Check(error.query, &position), error.code) << "«" << error.query << "»";
    EXPECT_EQ(position, error.position) << "«" << error.query << "»";
  }
  int position = -1;
  EXPECT_EQ(World().rig.Check("cat " + kLongWord, &position), MakeResult(0x8004F02F));
  EXPECT_EQ(position, 4);
  EXPECT_EQ(World().rig.Check("cat " + kLongWord.substr(1), &position), QUERY_S_OK);
}

// The scan and every index refuse a query the query object refuses, with the same code.
TEST_F(QueryErrors, EverySearchFailsWithTheParsersCode) {
  SearchRig& rig = World().rig;
  for (const ErrorCase& error : kSyntaxErrors) {
    if (*error.query == '\0') continue;  // an empty text is the retriever's own failure
    EXPECT_EQ(rig.Scan(World().proseDocuments, error.query).result, error.code) << error.query;
    for (const WorldIndex& index : WorldIndexes()) {
      const ComPtr<IStream> main = rig.OpenIndex(index.built.main.Get());
      const ComPtr<IStream> second = rig.OpenIndex(index.built.incremental.Get());
      EXPECT_EQ(rig.Search(main.Get(), second.Get(), error.query).result, error.code)
          << error.query << " on a " << LevelName(index.level) << " index";
    }
  }
  EXPECT_EQ(rig.Scan(World().proseDocuments, "").result, MakeResult(0x8081F01F));
}

// What only an index refuses: terms that its words cannot answer.
TEST_F(QueryErrors, AnIndexRefusesTermsItCannotAnswer) {
  SearchRig& rig = World().rig;
  const struct {
    const char* query;
    HRESULT code;
  } cases[] = {
      {"/nowildcard cat", MakeResult(0x8004F028)},
      {"/filename cat", MakeResult(0x8004F027)},
  };
  for (const auto& error : cases) {
    EXPECT_TRUE(SUCCEEDED(rig.Scan(World().proseDocuments, error.query).result)) << error.query;
    for (const WorldIndex& index : WorldIndexes()) {
      const ComPtr<IStream> main = rig.OpenIndex(index.built.main.Get());
      EXPECT_EQ(rig.Search(main.Get(), nullptr, error.query).result, error.code)
          << error.query << " on a " << LevelName(index.level) << " index";
    }
  }
}

// What a command printed for a query error: a message in words, the query, a caret under the
// position.
void ExpectShownWithCaret(const ErrorCase& error, const std::string& shown) {
  std::istringstream lines(shown);
  std::string message;
  std::string query;
  std::string caret;
  std::getline(lines, message);
  std::getline(lines, query);
  std::getline(lines, caret);
  // "failed" is what the command line says of a code it has no words for.
  EXPECT_EQ(message.find("failed"), std::string::npos) << shown;
  const std::size_t start = query.find(error.query);
  ASSERT_NE(start, std::string::npos) << shown;
  EXPECT_EQ(caret.find('^'), start + static_cast<std::size_t>(error.position)) << shown;
}

// The user sees the error in words, the query, and a caret under the position.
TEST_F(QueryErrors, TheCommandLineShowsEachErrorInWordsWithItsCaret) {
  const std::string document = World().rig.DocumentFolder() + "/" + World().prose[0].name;
  for (const ErrorCase& error : kSyntaxErrors) {
    if (*error.query == '\0') continue;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunScan({error.query, {document}, std::nullopt}, out, errors), kExitError);
    ExpectShownWithCaret(error, errors.str());
  }

  std::string folder = (std::filesystem::temp_directory_path() / "tessary-cli-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string index = folder + "/index";
  std::ostringstream out;
  std::ostringstream errors;
  IndexRequest request;
  request.index = index;
  request.paths = {document};
  ASSERT_EQ(RunIndex(request, out, errors), kExitDone) << errors.str();
  const ErrorCase indexErrors[] = {
      {"/nowildcard cat", MakeResult(0x8004F028), 12},
      {"/filename cat", MakeResult(0x8004F027), 10},
  };
  for (const ErrorCase& error : indexErrors) {
    std::ostringstream found;
    std::ostringstream shown;
    EXPECT_EQ(RunSearch({index, error.query, 0, false}, found, shown), kExitError);
    ExpectShownWithCaret(error, shown.str());
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
