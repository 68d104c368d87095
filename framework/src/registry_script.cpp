// Running a class's registry script: writing its values, or removing them and
// then deleting the keys left empty.
#include "framework/registry_script.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ansi_text.h"
#include "framework/guarded.h"
#include "platform/com.h"
#include "platform/resource.h"
#include "script_tokens.h"

namespace {

constexpr char16_t kEquals = u'=';
constexpr char16_t kNumberSign = u'#';
constexpr char kQuote = '"';
constexpr std::string_view kLanguageSuffix = "-LANG";
constexpr std::u16string_view kClassKeyPrefix = u"CLSID\\";
constexpr const char* kInProcServerKey = "InProcServer32";
constexpr std::size_t kFirstNameSize = kMaxPath;
// Longer than any path the system can open.
constexpr std::size_t kLargestNameSize = 1 << 16;

// Working memory that cannot be had ends a run with the Win32 code.
constexpr EntryGuard GuardedRegistration{ERROR_OUTOFMEMORY};

// A step that ends the run gives its result; no result means go on.
using Ending = std::optional<HRESULT>;

HRESULT AsWin32OutOfMemory(HRESULT result) {
  return result == E_OUTOFMEMORY ? ERROR_OUTOFMEMORY : result;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// The module's file name in the ANSI code page. The buffer grows until the
// name fits, so a deep folder never cuts it short.
std::optional<std::string> ModuleFileName(HMODULE module) {
  std::string name(kFirstNameSize, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(module, name.data(), static_cast<DWORD>(name.size()));
    if (length != 0) {
      name.resize(length);
      return name;
    }
    const bool tooSmall = GetLastError() == static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER);
    if (!tooSmall || name.size() >= kLargestNameSize) return std::nullopt;
    constexpr std::size_t kGrowth = 2;
    name.resize(name.size() * kGrowth);
  }
}

// The folder of a module path, ending in the separator the path uses.
std::u16string FolderOf(const std::string& file) {
  const auto last = std::find_if(file.rbegin(), file.rend(), IsSeparator);
  return FromAnsi(std::string_view(file).substr(0, static_cast<std::size_t>(file.rend() - last)));
}

std::u16string ClassIdentifierText(REFCLSID clsid) {
  char16_t text[kGuidStringLength + 1] = {};
  StringFromGUID2(clsid, text, kGuidStringLength + 1);
  return text;
}

std::string ScriptResourceName(const std::string& clsid, bool languageVariant) {
  std::string name(1, kQuote);
  name += clsid;
  if (languageVariant) name += kLanguageSuffix;
  name += kQuote;
  return name;
}

struct FreeLoadedResource {
  void operator()(void* loaded) const { FreeResource(loaded); }
};

// One pass over a script, in either direction.
class ScriptRun {
 public:
  explicit ScriptRun(DWORD flags) : flags_(flags), removing_((flags & REGSCRIPT_REMOVE) != 0) {}

  HRESULT Run(HMODULE module, HMODULE resources, REFCLSID clsid);

 private:
  HRESULT LearnModule(HMODULE module);
  HRESULT LoadScript(HMODULE resources);
  Ending OpenClassKey();
  Ending RunEntries();
  Ending RunEntry(std::u16string_view entry);
  Ending OpenEntryKey(HKEY parent, std::u16string_view subkey, UniqueKey* opened);
  Ending StoreNumber(HKEY key, std::u16string_view name, std::u16string_view number);
  Ending StoreText(HKEY key, std::u16string_view name, std::u16string_view text);
  void RemoveValue(HKEY key, std::u16string_view name) const;
  // A key that cannot be opened: registering fails, removing stops quietly.
  Ending CannotOpen() const { return removing_ ? S_OK : ERROR_CANTOPEN; }

  const DWORD flags_;
  const bool removing_;
  std::u16string file_;
  std::u16string folder_;
  std::u16string clsid_;
  std::unique_ptr<void, FreeLoadedResource> loaded_;
  std::u16string_view script_;
  UniqueKey classKey_;
  RegistryKeyStack stack_;
  TaskBuffer entryBuffer_;
  TaskBuffer valueBuffer_;
};

HRESULT ScriptRun::Run(HMODULE module, HMODULE resources, REFCLSID clsid) {
  const HRESULT started = GuardedRegistration([&] { stack_.reserve(1); });
  if (started != S_OK) return started;
  if (resources == nullptr) resources = module;
  return GuardedRegistration([&]() -> HRESULT {
    const HRESULT learnt = LearnModule(module);
    if (learnt != S_OK) return learnt;
    clsid_ = ClassIdentifierText(clsid);
    const HRESULT loaded = LoadScript(resources);
    if (loaded != S_OK) return loaded;
    if (flags_ & REGSCRIPT_CLSID_KEY) {
      if (Ending end = OpenClassKey()) return *end;
    }
    if (Ending end = RunEntries()) return *end;
    if (removing_) PopRegistryKeys(stack_, true);
    return S_OK;
  });
}

// Entries up to the empty one that ends the script.
Ending ScriptRun::RunEntries() {
  for (std::u16string_view rest = script_; !rest.empty() && rest.front() != u'\0';) {
    const std::u16string_view entry = rest.substr(0, rest.find(u'\0'));
    if (Ending end = RunEntry(entry)) return end;
    rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
  }
  return std::nullopt;
}

HRESULT ScriptRun::LearnModule(HMODULE module) {
  const std::optional<std::string> file = ModuleFileName(module);
  if (!file) return REGSCRIPT_E_MODULE_NAME;
  file_ = FromAnsi(*file);
  folder_ = FolderOf(*file);
  return S_OK;
}

// The script's units run to its empty entry, and never past the resource's
// end: a script cut short ends where its data does.
HRESULT ScriptRun::LoadScript(HMODULE resources) {
  const std::string clsid = ToAnsi(clsid_);
  const char* type = MAKEINTRESOURCEA(kResourceTypeRegistryScript);
  HRSRC found = nullptr;
  if (flags_ & REGSCRIPT_LANGUAGE) {
    found = FindResourceA(resources, ScriptResourceName(clsid, true).c_str(), type);
  }
  if (found == nullptr)
    found = FindResourceA(resources, ScriptResourceName(clsid, false).c_str(), type);
  if (found == nullptr) return REGSCRIPT_E_NO_SCRIPT;
  loaded_.reset(LoadResource(resources, found));
  if (!loaded_) return REGSCRIPT_E_LOAD_SCRIPT;
  const void* data = LockResource(loaded_.get());
  if (data == nullptr) return ERROR_OUTOFMEMORY;
  script_ = {static_cast<const char16_t*>(data),
             SizeofResource(resources, found) / sizeof(char16_t)};
  return S_OK;
}

Ending ScriptRun::OpenClassKey() {
  const std::u16string path = std::u16string(kClassKeyPrefix) + clsid_;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, ToAnsi(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return CannotOpen();
  }
  classKey_.reset(key);
  PushRegistryKey(stack_, HKEY_CLASSES_ROOT, path);
  if (removing_) {
    RegDeleteKeyA(classKey_.get(), kInProcServerKey);
    return std::nullopt;
  }
  HKEY server = nullptr;
  if (RegCreateKeyExA(classKey_.get(), kInProcServerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &server, nullptr) != ERROR_SUCCESS) {
    return ERROR_CANTOPEN;
  }
  const UniqueKey serverKey(server);
  if (SetRegistryValue(serverKey.get(), u"", REG_SZ, file_.c_str(),
                       static_cast<DWORD>(file_.size() + 1)) != ERROR_SUCCESS) {
    return ERROR_CANTWRITE;
  }
  return std::nullopt;
}

Ending ScriptRun::RunEntry(std::u16string_view entry) {
  const HRESULT copied = entryBuffer_.Reserve(entry.size() + 1);
  if (copied != S_OK) return AsWin32OutOfMemory(copied);
  std::copy(entry.begin(), entry.end(), entryBuffer_.Data());
  entryBuffer_.Data()[entry.size()] = u'\0';
  const std::u16string_view text(entryBuffer_.Data(), entry.size());

  const std::size_t equals = text.find(kEquals);
  if (equals == std::u16string_view::npos) return REGSCRIPT_E_NO_EQUALS;
  const ScriptPath path = SplitScriptPath(text.substr(0, equals));
  HKEY key = path.root != nullptr ? path.root : classKey_.get();
  UniqueKey opened;
  if (path.subkey) {
    if (Ending end = OpenEntryKey(key, *path.subkey, &opened)) return end;
    key = opened.get();
  }
  const std::u16string_view value = text.substr(equals + 1);
  if (!value.empty() && value.front() == kNumberSign) {
    return StoreNumber(key, path.valueName, value.substr(1));
  }
  return StoreText(key, path.valueName, value);
}

Ending ScriptRun::OpenEntryKey(HKEY parent, std::u16string_view subkey, UniqueKey* opened) {
  std::u16string_view below = subkey;
  if (below.front() == u'\\') below.remove_prefix(1);
  HKEY key = nullptr;
  if (RegCreateKeyExA(parent, ToAnsi(below).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return CannotOpen();
  }
  opened->reset(key);
  if (removing_) PushRegistryKey(stack_, parent, subkey);
  return std::nullopt;
}

Ending ScriptRun::StoreNumber(HKEY key, std::u16string_view name, std::u16string_view number) {
  const std::optional<DWORD> parsed = ParseScriptNumber(number);
  if (!parsed) return REGSCRIPT_E_BAD_NUMBER;
  if (removing_) {
    RemoveValue(key, name);
    return std::nullopt;
  }
  if (SetRegistryValue(key, name, REG_DWORD, &*parsed, sizeof(DWORD)) != ERROR_SUCCESS) {
    return ERROR_CANTWRITE;
  }
  return std::nullopt;
}

Ending ScriptRun::StoreText(HKEY key, std::u16string_view name, std::u16string_view text) {
  const ScriptTokens tokens = {{{u"<@File>", file_}, {u"<@CLSID>", clsid_}, {u"<@Path>", folder_}}};
  std::size_t length = 0;
  const HRESULT expanded = ExpandScriptTokens(text, tokens, valueBuffer_, &length);
  if (expanded != S_OK) return AsWin32OutOfMemory(expanded);
  if (removing_) {
    RemoveValue(key, name);
    return std::nullopt;
  }
  if (SetRegistryValue(key, name, REG_SZ, valueBuffer_.Data(), static_cast<DWORD>(length + 1)) !=
      ERROR_SUCCESS) {
    return ERROR_CANTWRITE;
  }
  return std::nullopt;
}

void ScriptRun::RemoveValue(HKEY key, std::u16string_view name) const {
  RegDeleteValueA(key, ToAnsi(name).c_str());
}

}  // namespace

HRESULT RunRegistryScript(HMODULE module, HMODULE resources, REFCLSID clsid, DWORD flags) {
  return ScriptRun(flags).Run(module, resources, clsid);
}
