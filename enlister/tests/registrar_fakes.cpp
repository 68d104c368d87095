/*
 * Serves made-up components out of the nested map in FakeSystem, with no real file or library
 * touched. Find turns a full path into an entry of that map, and reading a version or loading a
 * library both start from it. Each hands back an object holding its own copy of the component, so
 * later edits to the map don't reach it. Entry points called through a loaded library log to the
 * system's shared call list, so the system must outlive its libraries.
 */
#include "registrar_fakes.h"

namespace {

constexpr char kNeutralBlock[] = "00000000";
constexpr char kEnglishBlock[] = "040904E4";

class FakeVersion final : public VersionBlock {
 public:
  explicit FakeVersion(const FakeComponent& component) : component_(component) {}

  std::optional<std::string> String(const std::string& block,
                                    const std::string& name) const override {
    if (block == kNeutralBlock) {
      // The two marks are independent: a component may carry both, one or neither, and a mark
      // whose flag is off reads as nullopt.
      if (name == "OLESelfRegister" && component_.selfRegistering) return "";
      if (name == "OLEPreSelfRegister" && component_.preSelfRegistering) return "";
      return std::nullopt;
    }
    if (block == kEnglishBlock && name == "FileDescription") return component_.description;
    if (block == kEnglishBlock && name == "CompanyName") return "Ostrel";
    return std::nullopt;
  }

  std::optional<Translation> FirstTranslation() const override {
    // The same pair as kEnglishBlock: 0x0409 and 0x04E4 written as four hex digits each give
    // "040904E4", so a block name built that way finds the strings above.
    return Translation{0x0409, 0x04E4};
  }

 private:
  FakeComponent component_;
};

class FakeLibrary final : public LoadedLibrary {
 public:
  FakeLibrary(const FakeComponent& component, std::string path, std::vector<std::string>& calls)
      : component_(component), path_(std::move(path)), calls_(calls) {}

  ComponentEntry Entry(const char* name) override {
    if (!component_.hasEntries) return {};
    // Any name other than DllRegisterServer counts as unregister.
    const std::string what = std::string(name) == "DllRegisterServer" ? "register " : "unregister ";
    // Captures this, so the entry may be called only while the library object lives.
    return [this, what] {
      // Logged before the result is returned, so a failing call is recorded too.
      calls_.push_back(what + path_);
      return component_.result;
    };
  }

 private:
  FakeComponent component_;
  std::string path_;
  std::vector<std::string>& calls_;
};

}  // namespace

bool FakeSystem::SetCurrentDirectory(const std::string& path) {
  if (!IsDirectory(path)) return false;
  current = path;
  return true;
}

std::vector<std::string> FakeSystem::FindLibraries(const std::string& directory) {
  std::vector<std::string> names;
  const auto folder = folders.find(directory);
  if (folder == folders.end()) return names;
  // Names come out sorted, as the map orders them, and without their folder.
  for (const auto& [name, component] : folder->second) names.push_back(name);
  return names;
}

const FakeComponent* FakeSystem::Find(const std::string& path) const {
  // "/probes/a.dll" splits into folder "/probes" and file "a.dll". A bare "a.dll" finds nothing,
  // since the current directory is not consulted.
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return nullptr;
  const auto folder = folders.find(path.substr(0, slash));
  if (folder == folders.end()) return nullptr;
  const auto file = folder->second.find(path.substr(slash + 1));
  return file == folder->second.end() ? nullptr : &file->second;
}

std::unique_ptr<VersionBlock> FakeSystem::ReadVersion(const std::string& path) {
  const FakeComponent* component = Find(path);
  if (component == nullptr) return nullptr;
  return std::make_unique<FakeVersion>(*component);
}

std::unique_ptr<LoadedLibrary> FakeSystem::Load(const std::string& path) {
  const FakeComponent* component = Find(path);
  if (component == nullptr || !component->loads) return nullptr;
  return std::make_unique<FakeLibrary>(*component, path, calls);
}
