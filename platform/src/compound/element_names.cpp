/*
 * Converts element names between UTF-8 and UTF-16, treating a null UTF-8 name as empty.
 */
#include "element_names.h"

#include <cstring>

#include "platform/com.h"
#include "platform/text.h"

char16_t* TaskMemName(const char* name) {
  const std::u16string wide = Utf8ToUtf16(name == nullptr ? "" : name);
  // The extra unit holds the terminator: a three-unit name takes 8 bytes.
  auto* out = static_cast<char16_t*>(CoTaskMemAlloc((wide.size() + 1) * sizeof(char16_t)));
  if (out == nullptr) return nullptr;
  std::memcpy(out, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
  return out;
}

std::string NameForLibrary(const char16_t* name) {
  return Utf16ToUtf8(name);
}
