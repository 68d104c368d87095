// A document-root library that lacks deleteTempFiles: the print bridges bind four entry points
// when they are attached, and refuse to load beside this one.
#include "platform/module.h"

TESSARY_EXPORT void getFileName(int, char* dest) {
  if (dest != nullptr) dest[0] = '\0';
}

TESSARY_EXPORT void getFileNameFromURL(const char*, char* dest) {
  if (dest != nullptr) dest[0] = '\0';
}

TESSARY_EXPORT void getURLFromFileName(const char*, char* dest) {
  if (dest != nullptr) dest[0] = '\0';
}
