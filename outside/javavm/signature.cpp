#include "signature.h"

namespace javavm {

namespace {

ValueKind KindOfLetter(char letter) {
  switch (letter) {
    case 'V':
      return ValueKind::kVoid;
    case 'Z':
      return ValueKind::kBoolean;
    case 'B':
      return ValueKind::kByte;
    case 'C':
      return ValueKind::kChar;
    case 'S':
      return ValueKind::kShort;
    case 'I':
      return ValueKind::kInt;
    case 'J':
      return ValueKind::kLong;
    case 'F':
      return ValueKind::kFloat;
    case 'D':
      return ValueKind::kDouble;
    default:
      return ValueKind::kObject;
  }
}

// Steps over one type at `at`; false when the descriptor ends inside it.
bool SkipType(std::string_view descriptor, std::size_t& at) {
  while (at < descriptor.size() && descriptor[at] == '[') ++at;
  if (at >= descriptor.size()) return false;
  if (descriptor[at] == 'L') {
    const std::size_t end = descriptor.find(';', at);
    if (end == std::string_view::npos) return false;
    at = end + 1;
    return true;
  }
  ++at;
  return true;
}

ValueKind KindAt(std::string_view descriptor, std::size_t at) {
  return descriptor[at] == '[' ? ValueKind::kObject : KindOfLetter(descriptor[at]);
}

}  // namespace

MethodShape ParseMethodDescriptor(std::string_view descriptor) {
  MethodShape shape;
  if (descriptor.empty() || descriptor[0] != '(') return shape;
  std::size_t at = 1;
  while (at < descriptor.size() && descriptor[at] != ')') {
    const ValueKind kind = KindAt(descriptor, at);
    if (kind == ValueKind::kVoid || !SkipType(descriptor, at)) return shape;
    shape.arguments.push_back(kind);
  }
  if (at + 1 >= descriptor.size()) return shape;
  shape.result = KindAt(descriptor, at + 1);
  shape.valid = true;
  return shape;
}

std::string CompleteDescriptor(std::string_view descriptor) {
  std::string complete(descriptor);
  if (!complete.empty() && complete.back() == ')') complete.push_back('V');
  return complete;
}

ValueKind FieldKind(std::string_view descriptor) {
  return descriptor.empty() ? ValueKind::kVoid : KindAt(descriptor, 0);
}

}  // namespace javavm
