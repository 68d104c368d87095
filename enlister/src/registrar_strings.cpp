#include "registrar_strings.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

namespace {

struct StringEntry {
  unsigned id;
  std::string_view text;
};

constexpr std::array kStringTable = {
    StringEntry{IDS_REGISTERED_CAPTION, "Successfull&y Registered:"},
    StringEntry{IDS_UNREGISTERED_CAPTION, "Successfull&y Unregistered:"},
    StringEntry{IDS_REGISTER_FAILED_CAPTION, "&Failed to Register:"},
    StringEntry{IDS_UNREGISTER_FAILED_CAPTION, "&Failed to Unregister:"},
    StringEntry{IDS_TITLE, "Component Registration"},
    StringEntry{IDS_FINDING, "Finding self-registering components..."},
    StringEntry{IDS_NONE_FOUND,
                "Failed to find self-registering components in the specified directory"},
    StringEntry{IDS_NO_MEMORY, "Not enough memory"},
    StringEntry{IDS_FOUND_COUNT, "Found %d self-registering components"},
    StringEntry{IDS_MULTIPLE_SELECTED, "Multiple components selected"},
    StringEntry{IDS_NONE_SELECTED, "No component selected"},
    StringEntry{IDS_LOAD_FAILED, "Failed to load %s  (may depend on other libraries)"},
    StringEntry{IDS_NO_REGISTER_ENTRY, "DllRegisterServer not found in library %s"},
    StringEntry{IDS_NO_UNREGISTER_ENTRY, "DllUnregisterServer not found in library %s"},
    StringEntry{IDS_REGISTER_FAILED, "DllRegisterServer failed in library %s"},
    StringEntry{IDS_UNREGISTER_FAILED, "DllUnregisterServer failed in library %s"},
    StringEntry{IDS_REGISTERED_COUNT, "Successfully registered %d of %d components"},
    StringEntry{IDS_UNREGISTERED_COUNT, "Successfully unregistered %d of %d components"},
    StringEntry{IDS_REGISTERED_ONE, "Successfully registered %s"},
    StringEntry{IDS_UNREGISTERED_ONE, "Successfully unregistered %s"},
    StringEntry{IDS_SELECT_DIRECTORY, "Select Component Directory"},
    StringEntry{IDS_NOT_ATTEMPTED_REGISTER, "No attempt was made to register this component"},
    StringEntry{IDS_NOT_ATTEMPTED_UNREGISTER, "No attempt was made to unregister this component"},
    StringEntry{IDS_SELECT_BUTTON, "&Select"},
    StringEntry{IDS_SELECT_HINT, "Click 'Select' to select the current directory"},
};

bool IsContinuationByte(char c) {
  constexpr unsigned char kContinuationMask = 0xC0;
  constexpr unsigned char kContinuationTag = 0x80;
  return (static_cast<unsigned char>(c) & kContinuationMask) == kContinuationTag;
}

// Replaces the first `placeholder` after `from`; returns where the search goes on.
std::size_t ReplaceNext(std::string& text, std::size_t from, std::string_view placeholder,
                        const std::string& value) {
  const std::size_t at = text.find(placeholder, from);
  if (at == std::string::npos) return text.size();
  text.replace(at, placeholder.size(), value);
  return at + value.size();
}

}  // namespace

std::string LoadResString(unsigned id) {
  for (const StringEntry& entry : kStringTable) {
    if (entry.id == id) return std::string(entry.text);
  }
  return "Resource id = " + std::to_string(id);
}

std::string FormatResString(unsigned id, const std::string& text) {
  std::string message = LoadResString(id);
  ReplaceNext(message, 0, "%s", text);
  return KeepCharacters(message, kMessageLimit);
}

std::string FormatResString(unsigned id, int number) {
  std::string message = LoadResString(id);
  ReplaceNext(message, 0, "%d", std::to_string(number));
  return KeepCharacters(message, kMessageLimit);
}

std::string FormatResString(unsigned id, int first, int second) {
  std::string message = LoadResString(id);
  const std::size_t next = ReplaceNext(message, 0, "%d", std::to_string(first));
  ReplaceNext(message, next, "%d", std::to_string(second));
  return KeepCharacters(message, kMessageLimit);
}

std::string KeepCharacters(const std::string& text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    if (characters == limit) return text.substr(0, i);
    ++characters;
  }
  return text;
}
