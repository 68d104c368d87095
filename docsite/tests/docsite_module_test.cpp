// docsite.dll as its callers see it: a copy of the built module loaded beside a docsite.ini of
// the test's own, its exports called with 260-byte buffers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/module.h"

namespace fs = std::filesystem;

namespace {

using DeleteTempFiles = void (*)(const char*, int);
using GetFileName = void (*)(int, char*);
using MapText = void (*)(const char*, char*);
using GetRoot = void (*)(char*);

// The exports take no length and count on this size, so a smaller buffer could be overrun.
constexpr std::size_t kCallerBuffer = 260;

// Gives each test a folder of its own with "bin" for the module and "tmp" as the temporary folder.
// A test calls Load once, with or without a configuration, and only then the helpers, which look
// the exports up in module_.
class DocSite : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "docsite-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // mkdtemp replaces the X's in the text itself, so the name can be taken only after the call.
    folder_ = pattern;
    fs::create_directories(folder_ / "bin");
    fs::create_directories(folder_ / "tmp");
    // The module looks for its configuration beside itself, so a private copy lets each test
    // supply its own or none.
    fs::copy_file(DOCSITE_MODULE, folder_ / "bin" / "docsite.dll");
    const char* tmpdir = getenv("TMPDIR");
    // The value is copied because the setenv below may invalidate the pointer that getenv
    // returned.
    savedTmpdir_ = tmpdir != nullptr ? std::optional<std::string>(tmpdir) : std::nullopt;
    // The root is chosen while the module attaches, so this has to be set before Load.
    setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
  }
  void TearDown() override {
    // Unloading comes first, while the module's file and folders still exist; module_ is null when
    // a test never got as far as loading.
    if (module_ != nullptr) FreeLibrary(module_);
    if (savedTmpdir_) {
      setenv("TMPDIR", savedTmpdir_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    fs::remove_all(folder_);
  }

  void Load(const std::optional<std::string>& ini) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the module reads it at attach.
    if (ini) std::ofstream(folder_ / "bin" / "docsite.ini") << *ini;
    module_ = LoadLibraryA((folder_ / "bin" / "docsite.dll").c_str());
    ASSERT_NE(module_, nullptr);
  }
  template <typename Function>
  Function Export(const char* name) {
    auto function = reinterpret_cast<Function>(GetProcAddress(module_, name));
    // An ASSERT cannot stand here, as it returns without a value and this function has to return
    // one.
    EXPECT_NE(function, nullptr) << name;
    return function;
  }
  std::string RootPath() { return Call<GetRoot>("getDocRootPath"); }
  std::string RootURL() { return Call<GetRoot>("getDocRootURL"); }
  std::string FileName(int number) {
    // The filler makes a missing terminator visible: with no zero byte in the buffer, the whole
    // run of "#" would come back and fail the comparison.
    std::string buffer(kCallerBuffer, '#');
    Export<GetFileName>("getFileName")(number, buffer.data());
    return buffer.substr(0, buffer.find('\0'));
  }
  std::string URLOf(const std::string& path) { return Call<MapText>("getURLFromFileName", path); }
  std::string PathOf(const std::string& url) { return Call<MapText>("getFileNameFromURL", url); }
  void Delete(const char* url, int number) {
    Export<DeleteTempFiles>("deleteTempFiles")(url, number);
  }
  // Passes each text as a C string and the buffer last, so one helper serves the exports that take
  // only a buffer and those that map a text.
  template <typename Function, typename... Arguments>
  std::string Call(const char* name, const Arguments&... arguments) {
    std::string buffer(kCallerBuffer, '#');
    Export<Function>(name)(arguments.c_str()..., buffer.data());
    return buffer.substr(0, buffer.find('\0'));
  }
  // The folder must exist already, since a file that cannot be opened is not reported here.
  std::string Touch(const std::string& path) {
    std::ofstream(path) << "page";
    return path;
  }

  fs::path folder_;
  HMODULE module_ = nullptr;
  std::optional<std::string> savedTmpdir_;
};

TEST_F(DocSite, WithoutConfigurationServesTheTemporaryFolderByAFileURL) {
  Load(std::nullopt);
  const std::string temporary = (folder_ / "tmp").string() + "/";
  EXPECT_EQ(RootPath(), temporary);
  // The folder starts with "/", so the URL has three slashes. The plain comparison holds while the
  // temporary path has no character that FileURLOf would escape.
  EXPECT_EQ(RootURL(), "file://" + temporary);
  EXPECT_EQ(FileName(12), temporary + "P0012.HTM");
  EXPECT_EQ(URLOf(FileName(12)), "file://" + temporary + "P0012.HTM");
  EXPECT_EQ(PathOf("file://" + temporary + "P0012.HTM"), temporary + "P0012.HTM");
}

TEST_F(DocSite, ReadsTheRootBesideItselfAndMakesItsFolder) {
  // Neither "docs" nor "deep" exists yet, so the folder check below also covers the making of
  // parents.
  const std::string base = (folder_ / "docs" / "deep").string();
  // The URL is given with backslashes and no trailing separator; the root must come back with both
  // put right.
  Load("[COLLECTION]\nBasePath=" + base + "\nBaseURL=http:\\\\host\\docs\n");
  EXPECT_TRUE(fs::is_directory(base));
  EXPECT_EQ(RootPath(), base + "/");
  EXPECT_EQ(RootURL(), "http://host/docs/");
  struct Case {
    std::string path;
    std::string url;
  };
  const Case cases[] = {
      {base + "/P0001.HTM", "http://host/docs/P0001.HTM"},
      {base + "/sub/x.htm", "http://host/docs/sub/x.htm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(URLOf(c.path), c.url);
    EXPECT_EQ(PathOf(c.url), c.path);
  }
  // The mapping is textual and case-sensitive: other separators or letter case lie outside.
  EXPECT_EQ(PathOf("HTTP://host/docs/P0001.HTM"), "");
  std::string backslashed = base + "/P0001.HTM";
  for (char& c : backslashed) c = c == '/' ? '\\' : c;
  EXPECT_EQ(URLOf(backslashed), "");
  EXPECT_EQ(URLOf("/elsewhere/P0001.HTM"), "");
}

TEST_F(DocSite, WithoutBaseURLTheURLIsASlash) {
  const std::string base = (folder_ / "docs").string();
  Load("[COLLECTION]\nBasePath=" + base + "\n");
  // The empty value gains only its trailing "/", and that one character is then the whole URL
  // prefix.
  EXPECT_EQ(RootURL(), "/");
  EXPECT_EQ(URLOf(base + "/P0003.HTM"), "/P0003.HTM");
  const std::string page = Touch(FileName(3));
  // With a URL given, the number plays no part.
  Delete("/P0003.HTM", 0);
  EXPECT_FALSE(fs::exists(page));
}

// Without a configuration the pages live in the temporary folder, and both ways of deleting
// work there: by the mask of a number, and by the page's file URL.
TEST_F(DocSite, WithoutConfigurationDeletesThePagesOfTheTemporaryFolder) {
  Load(std::nullopt);
  const std::string temporary = (folder_ / "tmp").string() + "/";
  const std::string matching = Touch(temporary + "P12347.HTM");
  const std::string named = Touch(FileName(7));
  const std::string other = Touch(temporary + "P12348.HTM");
  Delete(nullptr, 7);
  EXPECT_FALSE(fs::exists(matching));
  EXPECT_TRUE(fs::exists(named));
  EXPECT_TRUE(fs::exists(other));

  // A URL outside the file URL of the folder deletes nothing.
  Delete("http://host/P0007.HTM", 0);
  EXPECT_TRUE(fs::exists(named));
  // The URL comes from the module's own mapping, so this checks the way there and back.
  Delete(URLOf(named).c_str(), 0);
  EXPECT_FALSE(fs::exists(named));
  EXPECT_TRUE(fs::exists(other));
}

TEST_F(DocSite, ExportsStandAtTheirOrdinals) {
  Load(std::nullopt);
  const char* names[] = {"deleteTempFiles",    "getFileName",   "getFileNameFromURL",
                         "getURLFromFileName", "getDocRootURL", "getDocRootPath"};
  // The order of the names is the expected order of the ordinals, counted from 1; rearranging the
  // list changes what is tested.
  unsigned ordinal = 1;
  for (const char* name : names) {
    const FARPROC byName = GetProcAddress(module_, name);
    EXPECT_NE(byName, nullptr) << name;
    // MAKEINTRESOURCEA passes the ordinal in place of a name, and both lookups must give the same
    // address.
    EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(ordinal++)), byName) << name;
  }
}

TEST_F(DocSite, NamesPrintPagesWithAtLeastFourDigits) {
  Load(std::nullopt);
  const std::string temporary = RootPath();
  EXPECT_EQ(FileName(0), temporary + "P0000.HTM");
  // Four digits are a minimum: 0 is padded to 0000, while 12345 is not cut.
  EXPECT_EQ(FileName(12345), temporary + "P12345.HTM");
  EXPECT_EQ(FileName(123456), temporary + "P123456.HTM");
}

TEST_F(DocSite, DeletesThePagesOfTheMaskOrOneURLWithinTheRoot) {
  const std::string base = (folder_ / "docs").string();
  Load("[COLLECTION]\nBasePath=" + base + "\nBaseURL=http://host/docs/\n");
  const std::string matching = Touch(base + "/P12347.HTM");
  // The "?"s take any character, not just digits: for 7, "ab99" fills them, and the small letters
  // match because case is ignored.
  const std::string lower = Touch(base + "/pab997.htm");
  const std::string named = Touch(FileName(7));
  fs::create_directories(base + "/SUB");
  // The name would fit the mask, so only the lack of recursion keeps this file.
  const std::string deeper = Touch(base + "/SUB/P12347.HTM");
  Delete(nullptr, 7);
  EXPECT_FALSE(fs::exists(matching));
  EXPECT_FALSE(fs::exists(lower));
  // getFileName(7) names P0007.HTM, which the mask does not take; subfolders are not searched.
  EXPECT_TRUE(fs::exists(named));
  EXPECT_TRUE(fs::exists(deeper));

  Delete("http://host/docs/P0007.HTM", 0);
  EXPECT_FALSE(fs::exists(named));
  Delete("http://host/docs/SUB/P12347.HTM", 0);
  EXPECT_FALSE(fs::exists(deeper));
}

TEST_F(DocSite, NeverStepsOutOfTheRootNorActsOnANameThatDoesNotFit) {
  const std::string base = (folder_ / "docs").string();
  Load("[COLLECTION]\nBasePath=" + base + "\nBaseURL=http://host/docs/\n");
  // The file stands beside "docs", exactly where the first URL would lead if its ".." were
  // followed.
  const std::string outside = Touch((folder_ / "secret.txt").string());
  for (const char* url : {"http://host/docs/../secret.txt", "http://host/docs/a/..\\..\\secret.txt",
                          "http://host/docs/.."}) {
    EXPECT_EQ(PathOf(url), "") << url;
    Delete(url, 0);
  }
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_EQ(URLOf(base + "/../secret.txt"), "");

  // A mapped name of 260 bytes or more comes back empty and is not deleted.
  const std::string longName(kCallerBuffer - base.size(), 'n');
  // Base, "/" and the long name make 261 bytes. The file made here has the first 259 of them, the
  // name a result cut to the buffer would give, so it would vanish if the module shortened names
  // instead of refusing them.
  const std::string page = Touch((base + "/" + longName).substr(0, kCallerBuffer - 1));
  EXPECT_EQ(PathOf("http://host/docs/" + longName), "");
  Delete(("http://host/docs/" + longName).c_str(), 0);
  EXPECT_TRUE(fs::exists(page));
}

TEST_F(DocSite, ARootTooLongForTheCallersBuffersGivesEmptyTexts) {
  // The folder name alone has 250 characters, and "/docsite-XXXXXX/" before it adds at least 16,
  // so the path exceeds 260 wherever the temporary folder lies.
  const std::string base = (folder_ / std::string(250, 'r')).string();
  Load("[COLLECTION]\nBasePath=" + base + "\nBaseURL=http://host/docs/\n");
  EXPECT_EQ(RootPath(), "");
  EXPECT_EQ(FileName(1), "");
  // Each result is measured by itself, so the short URL is still delivered.
  EXPECT_EQ(RootURL(), "http://host/docs/");
}

}  // namespace
