// hv.dll over real index folders made by the command line's index command.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api/language_id.h"
#include "index_command.h"
#include "outside_library_loader.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// Holds "harbour" but not "banana", so banana queries pass it by; the tests expect its language to
// be found as English.
constexpr const char* kEnglish =
    "The harbour was quiet in the morning. Fishing boats came back with their catch, and the "
    "people of the town walked along the water to buy bread and fish for the day.\n";

// Builds two real indexes in a temporary folder: "library" over the three files below docs and
// "orchard" over the one in other. The library under test learns of them from TESSARY_COLLECTIONS,
// a list of index folders parted by colons.
class OutsideSearch : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hv-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "docs" / "sub");
    Write("docs/harbour.txt", kEnglish);
    Write("docs/banana.txt", "banana bread and banana cake\n");
    Write("docs/sub/banana.htm", "<html><body>banana</body></html>\n");
    Write("other/cherry.txt", "cherry banana\n");
    // The indexes come after the files, since indexing reads what is on disk at that moment.
    MakeIndex("library", {(root_ / "docs").string()});
    MakeIndex("orchard", {(root_ / "other").string()});
    const std::string collections =
        (root_ / "library").string() + ":" + (root_ / "orchard").string();
    setenv("TESSARY_COLLECTIONS", collections.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TESSARY_COLLECTIONS");
    fs::remove_all(root_);
  }

  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  // A failed ASSERT_EQ returns from this function only; SetUp then runs to its end and GoogleTest
  // skips the test's body.
  void MakeIndex(const std::string& name, std::vector<std::string> paths) {
    IndexRequest request;
    request.index = (root_ / name).string();
    request.paths = std::move(paths);
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_EQ(RunIndex(request, out, errors), kExitDone) << errors.str();
  }

  struct Found {
    std::string path;
    std::string title;
    INT score;
    LanguageId language;
    INT collection;
    HVDateTime when;
  };
  // Every hit of a query, in the order given.
  HRESULT Run(IHVQuery* query, std::vector<Found>* found, IHVIndexSet* indexSet = nullptr) {
    // Hits are added to the end of found, so a caller that uses one vector for several queries
    // clears it in between. If Execute fails, its code is returned and found is left as it was.
    ComPtr<IHVSearch> search = library_.Search();
    if (indexSet != nullptr) {
      EXPECT_EQ(search->SetIndexSet(indexSet), S_OK);
    }
    ComPtr<IHVHitEnum> hits;
    const HRESULT result = search->Execute(query, hits.Out());
    if (FAILED(result)) return result;
    for (;;) {
      ComPtr<IHVHit> hit;
      ULONG fetched = 0;
      // Any answer but S_OK ends the walk, HV_S_END among them.
      if (hits->Next(1, hit.Out(), &fetched) != S_OK) break;
      EXPECT_EQ(fetched, 1u);
      Found one{
          Text(hit.Get(), &IHVHit::GetLocation), Text(hit.Get(), &IHVHit::GetTitle), 0, 0, 0, {}};
      std::uint16_t language = 0;
      INT size = 0;
      EXPECT_EQ(hit->GetScore(&one.score), S_OK);
      EXPECT_EQ(hit->GetLanguage(&language), S_OK);
      EXPECT_EQ(hit->GetNumbers(&one.collection, &size), S_OK);
      EXPECT_EQ(hit->GetDateTime(&one.when), S_OK);
      // The size is checked against the file itself, so every hit's path must name a file that
      // still exists.
      EXPECT_EQ(size, static_cast<INT>(fs::file_size(one.path)));
      one.language = static_cast<LanguageId>(language);
      found->push_back(one);
    }
    return result;
  }
  // Reads one UTF-16 string of a hit; the member pointer lets location and title share the code.
  // Starting with room for one character and the terminator makes longer texts go through the
  // too-small answer.
  static std::string Text(IHVHit* hit, HRESULT (IHVHit::*getter)(char16_t*, std::uint16_t*)) {
    std::u16string buffer(2, u'\0');
    std::uint16_t length = 2;
    HRESULT result = (hit->*getter)(buffer.data(), &length);
    if (result == HV_S_BUFFER_TOO_SMALL) {
      // The length that came back counts the terminator: "banana.txt" gives 11, just enough for
      // the second call.
      buffer.resize(length);
      result = (hit->*getter)(buffer.data(), &length);
    }
    EXPECT_EQ(result, S_OK);
    return Utf16ToUtf8(buffer.c_str());
  }
  // Makes paths relative to the test's folder, so /tmp/hv-abc/docs/banana.txt becomes
  // docs/banana.txt, and sorts them so that expected lists do not depend on the order of the hits.
  std::vector<std::string> RelativeNames(const std::vector<Found>& found) {
    std::vector<std::string> names;
    names.reserve(found.size());
    for (const Found& one : found) names.push_back(fs::path(one.path).lexically_relative(root_));
    std::sort(names.begin(), names.end());
    return names;
  }
  ComPtr<IHVQuery> Query(const char16_t* text) {
    ComPtr<IHVQuery> query = library_.Query();
    EXPECT_EQ(query->AddText(text, 100), S_OK);
    return query;
  }

  fs::path root_;
  OutsideLibrary library_{"hv.dll"};
};

using Names = std::vector<std::string>;

TEST_F(OutsideSearch, WalksTheCollectionsWithTheirSettings) {
  ComPtr<IHVCollectionList> list = library_.CollectionList();
  ASSERT_EQ(list->Open(0), S_OK);
  ASSERT_EQ(list->Prepare(), S_OK);
  std::vector<std::string> names;
  for (;;) {
    ComPtr<IHVCollection> collection;
    // The pointer is new in each round, so a collection is released before the next is asked for.
    const HRESULT result = list->Next(collection.Out());
    if (result != S_OK) {
      EXPECT_EQ(result, HV_S_END);
      break;
    }
    names.push_back(
        ReadCollectionText([&](char* b, unsigned* s) { return collection->GetName(b, s); }));
    EXPECT_EQ(
        ReadCollectionText([&](char* b, unsigned* s) { return collection->GetDescription(b, s); }),
        (root_ / names.back()).string());
    // The starting values differ from what is expected, so a getter that writes nothing fails its
    // check.
    INT level = -1;
    INT roots = -1;
    INT count = 0;
    EXPECT_EQ(collection->GetIndexLevel(&level), S_OK);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(collection->GetHasRoots(&roots), S_OK);
    EXPECT_EQ(roots, 0);
    EXPECT_EQ(collection->GetItemCountF(&count), S_OK);
    EXPECT_GT(count, 0);
  }
  // Compared unsorted: the collections must come in the order in which TESSARY_COLLECTIONS lists
  // them.
  EXPECT_EQ(names, (Names{"library", "orchard"}));
}

TEST_F(OutsideSearch, FindsDocumentsInTheChosenCollections) {
  std::vector<Found> found;
  ASSERT_EQ(Run(Query(u"banana").Get(), &found), S_OK);
  EXPECT_EQ(RelativeNames(found),
            (Names{"docs/banana.txt", "docs/sub/banana.htm", "other/cherry.txt"}));
  // None of these documents carries a title of its own, so the file name stands in for it.
  EXPECT_EQ(found.front().title, fs::path(found.front().path).filename().string());
  // The time of change in UTC: years since 1980, months from 1.
  struct stat info {};
  ASSERT_EQ(stat(found.front().path.c_str(), &info), 0);
  std::tm changed{};
  gmtime_r(&info.st_mtime, &changed);
  const HVDateTime& when = found.front().when;
  // tm_year counts from 1900: 126 is 2026, which gives 46. tm_mon counts from 0, hence the 1 added
  // to the month.
  EXPECT_EQ(when.yearsSince1980, changed.tm_year + 1900 - 1980);
  EXPECT_EQ(when.month, changed.tm_mon + 1);
  EXPECT_EQ(when.day, changed.tm_mday);
  EXPECT_EQ(when.minute, changed.tm_min);

  // A query's collections, else the index set's, choose what is searched.
  ComPtr<IHVQuery> named = Query(u"banana");
  ASSERT_EQ(named->AddCollection(u"orchard"), S_OK);
  found.clear();
  ASSERT_EQ(Run(named.Get(), &found), S_OK);
  EXPECT_EQ(RelativeNames(found), (Names{"other/cherry.txt"}));
  // Orchard is second in TESSARY_COLLECTIONS but the only one this query names, and its number is
  // 0.
  EXPECT_EQ(found.front().collection, 0);

  // Several texts are alternatives.
  ComPtr<IHVQuery> either = Query(u"harbour");
  // No document holds both words, so finding both files shows that one matching text is enough.
  ASSERT_EQ(either->AddText(u"cherry", 50), S_OK);
  ASSERT_EQ(either->SetOptions(10, 0, 0, nullptr, nullptr, nullptr, 1), S_OK);
  found.clear();
  ASSERT_EQ(Run(either.Get(), &found), S_OK);
  EXPECT_EQ(RelativeNames(found), (Names{"docs/harbour.txt", "other/cherry.txt"}));
  const auto english = std::find_if(found.begin(), found.end(),
                                    [](const Found& f) { return f.title == "harbour.txt"; });
  EXPECT_EQ(english->language, LANGUAGE_ENGLISH);
}

TEST_F(OutsideSearch, FiltersByFolderFileMaskDateAndLanguage) {
  const std::string docs = (root_ / "docs").string();
  // The cases below keep pointers into this string, so it must outlive them.
  const std::u16string folder = Utf8ToUtf16(docs);
  struct Case {
    INT subDirs;
    const char16_t* folder;
    const char16_t* mask;
    Names names;
  };
  // With a folder, subDirs 0 keeps only files directly in it, and 1 those below it too. Without
  // one, subDirs 0 still finds docs/sub. Masks ignore case and are matched against the file name,
  // with ? for one character and * for any run.
  const Case cases[] = {
      {0, folder.c_str(), nullptr, {"docs/banana.txt"}},
      {1, folder.c_str(), nullptr, {"docs/banana.txt", "docs/sub/banana.htm"}},
      {1, nullptr, u"*.HTM", {"docs/sub/banana.htm"}},
      {0, nullptr, u"b?nana.*", {"docs/banana.txt", "docs/sub/banana.htm"}},
  };
  for (const Case& c : cases) {
    ComPtr<IHVQuery> query = Query(u"banana");
    ASSERT_EQ(query->SetOptions(10, 0, c.subDirs, c.folder, c.mask, nullptr, 0), S_OK);
    std::vector<Found> found;
    ASSERT_EQ(Run(query.Get(), &found), S_OK);
    EXPECT_EQ(RelativeNames(found), c.names);
  }
  // Everything was written just now: a date in the far future leaves nothing, 1980 everything.
  for (const auto& [years, count] : {std::pair{200, 0u}, std::pair{0, 3u}}) {
    // The sixth field is the year counted from 1980, so 200 means 2180; the 3 expected for year 0
    // are all the documents with "banana".
    HVDateFilter date{0, 0, 0, 1, 1, years, {0, 0, 0}};
    ComPtr<IHVQuery> query = Query(u"banana");
    ASSERT_EQ(query->SetOptions(10, 0, 0, nullptr, nullptr, &date, 0), S_OK);
    std::vector<Found> found;
    ASSERT_EQ(Run(query.Get(), &found), S_OK);
    EXPECT_EQ(found.size(), count) << years;
  }
  // Only hits in the languages asked for are kept.
  for (const LanguageId language : {LANGUAGE_ENGLISH, LANGUAGE_FRENCH}) {
    // This query matches all four documents, so the language alone decides which are kept.
    ComPtr<IHVQuery> query = Query(u"harbour | banana");
    ASSERT_EQ(query->SetLanguage(language), S_OK);
    std::vector<Found> found;
    ASSERT_EQ(Run(query.Get(), &found), S_OK);
    bool harbour = false;
    for (const Found& one : found) {
      EXPECT_EQ(one.language, language) << one.path;
      harbour = harbour || one.title == "harbour.txt";
    }
    // Guards against an empty result passing unnoticed: harbour.txt has to be there for English
    // and missing for French.
    EXPECT_EQ(harbour, language == LANGUAGE_ENGLISH);
  }
}

TEST_F(OutsideSearch, ReportsBadQueriesAndUnknownCollections) {
  std::vector<Found> found;
  ComPtr<IHVQuery> unknown = Query(u"banana");
  ASSERT_EQ(unknown->AddCollection(u"nowhere"), S_OK);
  // An unknown name is accepted when it is added and fails only when the query is executed.
  EXPECT_EQ(Run(unknown.Get(), &found), HV_E_INDEX_NOT_FOUND);
  // The same holds for bad syntax: AddText takes the dangling operator, and Execute reports it.
  EXPECT_EQ(Run(Query(u"banana &").Get(), &found), static_cast<HRESULT>(0x8004F007));
  EXPECT_EQ(Run(library_.Query().Get(), &found), E_INVALIDARG);
  EXPECT_EQ(library_.Query()->AddText(u"", 1), E_INVALIDARG);
  // One missing index fails the whole search, though "library" is still there. This comes after
  // the other searches because it destroys the fixture's index.
  fs::remove_all(root_ / "orchard");
  EXPECT_EQ(Run(Query(u"banana").Get(), &found), HV_E_INDEX_NOT_FOUND);
  // An index set takes a collection; without one it refuses.
  EXPECT_EQ(library_.IndexSet()->SetCollection(nullptr), E_POINTER);
}

TEST_F(OutsideSearch, HighlightWritesACopyWithTheTermsMarked) {
  ComPtr<IHVSearch> search = library_.Search();
  const std::string document = (root_ / "docs" / "banana.txt").string();
  // The term's case differs from the document's: the match ignores case and the copy keeps the
  // document's spelling. The terms are arrays because Highlight takes pointers to writable
  // characters.
  char bread[] = "BREAD";
  char cake[] = "cake";
  char* terms[] = {bread, cake};
  char copy[kHVFileNameSize];
  for (const std::string& named : {document, "file://" + document}) {
    ASSERT_EQ(search->Highlight(named.c_str(), terms, 2, copy), S_OK) << named;
    std::ifstream in(copy);
    const std::string page((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(page.find("banana <mark>bread</mark> and banana <mark>cake</mark>"),
              std::string::npos)
        << page;
    EXPECT_EQ(fs::path(copy).extension(), ".htm");
    // Each successful call leaves a file behind, which is the caller's to delete.
    fs::remove(copy);
  }
  EXPECT_TRUE(FAILED(search->Highlight((root_ / "missing.txt").c_str(), terms, 2, copy)));
  // The buffer still held the last copy's name before the failed call, so an empty string shows
  // that the failure cleared it.
  EXPECT_EQ(copy[0], '\0');
  EXPECT_EQ(search->Highlight("file://relative/path.txt", terms, 2, copy), E_INVALIDARG);
}

}  // namespace
