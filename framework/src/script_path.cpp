// The key path of a registry-script entry, taken apart.
#include <array>

#include "ascii_case.h"
#include "framework/registry_script.h"

namespace {

constexpr char16_t kSeparator = u'\\';

// In the order of RegistryRoot's indices.
constexpr std::array<std::u16string_view, 7> kRootNames = {
    u"HKEY_CLASSES_ROOT",     u"HKEY_CURRENT_USER",   u"HKEY_LOCAL_MACHINE", u"HKEY_USERS",
    u"HKEY_PERFORMANCE_DATA", u"HKEY_CURRENT_CONFIG", u"HKEY_DYN_DATA"};

HKEY RootNamed(std::u16string_view name) {
  for (std::size_t index = 0; index < kRootNames.size(); ++index) {
    if (EqualsIgnoringCase(name, kRootNames[index])) return RegistryRoot(static_cast<int>(index));
  }
  return nullptr;
}

// Below a root or the class key: the subkey path runs up to the last
// backslash, the value name follows it.
ScriptPath SplitBelow(HKEY root, std::u16string_view rest) {
  const std::size_t last = rest.rfind(kSeparator);
  if (last == std::u16string_view::npos) return {root, std::nullopt, rest};
  ScriptPath path{root, rest.substr(0, last), rest.substr(last + 1)};
  if (path.subkey->empty()) path.subkey.reset();
  return path;
}

}  // namespace

ScriptPath SplitScriptPath(std::u16string_view path) {
  if (path.empty() || path.front() != kSeparator) return SplitBelow(nullptr, path);
  const std::u16string_view absolute = path.substr(1);
  const std::size_t end = absolute.find(kSeparator);
  if (end != std::u16string_view::npos) {
    if (HKEY root = RootNamed(absolute.substr(0, end))) {
      return SplitBelow(root, absolute.substr(end + 1));
    }
  }
  // An unknown root, or no root at all, is a path below HKEY_CURRENT_USER.
  return SplitBelow(HKEY_CURRENT_USER, absolute);
}
