// hv_double.dll: what its script serves, the answers it makes calls give, and its call log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "outside_library_loader.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary folder and points the library at a script and a log in it through
// two environment variables. The library is a member, so it is loaded before SetUp sets them; each
// test writes its script before it makes its first call.
class ScriptedLibrary : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "hv-double-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    setenv("TESSARY_HV_SCRIPT", (folder_ / "script").c_str(), 1);
    setenv("TESSARY_HV_LOG", (folder_ / "log").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TESSARY_HV_SCRIPT");
    unsetenv("TESSARY_HV_LOG");
    fs::remove_all(folder_);
  }
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // library can read it.
  void Script(const std::string& text) { std::ofstream(folder_ / "script") << text; }
  std::string Log() {
    // A log that was never written reads as an empty string.
    std::ifstream in(folder_ / "log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
  OutsideLibrary library_{"hv_double.dll"};
};

TEST_F(ScriptedLibrary, ServesItsCollectionsAndHits) {
  Script(
      "collection\tA\tD\t/root\t/ling\t1\t2\t3\t4\t5\t6\t7\t8\n"
      "hit\t/docs/x.htm\tTitle\tAuthor\tSummary\tTopics\t77\t18\t46\t3\t9\t10\t11\t12\t5\t6\n");
  ComPtr<IHVCollectionList> list = library_.CollectionList();
  ASSERT_EQ(list->Open(0), S_OK);
  ASSERT_EQ(list->Prepare(), S_OK);
  ComPtr<IHVCollection> collection;
  ASSERT_EQ(list->Next(collection.Out()), S_OK);
  // "/root" needs 6 bytes and the helper starts with 4, so this passes through the too-small
  // answer as well.
  EXPECT_EQ(ReadCollectionText([&](char* b, unsigned* s) { return collection->GetRootPath(b, s); }),
            "/root");
  INT value = 0;
  EXPECT_EQ(collection->GetItemCountF(&value), S_OK);
  EXPECT_EQ(value, 8);
  EXPECT_EQ(list->Next(collection.Out()), HV_S_END);

  ComPtr<IHVHitEnum> hits;
  ASSERT_EQ(library_.Search()->Execute(library_.Query().Get(), hits.Out()), S_OK);
  ComPtr<IHVHit> hit;
  ULONG fetched = 0;
  ASSERT_EQ(hits->Next(1, hit.Out(), &fetched), S_OK);
  HVDateTime when{};
  EXPECT_EQ(hit->GetDateTime(&when), S_OK);
  // The six fields from 46 to 12 are the date, year first and second last; the 18 before them is
  // the language.
  EXPECT_EQ(when.yearsSince1980, 46);
  EXPECT_EQ(when.second, 12);
  std::uint16_t language = 0;
  EXPECT_EQ(hit->GetLanguage(&language), S_OK);
  EXPECT_EQ(language, 18);
  EXPECT_EQ(hits->Next(1, hit.Out(), &fetched), HV_S_END);
}

TEST_F(ScriptedLibrary, AnswersWhatTheScriptSaysAndLogsEveryCall) {
  Script(
      "collection\tA\tD\n"
      "answer\tHVCreateQuery\tnull\n"
      "answer\tCollectionList.Next\t0\t2\n"
      "answer\tCollection.GetName\t0x80004005\n"
      "answer\tSearch.Highlight\t-5\t1\n"
      "copy\t/tmp/copy.htm\n");
  EXPECT_FALSE(library_.Query());
  ComPtr<IHVCollectionList> list = library_.CollectionList();
  ComPtr<IHVCollection> collection;
  // The list gives its collection here without Open or Prepare.
  ASSERT_EQ(list->Next(collection.Out()), S_OK);
  char name[16];
  unsigned size = sizeof name;
  // The code is above the range of a signed 32-bit number, hence the cast.
  EXPECT_EQ(collection->GetName(name, &size), static_cast<HRESULT>(0x80004005));
  // The second Next answers 0 without a collection, as the script says.
  EXPECT_EQ(list->Next(collection.Out()), S_OK);
  EXPECT_FALSE(collection);
  EXPECT_EQ(list->Next(collection.Out()), HV_S_END);

  ComPtr<IHVSearch> search = library_.Search();
  char solar[] = "solar";
  char* terms[] = {solar};
  char copy[kHVFileNameSize];
  EXPECT_EQ(search->Highlight("doc.htm", terms, 1, copy), -5);
  // The scripted -5 was for the first call alone, so the second gives the name from the copy line.
  EXPECT_EQ(search->Highlight("doc.htm", terms, 1, copy), S_OK);
  EXPECT_STREQ(copy, "/tmp/copy.htm");
  const std::string log = Log();
  // A log line is the call's name, then its arguments after tabs: 16 is the buffer size passed in,
  // 1 the number of terms.
  EXPECT_NE(log.find("HVCreateQuery\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Collection.GetName\t16\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Search.Highlight\tdoc.htm\t1\tsolar\n"), std::string::npos) << log;
}

}  // namespace
