#include "ansi_text.h"
#include "framework/registry_script.h"

namespace {

const BYTE* BytesOf(const void* data) {
  return static_cast<const BYTE*>(data);
}

}  // namespace

LONG SetRegistryValue(HKEY key, std::u16string_view name, DWORD type, const void* data,
                      DWORD count) {
  try {
    const std::string ansiName = ToAnsi(name);
    if (type != REG_SZ) return RegSetValueExA(key, ansiName.c_str(), 0, type, BytesOf(data), count);
    const std::string text = ToAnsi({static_cast<const char16_t*>(data), count});
    return RegSetValueExA(key, ansiName.c_str(), 0, REG_SZ, BytesOf(text.data()),
                          static_cast<DWORD>(text.size()));
  } catch (const std::bad_alloc&) {
    return ERROR_OUTOFMEMORY;
  }
}
