// The text a token shows for one of its references into the rule base: a lemma from the
// pattern table or the pool, or the token's own text.
#include <cstring>

#include "analysis/rule_file.h"
#include "analysis/sentence_analyzer.h"

namespace {

constexpr std::uint32_t kNoReference = 0xFFFF;
constexpr std::uint32_t kPatternReference = 0x800000;
constexpr std::uint8_t kBlankedByte = 0xFF;
constexpr int kLastReference = 3;

}  // namespace

int SentenceAnalyzer::DisplayText(char* output, std::size_t outputSize, std::uint16_t token,
                                  int reference) {
  if (outputSize == 0 || reference < 0 || reference > kLastReference) return 0;
  output[0] = '\0';
  const Token t = At(token);
  const std::uint32_t ref = t->lemmaRefs[static_cast<std::size_t>(reference)];
  if (ref == kNoReference) return 0;
  const char* text = t->text;
  if (rules != nullptr && (ref & kPatternReference) != 0) {
    const auto pattern = static_cast<std::uint16_t>(ref & ~kPatternReference);
    const char* key = PoolText(rules->Pattern(pattern).poolOffset);
    text = key[0] == '\0' ? key : key + 1;  // past the pattern's '='
  } else if (rules != nullptr && ref != 0) {
    const char* pooled = PoolText(ref);
    if (static_cast<std::uint8_t>(pooled[0]) != kBlankedByte) text = pooled;
  }
  std::size_t length = std::strlen(text);
  if (length >= outputSize) length = outputSize - 1;
  std::memcpy(output, text, length);
  if (length > 1 && output[length - 1] == '.') --length;
  output[length] = '\0';
  return static_cast<int>(length);
}
