// Resources of a loaded module, found in the section its glue registered.
#include <strings.h>

#include <cstdlib>
#include <string>

#include "module_record.h"
#include "platform/resource.h"

namespace {

// "#123" names the number 123; a resource number fits 16 bits.
bool ParseNumberedName(const char* text, std::uint32_t* number) {
  constexpr unsigned long kLargestNumber = 0xFFFF;
  constexpr int kDecimal = 10;
  if (text[0] != '#' || text[1] == '\0') return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text + 1, &end, kDecimal);
  if (*end != '\0' || text[1] < '0' || text[1] > '9' || value > kLargestNumber) return false;
  *number = static_cast<std::uint32_t>(value);
  return true;
}

bool KeyMatches(const resource_section::ResourceKey& key, const char* wanted) {
  if (IS_INTRESOURCE(wanted)) return key.id == reinterpret_cast<std::uintptr_t>(wanted);
  std::uint32_t number = 0;
  if (ParseNumberedName(wanted, &number)) return key.id == number;
  return key.id == 0 && ::strcasecmp(key.text.c_str(), wanted) == 0;
}

// The resource if it belongs to the module and the module is still loaded.
const ResourceRecord* Owned(HMODULE module, HRSRC resource) {
  const ModuleRecord* record = module_records::Live(module);
  if (record == nullptr || resource == nullptr || record->resources.empty()) return nullptr;
  const ResourceRecord* first = record->resources.data();
  const ResourceRecord* last = first + record->resources.size();
  return resource >= first && resource < last ? resource : nullptr;
}

}  // namespace

HRSRC FindResourceA(HMODULE module, const char* name, const char* type) {
  try {
    std::lock_guard lock(module_records::Lock());
    ModuleRecord* record = module_records::Live(module);
    if (record == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    bool typeSeen = false;
    for (ResourceRecord& resource : record->resources) {
      if (!KeyMatches(resource.entry.type, type)) continue;
      typeSeen = true;
      if (KeyMatches(resource.entry.name, name)) return &resource;
    }
    SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

// The section is mapped with the module, so loading is only finding the bytes.
HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  std::lock_guard lock(module_records::Lock());
  const ResourceRecord* owned = Owned(module, resource);
  if (owned == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return const_cast<unsigned char*>(owned->data);
}

void* LockResource(HGLOBAL loaded) {
  return loaded;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  std::lock_guard lock(module_records::Lock());
  const ResourceRecord* owned = Owned(module, resource);
  if (owned == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(owned->entry.size);
}

// Nothing to release; FALSE is the documented answer.
BOOL FreeResource(HGLOBAL loaded) {
  return FALSE;
}
