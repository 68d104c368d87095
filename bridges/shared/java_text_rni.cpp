/*
 * Converts Java strings to native text and back with RNI calls, which take no JRIEnv; the narrow
 * conversion masks what JavaToWide returns.
 */
#include <cstring>

#include "bridges/java_exception.h"
#include "bridges/java_text.h"

std::u16string JavaToWide(HString* string) {
  if (string == nullptr) return {};
  const int length = javaStringLength(string);
  const char16_t* characters = javaStringStart(string);
  if (characters == nullptr || length <= 0) return {};
  return std::u16string(characters, static_cast<std::size_t>(length));
}

// A character above 0xFF loses its high byte: 0x20AC comes out as 0xAC.
std::string JavaToLowBytes(HString* string) {
  return LowBytesOf(JavaToWide(string));
}

HString* BytesToJava(const char* text) {
  const std::size_t length = text == nullptr ? 0 : std::strlen(text);
  HArray* array = ArrayAlloc(T_CHAR, static_cast<int>(length));
  if (array == nullptr) {
    RniRaise(kOutOfMemoryError, nullptr);
    return nullptr;
  }
  // The elements are reached as raw bytes at a fixed offset in the array object, so character 3 is
  // copied to byte 6 past that offset.
  auto* elements = reinterpret_cast<unsigned char*>(array) + kRniArrayElementsPosition;
  for (std::size_t i = 0; i < length; ++i) {
    const char16_t character = static_cast<unsigned char>(text[i]);
    std::memcpy(elements + i * sizeof(char16_t), &character, sizeof character);
  }
  return execute_java_constructor(nullptr, "java/lang/String", nullptr, "([C)", array);
}
