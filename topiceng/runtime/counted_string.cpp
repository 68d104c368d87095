#include "topiceng_runtime/counted_string.h"

#include <cstdlib>
#include <cstring>

#include "topiceng_runtime/case_mapping.h"

namespace {

int ByteDifference(char a, char b) {
  return static_cast<int>(static_cast<unsigned char>(a)) -
         static_cast<int>(static_cast<unsigned char>(b));
}

char16_t Raised(char c) {
  return CharToUpper16(static_cast<unsigned char>(c));
}

}  // namespace

std::uint16_t StrLength(const char* text) {
  return static_cast<std::uint16_t>(std::strlen(text));
}

char* StrCopy(char* destination, const char* source) {
  return std::strcpy(destination, source);  // NOLINT: callers size the destination
}

char* StrAppend(char* destination, const char* source) {
  return std::strcat(destination, source);  // NOLINT: callers size the destination
}

int StrCompare(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return ByteDifference(*a, *b);
}

int StrCompareNoCase(const char* a, const char* b) {
  while (*a != '\0' && Raised(*a) == Raised(*b)) {
    ++a;
    ++b;
  }
  return static_cast<int>(Raised(*a)) - static_cast<int>(Raised(*b));
}

char* StrCopyN(char* destination, const char* source, std::uint16_t n) {
  std::uint16_t i = 0;
  for (; i < n && source[i] != '\0'; ++i) destination[i] = source[i];
  for (; i < n; ++i) destination[i] = '\0';
  return destination;
}

char* StrAppendN(char* destination, const char* source, std::uint16_t n) {
  char* end = destination + std::strlen(destination);
  std::uint16_t i = 0;
  for (; i < n && source[i] != '\0'; ++i) end[i] = source[i];
  end[i] = '\0';
  return destination;
}

int StrCompareN(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i) {
    if (a[i] != b[i] || a[i] == '\0') return ByteDifference(a[i], b[i]);
  }
  return 0;
}

const char* StrFind(const char* text, const char* part) {
  return std::strstr(text, part);
}

const char* StrFindChar(const char* text, char character) {
  return std::strchr(text, character);
}

std::uint16_t WideByteLength(const char16_t* text) {
  std::size_t count = 0;
  while (text[count] != u'\0') ++count;
  return static_cast<std::uint16_t>(count * 2);
}

void* MemAlloc(std::size_t size) {
  return std::malloc(size);
}  // NOLINT: the run-time heap
void MemFree(void* block) {
  std::free(block);
}  // NOLINT
void* MemRealloc(void* block, std::size_t size) {
  return std::realloc(block, size);  // NOLINT
}
