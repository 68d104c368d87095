/*
 * Copies a finished string into a caller's buffer, or reports the size it needs. Both overloads
 * read and write the size argument, so a caller can ask first with a null buffer, then call again
 * with the reported size.
 */
#include "string_out.h"

#include <algorithm>
#include <limits>

HRESULT CopyOut(const std::string& text, char* buffer, unsigned* size) {
  if (size == nullptr) return E_POINTER;
  const std::size_t needed = text.size() + 1;
  if (needed > std::numeric_limits<unsigned>::max()) return E_OUTOFMEMORY;
  if (buffer == nullptr || *size < needed) {
    *size = static_cast<unsigned>(needed);
    return HV_S_BUFFER_TOO_SMALL;
  }
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = '\0';
  *size = static_cast<unsigned>(needed);
  return S_OK;
}

HRESULT CopyOut(const std::u16string& text, char16_t* buffer, std::uint16_t* length) {
  if (length == nullptr) return E_POINTER;
  const std::size_t needed = text.size() + 1;
  // A text longer than a 16-bit length can say is given cut to what it can.
  const std::size_t kept = std::min<std::size_t>(needed, std::numeric_limits<std::uint16_t>::max());
  if (buffer == nullptr || *length < kept) {
    *length = static_cast<std::uint16_t>(kept);
    return HV_S_BUFFER_TOO_SMALL;
  }
  // The last kept place is the terminator's: 70000 characters give kept 65535, so 65534 are
  // copied.
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept - 1), buffer);
  buffer[kept - 1] = u'\0';
  *length = static_cast<std::uint16_t>(kept);
  return S_OK;
}
