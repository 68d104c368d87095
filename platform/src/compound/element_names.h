// Element names cross the interfaces as UTF-16 and the compound-file library as UTF-8.
#pragma once

#include <string>

#include "platform/types.h"

// `name` as a CoTaskMemAlloc'd UTF-16 string; null when memory runs out.
char16_t* TaskMemName(const char* name);
std::string NameForLibrary(const char16_t* name);
