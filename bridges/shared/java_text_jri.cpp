/*
 * Converts Java strings to native text and back through the JRI function table. Both conversions
 * out of Java start from JavaToWide; the way back fills a Java char array first and builds the
 * String from it.
 */
#include <cstring>

#include "bridges/java_exception.h"
#include "bridges/java_text.h"

std::u16string JavaToWide(JRIEnv* env, JRIRef string) {
  if (string == 0) return {};
  const JRIEnvInterface& vm = *env->functions;
  const jint length = vm.GetStringLength(env, string);
  const jchar16* characters = vm.GetStringChars(env, string);
  // An empty string ends here too, so the length cast below is always positive.
  if (characters == nullptr || length <= 0) return {};
  return std::u16string(characters, static_cast<std::size_t>(length));
}

std::string JavaToLowBytes(JRIEnv* env, JRIRef string) {
  return LowBytesOf(JavaToWide(env, string));
}

JRIRef BytesToJava(JRIEnv* env, const char* text) {
  const JRIEnvInterface& vm = *env->functions;
  const std::size_t length = text == nullptr ? 0 : std::strlen(text);
  const JRIRef array = vm.NewScalarArray(env, static_cast<jint>(length), "C", nullptr);
  auto* characters =
      static_cast<jchar16*>(array == 0 ? nullptr : vm.GetScalarArrayElements(env, array));
  if (characters == nullptr) {
    JriRaise(env, kOutOfMemoryError, nullptr);
    return 0;
  }
  // Going through unsigned char, byte 0xE9 becomes 0x00E9; a signed char would extend it to
  // 0xFFE9.
  for (std::size_t i = 0; i < length; ++i) characters[i] = static_cast<unsigned char>(text[i]);
  return vm.NewString(env, characters, static_cast<jint>(length));
}
