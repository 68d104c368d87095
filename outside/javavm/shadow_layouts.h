// The classes whose objects RNI natives read field by field, and where each
// field sits in the object's bytes. Objects of other classes show only their
// header word.
#pragma once

#include <span>

namespace javavm {

struct ShadowField {
  int position;
  const char* name;
  const char* descriptor;
};

struct ShadowLayout {
  const char* classPath;
  int size;  // bytes, header word included
  std::span<const ShadowField> fields;
};

std::span<const ShadowLayout> ShadowLayouts();

}  // namespace javavm
