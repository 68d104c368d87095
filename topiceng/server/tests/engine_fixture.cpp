/*
 * Gives each EngineFolder object a temporary folder with its own copy of the modules, loads
 * topiceng.dll from there and makes engines through the module's exported entries. Data files are
 * compiled in the test process from sources in the source tree and written beside the modules, so
 * they have to be there before an engine is initialised. Engines run code of the loaded module and
 * must be released before the folder object goes.
 */
#include "engine_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "mor_source.h"
#include "mor_writer.h"
#if defined(TOPICENG_RULE_COMPILER)
#include "rule_source.h"
#include "rule_writer.h"
#endif

namespace fs = std::filesystem;

namespace {

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadFunction = HRESULT (*)();

// Only the first is loaded here; lexmod.dll just lies beside it until an engine opens, so a test
// can still remove or replace it.
const char* const kCopiedModules[] = {"topiceng.dll", "lexmod.dll"};

std::string SourceText(const std::string& relativePath) {
  std::ifstream in(std::string(TESSARY_SOURCE_DIR) + relativePath);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

EngineFolder::EngineFolder() {
  std::string pattern = (fs::temp_directory_path() / "tessary-topiceng-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the folder's real name is known only after the
  // call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  for (const char* module : kCopiedModules) {
    fs::copy_file(fs::path(ModuleFolder()) / module, folder_ / module);
  }
  module_ = LoadLibraryA(File("topiceng.dll").c_str());
  if (module_ == nullptr) throw std::runtime_error("topiceng.dll does not load");
}

EngineFolder::~EngineFolder() {
  // The module is unloaded before its file is deleted; the error code keeps a failed deletion from
  // throwing out of the destructor.
  FreeLibrary(module_);
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void EngineFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(File(name), std::ios::binary) << bytes;
}

void EngineFolder::Remove(const std::string& name) const {
  // With the error code, removing a file that does not exist passes silently.
  std::error_code ignored;
  fs::remove(folder_ / name, ignored);
}

void EngineFolder::WriteMorphology(const std::string& name) const {
  const std::string source = SourceText("/tools/morph/tests/data/english.morsrc");
  const morphc::Bytes bytes = morphc::WriteMorFile(morphc::ParseSource(source, name));
  Write(name, std::string(bytes.begin(), bytes.end()));
}

bool EngineFolder::WriteRules(const std::string& name) const {
#if defined(TOPICENG_RULE_COMPILER)
  const std::string source = SourceText("/data/english/rules/english.rulsrc");
  const auto bytes = rulec::WriteRuleFile(rulec::ParseRuleSource(source, name));
  Write(name, std::string(bytes.begin(), bytes.end()));
  return true;
#else
  (void)name;
  return false;
#endif
}

ComPtr<ITopicEngine> EngineFolder::CreateEngine() const {
  ComPtr<IClassFactory> factory;
  const auto getClassObject = Entry<GetClassObjectFunction>("DllGetClassObject");
  if (getClassObject(CLSID_TopicEngine, IID_IClassFactory, factory.OutVoid()) != S_OK) return {};
  ComPtr<ITopicEngine> engine;
  factory->CreateInstance(nullptr, IID_ITopicEngine, engine.OutVoid());
  return engine;
}

HRESULT EngineFolder::CanUnloadNow() const {
  return Entry<CanUnloadFunction>("DllCanUnloadNow")();
}
