// The topic engine as a client gets it: topiceng.dll and lexmod.dll copied into a folder of
// the test's own, beside the data files the test writes there, loaded with the platform's
// module loader and reached through DllGetClassObject.
#pragma once

#include <filesystem>
#include <string>

#include "api/topic_engine.h"
#include "platform/com_ptr.h"
#include "platform/module.h"

class EngineFolder {
 public:
  EngineFolder();
  ~EngineFolder();
  EngineFolder(const EngineFolder&) = delete;
  EngineFolder& operator=(const EngineFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_; }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  // Writes a file of the folder, replacing one of that name.
  void Write(const std::string& name, const std::string& bytes) const;
  void Remove(const std::string& name) const;
  // A morphology data file compiled from the small English source.
  void WriteMorphology(const std::string& name) const;
  // A rule file compiled from the English rule source; false while the build has no rule
  // compiler.
  bool WriteRules(const std::string& name) const;

  HMODULE Module() const { return module_; }
  // An entry of the loaded module.
  template <typename Function>
  Function Entry(const char* name) const {
    return reinterpret_cast<Function>(GetProcAddress(module_, name));
  }
  // A new engine, as CoCreateInstance would make it; null on failure.
  ComPtr<ITopicEngine> CreateEngine() const;
  HRESULT CanUnloadNow() const;

 private:
  std::filesystem::path folder_;
  HMODULE module_ = nullptr;
};
