// topiceng.dll as its clients use it: loaded from a folder beside its data files, asked for its
// class object, and driven through every slot of ITopicEngine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/com.h"
#include "platform/registry.h"
#include "platform/resource.h"
#include "testing/temporary_registry.h"

namespace {

// Set before the first registry call.
const TemporaryRegistry temporaryRegistry;

// An interface id that the factory and the engine are both expected to refuse, used to reach their
// E_NOINTERFACE paths.
const IID kUnknownInterface = {0x1234, 0x5678, 0x9ABC, {1, 2, 3, 4, 5, 6, 7, 8}};
// Differs from the class id in the registration test only in the last digit of the first field (86
// against 85), so an id comparison that skipped that field would be caught.
const CLSID kOtherClass = {
    0xC4A19B86, 0x2D8E, 0x11D0, {0x93, 0xC1, 0, 0xA0, 0xC9, 0xE4, 0xF2, 0xB7}};

constexpr const char* kTopicMorphology = "hv40EN.mor";
constexpr const char* kTopicRules = "hv40tiEN.rul";

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using ModuleEntryFunction = HRESULT (*)();
using VersionFunction = const char* (*)();
using InstallerHookFunction = BOOL (*)(void*, void*, void*, void*, long);

// A REG_SZ value below HKEY_CLASSES_ROOT; empty when it is not there.
std::string ReadValue(const std::string& key, const char* name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    return {};
  }
  char value[512] = {};
  // One byte less than the zeroed buffer, because the registry may hand back a string without its
  // terminator: the last byte then stays zero and ends it. A value longer than 511 bytes fails the
  // query and reads as empty.
  DWORD size = sizeof(value) - 1;
  DWORD type = 0;
  const LONG result =
      RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(opened);
  // The type must match as well, so a value stored as anything but REG_SZ also comes back empty.
  return result == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

// Googletest builds a new fixture for each test, so each one starts with its own EngineFolder and
// no data file written by another test is in the way.
class TopicEngineModule : public testing::Test {
 protected:
  // Returns the status instead of asserting it, since the callers expect particular failures. A
  // null rulePath leaves the choice of the rule file to mode and language.
  int Open(ITopicEngine& engine, int mode, int language = TOPIC_LANGUAGE_ENGLISH,
           const char* options = nullptr, const char* rulePath = nullptr) {
    return engine.Initialize(mode, language, options, 0, rulePath, 0);
  }

  EngineFolder folder_;
};

TEST_F(TopicEngineModule, ClassObjectServesOnlyTheEngine) {
  const auto getClassObject = folder_.Entry<GetClassObjectFunction>("DllGetClassObject");
  // Starts as a non-null value, so that the null checks below prove the failing call itself
  // cleared the pointer.
  void* out = &out;
  EXPECT_EQ(getClassObject(kOtherClass, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(getClassObject(CLSID_TopicEngine, kUnknownInterface, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  ComPtr<IClassFactory> factory;
  ASSERT_EQ(getClassObject(CLSID_TopicEngine, IID_IClassFactory, factory.OutVoid()), S_OK);
  IUnknown* outer = factory.Get();
  // The calls before left the pointer null; it is made non-null again so the next check can tell
  // whether CreateInstance clears it.
  out = &out;
  EXPECT_EQ(factory->CreateInstance(outer, IID_ITopicEngine, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(factory->CreateInstance(nullptr, kUnknownInterface, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  // The lock has to outlive the factory that took it: after the reset no object is left, and the
  // lock alone keeps CanUnloadNow at S_FALSE. A second factory then undoes it, which shows that
  // the count belongs to the module and not to one factory object.
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  factory.Reset();
  EXPECT_EQ(folder_.CanUnloadNow(), S_FALSE);
  ASSERT_EQ(getClassObject(CLSID_TopicEngine, IID_IClassFactory, factory.OutVoid()), S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  factory.Reset();
  EXPECT_EQ(folder_.CanUnloadNow(), S_OK);
}

TEST_F(TopicEngineModule, EngineAnswersItsInterfaceAndIUnknown) {
  ComPtr<ITopicEngine> engine = folder_.CreateEngine();
  ASSERT_TRUE(engine);
  ComPtr<IUnknown> identity;
  EXPECT_EQ(engine->QueryInterface(IID_IUnknown, identity.OutVoid()), S_OK);
  ComPtr<ITopicEngine> again;
  EXPECT_EQ(engine->QueryInterface(IID_ITopicEngine, again.OutVoid()), S_OK);
  EXPECT_EQ(again.Get(), engine.Get());
  void* out = &out;
  EXPECT_EQ(engine->QueryInterface(IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // Three references are held here, by engine, identity and again, so AddRef gives 4 and Release
  // goes back to 3. The refused query above must not have added one.
  EXPECT_EQ(engine->AddRef(), 4U);
  EXPECT_EQ(engine->Release(), 3U);
  identity.Reset();
  again.Reset();
  // The engine still holds the last reference, so the module has to stay loaded until the next
  // reset.
  EXPECT_EQ(folder_.CanUnloadNow(), S_FALSE);
  engine.Reset();
  EXPECT_EQ(folder_.CanUnloadNow(), S_OK);
}

TEST_F(TopicEngineModule, SlotsBeforeInitializeAnswerWithoutACore) {
  ComPtr<ITopicEngine> engine = folder_.CreateEngine();
  ASSERT_TRUE(engine);
  int consumed = -5;
  ITopicList* list = nullptr;
  // Without a core, the calls that process text or handle results report GQ_ERR, while the setters
  // below accept their arguments and return 0.
  EXPECT_EQ(engine->ProcessText("A text.", &consumed, 0), GQ_ERR);
  EXPECT_EQ(engine->ProcessFile(folder_.File("none").c_str(), 0), GQ_ERR);
  EXPECT_EQ(engine->GetResults(&list), GQ_ERR);
  EXPECT_EQ(engine->ReleaseResults(0), GQ_ERR);
  EXPECT_EQ(engine->DiscardResults(0, 0), GQ_ERR);
  EXPECT_EQ(engine->Uninitialize(), GQ_ERR);
  EXPECT_EQ(engine->SetTextSource(0, nullptr), 0);
  EXPECT_EQ(engine->SetOutputName("out"), 0);
  EXPECT_EQ(engine->SetOptions(ENGINE_OPTION_WORD_CHECK, nullptr), 0);
  EXPECT_EQ(engine->SetOutputCallback(nullptr, nullptr), 0);
  EXPECT_EQ(engine->Reserved(1, 2), 0);
  engine->SetFlag();
  EXPECT_EQ(engine->GetStatus(), 0);

  const char* version = engine->GetVersion();
  EXPECT_STREQ(version, "May 14 1998");
  // Compares the pointers, not the characters: the export and the method must return the very same
  // string.
  EXPECT_EQ(folder_.Entry<VersionFunction>("GetGQVersion")(), version);
}

TEST_F(TopicEngineModule, MissingDataFilesGiveTheirCodes) {
  ComPtr<ITopicEngine> engine = folder_.CreateEngine();
  ASSERT_TRUE(engine);
  // The folder holds no data files yet, so getting GQ_BADLANGUAGE rather than GQ_OPENFAIL_MORPH
  // shows that the language is checked before a file is opened.
  EXPECT_EQ(Open(*engine, MODE_INDEX_TOPICS, 8), GQ_BADLANGUAGE);
  EXPECT_EQ(Open(*engine, MODE_INDEX_TOPICS, -1), GQ_BADLANGUAGE);
  EXPECT_EQ(Open(*engine, MODE_INDEX_TOPICS, TOPIC_LANGUAGE_ENGLISH, "-H5"), GQ_OPENFAIL_MORPH);
  folder_.WriteMorphology(kTopicMorphology);
  EXPECT_EQ(Open(*engine, MODE_INDEX_TOPICS), GQ_OPENFAIL_RULE);
  // A failed open leaves an initialised engine whose core Uninitialize closes.
  EXPECT_EQ(engine->Uninitialize(), GQ_OK);
  // The first call already closed the core, so the second finds none and fails as it does before
  // Initialize.
  EXPECT_EQ(engine->Uninitialize(), GQ_ERR);

  // The default rule file now exists, yet the open below still fails: an explicit rule path
  // replaces the default and there is no fallback to it.
  folder_.Write(kTopicRules, "rules");
  const std::string missing = folder_.File("elsewhere.rul");
  EXPECT_EQ(Open(*engine, MODE_INDEX_TOPICS, TOPIC_LANGUAGE_ENGLISH, nullptr, missing.c_str()),
            GQ_OPENFAIL_RULE);
  engine.Reset();
  EXPECT_EQ(folder_.CanUnloadNow(), S_OK);
}

// Each mode and language looks for its own pair of files: with only the morphology data file
// present the open gets as far as the rule file.
TEST_F(TopicEngineModule, EachModeAndLanguageNamesItsFiles) {
  struct Case {
    int mode;
    int language;
    const char* morphology;
    const char* rules;
  };
  // The last two rows use modes outside the named ones, one above and one below; both get the hv40
  // morphology and the same qygq61 rules as MODE_ALT_RULES.
  const Case cases[] = {
      {MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH, "hv40EN.mor", "hv40tiEN.rul"},
      {MODE_TOPIC_MERGE, TOPIC_LANGUAGE_FRENCH, "hv40FR.mor", "hv40tiFR.rul"},
      {MODE_INDEX_TOPICS, TOPIC_LANGUAGE_GERMAN, "hv40DE.mor", "hv40tiDE.rul"},
      {MODE_QUERY_OUTPUT, TOPIC_LANGUAGE_DUTCH, "hv40NL.mor", "hv40irNL.rul"},
      {MODE_QUERY_LIST, TOPIC_LANGUAGE_SPANISH, "hv40ES.mor", "hv40irES.rul"},
      {MODE_ALT_RULES, TOPIC_LANGUAGE_ITALIAN, "hv40IT.mor", "qygq61IT.rul"},
      {MODE_WORD_CHECK, TOPIC_LANGUAGE_PORTUGUESE, "vu35PO.mor", "vuek30PO.rul"},
      {MODE_KEY_TERMS, TOPIC_LANGUAGE_ENGLISH_ALIAS, "vu35EN.mor", "vuek30EN.rul"},
      {42, TOPIC_LANGUAGE_ENGLISH, "hv40EN.mor", "qygq61EN.rul"},
      {-3, TOPIC_LANGUAGE_FRENCH, "hv40FR.mor", "qygq61FR.rul"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.morphology + std::string(" ") + c.rules);
    ComPtr<ITopicEngine> engine = folder_.CreateEngine();
    ASSERT_TRUE(engine);
    EXPECT_EQ(Open(*engine, c.mode, c.language), GQ_OPENFAIL_MORPH);
    folder_.WriteMorphology(c.morphology);
    EXPECT_EQ(Open(*engine, c.mode, c.language), GQ_OPENFAIL_RULE);
    // The rule file of another mode does not do.
    folder_.Write(std::string("x") + c.rules, "rules");
    // With xhv40tiEN.rul in the folder the open still misses hv40tiEN.rul, so the whole file name
    // has to match.
    EXPECT_EQ(Open(*engine, c.mode, c.language), GQ_OPENFAIL_RULE);
    folder_.Remove(std::string("x") + c.rules);
    // Rows share morphology names: the row for mode 42 needs hv40EN.mor just as the first row
    // does. If the file stayed behind, that row's first open would give GQ_OPENFAIL_RULE instead
    // of GQ_OPENFAIL_MORPH.
    folder_.Remove(c.morphology);
  }
}

TEST_F(TopicEngineModule, RegistersItsClassAndRemovesItAgain) {
  const auto registerServer = folder_.Entry<ModuleEntryFunction>("DllRegisterServer");
  const auto unregisterServer = folder_.Entry<ModuleEntryFunction>("DllUnregisterServer");
  EXPECT_EQ(unregisterServer(), S_OK);  // nothing there yet

  ASSERT_EQ(registerServer(), S_OK);
  const std::string classKey = "CLSID\\{C4A19B85-2D8E-11D0-93C1-00A0C9E4F2B7}";
  EXPECT_EQ(ReadValue(classKey, ""), "Halvane Gloamwit Engine English");
  EXPECT_EQ(ReadValue(classKey + "\\InprocServer32", ""), folder_.File("topiceng.dll"));
  EXPECT_EQ(ReadValue(classKey + "\\InprocServer32", "ThreadingModel"), "Apartment");

  ComPtr<ITopicEngine> engine;
  // Finds the module through the keys just written, so it has to run between registering and
  // unregistering.
  ASSERT_EQ(CoCreateInstance(CLSID_TopicEngine, nullptr, CLSCTX_INPROC_SERVER, IID_ITopicEngine,
                             engine.OutVoid()),
            S_OK);
  engine.Reset();

  EXPECT_EQ(unregisterServer(), S_OK);
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExA(HKEY_CLASSES_ROOT, classKey.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);

  const auto installerHook =
      folder_.Entry<InstallerHookFunction>("InstallShieldAutoRegisterFunction");
  // The hook must work with null arguments and answers with a BOOL, not an HRESULT. The class was
  // removed just before, so the value read next can only come from this call.
  EXPECT_EQ(installerHook(nullptr, nullptr, nullptr, nullptr, 0), TRUE);
  EXPECT_EQ(ReadValue(classKey, ""), "Halvane Gloamwit Engine English");
  EXPECT_EQ(unregisterServer(), S_OK);
}

TEST_F(TopicEngineModule, VersionMarksTheModuleSelfRegistering) {
  const std::string module = folder_.File("topiceng.dll");
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(module.c_str(), &handle);
  ASSERT_GT(size, 0U);
  // VerQueryValueA returns pointers into this block, so it has to live as long as value is read.
  std::vector<unsigned char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(module.c_str(), handle, size, block.data()));
  void* value = nullptr;
  UINT length = 0;
  EXPECT_TRUE(
      VerQueryValueA(block.data(), "\\StringFileInfo\\00000000\\OLESelfRegister", &value, &length));
  // The engine's version information is in British English, with its strings under that pair.
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
  // A translation entry is two 16-bit numbers, the language and then the code page. Four bytes are
  // therefore the least that holds one, and the copy below takes only the first two.
  ASSERT_GE(length, 4U);
  std::uint16_t language = 0;
  std::memcpy(&language, value, sizeof language);
  EXPECT_EQ(language, 0x0809);
  EXPECT_TRUE(
      VerQueryValueA(block.data(), "\\StringFileInfo\\080904E4\\FileDescription", &value, &length));
}

}  // namespace
