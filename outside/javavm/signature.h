// Method descriptors, read as far as the bridges need them: one kind per
// argument and one for the result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace javavm {

enum class ValueKind {
  kVoid,
  kBoolean,
  kByte,
  kChar,
  kShort,
  kInt,
  kLong,
  kFloat,
  kDouble,
  kObject
};

struct MethodShape {
  std::vector<ValueKind> arguments;
  ValueKind result = ValueKind::kVoid;
  bool valid = false;
};

MethodShape ParseMethodDescriptor(std::string_view descriptor);
// A descriptor that stops after its arguments, such as "([C)", gets its void result.
std::string CompleteDescriptor(std::string_view descriptor);
// The kind of a field's descriptor ("I", "Z", "Ljava/lang/String;", ...).
ValueKind FieldKind(std::string_view descriptor);

}  // namespace javavm
