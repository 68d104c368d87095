/*
 * Keeps one optional string, cut by Set to what a 16-bit length can report, and lets CopyOut name
 * the needed size before it copies.
 */
#include "stored_text.h"

#include <new>

#include "api/data_item.h"
#include "common/wide_string.h"

HRESULT StoredText::Set(const char16_t* text, EmptyText empty) {
  text_.reset();
  if (text == nullptr) return S_OK;
  std::u16string_view view(text);
  if (view.empty() && empty == EmptyText::kUnset) return S_OK;
  try {
    text_.emplace(view.substr(0, kMaxStoredTextLength));
  } catch (const std::bad_alloc&) {
    text_.reset();
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT StoredText::CopyOut(char16_t* buffer, std::uint16_t* length) const {
  if (length == nullptr || (buffer == nullptr && *length != 0)) return E_INVALIDARG;
  const std::uint16_t capacity = *length;
  if (!text_) {
    *length = 0;
    // An empty string needs one unit, which a buffer given with length 0 does not offer.
    if (capacity > 0) CopyWideString(buffer, nullptr);
    return S_OK;
  }
  // The extra unit is the terminator. Set keeps at most 0xFFFE units, so the sum is at most 0xFFFF
  // and the cast loses nothing; without that cut a longer string would wrap to a small length.
  const auto needed = static_cast<std::uint16_t>(text_->size() + 1);
  *length = needed;
  if (capacity < needed) return DATAITEM_S_STRING_TOO_LONG;
  CopyWideString(buffer, text_->c_str());
  return S_OK;
}
