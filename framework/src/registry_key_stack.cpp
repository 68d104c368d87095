// The keys a removal opened, and the deletion of those left empty.
#include <cstring>

#include "ansi_text.h"
#include "framework/registry_script.h"

namespace {

constexpr char kSeparator = '\\';

TaskPtr<char> CopyToTaskBlock(const std::string& text) {
  TaskPtr<char> copy(static_cast<char*>(CoTaskMemAlloc(text.size() + 1)));
  if (copy) std::memcpy(copy.get(), text.c_str(), text.size() + 1);
  return copy;
}

bool IsEmptyKey(HKEY parent, const char* path) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(parent, path, 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) return false;
  const UniqueKey key(opened);
  DWORD subkeys = 0;
  DWORD values = 0;
  const LONG result = RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr,
                                       nullptr, &values, nullptr, nullptr, nullptr, nullptr);
  return result == ERROR_SUCCESS && subkeys == 0 && values == 0;
}

// The entry's key, then each key above it up to (not including) the parent.
// The path is cut in place; in the ANSI code page, which is UTF-8 here, a
// backslash byte never occurs inside a multibyte character.
void DeleteEmptyKeys(HKEY parent, char* path) {
  while (*path != '\0') {
    if (IsEmptyKey(parent, path)) RegDeleteKeyA(parent, path);
    char* cut = std::strrchr(path, kSeparator);
    if (cut == nullptr) return;
    *cut = '\0';
  }
}

}  // namespace

int PushRegistryKey(RegistryKeyStack& stack, HKEY parent, std::u16string_view subkey) {
  if (!subkey.empty() && subkey.front() == u'\\') subkey.remove_prefix(1);
  try {
    TaskPtr<char> path = CopyToTaskBlock(ToAnsi(subkey));
    if (!path) return 0;
    HKEY duplicate = nullptr;
    if (RegOpenKeyExA(parent, nullptr, 0, KEY_ALL_ACCESS, &duplicate) != ERROR_SUCCESS) return 0;
    stack.push_back({UniqueKey(duplicate), std::move(path)});
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int PopRegistryKeys(RegistryKeyStack& stack, bool deleteEmpty) {
  while (!stack.empty()) {
    RegistryKeyEntry& top = stack.back();
    if (deleteEmpty) DeleteEmptyKeys(top.parent.get(), top.path.get());
    stack.pop_back();
  }
  RegistryKeyStack().swap(stack);
  return 1;
}
