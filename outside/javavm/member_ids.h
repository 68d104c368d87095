// Member identifiers of the JRI flavour: 32-bit numbers into one locked table
// of JNI identifiers, each kept with its descriptor so that calls can read
// their arguments.
#pragma once

#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>

#include "signature.h"

namespace javavm {

struct Member {
  bool isField = false;
  bool isStatic = false;
  void* id = nullptr;  // jfieldID or jmethodID; null for a member that is never called
  MethodShape shape;   // methods
  ValueKind fieldKind = ValueKind::kVoid;
};

std::int32_t RegisterMember(const Member& member);
std::optional<Member> FindMember(std::int32_t id);

}  // namespace javavm
