// The registrar's string table and the messages built from it.
#pragma once

#include <cstddef>
#include <string>

enum StringId : unsigned {
  IDS_REGISTERED_CAPTION = 105,
  IDS_UNREGISTERED_CAPTION = 106,
  IDS_REGISTER_FAILED_CAPTION = 107,
  IDS_UNREGISTER_FAILED_CAPTION = 108,
  IDS_TITLE = 111,
  IDS_FINDING = 114,
  IDS_NONE_FOUND = 115,
  IDS_NO_MEMORY = 116,
  IDS_FOUND_COUNT = 117,
  IDS_MULTIPLE_SELECTED = 118,
  IDS_NONE_SELECTED = 119,
  IDS_LOAD_FAILED = 120,
  IDS_NO_REGISTER_ENTRY = 121,
  IDS_NO_UNREGISTER_ENTRY = 122,
  IDS_REGISTER_FAILED = 123,
  IDS_UNREGISTER_FAILED = 124,
  IDS_REGISTERED_COUNT = 125,
  IDS_UNREGISTERED_COUNT = 126,
  IDS_REGISTERED_ONE = 127,
  IDS_UNREGISTERED_ONE = 129,
  IDS_SELECT_DIRECTORY = 130,
  IDS_NOT_ATTEMPTED_REGISTER = 132,
  IDS_NOT_ATTEMPTED_UNREGISTER = 133,
  IDS_SELECT_BUTTON = 134,
  IDS_SELECT_HINT = 135,
};

// Formatted messages keep at most this many characters.
inline constexpr std::size_t kMessageLimit = 259;

// The text of a string-table entry, or "Resource id = ID" when there is none.
std::string LoadResString(unsigned id);

// The entry with "%s" replaced by the text, or "%d" by the number.
std::string FormatResString(unsigned id, const std::string& text);
std::string FormatResString(unsigned id, int number);
// With two "%d", replaced in order.
std::string FormatResString(unsigned id, int first, int second);

// At most `limit` characters of UTF-8 text, never cutting one in two.
std::string KeepCharacters(const std::string& text, std::size_t limit);
