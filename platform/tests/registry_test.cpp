#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Each test gets a registry file of its own in a fresh folder.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/registry_test.XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
    UseFile(folder_ / "registry");
  }
  void TearDown() override {
    ::unsetenv("TESSARY_REGISTRY");
    fs::remove_all(folder_);
  }

  void UseFile(const fs::path& path) {
    file_ = path;
    ::setenv("TESSARY_REGISTRY", path.c_str(), 1);
  }

  // Points the registry at a copy of its file, so that what follows is read
  // back from the text rather than from what this process remembers.
  void ReadBackFromCopy() {
    const fs::path copy = folder_ / ("copy" + std::to_string(++copies_));
    fs::copy_file(file_, copy);
    UseFile(copy);
  }

  HKEY Create(HKEY parent, const char* path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(
        RegCreateKeyExA(parent, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, disposition),
        ERROR_SUCCESS)
        << path;
    return key;
  }

  LONG Open(HKEY parent, const char* path, HKEY* key) {
    return RegOpenKeyExA(parent, path, 0, KEY_READ, key);
  }

  static LONG SetText(HKEY key, const char* name, const std::string& text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          DWORD(text.size() + 1));
  }

  static LONG SetNumber(HKEY key, const char* name, DWORD number) {
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
  }

  // A value's type and bytes, read with the size protocol: size first, then data.
  static std::vector<BYTE> Query(HKEY key, const char* name, DWORD* type = nullptr) {
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, type, nullptr, &size), ERROR_SUCCESS) << name;
    std::vector<BYTE> data(size);
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, type, data.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, data.size());
    return data;
  }

  static std::string QueryText(HKEY key, const char* name) {
    const std::vector<BYTE> data = Query(key, name);
    EXPECT_TRUE(!data.empty() && data.back() == 0) << "no terminator in " << name;
    return data.empty() ? std::string() : std::string(data.begin(), data.end() - 1);
  }

  static std::vector<std::string> SubKeyNames(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
      DWORD size = sizeof name;
      const LONG result = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
      if (result == ERROR_NO_MORE_ITEMS) return names;
      EXPECT_EQ(result, ERROR_SUCCESS);
      EXPECT_EQ(size, std::string(name).size());
      names.emplace_back(name);
    }
  }

  static std::vector<std::string> ValueNames(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
      DWORD size = sizeof name;
      const LONG result = RegEnumValueA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
      if (result == ERROR_NO_MORE_ITEMS) return names;
      EXPECT_EQ(result, ERROR_SUCCESS);
      names.emplace_back(name);
    }
  }

  fs::path folder_;
  fs::path file_;
  int copies_ = 0;
};

using Names = std::vector<std::string>;

TEST_F(RegistryTest, CreateSetQueryEnumerateDelete) {
  DWORD disposition = 0;
  HKEY clsid = Create(HKEY_CLASSES_ROOT, "CLSID\\{8E41C750}", &disposition);
  EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
  HKEY again = Create(HKEY_CLASSES_ROOT, "CLSID\\{8E41C750}", &disposition);
  EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
  RegCloseKey(again);

  HKEY server = Create(clsid, "InProcServer32");
  Create(clsid, "ProgID");
  ASSERT_EQ(SetText(clsid, nullptr, "ZXDETECT20"), ERROR_SUCCESS);
  ASSERT_EQ(SetText(server, "ThreadingModel", "Apartment"), ERROR_SUCCESS);
  ASSERT_EQ(SetText(server, "", "/bin/typesniff.dll"), ERROR_SUCCESS);
  ASSERT_EQ(SetNumber(server, "Count", 16), ERROR_SUCCESS);

  EXPECT_EQ(QueryText(clsid, ""), "ZXDETECT20");  // null and empty both name the default
  DWORD type = 0;
  EXPECT_EQ(Query(server, "Count", &type), (std::vector<BYTE>{16, 0, 0, 0}));
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(SubKeyNames(clsid), (Names{"InProcServer32", "ProgID"}));
  EXPECT_EQ(ValueNames(server), (Names{"", "Count", "ThreadingModel"}));

  DWORD subKeys = 99, values = 99, longestKey = 0, longestName = 0, longestData = 0;
  ASSERT_EQ(RegQueryInfoKeyA(clsid, nullptr, nullptr, nullptr, &subKeys, &longestKey, nullptr,
                             &values, &longestName, &longestData, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 2u);
  EXPECT_EQ(values, 1u);
  EXPECT_EQ(longestKey, 14u);  // "InProcServer32"
  EXPECT_EQ(longestData, 11u);

  EXPECT_EQ(RegDeleteValueA(server, "count"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(server, "Count"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "CLSID\\{8E41C750}"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(clsid, "InProcServer32"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(clsid, "InProcServer32"), ERROR_FILE_NOT_FOUND);
  HKEY missing = nullptr;
  EXPECT_EQ(Open(clsid, "InProcServer32", &missing), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing, nullptr);

  // The handle names a path: its key is gone, and calls on it say so.
  EXPECT_EQ(SetText(server, "ThreadingModel", "Both"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegQueryValueExA(server, "", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(server), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(server), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(clsid), ERROR_SUCCESS);
}

TEST_F(RegistryTest, QueryValueSizeProtocol) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Tessary");
  ASSERT_EQ(SetText(key, "Name", "abc"), ERROR_SUCCESS);
  const struct {
    bool giveData;
    DWORD size;
    LONG result;
    DWORD sizeAfter;
    const char* bytes;
  } cases[] = {
      {false, 0, ERROR_SUCCESS, 4, ""},    // asks the size, terminator counted
      {true, 3, ERROR_MORE_DATA, 4, ""},   // too small: nothing copied, size told
      {true, 4, ERROR_SUCCESS, 4, "abc"},  // exact
      {true, 9, ERROR_SUCCESS, 4, "abc"},  // larger: the size written is the data's
  };
  for (const auto& c : cases) {
    BYTE buffer[16] = {};
    DWORD size = c.size;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, c.giveData ? buffer : nullptr, &size),
              c.result);
    EXPECT_EQ(size, c.sizeAfter);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), c.bytes);
  }
  EXPECT_EQ(RegQueryValueExA(key, "Other", nullptr, nullptr, nullptr, nullptr),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, nullptr),
            ERROR_FILE_NOT_FOUND);  // no default value was set

  char name[4];
  DWORD nameSize = sizeof name;
  DWORD dataSize = 0;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, &dataSize),
            ERROR_MORE_DATA);  // "Name" and its terminator need 5
  nameSize = 8;
  char longer[8];
  EXPECT_EQ(RegEnumValueA(key, 0, longer, &nameSize, nullptr, nullptr, nullptr, &dataSize),
            ERROR_SUCCESS);
  EXPECT_EQ(nameSize, 4u);
  EXPECT_EQ(dataSize, 4u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstCase) {
  HKEY created = Create(HKEY_LOCAL_MACHINE, "Software\\Tessary");
  ASSERT_EQ(SetText(created, "InstallPath", "/opt"), ERROR_SUCCESS);
  DWORD disposition = 0;
  HKEY upper = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSARY", &disposition);
  EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
  ASSERT_EQ(SetText(upper, "INSTALLPATH", "/usr"), ERROR_SUCCESS);

  HKEY lower = nullptr;
  ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, "software\\tessary", &lower), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(lower, "installpath"), "/usr");
  EXPECT_EQ(ValueNames(lower), (Names{"InstallPath"}));
  EXPECT_EQ(SubKeyNames(HKEY_LOCAL_MACHINE), (Names{"Software"}));

  // Enumeration follows the folded names, whatever case they carry.
  Create(HKEY_LOCAL_MACHINE, "apple");
  Create(HKEY_LOCAL_MACHINE, "Zebra");
  Create(HKEY_LOCAL_MACHINE, "banana");
  EXPECT_EQ(SubKeyNames(HKEY_LOCAL_MACHINE), (Names{"apple", "banana", "Software", "Zebra"}));
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "ZEBRA"), ERROR_SUCCESS);
  for (HKEY key : {created, upper, lower}) RegCloseKey(key);
}

TEST_F(RegistryTest, AnyBytesRoundTripThroughTheFile) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += char(b);
  const struct {
    const char* label;
    std::string name;  // for a key (no backslash) and a value
    std::string text;
  } cases[] = {
      {"latin",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       "\xC3\xA9t\xC3\xA9"},
      {"cjk", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE8\xAA\x9E"},
      {"emoji", "\xF0\x9F\x98\x80", "x\xF0\x9F\x98\x80y"},
      {"not utf-8", "\xFF\xFE\x80", "\xC0\xAF\xED\xA0\x80"},
      {"controls", "tab\there\x7F", "line\nbreak\r\x01"},
      {"quotes", "say \"hi\"", "a \\ \"b\" \\x41"},
      {"spaces", " key ", "  "},
  };
  HKEY root = Create(HKEY_CURRENT_USER, "Bytes");
  for (const auto& c : cases) {
    HKEY key = Create(root, c.name.c_str());
    ASSERT_EQ(SetText(key, c.name.c_str(), c.text), ERROR_SUCCESS) << c.label;
    RegCloseKey(key);
  }
  ASSERT_EQ(RegSetValueExA(root, "binary", 0, REG_BINARY,
                           reinterpret_cast<const BYTE*>(everyByte.data()), 256),
            ERROR_SUCCESS);
  // A string without its terminator, and a number of the wrong size, stay as given.
  ASSERT_EQ(RegSetValueExA(root, "bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab"), 2),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(root, "short", 0, REG_DWORD, reinterpret_cast<const BYTE*>("a"), 1),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(root, "empty", 0, REG_NONE, nullptr, 0), ERROR_SUCCESS);
  RegCloseKey(root);

  const std::string before = RegistrySnapshot();
  ReadBackFromCopy();
  EXPECT_EQ(RegistrySnapshot(), before);
  HKEY reread = nullptr;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, "bytes", &reread), ERROR_SUCCESS);
  for (const auto& c : cases) {
    HKEY key = nullptr;
    ASSERT_EQ(Open(reread, c.name.c_str(), &key), ERROR_SUCCESS) << c.label;
    EXPECT_EQ(QueryText(key, c.name.c_str()), c.text) << c.label;
    RegCloseKey(key);
  }
  DWORD type = 0;
  EXPECT_EQ(Query(reread, "binary", &type), std::vector<BYTE>(everyByte.begin(), everyByte.end()));
  EXPECT_EQ(type, DWORD(REG_BINARY));
  EXPECT_EQ(Query(reread, "bare", &type), (std::vector<BYTE>{'a', 'b'}));
  EXPECT_EQ(type, DWORD(REG_SZ));
  EXPECT_EQ(Query(reread, "short", &type), (std::vector<BYTE>{'a'}));
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_TRUE(Query(reread, "empty", &type).empty());
  EXPECT_EQ(type, DWORD(REG_NONE));
  RegCloseKey(reread);
}

TEST_F(RegistryTest, FileIsReadableText) {
  HKEY key = Create(HKEY_CLASSES_ROOT, "ZXDetect20\\CLSID");
  SetText(key, "", "{8E41C750-6C2B-11D0-A7E4-0040F1C2D3E5}");
  SetNumber(HKEY_CURRENT_USER, "Tries", 3);
  RegCloseKey(key);
  EXPECT_EQ(ReadFile(file_),
            "tessary registry 1\n"
            "key HKEY_CLASSES_ROOT \"ZXDetect20\"\n"
            "key HKEY_CLASSES_ROOT \"ZXDetect20\" \"CLSID\"\n"
            "  \"\" sz \"{8E41C750-6C2B-11D0-A7E4-0040F1C2D3E5}\"\n"
            "key HKEY_CURRENT_USER\n"
            "  \"Tries\" dword 3\n");
}

TEST_F(RegistryTest, MissingFileIsAnEmptyRegistry) {
  HKEY key = nullptr;
  EXPECT_EQ(Open(HKEY_CLASSES_ROOT, "CLSID", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(SubKeyNames(HKEY_CLASSES_ROOT).empty());
  EXPECT_EQ(RegistrySnapshot(), "");
  EXPECT_FALSE(fs::exists(file_));  // reading creates nothing

  key = Create(HKEY_CLASSES_ROOT, "CLSID");
  EXPECT_TRUE(fs::exists(file_));
  RegCloseKey(key);

  // A folder that does not exist is an error, not a reason to write elsewhere.
  UseFile(folder_ / "absent" / "registry");
  EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_CANTWRITE);
  EXPECT_EQ(SetNumber(HKEY_CLASSES_ROOT, "x", 1), ERROR_CANTWRITE);
  EXPECT_FALSE(fs::exists(folder_ / "absent"));
}

TEST_F(RegistryTest, DamagedFileAnswersBadDbAndIsKeptAsItWas) {
  const std::string header = "tessary registry 1\n";
  const std::string damaged[] = {
      "garbage\n",
      header + "key HKEY_CLASSES_ROOT \"CLSID\"",                    // cut short
      header + "  \"\" sz \"orphan\"\n",                             // a value before any key
      header + "key HKEY_NOWHERE \"CLSID\"\n",                       // unknown root
      header + "key HKEY_CLASSES_ROOT \"A\" \"B\"\n",                // parent has no line
      header + "key HKEY_CLASSES_ROOT \"A\"\n  \"v\" sz \"\\q\"\n",  // unknown escape
      header + "key HKEY_CLASSES_ROOT \"A\"\nkey HKEY_CLASSES_ROOT \"a\"\n",  // twice
      header + "key HKEY_CLASSES_ROOT \"A\"\n  \"v\" dword 4294967296\n",     // too big
      header + "key HKEY_CLASSES_ROOT \"A\"\n  \"v\" sz \"x\" extra\n",
  };
  for (const std::string& text : damaged) {
    WriteFile(file_, text);
    HKEY key = nullptr;
    DWORD size = 0;
    char name[64];
    DWORD nameSize = sizeof name;
    EXPECT_EQ(Open(HKEY_CLASSES_ROOT, "A", &key), ERROR_BADDB) << text;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(SetNumber(HKEY_CLASSES_ROOT, "v", 1), ERROR_BADDB);
    EXPECT_EQ(RegQueryValueExA(HKEY_CLASSES_ROOT, "v", nullptr, nullptr, nullptr, &size),
              ERROR_BADDB);
    EXPECT_EQ(RegDeleteValueA(HKEY_CLASSES_ROOT, "v"), ERROR_BADDB);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "A"), ERROR_BADDB);
    EXPECT_EQ(
        RegEnumKeyExA(HKEY_CLASSES_ROOT, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
        ERROR_BADDB);
    EXPECT_EQ(RegQueryInfoKeyA(HKEY_CLASSES_ROOT, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(ReadFile(file_), text);
    EXPECT_EQ(RegistrySnapshot(), text);
  }
}

TEST_F(RegistryTest, NullSubKeyOpensADuplicateHandle) {
  HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID");
  HKEY same = nullptr;
  ASSERT_EQ(Open(key, nullptr, &same), ERROR_SUCCESS);
  EXPECT_NE(same, key);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(SetText(same, "still", "open"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(same), ERROR_SUCCESS);

  // Roots open again too, and closing a root leaves it usable.
  HKEY root = nullptr;
  ASSERT_EQ(Open(HKEY_CLASSES_ROOT, "", &root), ERROR_SUCCESS);
  EXPECT_EQ(SubKeyNames(root), (Names{"CLSID"}));
  EXPECT_EQ(RegCloseKey(root), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS);
  EXPECT_EQ(SubKeyNames(HKEY_CLASSES_ROOT), (Names{"CLSID"}));
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegistryRoot(7), nullptr);
}

TEST_F(RegistryTest, RemovingWhatWasAddedRestoresTheSnapshot) {
  HKEY clsid = Create(HKEY_CLASSES_ROOT, "CLSID\\{Other}");
  SetText(clsid, "", "kept");
  RegCloseKey(clsid);
  const std::string before = RegistrySnapshot();
  ASSERT_NE(before, "");

  HKEY added = Create(HKEY_CLASSES_ROOT, "CLSID\\{New}\\InProcServer32");
  SetText(added, "ThreadingModel", "Apartment");
  SetNumber(HKEY_CURRENT_USER, "RootValue", 1);
  EXPECT_NE(RegistrySnapshot(), before);

  EXPECT_EQ(RegDeleteValueA(added, "ThreadingModel"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(HKEY_CURRENT_USER, "RootValue"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(added, ""), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "clsid\\{new}"), ERROR_SUCCESS);
  RegCloseKey(added);
  EXPECT_EQ(RegistrySnapshot(), before);

  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "CLSID\\{Other}"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "CLSID"), ERROR_SUCCESS);
  EXPECT_EQ(RegistrySnapshot(), "");
}

// Writer `writer` creates keys Wwriter\K0 to K(count-1), each with a value "i" that it reads back.
bool WriteKeys(int writer, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string path = "W" + std::to_string(writer) + "\\K" + std::to_string(i);
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
      return false;
    }
    const DWORD number = DWORD(i);
    const LONG set =
        RegSetValueExA(key, "i", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    DWORD readBack = 0;
    DWORD size = sizeof readBack;
    const LONG query =
        RegQueryValueExA(key, "i", nullptr, nullptr, reinterpret_cast<BYTE*>(&readBack), &size);
    RegCloseKey(key);
    if (set != ERROR_SUCCESS || query != ERROR_SUCCESS || readBack != number) return false;
  }
  return true;
}

constexpr int kWriters = 3;
constexpr int kKeysEach = 40;

class ConcurrentWritersTest : public RegistryTest {
 protected:
  void ExpectEveryWritersKeys() {
    for (int writer = 0; writer < kWriters; ++writer) {
      HKEY key = nullptr;
      ASSERT_EQ(Open(HKEY_CURRENT_USER, ("W" + std::to_string(writer)).c_str(), &key),
                ERROR_SUCCESS);
      DWORD subKeys = 0;
      ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr),
                ERROR_SUCCESS);
      EXPECT_EQ(subKeys, DWORD(kKeysEach));
      HKEY last = nullptr;
      ASSERT_EQ(Open(key, ("K" + std::to_string(kKeysEach - 1)).c_str(), &last), ERROR_SUCCESS);
      EXPECT_EQ(Query(last, "i"), (std::vector<BYTE>{kKeysEach - 1, 0, 0, 0}));
      RegCloseKey(last);
      RegCloseKey(key);
    }
  }
};

TEST_F(ConcurrentWritersTest, ProcessesKeepEachOthersEntries) {
  HKEY seen = Create(HKEY_CURRENT_USER, "Seen");  // this process has the file cached now
  RegCloseKey(seen);
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = ::fork();
    if (child == 0) {
      char start = 0;
      ::_exit(::read(go[0], &start, 1) == 1 && WriteKeys(writer, kKeysEach) ? 0 : 1);
    }
    children.push_back(child);
  }
  ASSERT_EQ(::write(go[1], "gogogo", kWriters), kWriters);  // start them together
  for (pid_t child : children) {
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ::close(go[0]);
  ::close(go[1]);
  ExpectEveryWritersKeys();
}

TEST_F(ConcurrentWritersTest, ThreadsKeepEachOthersEntries) {
  std::vector<std::thread> threads;
  threads.reserve(kWriters);
  std::atomic<bool> allWritten = true;
  for (int writer = 0; writer < kWriters; ++writer) {
    threads.emplace_back([writer, &allWritten] {
      if (!WriteKeys(writer, kKeysEach)) allWritten = false;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(allWritten);
  ExpectEveryWritersKeys();
}

}  // namespace
