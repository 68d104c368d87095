// Registration through the probe modules: their registry scripts, written to
// and removed from a registry file of the test's own.
#include "framework/registry_script.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/module_state.h"
#include "framework/registry_key.h"
#include "platform/com.h"
#include "platform/module.h"
#include "probe_object.h"
#include "probe_scripts.h"
#include "testing/module_entry.h"
#include "testing/temporary_registry.h"

namespace {

// The registry file is set before the first registry call.
const TemporaryRegistry temporaryRegistry;

using EntryFunction = HRESULT (*)();

struct ProbeModule {
  explicit ProbeModule(const char* name) : handle(LoadLibraryA(name)) {}
  ~ProbeModule() {
    if (handle != nullptr) FreeLibrary(handle);
  }
  template <typename Function>
  Function Entry(const char* name) const {
    return reinterpret_cast<Function>(GetProcAddress(handle, name));
  }
  std::string Path() const { return ModulePath(handle); }

  HMODULE handle;
};

std::string ClassText(REFCLSID clsid) {
  return GuidToString(clsid);
}

std::optional<std::string> ReadValue(HKEY root, const std::string& path, const char* name,
                                     DWORD wantedType) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return std::nullopt;
  const UniqueKey key(opened);
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != wantedType) {
    return std::nullopt;
  }
  std::string data(size, '\0');
  if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                       &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return data;
}

// A REG_SZ value as stored: its text with the terminating zero.
std::optional<std::string> ReadText(HKEY root, const std::string& path, const char* name = "") {
  return ReadValue(root, path, name, REG_SZ);
}
std::string Stored(std::string text) {
  text.push_back('\0');
  return text;
}

std::optional<DWORD> ReadNumber(HKEY root, const std::string& path, const char* name) {
  const std::optional<std::string> data = ReadValue(root, path, name, REG_DWORD);
  if (!data || data->size() != sizeof(DWORD)) return std::nullopt;
  DWORD value = 0;
  std::memcpy(&value, data->data(), sizeof value);
  return value;
}

bool KeyExists(HKEY root, const std::string& path) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

void CreateKey(HKEY root, const std::string& path) {
  HKEY created = nullptr;
  ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created,
                            nullptr),
            ERROR_SUCCESS);
  RegCloseKey(created);
}

class RegistryScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(probe_.handle, nullptr) << "framework_probe.dll does not load";
    runScript_ = probe_.Entry<RunProbeScriptFunction>("RunProbeScript");
    ASSERT_NE(runScript_, nullptr);
  }

  HRESULT Run(REFCLSID clsid, DWORD flags) const { return runScript_(&clsid, flags); }
  std::string ClassKey(REFCLSID clsid) const { return "CLSID\\" + ClassText(clsid); }

  ProbeModule probe_{"framework_probe.dll"};
  RunProbeScriptFunction runScript_ = nullptr;
};

TEST_F(RegistryScriptTest, EntryPointsStandAtTheirOrdinals) {
  const char* names[] = {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer",
                         "DllUnregisterServer"};
  unsigned ordinal = 100;
  for (const char* name : names) {
    const FARPROC byName = GetProcAddress(probe_.handle, name);
    EXPECT_NE(byName, nullptr) << name;
    EXPECT_EQ(GetProcAddress(probe_.handle, MAKEINTRESOURCEA(ordinal++)), byName) << name;
  }
  EXPECT_EQ(GetProcAddress(probe_.handle, "DllMain"), nullptr) << "DllMain is not exported";
}

TEST_F(RegistryScriptTest, RegisteringWritesEveryClassAndUnregisteringRemovesIt) {
  // CLSID has other subkeys, so it stays when the probe's keys go.
  CreateKey(HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000001}");
  const std::string before = RegistrySnapshot();

  ASSERT_EQ(probe_.Entry<EntryFunction>("DllRegisterServer")(), S_OK);
  const std::string primary = ClassKey(CLSID_ProbePrimary);
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, primary), Stored("FWPROBE20"));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, primary + "\\ProgID"), Stored("FwProbe20"));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, primary + "\\InProcServer32"), Stored(probe_.Path()));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, primary + "\\InProcServer32", "ThreadingModel"),
            Stored("Apartment"));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "FwProbe20"), Stored("Tessary Framework Probe"));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "FwProbe20\\CLSID"), Stored(ClassText(CLSID_ProbePrimary)));
  const std::string secondary = ClassKey(CLSID_ProbeSecondary);
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, secondary), Stored("FWPROBESIDE20"));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "FwProbeSide20\\CLSID"),
            Stored(ClassText(CLSID_ProbeSecondary)));

  ASSERT_EQ(probe_.Entry<EntryFunction>("DllUnregisterServer")(), S_OK);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, primary));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "FwProbe20"));
  EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "CLSID"));
  EXPECT_EQ(RegistrySnapshot(), before);
}

TEST_F(RegistryScriptTest, RemovingWhatWasNeverWrittenChangesNothing) {
  const std::string before = RegistrySnapshot();
  EXPECT_EQ(probe_.Entry<EntryFunction>("DllUnregisterServer")(), S_OK);
  EXPECT_EQ(RegistrySnapshot(), before);
}

TEST_F(RegistryScriptTest, ValuesAreNumbersOrTextWithTokensReplaced) {
  const std::string before = RegistrySnapshot();
  ASSERT_EQ(Run(CLSID_ProbeValues, REGSCRIPT_CLSID_KEY), S_OK);
  const std::string key = ClassKey(CLSID_ProbeValues);
  const std::string path = probe_.Path();
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  const std::string id = ClassText(CLSID_ProbeValues);

  EXPECT_EQ(ReadNumber(HKEY_CLASSES_ROOT, key + "\\Numbers", "Hex"), 16u);
  EXPECT_EQ(ReadNumber(HKEY_CLASSES_ROOT, key + "\\Numbers", "Octal"), 8u);
  EXPECT_EQ(ReadNumber(HKEY_CLASSES_ROOT, key + "\\Numbers", "Zero"), 0u);
  EXPECT_EQ(ReadText(HKEY_CURRENT_USER, "Tessary Probe Elsewhere\\A"),
            Stored("below the current user"));
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, "Software\\Tessary Probe"),
            Stored("a root in lower case"));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, key + "\\Text", "Folder"), Stored(folder));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, key + "\\Text", "File"), Stored(path));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, key + "\\Text", "Twice"), Stored(id + id));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, key + "\\Text", "Stray"),
            Stored("a < b <@Nothing> <@CLSID"));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, key + "\\Text", "Unicode"), Stored("Größe — 日本語 😀"));

  ASSERT_EQ(Run(CLSID_ProbeValues, REGSCRIPT_CLSID_KEY | REGSCRIPT_REMOVE), S_OK);
  EXPECT_EQ(RegistrySnapshot(), before);
}

struct FailureCase {
  const char* what;
  const CLSID* clsid;
  DWORD flags;
  HRESULT result;
};

TEST_F(RegistryScriptTest, RunsStopWithTheirFailure) {
  constexpr DWORD kRegister = REGSCRIPT_CLSID_KEY;
  constexpr DWORD kRemove = REGSCRIPT_CLSID_KEY | REGSCRIPT_REMOVE;
  const FailureCase cases[] = {
      {"bad number, registering", &CLSID_ProbeBadNumber, kRegister, REGSCRIPT_E_BAD_NUMBER},
      {"bad number, removing", &CLSID_ProbeBadNumber, kRemove, REGSCRIPT_E_BAD_NUMBER},
      {"no equals, registering", &CLSID_ProbeNoEquals, kRegister, REGSCRIPT_E_NO_EQUALS},
      {"no equals, removing", &CLSID_ProbeNoEquals, kRemove, REGSCRIPT_E_NO_EQUALS},
      {"no script, registering", &CLSID_ProbeNoScript, kRegister, REGSCRIPT_E_NO_SCRIPT},
      {"no script, removing", &CLSID_ProbeNoScript, kRemove, REGSCRIPT_E_NO_SCRIPT},
      // Without the class key a relative path has no key: the first entry
      // cannot be written, and a removal stops quietly at the first subkey.
      {"no class key, registering", &CLSID_ProbePrimary, 0, ERROR_CANTWRITE},
      {"no class key, removing", &CLSID_ProbePrimary, REGSCRIPT_REMOVE, S_OK},
  };
  for (const FailureCase& c : cases) {
    EXPECT_EQ(Run(*c.clsid, c.flags), c.result) << c.what;
  }
  // What stood before the failure stays written.
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, ClassKey(CLSID_ProbeBadNumber)), std::nullopt)
      << "removed by the removing run";
  ASSERT_EQ(Run(CLSID_ProbeNoEquals, kRegister), REGSCRIPT_E_NO_EQUALS);
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, ClassKey(CLSID_ProbeNoEquals)),
            Stored("before the bad entry"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassKey(CLSID_ProbeNoEquals) + "\\After"));
}

// A registry that cannot be written: the class key cannot be created, so registering fails with
// ERROR_CANTOPEN and removing stops quietly.
TEST_F(RegistryScriptTest, AKeyThatCannotBeOpenedEndsTheRun) {
  temporaryRegistry.Overwrite("this is not a registry\n\x01\x02\x03");
  EXPECT_EQ(Run(CLSID_ProbePrimary, REGSCRIPT_CLSID_KEY), ERROR_CANTOPEN);
  EXPECT_EQ(Run(CLSID_ProbePrimary, REGSCRIPT_CLSID_KEY | REGSCRIPT_REMOVE), S_OK);
  temporaryRegistry.Overwrite("");
}

TEST_F(RegistryScriptTest, LanguageVariantFallsBackToThePlainScript) {
  const std::string before = RegistrySnapshot();
  ASSERT_EQ(Run(CLSID_ProbePrimary, REGSCRIPT_CLSID_KEY | REGSCRIPT_LANGUAGE), S_OK);
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, ClassKey(CLSID_ProbePrimary)), Stored("FWPROBE20"));
  ASSERT_EQ(Run(CLSID_ProbePrimary, REGSCRIPT_CLSID_KEY | REGSCRIPT_REMOVE | REGSCRIPT_LANGUAGE),
            S_OK);
  EXPECT_EQ(RegistrySnapshot(), before);
}

TEST(ServerRegistrationTest, EveryClassRunsAndTheFirstFailureIsTheAnswer) {
  ProbeModule failing("framework_probe_failing.dll");
  ASSERT_NE(failing.handle, nullptr) << "framework_probe_failing.dll does not load";
  EXPECT_EQ(failing.Entry<EntryFunction>("DllRegisterServer")(), REGSCRIPT_E_NO_EQUALS);
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "CLSID\\" + ClassText(CLSID_FailingFirst)),
            Stored("FIRST"));
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "CLSID\\" + ClassText(CLSID_FailingSecond)),
            Stored("SECOND"))
      << "the second class registers after the first failed";
  EXPECT_EQ(failing.Entry<EntryFunction>("DllUnregisterServer")(), REGSCRIPT_E_NO_EQUALS);
  EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "CLSID\\" + ClassText(CLSID_FailingSecond)), std::nullopt)
      << "the second class's removal ran up to its bad number";
}

TEST(ServerRegistrationTest, RegisteredClassIsCreatedByTheRuntimeAndItsModuleUnloads) {
  std::string path;
  {
    ProbeModule probe("framework_probe.dll");
    ASSERT_NE(probe.handle, nullptr);
    path = probe.Path();
    ASSERT_EQ(probe.Entry<EntryFunction>("DllRegisterServer")(), S_OK);
  }
  IProbe* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_ProbePrimary, nullptr, CLSCTX_INPROC_SERVER, IID_IProbe,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  EXPECT_EQ(object->Kind(), kProbeKind);
  // The module counts its objects itself; this program's counts do not move.
  EXPECT_EQ(LiveObjectCount.load(), 0);
  CoFreeUnusedLibraries();
  EXPECT_TRUE(IsModuleLoaded(path)) << "an object of the module is alive";
  EXPECT_EQ(object->Release(), 0u);
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsModuleLoaded(path));

  ProbeModule probe("framework_probe.dll");
  EXPECT_EQ(probe.Entry<EntryFunction>("DllUnregisterServer")(), S_OK);
}

}  // namespace
