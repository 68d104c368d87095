// What the registrar asks of the system: folders, a file's version
// information and loading a component to call its entry points. The
// platform's answers are in platform_component_system.cpp; tests put their
// own behind the same classes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

struct Translation {
  std::uint16_t language = 0;
  std::uint16_t codePage = 0;
};

// A file's version information, read without loading the file.
class VersionBlock {
 public:
  virtual ~VersionBlock() = default;
  // The value "\StringFileInfo\BLOCK\NAME", or none.
  virtual std::optional<std::string> String(const std::string& block,
                                            const std::string& name) const = 0;
  // The first pair of "\VarFileInfo\Translation", or none.
  virtual std::optional<Translation> FirstTranslation() const = 0;
};

// An entry point that takes no argument, as DllRegisterServer.
using ComponentEntry = std::function<HRESULT()>;

// A component loaded for as long as the object lives.
class LoadedLibrary {
 public:
  virtual ~LoadedLibrary() = default;
  // The exported entry of that name; empty when there is none.
  virtual ComponentEntry Entry(const char* name) = 0;
};

class ComponentSystem {
 public:
  virtual ~ComponentSystem() = default;
  virtual bool IsDirectory(const std::string& path) = 0;
  virtual bool IsFile(const std::string& path) = 0;
  virtual bool SetCurrentDirectory(const std::string& path) = 0;
  virtual std::string CurrentDirectory() = 0;
  // The names of the files in the directory whose extension is ".dll" in any case.
  virtual std::vector<std::string> FindLibraries(const std::string& directory) = 0;
  // Null when the file has no version information.
  virtual std::unique_ptr<VersionBlock> ReadVersion(const std::string& path) = 0;
  // Null when the file does not load.
  virtual std::unique_ptr<LoadedLibrary> Load(const std::string& path) = 0;
};

// The system as the platform layer answers it.
std::unique_ptr<ComponentSystem> MakePlatformComponentSystem();
