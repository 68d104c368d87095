// The outside library's protocol for strings copied into a caller's buffer: the size goes in as
// the buffer's capacity and comes back as the size used (or needed), the terminator counted;
// 0 means copied, HV_S_BUFFER_TOO_SMALL that nothing was.
#pragma once

#include <cstdint>
#include <string>

#include "bridges/outside_library.h"

// 8-bit, sizes in bytes.
HRESULT CopyOut(const std::string& text, char* buffer, unsigned* size);
// UTF-16, lengths in characters.
HRESULT CopyOut(const std::u16string& text, char16_t* buffer, std::uint16_t* length);
