// A data item's copy of one of its strings, handed out as zero-terminated UTF-16 whose length
// the caller learns first: a null buffer with length 0 asks for the size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/types.h"

// Whether a setter keeps an empty string (the item string does) or takes it for "unset".
enum class EmptyText { kUnset, kKept };

// The longest string whose length and terminator fit the getters' 16-bit length.
inline constexpr std::size_t kMaxStoredTextLength = 0xFFFE;

class StoredText {
 public:
  // A null text leaves the string unset; a longer text than the getters can hand out keeps its
  // first kMaxStoredTextLength units. E_OUTOFMEMORY leaves the string unset.
  HRESULT Set(const char16_t* text, EmptyText empty);
  // E_INVALIDARG for a null length, or a null buffer with a length other than 0. An unset string
  // gives length 0 and an empty buffer; otherwise the length becomes the character count + 1 and
  // the string is copied when the caller's length was enough, else the answer is 1.
  HRESULT CopyOut(char16_t* buffer, std::uint16_t* length) const;

 private:
  std::optional<std::u16string> text_;
};
