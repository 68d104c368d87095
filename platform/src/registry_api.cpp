// The registry functions: key handles over the shared registry file.
//
// A handle names a root and a path, not a node of some tree in memory, so it
// stays good while other handles and other processes change the file; when
// its key is deleted meanwhile, calls on it answer ERROR_KEY_DELETED.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <unordered_map>

#include "platform/registry.h"
#include "registry_store.h"
#include "registry_tree.h"

using registry::Key;
using registry::KeyPath;
using registry::Tree;
using registry::Value;

// Implements the registry calls over a tree that registry::ReadRegistry and
// registry::ChangeRegistry hand to a callback. A handle is the address of one of these records;
// HandleTable turns it into a private copy, and the key is then found again by root and path
// inside the callback, so no pointer into the tree outlives it. The Reg functions do their work
// inside Guarded, which turns exceptions into error codes. A callback that alters the tree sets
// `*changed`, and leaves it alone when nothing differs.
struct RegistryKeyRecord {
  int root = 0;
  KeyPath path;  // the names of the keys, in the case they were created with
};

namespace {

// Roots live for the whole process; other records until RegCloseKey.
class HandleTable {
 public:
  // The paths stay empty, so a root handle resolves to the root key itself.
  HandleTable() {
    for (int i = 0; i < registry::kRootCount; ++i) roots_[i].root = i;
  }
  HKEY Root(int index) { return &roots_[index]; }
  // A root handle is an address inside roots_, so a range test tells it from the handles kept in
  // open_.
  bool IsRoot(HKEY key) const { return key >= roots_ && key < roots_ + registry::kRootCount; }

  // A copy of what a handle names, or false when the handle is not open.
  bool Resolve(HKEY key, RegistryKeyRecord* out) {
    // The roots are not written after construction, so they can be copied without taking the
    // mutex.
    if (IsRoot(key)) {
      *out = *key;
      return true;
    }
    std::lock_guard lock(mutex_);
    // The handle is looked up by its address alone and is not dereferenced unless it is found, so
    // a null or unknown handle just gives false.
    const auto found = open_.find(key);
    if (found == open_.end()) return false;
    *out = *found->second;
    return true;
  }

  HKEY Open(RegistryKeyRecord record) {
    auto owned = std::make_unique<RegistryKeyRecord>(std::move(record));
    // The address is taken before ownership moves into the map. The record itself stays where it
    // is on the heap when the map grows, which keeps the handle valid.
    HKEY key = owned.get();
    std::lock_guard lock(mutex_);
    open_.emplace(key, std::move(owned));
    return key;
  }

  bool Close(HKEY key) {
    // Closing a root succeeds and does nothing, so the root handle can still be used afterwards.
    if (IsRoot(key)) return true;
    std::lock_guard lock(mutex_);
    return open_.erase(key) == 1;
  }

 private:
  RegistryKeyRecord roots_[registry::kRootCount];
  std::mutex mutex_;
  std::unordered_map<HKEY, std::unique_ptr<RegistryKeyRecord>> open_;
};

HandleTable& Handles() {
  static auto* table = new HandleTable;  // roots are never closed, not even at exit
  return *table;
}

// The one way out of every registry function: no exception leaves it.
template <typename Body>
LONG Guarded(Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return ERROR_OUTOFMEMORY;
  } catch (const std::system_error&) {
    // A standard mutex reports a failed lock by throwing std::system_error.
    return ERROR_LOCK_VIOLATION;
  }
}

// A null name and an empty name both mean the default value of a key.
std::string NameOrDefault(const char* name) {
  return name == nullptr ? std::string() : std::string(name);
}

// Copies a name and its terminator into a buffer of `*size` characters; on
// success `*size` is the name's length without the terminator.
LONG CopyName(const std::string& name, char* out, DWORD* size) {
  // The terminator needs room too: a name of 5 characters fits only when `*size` is at least 6. On
  // failure neither the buffer nor `*size` is touched.
  if (name.size() >= *size) return ERROR_MORE_DATA;
  std::memcpy(out, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// The data protocol of values: a null `out` asks for the size; a too small
// buffer gets the size needed and ERROR_MORE_DATA.
LONG CopyData(const Value& value, DWORD* type, BYTE* out, DWORD* size) {
  // The type is set before the size checks, so a caller learns it even when the answer is
  // ERROR_MORE_DATA.
  if (type != nullptr) *type = value.type;
  // With both pointers null the caller asks only for the type or for existence. A buffer without a
  // size is refused, as its capacity is unknown.
  if (size == nullptr) return out == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
  const auto needed = static_cast<DWORD>(value.data.size());
  if (out == nullptr) {
    *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::copy(value.data.begin(), value.data.end(), out);
  *size = needed;
  return ERROR_SUCCESS;
}

// Keys carry no class; callers that ask get an empty one.
void ClearClass(char* keyClass, DWORD* classSize) {
  // The terminator is written first, because this test needs the capacity that the next line
  // overwrites with zero.
  if (keyClass != nullptr && classSize != nullptr && *classSize > 0) keyClass[0] = '\0';
  if (classSize != nullptr) *classSize = 0;
}

void ClearTime(FILETIME* time) {
  if (time != nullptr) *time = FILETIME{};
}

template <typename Map>
auto NthEntry(const Map& map, DWORD index) {
  // The index is checked before stepping, since moving an iterator beyond the end is undefined.
  // With 3 entries, index 2 gives the last one and index 3 gives end().
  return index < map.size() ? std::next(map.begin(), index) : map.end();
}

// Runs `read` on the key that `base` names, under the registry's read lock; a key deleted
// since it was opened answers ERROR_KEY_DELETED.
template <typename Read>
LONG ReadOpenKey(const RegistryKeyRecord& base, Read&& read) {
  return registry::ReadRegistry([&](const Tree& tree) -> LONG {
    const Key* found = tree.Find(base.root, base.path);
    if (found == nullptr) return ERROR_KEY_DELETED;
    // The key belongs to the tree, so `read` must copy out what it needs before it returns.
    return read(*found);
  });
}

// Runs `change` on the key that `base` names, as ReadOpenKey does, under the write lock.
template <typename Change>
LONG ChangeOpenKey(const RegistryKeyRecord& base, Change&& change) {
  return registry::ChangeRegistry([&](Tree& tree, bool* changed) -> LONG {
    Key* found = tree.Find(base.root, base.path);
    if (found == nullptr) return ERROR_KEY_DELETED;
    // `change` must set `*changed` itself when it alters the key; nothing here does so on its
    // behalf.
    return change(*found, changed);
  });
}

template <typename Map, typename Measure>
DWORD Longest(const Map& map, Measure measure) {
  // An empty map gives 0. The measure must return std::size_t, or std::max cannot deduce its type.
  std::size_t longest = 0;
  for (const auto& entry : map) longest = std::max(longest, measure(entry.second));
  return static_cast<DWORD>(longest);
}

}  // namespace

HKEY RegistryRoot(int index) {
  if (index < 0 || index >= registry::kRootCount) return nullptr;
  return Handles().Root(index);
}

LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                     DWORD access, void* security, HKEY* out, DWORD* disposition) {
  return Guarded([&]() -> LONG {
    RegistryKeyRecord base;
    if (out == nullptr) return ERROR_INVALID_PARAMETER;
    if (!Handles().Resolve(key, &base)) return ERROR_INVALID_HANDLE;
    const KeyPath parts = registry::SplitKeyPath(subKey);
    RegistryKeyRecord opened = base;
    bool createdLast = false;
    const LONG result = registry::ChangeRegistry([&](Tree& tree, bool* changed) -> LONG {
      // The base key is looked up on its own first, so a key deleted since it was opened is
      // reported and not quietly created again.
      Key* parent = tree.Find(base.root, base.path);
      if (parent == nullptr) return ERROR_KEY_DELETED;
      for (const std::string& part : parts) {
        // Each part overwrites createdLast, while `*changed` adds up over the whole path. If A
        // exists and B and C below it do not, creating A, B, C gives false, true, true: the tree
        // has changed and the last key is new. With no parts the loop is skipped, and the result
        // is another handle to the base key.
        parent = &parent->AddSubKey(part, &createdLast);
        *changed = *changed || createdLast;
        // The stored name is taken, not the caller's spelling, so the record keeps the case the
        // key was created with.
        opened.path.push_back(parent->name);
      }
      return ERROR_SUCCESS;
    });
    if (result != ERROR_SUCCESS) return result;
    *out = Handles().Open(std::move(opened));
    if (disposition != nullptr) {
      *disposition = createdLast ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    return ERROR_SUCCESS;
  });
}

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, DWORD access, HKEY* out) {
  return Guarded([&]() -> LONG {
    RegistryKeyRecord base;
    if (out == nullptr) return ERROR_INVALID_PARAMETER;
    if (!Handles().Resolve(key, &base)) return ERROR_INVALID_HANDLE;
    // The path grows on a copy; if a part is missing halfway, the copy is dropped and no handle is
    // opened.
    RegistryKeyRecord opened = base;
    const LONG result = registry::ReadRegistry([&](const Tree& tree) -> LONG {
      const Key* found = tree.Find(base.root, base.path);
      if (found == nullptr) return ERROR_KEY_DELETED;
      for (const std::string& part : registry::SplitKeyPath(subKey)) {
        found = found->FindSubKey(part);
        // A missing part below the base is ERROR_FILE_NOT_FOUND, while a missing base is
        // ERROR_KEY_DELETED.
        if (found == nullptr) return ERROR_FILE_NOT_FOUND;
        opened.path.push_back(found->name);
      }
      return ERROR_SUCCESS;
    });
    if (result != ERROR_SUCCESS) return result;
    *out = Handles().Open(std::move(opened));
    return ERROR_SUCCESS;
  });
}

LONG RegCloseKey(HKEY key) {
  // Only the handle goes away; the key it names stays in the registry. Closing a handle that is
  // not in the table gives ERROR_INVALID_HANDLE.
  return Guarded([&] { return Handles().Close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; });
}

// An empty sub-key deletes the key itself, unless it is a root.
LONG RegDeleteKeyA(HKEY key, const char* subKey) {
  return Guarded([&]() -> LONG {
    RegistryKeyRecord base;
    if (subKey == nullptr) return ERROR_INVALID_PARAMETER;
    if (!Handles().Resolve(key, &base)) return ERROR_INVALID_HANDLE;
    // The full path is split into parent and last name, because a key is erased from its parent's
    // map. A base of A with the parts B and C gives the parent A, B and the name C; with no parts,
    // the base's own last name is the one removed.
    KeyPath target = base.path;
    const KeyPath parts = registry::SplitKeyPath(subKey);
    target.insert(target.end(), parts.begin(), parts.end());
    // Nothing is left in the path only for a root with an empty sub-key, and a root has no parent
    // to be erased from.
    if (target.empty()) return ERROR_ACCESS_DENIED;
    const std::string name = target.back();
    target.pop_back();
    return registry::ChangeRegistry([&](Tree& tree, bool* changed) -> LONG {
      // Checked apart from the target, so that a stale handle and a missing sub-key give different
      // errors.
      if (tree.Find(base.root, base.path) == nullptr) return ERROR_KEY_DELETED;
      Key* parent = tree.Find(base.root, target);
      Key* doomed = parent == nullptr ? nullptr : parent->FindSubKey(name);
      if (doomed == nullptr) return ERROR_FILE_NOT_FOUND;
      // A key that still has sub-keys is refused, so callers must delete from the bottom up.
      // Values do not stand in the way and go with the key.
      if (!doomed->subKeys.empty()) return ERROR_ACCESS_DENIED;
      // The map is keyed by folded names, so the name must be folded here as well. `doomed`
      // dangles after this line.
      parent->subKeys.erase(registry::FoldCase(name));
      *changed = true;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size) {
  return Guarded([&]() -> LONG {
    RegistryKeyRecord base;
    // Null data is accepted with size 0 and stores a value without bytes.
    if (data == nullptr && size > 0) return ERROR_INVALID_PARAMETER;
    if (!Handles().Resolve(key, &base)) return ERROR_INVALID_HANDLE;
    Value value{NameOrDefault(name), type, {}};
    if (size > 0) value.data.assign(data, data + size);
    return ChangeOpenKey(base, [&](Key& found, bool* changed) -> LONG {
      // `value` is passed as an lvalue, so a new entry gets a copy and `value` can still be
      // compared and moved from below.
      const auto [place, added] = found.values.try_emplace(registry::FoldCase(value.name), value);
      Value& stored = place->second;
      // Setting the same type and bytes again leaves `*changed` false. A newly added entry must
      // not stop here, since it equals `value` by construction.
      if (!added && stored.type == value.type && stored.data == value.data) return ERROR_SUCCESS;
      stored.type = value.type;  // the name keeps the case it was first set with
      stored.data = std::move(value.data);
      *changed = true;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size) {
  return Guarded([&]() -> LONG {
    RegistryKeyRecord base;
    if (!Handles().Resolve(key, &base)) return ERROR_INVALID_HANDLE;
    return ReadOpenKey(base, [&](const Key& found) -> LONG {
      // The lookup and the copy happen in one read callback, so the type, size and bytes come from
      // the same state of the value.
      const Value* value = found.FindValue(NameOrDefault(name));
      if (value == nullptr) return ERROR_FILE_NOT_FOUND;
      return CopyData(*value, type, data, size);
    });
  });
}

LONG RegDeleteValueA(HKEY key, const char* name) {
  return Guarded([&]() -> LONG {
    RegistryKeyRecord base;
    if (!Handles().Resolve(key, &base)) return ERROR_INVALID_HANDLE;
    return ChangeOpenKey(base, [&](Key& found, bool* changed) -> LONG {
      // The count returned by erase tells whether the value existed, so no separate lookup is
      // needed.
      if (found.values.erase(registry::FoldCase(NameOrDefault(name))) == 0) {
        return ERROR_FILE_NOT_FOUND;
      }
      *changed = true;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                   char* keyClass, DWORD* classSize, FILETIME* lastWrite) {
  return Guarded([&]() -> LONG {
    RegistryKeyRecord base;
    if (name == nullptr || nameSize == nullptr) return ERROR_INVALID_PARAMETER;
    if (!Handles().Resolve(key, &base)) return ERROR_INVALID_HANDLE;
    return ReadOpenKey(base, [&](const Key& found) -> LONG {
      // The index counts entries in the tree as it is at this call. Deleting entry 0 between calls
      // moves entry 1 to index 0, so a loop that deletes as it goes should keep asking for index
      // 0.
      const auto entry = NthEntry(found.subKeys, index);
      if (entry == found.subKeys.end()) return ERROR_NO_MORE_ITEMS;
      // Class and time are cleared before the name is copied, so they are set even when the name
      // does not fit.
      ClearClass(keyClass, classSize);
      ClearTime(lastWrite);
      return CopyName(entry->second.name, name, nameSize);
    });
  });
}

LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                   BYTE* data, DWORD* dataSize) {
  return Guarded([&]() -> LONG {
    RegistryKeyRecord base;
    if (name == nullptr || nameSize == nullptr) return ERROR_INVALID_PARAMETER;
    if (!Handles().Resolve(key, &base)) return ERROR_INVALID_HANDLE;
    return ReadOpenKey(base, [&](const Key& found) -> LONG {
      const auto entry = NthEntry(found.values, index);
      if (entry == found.values.end()) return ERROR_NO_MORE_ITEMS;
      // The name goes first; if it does not fit, the call ends with type, data and data size
      // untouched.
      if (const LONG named = CopyName(entry->second.name, name, nameSize); named != ERROR_SUCCESS) {
        return named;
      }
      return CopyData(entry->second, type, data, dataSize);
    });
  });
}

LONG RegQueryInfoKeyA(HKEY key, char* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                      DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values,
                      DWORD* maxValueNameLength, DWORD* maxValueLength, DWORD* securityDescriptor,
                      FILETIME* lastWrite) {
  return Guarded([&]() -> LONG {
    RegistryKeyRecord base;
    if (!Handles().Resolve(key, &base)) return ERROR_INVALID_HANDLE;
    return ReadOpenKey(base, [&](const Key& found) -> LONG {
      // Each output is optional, so a null pointer skips that figure.
      auto put = [](DWORD* out, std::size_t number) {
        if (out != nullptr) *out = static_cast<DWORD>(number);
      };
      put(subKeys, found.subKeys.size());
      // Name lengths leave out the terminator: for names of 2 and 5 characters this gives 5, and a
      // caller needs a buffer of 6 for RegEnumKeyExA.
      put(maxSubKeyLength, Longest(found.subKeys, [](const Key& k) { return k.name.size(); }));
      put(values, found.values.size());
      put(maxValueNameLength, Longest(found.values, [](const Value& v) { return v.name.size(); }));
      // Counted in bytes of stored data, including a string's terminator if it was stored with
      // one.
      put(maxValueLength, Longest(found.values, [](const Value& v) { return v.data.size(); }));
      put(maxClassLength, 0);
      put(securityDescriptor, 0);
      ClearClass(keyClass, classSize);
      ClearTime(lastWrite);
      return ERROR_SUCCESS;
    });
  });
}

// This function and RegistrySnapshot return strings, not error codes, and do not go through
// Guarded, so an exception raised on the way reaches the caller.
std::string RegistryFilePath() {
  return registry::CurrentFilePath();
}

std::string RegistrySnapshot() {
  return registry::RegistryText();
}
