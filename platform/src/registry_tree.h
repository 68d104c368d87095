// The registry in memory: seven roots, each a tree of keys holding values.
//
// Names compare without regard to ASCII case and keep the case they were
// first created with. Children and values are kept in the order of their
// folded names, which is the order of enumeration and of the file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

// Shared between the platform's own files only, never exported.
#pragma GCC visibility push(hidden)

namespace registry {

inline constexpr int kRootCount = 7;

// The file and the scripts name the roots by these words.
extern const std::array<std::string_view, kRootCount> kRootNames;
// The root index of a name (ignoring case), or -1.
int RootIndexOf(std::string_view name);

std::string FoldCase(std::string_view name);

struct Value {
  std::string name;  // as first set; empty for the default value
  DWORD type = 0;
  std::vector<BYTE> data;

  bool operator==(const Value&) const = default;
};

struct Key {
  std::string name;                     // as first created; empty for a root
  std::map<std::string, Key> subKeys;   // by folded name
  std::map<std::string, Value> values;  // by folded name

  bool IsEmpty() const { return subKeys.empty() && values.empty(); }
  Key* FindSubKey(std::string_view name);
  const Key* FindSubKey(std::string_view name) const;
  const Value* FindValue(std::string_view name) const;
  // Adds a sub-key unless one of that name (in any case) exists; the key of that name.
  Key& AddSubKey(std::string_view name, bool* created);
};

// The parts of a key path, which `\` separates; empty parts are dropped.
using KeyPath = std::vector<std::string>;
KeyPath SplitKeyPath(const char* path);

struct Tree {
  std::array<Key, kRootCount> roots;

  bool IsEmpty() const;
  // The key at a path below a root, or null.
  Key* Find(int root, const KeyPath& path);
  const Key* Find(int root, const KeyPath& path) const;
};

}  // namespace registry

#pragma GCC visibility pop
