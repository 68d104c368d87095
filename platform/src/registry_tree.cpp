// The registry in memory.
#include "registry_tree.h"

#include <algorithm>

namespace registry {

const std::array<std::string_view, kRootCount> kRootNames = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

namespace {
char FoldChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string FoldCase(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldChar);
  return folded;
}

int RootIndexOf(std::string_view name) {
  const std::string folded = FoldCase(name);
  for (int i = 0; i < kRootCount; ++i) {
    if (FoldCase(kRootNames[i]) == folded) return i;
  }
  return -1;
}

Key* Key::FindSubKey(std::string_view name) {
  const auto found = subKeys.find(FoldCase(name));
  return found == subKeys.end() ? nullptr : &found->second;
}

const Key* Key::FindSubKey(std::string_view name) const {
  const auto found = subKeys.find(FoldCase(name));
  return found == subKeys.end() ? nullptr : &found->second;
}

const Value* Key::FindValue(std::string_view name) const {
  const auto found = values.find(FoldCase(name));
  return found == values.end() ? nullptr : &found->second;
}

Key& Key::AddSubKey(std::string_view name, bool* created) {
  const auto [place, added] = subKeys.try_emplace(FoldCase(name));
  if (added) place->second.name = std::string(name);
  *created = added;
  return place->second;
}

KeyPath SplitKeyPath(const char* path) {
  KeyPath parts;
  if (path == nullptr) return parts;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\\'), rest.size());
    if (end > 0) parts.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return parts;
}

bool Tree::IsEmpty() const {
  return std::all_of(roots.begin(), roots.end(), [](const Key& root) { return root.IsEmpty(); });
}

Key* Tree::Find(int root, const KeyPath& path) {
  Key* key = &roots[root];
  for (const std::string& part : path) {
    key = key->FindSubKey(part);
    if (key == nullptr) return nullptr;
  }
  return key;
}

const Key* Tree::Find(int root, const KeyPath& path) const {
  return const_cast<Tree*>(this)->Find(root, path);
}

}  // namespace registry
