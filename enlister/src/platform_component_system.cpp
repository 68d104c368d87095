// The registrar's system calls, answered by the platform layer and the
// standard library.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "component_system.h"
#include "platform/module.h"
#include "platform/resource.h"

namespace {

namespace fs = std::filesystem;

constexpr char kLibraryExtension[] = ".dll";
constexpr char kStringFileInfo[] = "\\StringFileInfo\\";
constexpr char kTranslationPath[] = "\\VarFileInfo\\Translation";

bool IsLibraryName(const std::string& name) {
  const std::size_t length = sizeof kLibraryExtension - 1;
  if (name.size() <= length) return false;
  const std::string extension = name.substr(name.size() - length);
  for (std::size_t i = 0; i < length; ++i) {
    const char c = extension[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != kLibraryExtension[i]) return false;
  }
  return true;
}

class PlatformVersionBlock final : public VersionBlock {
 public:
  explicit PlatformVersionBlock(std::vector<unsigned char> block) : block_(std::move(block)) {}

  std::optional<std::string> String(const std::string& block,
                                    const std::string& name) const override {
    const std::string path = kStringFileInfo + block + "\\" + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block_.data(), path.c_str(), &value, &length) || length == 0)
      return std::nullopt;
    return std::string(static_cast<const char*>(value), length - 1);
  }

  // A translation is a language word and then a code-page word.
  std::optional<Translation> FirstTranslation() const override {
    Translation translation;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block_.data(), kTranslationPath, &value, &length) ||
        length < sizeof translation.language + sizeof translation.codePage)
      return std::nullopt;
    std::memcpy(&translation.language, value, sizeof translation.language);
    std::memcpy(&translation.codePage,
                static_cast<const unsigned char*>(value) + sizeof translation.language,
                sizeof translation.codePage);
    return translation;
  }

 private:
  std::vector<unsigned char> block_;
};

class PlatformLibrary final : public LoadedLibrary {
 public:
  explicit PlatformLibrary(HMODULE module) : module_(module) {}
  ~PlatformLibrary() override { FreeLibrary(module_); }
  PlatformLibrary(const PlatformLibrary&) = delete;
  PlatformLibrary& operator=(const PlatformLibrary&) = delete;

  ComponentEntry Entry(const char* name) override {
    using EntryFunction = HRESULT (*)();
    const FARPROC found = GetProcAddress(module_, name);
    if (found == nullptr) return {};
    return reinterpret_cast<EntryFunction>(found);
  }

 private:
  HMODULE module_;
};

class PlatformComponentSystem final : public ComponentSystem {
 public:
  bool IsDirectory(const std::string& path) override {
    std::error_code error;
    return fs::is_directory(path, error);
  }

  bool IsFile(const std::string& path) override {
    std::error_code error;
    return fs::is_regular_file(path, error);
  }

  bool SetCurrentDirectory(const std::string& path) override { return ::chdir(path.c_str()) == 0; }

  std::string CurrentDirectory() override {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? std::string() : current.string();
  }

  std::vector<std::string> FindLibraries(const std::string& directory) override {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      std::error_code kind;
      if (IsLibraryName(name) && it->is_regular_file(kind)) names.push_back(name);
    }
    return names;
  }

  std::unique_ptr<VersionBlock> ReadVersion(const std::string& path) override {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0) return nullptr;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoA(path.c_str(), handle, size, block.data())) return nullptr;
    return std::make_unique<PlatformVersionBlock>(std::move(block));
  }

  std::unique_ptr<LoadedLibrary> Load(const std::string& path) override {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr)
      module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) return nullptr;
    return std::make_unique<PlatformLibrary>(module);
  }
};

}  // namespace

std::unique_ptr<ComponentSystem> MakePlatformComponentSystem() {
  return std::make_unique<PlatformComponentSystem>();
}
