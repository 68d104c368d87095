// The data item's keys, data and strings: copies the item owns and hands out on request.
#include "data_item.h"

// Stores the document's keys, data and strings in the item's own holders and copies them out on
// request. Keys and data can be set at any time but are read through one helper that first
// requires a source, while strings can be read without one. Setters differ in how they treat empty
// input: keys refuse it, data accepts it, and among the strings only the item string keeps it.
HRESULT DataItem::SetGroupKey(KeyBlob* key) {
  return groupKey_.Set(key, EmptyBytes::kRefused);
}

HRESULT DataItem::SetItemKey(KeyBlob* key) {
  return itemKey_.Set(key, EmptyBytes::kRefused);
}

// Unlike a key, group data may be empty.
HRESULT DataItem::SetGroupData(KeyBlob* data) {
  return groupData_.Set(data, EmptyBytes::kAccepted);
}

HRESULT DataItem::SetItemData(KeyBlob* data) {
  return itemData_.Set(data, EmptyBytes::kAccepted);
}

// The pointer is checked before the source, so a null blob gives E_INVALIDARG even on an item
// without a source.
HRESULT DataItem::GetStored(const StoredBytes& stored, KeyBlob* blob) const {
  if (blob == nullptr) return E_INVALIDARG;
  if (!source_) return DATAITEM_E_NO_SOURCE;
  return stored.CopyOut(blob);
}

HRESULT DataItem::GetGroupKey(KeyBlob* key) {
  return GetStored(groupKey_, key);
}

HRESULT DataItem::GetItemKey(KeyBlob* key) {
  return GetStored(itemKey_, key);
}

HRESULT DataItem::GetGroupData(KeyBlob* data) {
  return GetStored(groupData_, data);
}

HRESULT DataItem::GetItemData(KeyBlob* data) {
  return GetStored(itemData_, data);
}

HRESULT DataItem::GetItemString(char16_t* buffer, std::uint16_t* length) {
  return itemString_.CopyOut(buffer, length);
}

// The item string is stored with kKept, so an empty text counts as a value; the title, summary,
// author and topics use kUnset instead.
HRESULT DataItem::SetItemString(const char16_t* text) {
  return itemString_.Set(text, EmptyText::kKept);
}

HRESULT DataItem::GetTitle(char16_t* buffer, std::uint16_t* length) {
  return title_.CopyOut(buffer, length);
}

HRESULT DataItem::SetTitle(const char16_t* text) {
  return title_.Set(text, EmptyText::kUnset);
}

HRESULT DataItem::GetSummary(char16_t* buffer, std::uint16_t* length) {
  return summary_.CopyOut(buffer, length);
}

HRESULT DataItem::SetSummary(const char16_t* text) {
  return summary_.Set(text, EmptyText::kUnset);
}

HRESULT DataItem::GetAuthor(char16_t* buffer, std::uint16_t* length) {
  return author_.CopyOut(buffer, length);
}

HRESULT DataItem::SetAuthor(const char16_t* text) {
  return author_.Set(text, EmptyText::kUnset);
}

HRESULT DataItem::GetTopics(char16_t* buffer, std::uint16_t* length) {
  return topics_.CopyOut(buffer, length);
}

HRESULT DataItem::SetTopics(const char16_t* text) {
  return topics_.Set(text, EmptyText::kUnset);
}
