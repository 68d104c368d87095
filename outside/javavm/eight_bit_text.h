// 8-bit text that natives hand to the VM: UTF-8 when it is well formed, and
// otherwise one character per byte, so that no byte sequence is refused or
// garbled into replacement characters.
#pragma once

#include <string>
#include <string_view>

namespace javavm {

bool IsWellFormedUtf8(std::string_view text);
std::u16string EightBitToUtf16(std::string_view text);
// UTF-8 of at most `limit` bytes, cut before a character that does not fit.
std::string Utf16ToEightBit(std::u16string_view text, std::size_t limit);

}  // namespace javavm
