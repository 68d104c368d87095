// The outside library's four factories, loaded by ordinal from a module, as the bridges load
// them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bridges/outside_library.h"
#include "platform/com_ptr.h"
#include "platform/module.h"

// Keeps the module loaded for as long as the object lives. The code of every object it hands out
// is in that module, so their pointers must be released first.
class OutsideLibrary {
 public:
  explicit OutsideLibrary(const char* name) : module_(LoadLibraryA(name)) {
    EXPECT_NE(module_, nullptr) << name;
  }
  ~OutsideLibrary() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // A copy would free the same module handle twice.
  OutsideLibrary(const OutsideLibrary&) = delete;
  OutsideLibrary& operator=(const OutsideLibrary&) = delete;

  ComPtr<IHVCollectionList> CollectionList() const {
    return Make<IHVCollectionList>(kHVCreateCollectionListOrdinal);
  }
  ComPtr<IHVSearch> Search() const { return Make<IHVSearch>(kHVCreateSearchOrdinal); }
  ComPtr<IHVIndexSet> IndexSet() const { return Make<IHVIndexSet>(kHVCreateIndexSetOrdinal); }
  ComPtr<IHVQuery> Query() const { return Make<IHVQuery>(kHVCreateQueryOrdinal); }

 private:
  template <typename Interface>
  ComPtr<Interface> Make(unsigned ordinal) const {
    using Factory = Interface* (*)();
    // MAKEINTRESOURCEA passes the ordinal in the place of a name.
    auto factory = reinterpret_cast<Factory>(GetProcAddress(module_, MAKEINTRESOURCEA(ordinal)));
    EXPECT_NE(factory, nullptr) << ordinal;
    // Attach takes over the reference the factory returns; a missing factory, or one that answers
    // null, gives an empty pointer.
    return ComPtr<Interface>::Attach(factory != nullptr ? factory() : nullptr);
  }

  HMODULE module_;
};

// A collection's 8-bit string through the buffer protocol, growing the buffer once.
template <typename Getter>
std::string ReadCollectionText(Getter getter) {
  // Four bytes are too few for most names: "library" needs 8, so the first call reports 8 and the
  // second fills the buffer.
  std::string buffer(4, '\0');
  auto size = static_cast<unsigned>(buffer.size());
  HRESULT result = getter(buffer.data(), &size);
  if (result == HV_S_BUFFER_TOO_SMALL) {
    EXPECT_GT(size, buffer.size());
    buffer.resize(size);
    result = getter(buffer.data(), &size);
  }
  EXPECT_EQ(result, S_OK);
  return buffer.substr(0, buffer.find('\0'));
}
