// Resources of a loaded module, and version information read from module
// files that are not loaded.
#include "platform/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/text.h"
#include "test_files.h"

namespace {

constexpr char kModule[] = "platform_test_module.dll";
constexpr char kServer[] = "platform_test_server.dll";
constexpr char kScriptName[] = "\"{5A0C1E30-3F41-4B7D-9C2E-7D1B6A4F0E11}\"";

// The entries of a registry script resource, up to the empty one.
std::vector<std::u16string> ScriptEntries(const void* data, DWORD size) {
  std::vector<std::u16string> entries;
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * 2);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = units.find(u'\0', start);
    if (end == std::u16string::npos) return {};  // not terminated
    if (end == start) return entries;
    entries.push_back(units.substr(start, end - start));
    start = end + 1;
  }
}

TEST(ModuleResources, FindsTheRegistryScriptAsUtf16Entries) {
  HMODULE module = LoadLibraryA(kModule);
  ASSERT_NE(module, nullptr);
  HRSRC script = FindResourceA(module, kScriptName, MAKEINTRESOURCEA(kResourceTypeRegistryScript));
  ASSERT_NE(script, nullptr);
  // The type as "#number" and the name in another case find the same resource.
  EXPECT_EQ(FindResourceA(module, "\"{5a0c1e30-3f41-4b7d-9c2e-7d1b6a4f0e11}\"", "#32699"), script);

  const void* data = LockResource(LoadResource(module, script));
  ASSERT_NE(data, nullptr);
  const std::vector<std::u16string> expected = {
      u"=PLATFORMSAMPLE", u"ProgID\\=Platform.Sample",
      u"\\HKEY_CLASSES_ROOT\\Platform.Sample\\=Ostrel Tessary \u00C9chantillon",
      u"InProcServer32\\ThreadingModel=Apartment"};
  EXPECT_EQ(ScriptEntries(data, SizeofResource(module, script)), expected);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(ModuleResources, MissingNamesAndTypesAreTold) {
  HMODULE module = LoadLibraryA(kModule);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(FindResourceA(module, "\"{00000000-0000-0000-0000-000000000000}\"", "#32699"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceA(module, kScriptName, MAKEINTRESOURCEA(12345)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(LoadResource(module, nullptr), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
}

// The version block of a module file, read without loading it.
std::vector<unsigned char> VersionBlock(const std::string& file) {
  const std::string path = ModuleFolder() + file;
  DWORD handle = 1;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  EXPECT_EQ(handle, 0u);
  std::vector<unsigned char> block(size);
  if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, block.data())) block.clear();
  EXPECT_FALSE(IsModuleLoaded(path));
  return block;
}

std::string QueryString(const std::vector<unsigned char>& block, const std::string& path) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), path.c_str(), &value, &length)) return "(absent)";
  EXPECT_EQ(std::strlen(static_cast<const char*>(value)) + 1, length) << path;
  return static_cast<const char*>(value);
}

TEST(VersionInformation, ReadsTheFixedBlockTranslationAndStrings) {
  const auto block = VersionBlock(kModule);
  ASSERT_FALSE(block.empty());
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->signature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->fileVersionMS, 0x00030004u);
  EXPECT_EQ(fixed->fileVersionLS, 0x00050006u);
  EXPECT_EQ(fixed->productVersionMS, 0x00030004u);

  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 4u);
  const auto* pair = static_cast<const WORD*>(value);
  EXPECT_EQ(pair[0], 0x0409);
  EXPECT_EQ(pair[1], 0x04E4);

  const std::pair<const char*, const char*> strings[] = {
      {"FileDescription", "Platform test module"},
      {"OriginalFilename", kModule},
      {"FileVersion", "3.4.5.6"},
      {"CompanyName", "Ostrel"},
      {"ProductName", "Tessary"},
      {"ProductVersion", "3.4.5.6"},
      {"LegalCopyright", "Copyright (C) Ostrel"},
      {"NoSuchField", "(absent)"},
  };
  for (const auto& [key, expected] : strings)
    EXPECT_EQ(QueryString(block, std::string("\\StringFileInfo\\040904E4\\") + key), expected);
  EXPECT_EQ(QueryString(block, "\\StringFileInfo\\00000000\\OLESelfRegister"), "(absent)");
}

TEST(VersionInformation, SelfRegisteringModulesCarryTheMark) {
  const auto block = VersionBlock(kServer);
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(QueryString(block, "\\StringFileInfo\\00000000\\OLESelfRegister"), "");
  EXPECT_EQ(QueryString(block, "\\StringFileInfo\\00000000\\FileDescription"),
            "Platform test server");
  EXPECT_EQ(QueryString(block, "\\StringFileInfo\\040904E4\\FileVersion"), "2.1.0.0");
  EXPECT_EQ(QueryString(block, "\\StringFileInfo\\040904E4\\OLESelfRegister"), "(absent)");
}

TEST(VersionInformation, SmallBuffersAreRefused) {
  const std::string path = ModuleFolder() + kModule;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<unsigned char> block(size);
  EXPECT_FALSE(GetFileVersionInfoA(path.c_str(), 0, size - 1, block.data()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

// A copy of the module with `bytes` written over it at `offset`.
std::string Patched(std::string file, std::size_t offset, const std::string& bytes) {
  return file.replace(offset, bytes.size(), bytes);
}

TEST(VersionInformation, DamagedFilesAnswerNothing) {
  TemporaryFolder folder;
  const std::string module = ReadWholeFile(ModuleFolder() + kModule);
  const std::size_t section = module.find(std::string("TSRC\x01\0\0\0", 8));
  ASSERT_NE(section, std::string::npos);
  const std::string huge("\xFF\xFF\xFF\x7F", 4);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "not a module at all"},
      {"header only", module.substr(0, 64)},
      {"cut short", module.substr(0, module.size() - 200)},
      {"section table far away", Patched(module, 40, huge + huge)},
      {"too many sections", Patched(module, 60, "\xFF\xFF")},
      {"resource count too large", Patched(module, section + 8, huge)},
      {"resource data outside", Patched(module, section + 16 + 16, huge)},
      {"resource section damaged", Patched(module, section, "XXXX")},
  };
  for (const auto& [name, bytes] : cases) {
    const std::string path = folder.Path("damaged.dll");
    WriteWholeFile(path, bytes);
    EXPECT_EQ(GetFileVersionInfoSizeA(path.c_str(), nullptr), 0u) << name;
    std::vector<unsigned char> block(4096);
    EXPECT_FALSE(GetFileVersionInfoA(path.c_str(), 0, 4096, block.data())) << name;
  }
  EXPECT_EQ(GetFileVersionInfoSizeA(folder.Path("absent.dll").c_str(), nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
