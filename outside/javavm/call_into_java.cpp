#include "call_into_java.h"

namespace javavm {

std::vector<jvalue> ReadArguments(CallFrame& frame, const MethodShape& shape, va_list arguments,
                                  ReferenceForm form) {
  std::vector<jvalue> values;
  for (ValueKind kind : shape.arguments) {
    jvalue value{};
    switch (kind) {
      case ValueKind::kBoolean:
        value.z = va_arg(arguments, int) != 0;
        break;
      case ValueKind::kByte:
        value.b = static_cast<jbyte>(va_arg(arguments, int));
        break;
      case ValueKind::kChar:
        value.c = static_cast<jchar>(va_arg(arguments, int));
        break;
      case ValueKind::kShort:
        value.s = static_cast<jshort>(va_arg(arguments, int));
        break;
      case ValueKind::kInt:
        value.i = va_arg(arguments, int);
        break;
      case ValueKind::kLong:
        value.j = va_arg(arguments, long long);
        break;
      case ValueKind::kFloat:
        value.f = static_cast<jfloat>(va_arg(arguments, double));
        break;
      case ValueKind::kDouble:
        value.d = va_arg(arguments, double);
        break;
      case ValueKind::kVoid:
        break;
      case ValueKind::kObject:
        if (form == ReferenceForm::kHandle) {
          value.l = frame.Resolve(va_arg(arguments, unsigned));
        } else {
          value.l = frame.Resolve(CallFrame::ReferenceOf(va_arg(arguments, HObject*)));
        }
        break;
    }
    values.push_back(value);
  }
  return values;
}

jvalue CallJavaMethod(CallFrame& frame, jobject object, jmethodID method, const MethodShape& shape,
                      const std::vector<jvalue>& arguments) {
  JNIEnv* env = frame.env();
  jvalue result{};
  frame.WriteBack();
  const jvalue* values = arguments.data();
  switch (shape.result) {
    case ValueKind::kVoid:
      env->CallVoidMethodA(object, method, values);
      break;
    case ValueKind::kBoolean:
      result.z = env->CallBooleanMethodA(object, method, values);
      break;
    case ValueKind::kByte:
      result.b = env->CallByteMethodA(object, method, values);
      break;
    case ValueKind::kChar:
      result.c = env->CallCharMethodA(object, method, values);
      break;
    case ValueKind::kShort:
      result.s = env->CallShortMethodA(object, method, values);
      break;
    case ValueKind::kInt:
      result.i = env->CallIntMethodA(object, method, values);
      break;
    case ValueKind::kLong:
      result.j = env->CallLongMethodA(object, method, values);
      break;
    case ValueKind::kFloat:
      result.f = env->CallFloatMethodA(object, method, values);
      break;
    case ValueKind::kDouble:
      result.d = env->CallDoubleMethodA(object, method, values);
      break;
    case ValueKind::kObject:
      result.l = env->CallObjectMethodA(object, method, values);
      break;
  }
  frame.TakeException();
  frame.Reload();
  return result;
}

jobject ConstructJava(CallFrame& frame, jclass type, jmethodID constructor,
                      const std::vector<jvalue>& arguments) {
  frame.WriteBack();
  jobject made = frame.env()->NewObjectA(type, constructor, arguments.data());
  frame.TakeException();
  frame.Reload();
  return made;
}

}  // namespace javavm
