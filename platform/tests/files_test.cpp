// Profile files, the temporary folder, directory search and the file operations.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/module.h"
#include "test_files.h"

namespace {

// Reads one key with "fallback" as the default. The buffer starts full of x, so the text ends in
// the right place only if the call writes its own terminator, and the returned count must leave
// that terminator out.
std::string ProfileValue(const std::string& file, const char* section, const char* key,
                         DWORD size = 64) {
  std::vector<char> buffer(size, 'x');
  const DWORD copied =
      GetPrivateProfileStringA(section, key, "fallback", buffer.data(), size, file.c_str());
  EXPECT_EQ(copied, std::string(buffer.data()).size());
  return buffer.data();
}

TEST(ProfileFile, FindsKeysOfTheirSectionIgnoringCaseBlanksAndQuotes) {
  TemporaryFolder folder;
  const std::string file = folder.Path("settings.ini");
  // The content sets traps for the lookup: a key before any section, the same key in an earlier
  // section, blanks around names and values, a quoted value, and a commented line that must not
  // replace the one before it. An empty value differs from a missing key, which gives the
  // fallback.
  WriteWholeFile(file,
                 "; a comment\r\n"
                 "key=outside any section\r\n"
                 "[Other]\n"
                 "BasePath=wrong\n"
                 "[ collection ]\n"
                 "  basepath =  C:\\DOCS\\  \n"
                 "BaseURL=\"http://host/docs/\"\n"
                 ";BaseURL=commented\n"
                 "Empty=\n");
  struct Case {
    const char* section;
    const char* key;
    std::string value;
  };
  const Case cases[] = {
      {"COLLECTION", "BasePath", "C:\\DOCS\\"},
      {"Collection", "BASEURL", "http://host/docs/"},
      {"COLLECTION", "Empty", ""},
      {"COLLECTION", "Missing", "fallback"},
      {"Missing", "BasePath", "fallback"},
      {"Other", "basepath", "wrong"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProfileValue(file, c.section, c.key), c.value) << c.key;
  // The \ given as a separator is taken as well as /.
  std::string backslashed = file;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  EXPECT_EQ(ProfileValue(backslashed, "COLLECTION", "BaseURL"), "http://host/docs/");
  // A missing file gives the fallback; a short buffer gets a terminated prefix.
  EXPECT_EQ(ProfileValue(folder.Path("none.ini"), "COLLECTION", "BasePath"), "fallback");
  // Five bytes hold four characters and the terminator, so the address is cut to "http" and the
  // count is 4.
  EXPECT_EQ(ProfileValue(file, "COLLECTION", "BaseURL", 5), "http");
}

TEST(TemporaryPath, ComesFromTmpdirWithATrailingSlash) {
  const char* saved = getenv("TMPDIR");
  // Copied at once, because the setenv below may invalidate the pointer from getenv.
  const std::string previous = saved != nullptr ? saved : "";
  setenv("TMPDIR", "/var/tmp/work", 1);
  char buffer[64];
  // The variable has 13 characters and the added slash makes 14. With the terminator 15 bytes are
  // needed, which is what the call with room for 10 returns below.
  EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 14u);
  EXPECT_STREQ(buffer, "/var/tmp/work/");
  // Too small: the size needed with the terminator, nothing written.
  buffer[0] = '#';
  EXPECT_EQ(GetTempPathA(10, buffer), 15u);
  EXPECT_EQ(buffer[0], '#');
  // An empty TMPDIR is treated like an absent one and gives /tmp/.
  setenv("TMPDIR", "", 1);
  EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 5u);
  EXPECT_STREQ(buffer, "/tmp/");
  if (saved != nullptr) {
    setenv("TMPDIR", previous.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

// Collects the names a mask finds, marking folders with a trailing slash. The names are sorted
// because the order of a directory search is not fixed.
std::vector<std::string> FoundNames(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data{};
  HANDLE search = FindFirstFileA(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already delivered the first entry, so it is taken before FindNextFileA is
  // asked for another.
  do {
    names.push_back(std::string(data.cFileName) +
                    ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "/" : ""));
  } while (FindNextFileA(search, &data));
  // Read before FindClose, which could set another error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
  EXPECT_TRUE(FindClose(search));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DirectorySearch, MatchesNamesByMaskIgnoringCase) {
  TemporaryFolder folder;
  WriteWholeFile(folder.Path("P0012.HTM"), "12345");
  WriteWholeFile(folder.Path("p1234.htm"), "");
  WriteWholeFile(folder.Path("README"), "");
  ASSERT_TRUE(CreateDirectoryA(folder.Path("SUB").c_str(), nullptr));
  using Names = std::vector<std::string>;
  // The mask *.* also matches names without a dot, such as README, and the entries . and .. are
  // listed. The sort goes by byte value, so upper case comes before lower case.
  EXPECT_EQ(FoundNames(folder.Path("*.*")),
            (Names{"../", "./", "P0012.HTM", "README", "SUB/", "p1234.htm"}));
  EXPECT_EQ(FoundNames(folder.Path("p????.HTM")), (Names{"P0012.HTM", "p1234.htm"}));
  EXPECT_EQ(FoundNames(folder.Path("*12.htm")), (Names{"P0012.HTM"}));
  EXPECT_EQ(FoundNames(folder.Path("*")).size(), 6u);

  WIN32_FIND_DATAA data{};
  HANDLE search = FindFirstFileA(folder.Path("P0012.HTM").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  FindClose(search);

  // A folder without a match and a folder that does not exist are told apart by the error code.
  EXPECT_EQ(FindFirstFileA(folder.Path("*.txt").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileA(folder.Path("none\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(FileOperations, MakeFoldersAndDeleteFilesOnly) {
  TemporaryFolder folder;
  const std::string sub = folder.Path("made");
  EXPECT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  // Creating a folder that exists is a failure with its own code, so callers can tell it from a
  // real one.
  EXPECT_FALSE(CreateDirectoryA(sub.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryA(folder.Path("no/parent").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  const std::string file = sub + "/page.htm";
  WriteWholeFile(file, "x");
  // DeleteFileA must refuse a folder and leave it in place.
  EXPECT_FALSE(DeleteFileA(sub.c_str()));
  EXPECT_TRUE(std::filesystem::exists(sub));
  EXPECT_TRUE(DeleteFileA(file.c_str()));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(DeleteFileA(file.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
