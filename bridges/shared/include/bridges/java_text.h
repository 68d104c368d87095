// The string conversions that the bridge families share, in both flavours.
#pragma once

#include <string>
#include <string_view>

#include "javavm/jri.h"
#include "javavm/rni.h"

// The string's UTF-16 characters and a terminating zero; a null string gives
// an empty, terminated text.
std::u16string JavaToWide(JRIEnv* env, JRIRef string);
std::u16string JavaToWide(HString* string);

// The low byte of each character; c_str() gives the terminated copy.
std::string JavaToLowBytes(JRIEnv* env, JRIRef string);
std::string JavaToLowBytes(HString* string);

// What both flavours of JavaToLowBytes keep of the string's characters.
inline std::string LowBytesOf(std::u16string_view characters) {
  constexpr char16_t kLowByte = 0xFF;
  std::string bytes;
  bytes.reserve(characters.size());
  for (char16_t character : characters) bytes.push_back(static_cast<char>(character & kLowByte));
  return bytes;
}

// A new String with each byte widened to one character (a null text gives an
// empty string). When its character array cannot be made,
// java/lang/OutOfMemoryError is raised and null returned.
JRIRef BytesToJava(JRIEnv* env, const char* text);
HString* BytesToJava(const char* text);
