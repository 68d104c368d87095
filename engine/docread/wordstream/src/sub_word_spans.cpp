#include "sub_word_spans.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "api/host.h"

namespace {

// Entry 0 and at most 47 break characters cut a word; later ones are ignored.
constexpr int kMaxCutPoints = 48;
// No part span is added once this many spans are recorded. An at-sign span follows only a part
// span, so at most 2046 spans and the closing {0, 0} entry are ever written.
constexpr int kMaxPartSpans = 2045;
static_assert(kMaxPartSpans + 2 <= kTokenMaxSpans);
constexpr char16_t kCommercialAt = u'@';

// The cut points of a word: 0, then each break character's index, then the word's length.
class CutPoints {
 public:
  CutPoints(const TokenBuffer& token, ICharacterInfo& characterInfo) {
    const int length = std::min<int>(token.length, kTokenMaxLength);
    points_[count_++] = 0;
    for (int index = 0; index < length && count_ < kMaxCutPoints; ++index) {
      if (IsBreakCharacter(token.text[index], characterInfo)) {
        points_[count_++] = static_cast<std::uint16_t>(index);
      }
    }
    parts_ = count_;
    points_[count_++] = static_cast<std::uint16_t>(length);
  }

  // The number of parts: cut points before the final one.
  int Parts() const { return parts_; }
  // Where part j starts: after its break character, except for the first part.
  int PartStart(int j) const { return points_[j] + (j > 0 ? 1 : 0); }
  // Where part k ends (exclusive).
  int PartEnd(int k) const { return points_[k + 1]; }

 private:
  static bool IsBreakCharacter(char16_t character, ICharacterInfo& characterInfo) {
    DWORD charClass = 0;
    characterInfo.Classify(character, &charClass);
    return (charClass & CHARCLASS_BREAK) != 0;
  }

  std::array<std::uint16_t, kMaxCutPoints + 1> points_{};
  int count_ = 0;
  int parts_ = 0;
};

void AppendSpan(TokenBuffer& token, int start, int length) {
  token.spans[token.spanCount++] = {static_cast<std::uint16_t>(start),
                                    static_cast<std::uint16_t>(length)};
}

}  // namespace

bool WantsSubWordSpans(const TokenBuffer& token) {
  return (token.wordFlags & WORD_KEPT_PUNCTUATION) != 0 &&
         (token.charClass & CHARCLASS_NGRAM) == 0 &&
         token.fieldId != FieldNumber(DocumentFieldId::FIELD_META_NAME);
}

void ComputeSubWordSpans(TokenBuffer& token, ICharacterInfo& characterInfo) {
  const CutPoints cuts(token, characterInfo);
  for (int j = 0; j < cuts.Parts(); ++j) {
    const int start = cuts.PartStart(j);
    const bool afterAt = start > 0 && token.text[start - 1] == kCommercialAt;
    for (int k = j; k < cuts.Parts(); ++k) {
      if (token.spanCount >= kMaxPartSpans) continue;
      const int length = cuts.PartEnd(k) - start;
      AppendSpan(token, start, length);
      if (afterAt) AppendSpan(token, start - 1, length + 1);
    }
  }
  if (token.spanCount > 0) token.spans[token.spanCount] = {0, 0};
}
