// The component runtime: class identifiers as text, the task allocator, and
// creating objects through a registry of the test's own.
#include "platform/com.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/module.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "sample_server.h"
#include "test_files.h"

namespace {

// Every registry call of this program goes to a file of its own, named
// before the first one.
const std::string& TestRegistry() {
  static const TemporaryFolder* folder = new TemporaryFolder();
  static const std::string path = [] {
    std::string file = folder->Path("registry");
    ::setenv("TESSARY_REGISTRY", file.c_str(), 1);
    return file;
  }();
  return path;
}
// Initialising this constant runs TestRegistry before main, so the environment variable is in
// place before a test body can touch the registry.
const bool registryNamed = !TestRegistry().empty();

constexpr char kServer[] = "platform_test_server.dll";
constexpr char16_t kProgId[] = u"Platform.TestValue";

// Creates the key if it is absent and writes its default value, which the registry addresses by a
// null value name. A failed ASSERT returns from this helper alone; the calling test goes on.
void SetDefaultValue(const std::string& key, const std::string& value) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &opened, nullptr),
            ERROR_SUCCESS);
  // The byte count of a REG_SZ value takes in the terminator, hence the extra one.
  EXPECT_EQ(RegSetValueExA(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(opened);
}

// Stores the server's path where CoCreateInstance looks for it. A second call for the same class
// replaces the path, which several tests below rely on.
void RegisterServer(const CLSID& clsid, const std::string& path) {
  SetDefaultValue("CLSID\\" + GuidToString(clsid) + "\\InProcServer32", path);
}

// {5A0C1E2F-3F41-4B7D-9C2E-7D1B6A4F0E11}: a class nobody registers.
constexpr CLSID kUnknownClass = {
    0x5A0C1E2F, 0x3F41, 0x4B7D, {0x9C, 0x2E, 0x7D, 0x1B, 0x6A, 0x4F, 0x0E, 0x11}};
// {5A0C1E2E-...}: registered with a module that does not exist, and one
// without DllGetClassObject.
constexpr CLSID kMissingModuleClass = {
    0x5A0C1E2E, 0x3F41, 0x4B7D, {0x9C, 0x2E, 0x7D, 0x1B, 0x6A, 0x4F, 0x0E, 0x11}};
constexpr CLSID kNoFactoryClass = {
    0x5A0C1E2D, 0x3F41, 0x4B7D, {0x9C, 0x2E, 0x7D, 0x1B, 0x6A, 0x4F, 0x0E, 0x11}};

TEST(ClassIdentifiers, RoundTripThroughText) {
  const std::string text = "{5A0C1E20-3F41-4B7D-9C2E-7D1B6A4F0E11}";
  EXPECT_EQ(GuidToString(CLSID_TestValue), text);
  char16_t wide[kGuidStringLength + 1];
  // The count returned includes the terminator. With room for one character less the call writes
  // no usable text and returns 0, as the second call below shows.
  EXPECT_EQ(StringFromGUID2(CLSID_TestValue, wide, kGuidStringLength + 1), kGuidStringLength + 1);
  EXPECT_EQ(Utf16ToUtf8(wide), text);
  EXPECT_EQ(StringFromGUID2(CLSID_TestValue, wide, kGuidStringLength), 0);

  CLSID parsed{};
  // Hex digits are accepted in lower case too, although text is produced in upper case.
  EXPECT_EQ(CLSIDFromString(u"{5a0c1e20-3f41-4b7d-9c2e-7d1b6a4f0e11}", &parsed), S_OK);
  EXPECT_EQ(parsed, CLSID_TestValue);
  // StringFromCLSID allocates the text with the task allocator, and the caller must give it back
  // with CoTaskMemFree.
  char16_t* allocated = nullptr;
  ASSERT_EQ(StringFromCLSID(CLSID_TestValue, &allocated), S_OK);
  EXPECT_EQ(Utf16ToUtf8(allocated), text);
  CoTaskMemFree(allocated);
  // GuidFromString takes the identifier without braces, a form that CLSIDFromString refuses in the
  // next test.
  EXPECT_TRUE(GuidFromString("5A0C1E20-3F41-4B7D-9C2E-7D1B6A4F0E11", &parsed));
  EXPECT_EQ(parsed, CLSID_TestValue);
}

TEST(ClassIdentifiers, MalformedTextIsRefused) {
  // In order: empty, one digit short, one digit too many, a plus for the first hyphen, a G among
  // the hex digits, no braces, and a non-ASCII letter inside the last group.
  const char16_t* cases[] = {
      u"",
      u"{5A0C1E20-3F41-4B7D-9C2E-7D1B6A4F0E1}",
      u"{5A0C1E20-3F41-4B7D-9C2E-7D1B6A4F0E111}",
      u"{5A0C1E20+3F41-4B7D-9C2E-7D1B6A4F0E11}",
      u"{5A0C1E20-3F41-4B7D-9C2E-7D1B6A4F0E1G}",
      u"5A0C1E20-3F41-4B7D-9C2E-7D1B6A4F0E11",
      u"{5A0C1E20-3F41-4B7D-9C2E-7D1B6A4F0E\u00E911}",
  };
  for (const char16_t* text : cases) {
    CLSID parsed{};
    EXPECT_EQ(CLSIDFromString(text, &parsed), CO_E_CLASSSTRING) << Utf16ToUtf8(text);
  }
}

TEST(TaskAllocator, KnowsItsOwnBlocksOnly) {
  IMalloc* allocator = nullptr;
  ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, &allocator), S_OK);
  EXPECT_EQ(CoGetMalloc(0, &allocator), E_INVALIDARG);
  // The refused call above was given the same out pointer, so the allocator is fetched again
  // before it is used.
  ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, &allocator), S_OK);
  void* block = CoTaskMemAlloc(10);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(allocator->DidAlloc(block), 1);
  EXPECT_EQ(allocator->GetSize(block), 10u);
  block = allocator->Realloc(block, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(allocator->GetSize(block), 100u);

  // This block comes from the C heap. The allocator must recognise that it is not its own and
  // answer 0, size -1 and null; had Realloc or Free released it, the std::free below would free it
  // twice.
  void* foreign = std::malloc(8);
  EXPECT_EQ(allocator->DidAlloc(foreign), 0);
  EXPECT_EQ(allocator->GetSize(foreign), static_cast<std::size_t>(-1));
  EXPECT_EQ(allocator->Realloc(foreign, 16), nullptr);
  allocator->Free(foreign);  // not its own: left alone
  std::free(foreign);

  CoTaskMemFree(block);
  EXPECT_EQ(allocator->DidAlloc(block), 0);
  allocator->Release();
}

// The first call on a thread gives S_OK and a nested one S_FALSE, which is also a success and
// needs its own CoUninitialize. Once both are undone the count is back at zero, so the third call
// gives S_OK again.
TEST(ComponentRuntime, InitializeCountsPerThread) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

// Creates an object in process, reads its value and releases it, so no reference is left to keep
// the server loaded. When creation fails it records the failure and returns 0 instead of calling
// through null.
int ValueOf(const CLSID& clsid) {
  ITestValue* object = nullptr;
  const HRESULT result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ITestValue,
                                          reinterpret_cast<void**>(&object));
  EXPECT_EQ(result, S_OK);
  if (object == nullptr) return 0;
  const int value = object->Value();
  object->Release();
  return value;
}

TEST(ComponentRuntime, CreatesObjectsByClassAndByProgId) {
  RegisterServer(CLSID_TestValue, ModuleFolder() + kServer);
  // A ProgId key leads to its class through a CLSID subkey whose default value is the identifier
  // in braces. CLSIDFromProgID follows that link, and the result must create the same object.
  SetDefaultValue(Utf16ToUtf8(kProgId) + "\\CLSID", GuidToString(CLSID_TestValue));
  EXPECT_EQ(ValueOf(CLSID_TestValue), kTestValue);

  CLSID byProgId{};
  ASSERT_EQ(CLSIDFromProgID(kProgId, &byProgId), S_OK);
  EXPECT_EQ(byProgId, CLSID_TestValue);
  EXPECT_EQ(ValueOf(byProgId), kTestValue);
  EXPECT_EQ(CLSIDFromProgID(u"Platform.Nothing", &byProgId), REGDB_E_CLASSNOTREG);

  IUnknown* object = nullptr;
  // The interface is asked of the created object, not of the class factory that made it, so
  // IID_IClassFactory ends in E_NOINTERFACE and a null out pointer.
  EXPECT_EQ(CoCreateInstance(CLSID_TestValue, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory,
                             reinterpret_cast<void**>(&object)),
            E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

TEST(ComponentRuntime, FailuresHaveTheirCodes) {
  RegisterServer(kMissingModuleClass, "/nowhere/absent_server.dll");
  RegisterServer(kNoFactoryClass, ModuleFolder() + "platform_test_module.dll");
  // The cases fail at successive stages: no entry for the class, an entry whose file cannot be
  // found, and a module that loads but lacks DllGetClassObject.
  const std::pair<CLSID, HRESULT> cases[] = {
      {kUnknownClass, REGDB_E_CLASSNOTREG},
      {kMissingModuleClass, CO_E_DLLNOTFOUND},
      {kNoFactoryClass, CO_E_ERRORINDLL},
  };
  for (const auto& [clsid, expected] : cases) {
    // Starts as a non-null value, so the null check below proves that a failed call clears the out
    // pointer.
    IUnknown* object = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              expected)
        << GuidToString(clsid);
    EXPECT_EQ(object, nullptr);
  }
}

TEST(ComponentRuntime, FindsAServerWhoseBuildFolderMoved) {
  // The folder in this path does not exist here and the file name is in another case. Creation
  // still succeeds, so the server must be found by its file name, unlike absent_server.dll, which
  // has no match anywhere.
  RegisterServer(CLSID_TestValue, "C:\\old\\build\\bin\\PLATFORM_TEST_SERVER.DLL");
  EXPECT_EQ(ValueOf(CLSID_TestValue), kTestValue);
}

TEST(ComponentRuntime, ForgetsClassesWhenTheRegistryChanges) {
  RegisterServer(CLSID_TestValue, ModuleFolder() + kServer);
  EXPECT_EQ(ValueOf(CLSID_TestValue), kTestValue);
  // The class has just been created from the good path. Were that earlier lookup still used, the
  // creation below would succeed instead of giving CO_E_DLLNOTFOUND.
  RegisterServer(CLSID_TestValue, "/nowhere/absent_server.dll");
  IUnknown* object = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_TestValue, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            CO_E_DLLNOTFOUND);
}

TEST(ComponentRuntime, DamagedRegistryIsReportedAsSuch) {
  RegisterServer(CLSID_TestValue, ModuleFolder() + kServer);
  const std::string saved = ReadWholeFile(TestRegistry());
  WriteWholeFile(TestRegistry(), "this is no registry\n");
  IUnknown* object = nullptr;
  const HRESULT damaged = CoCreateInstance(CLSID_TestValue, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IUnknown, reinterpret_cast<void**>(&object));
  CLSID clsid{};
  const HRESULT progId = CLSIDFromProgID(kProgId, &clsid);
  // The registry is put back before the results are checked, because the other tests of this
  // program share the file.
  WriteWholeFile(TestRegistry(), saved);
  // An unreadable registry has a code of its own, so it is not mistaken for a class that is not
  // registered.
  EXPECT_EQ(damaged, REGDB_E_READREGDB);
  EXPECT_EQ(progId, REGDB_E_READREGDB);
}

TEST(ComponentRuntime, FreesModulesOnceTheirObjectsAreGone) {
  RegisterServer(CLSID_TestValue, ModuleFolder() + kServer);
  ITestValue* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_TestValue, nullptr, CLSCTX_INPROC_SERVER, IID_ITestValue,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  // The object's code lies in the server module, so a module with a living object must survive
  // this call. After the Release below the same call unloads it.
  CoFreeUnusedLibraries();
  EXPECT_TRUE(IsModuleLoaded(kServer));
  EXPECT_EQ(object->Value(), kTestValue);
  object->Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsModuleLoaded(kServer));
  // Created again, the module is loaded again.
  EXPECT_EQ(ValueOf(CLSID_TestValue), kTestValue);
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsModuleLoaded(kServer));
}

}  // namespace
